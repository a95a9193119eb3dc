/*
 * Wraps a QPushButton: its clicked signal calls Click, and TextChanged copies the Caption to the
 * button's text.
 */
#include "platform/TButton.h"
#include "platform/private/QtAdapters.h"

#include <QPushButton>

TButton::TButton(TComponent* Owner) : TWinControl(Owner) {
    auto* button = new QPushButton;
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
    AttachWindowedWidget(button);
    SetBounds(0, 0, 75, 25);
}

void TButton::TextChanged() { static_cast<QPushButton*>(Widget())->setText(ToQString(Caption())); }
