/*
 * Wraps a QCheckBox. Its toggled signal stores the new state and calls Click. SetChecked sets the
 * box with its signals blocked and calls Click itself, so a change fires once.
 */
#include "platform/TCheckBox.h"
#include "platform/private/QtAdapters.h"

#include <QCheckBox>

TCheckBox::TCheckBox(TComponent* Owner) : TWinControl(Owner) {
    auto* box = new QCheckBox;
    box->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(box, &QCheckBox::toggled, [this](bool checked) {
        FChecked = checked;
        Click();
    });
    AttachWindowedWidget(box);
    SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetChecked(bool value) {
    // Setting the value it already has fires nothing.
    if (FChecked == value)
        return;
    FChecked = value;
    auto* box = static_cast<QCheckBox*>(Widget());
    const bool blocked = box->blockSignals(true);
    box->setChecked(value);
    box->blockSignals(blocked);
    Click();
}

void TCheckBox::TextChanged() { static_cast<QCheckBox*>(Widget())->setText(ToQString(Caption())); }
