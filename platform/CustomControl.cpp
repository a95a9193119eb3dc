#include "platform/Controls.h"
#include "platform/private/WidgetBridge.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace {

// The window of a self-painting control: it paints through the control's Paint, and hands every
// mouse event to the control's WndProc as a window message before acting on it.
class CustomControlWidget : public QWidget {
public:
    explicit CustomControlWidget(TCustomControl* control) : FControl(control) {
        setMouseTracking(true);
        setAutoFillBackground(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    bool event(QEvent* event) override {
        DeliverMouseMessage(FControl, event);
        return QWidget::event(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        FControl->PaintOn(&painter);
    }

private:
    TCustomControl* FControl;
};

} // namespace

TCustomControl::TCustomControl(TComponent* Owner) : TWinControl(Owner) {
    AttachWidget(new CustomControlWidget(this));
    SetTabStop(false);
    SetBounds(0, 0, 105, 105);
}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintOn(QPainter* painter) {
    FCanvas.SetTarget(painter->device(), painter);
    Paint();
    FCanvas.SetTarget(nullptr);
}
