#include "platform/TGroupBox.h"
#include "platform/private/QtAdapters.h"

#include <QGroupBox>

TGroupBox::TGroupBox(TComponent* Owner) : TWinControl(Owner) {
    auto* box = new QGroupBox;
    box->setFocusPolicy(Qt::NoFocus);
    // A thin frame with the caption on its top edge, and nothing painted inside: the controls in the
    // box stand on the window's own colour, as the layout expects.
    box->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid #a0a0a0; border-radius: 0px; margin-top: 6px; }"
                                      "QGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0px 2px; }"));
    AttachWindowedWidget(box);
    SetTabStop(false);
    SetBounds(0, 0, 185, 105);
}

void TGroupBox::TextChanged() { static_cast<QGroupBox*>(Widget())->setTitle(ToQString(Caption())); }
