#pragma once
// Private to the layer: the link from a Qt widget back to the control that owns it, and the filter
// that turns a windowed control's mouse events into window messages.

#include "platform/Controls.h"

#include <QObject>
#include <QWidget>

// The control a widget belongs to (set by AttachWidget), or null.
TControl* ControlOfWidget(const QWidget* widget);

// Belongs to the widget it watches, and goes with it.
class MouseMessageFilter : public QObject {
public:
    MouseMessageFilter(TWinControl* control, QWidget* widget) : QObject(widget), FControl(control) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TWinControl* FControl;
};

// Translates one Qt mouse event of a windowed control's widget into a window message and passes it
// through the control's WndProc. Returns true when the event was a mouse event.
bool DeliverMouseMessage(TWinControl* control, QEvent* event);
