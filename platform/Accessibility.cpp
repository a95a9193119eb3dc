/*
 * Makes a picture control that has a name for assistive technology appear as a pressable button,
 * and leaves every other widget to Qt's own description. The factory is installed once and is
 * asked about each widget; a press action then reaches the control the widget belongs to.
 */
#include "platform/Accessibility.h"
#include "platform/Controls.h"
#include "platform/TImage.h"
#include "platform/private/Dispatch.h"
#include "platform/private/WidgetBridge.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

// A picture with a click: a button to assistive technology, pressed as by a click of the mouse.
class PictureButtonAccessible : public QAccessibleWidget {
public:
    explicit PictureButtonAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action != pressAction())
            return;
        // A widget with no control behind it has nothing to press, so the action is ignored.
        TControl* control = ControlOfWidget(widget());
        if (!control)
            return;
        // A windowed control gets a left-button-up message, inside DispatchGuarded, the same way a
        // real click arrives. Other controls get Click called on them directly.
        if (auto* windowed = dynamic_cast<TWinControl*>(control))
            DispatchGuarded([windowed] { windowed->Perform(WM_LBUTTONUP, 0, 0); });
        else
            control->Click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* PictureButtonFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    TControl* control = ControlOfWidget(widget);
    // Returning null lets Qt use its default interface, so unnamed pictures and ordinary widgets
    // keep their usual description.
    if (!control || control->AccessibleName().empty())
        return nullptr;
    const bool picture = dynamic_cast<TImage*>(control) || dynamic_cast<TCustomControl*>(control);
    return picture ? new PictureButtonAccessible(widget) : nullptr;
}

} // namespace

void InstallAccessibility() {
    // The static flag means repeated calls install the factory only once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(PictureButtonFactory);
}
