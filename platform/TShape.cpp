#include "platform/TShape.h"
#include "platform/private/QtAdapters.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

class ShapeWidget : public QWidget {
public:
    explicit ShapeWidget(TShape* control) : FControl(control) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const TPen& pen = *FControl->Pen();
        if (pen.Style() == TPenStyle::psClear) {
            painter.setPen(Qt::NoPen);
        } else {
            QPen qpen(ToQColor(pen.Color()));
            qpen.setWidth(pen.Width());
            painter.setPen(qpen);
        }
        const TBrush& brush = *FControl->Brush();
        painter.setBrush(brush.Style() == TBrushStyle::bsClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.Color())));
        // The outline lies inside the control, as the pen's half width is taken off every edge.
        const double inset = pen.Style() == TPenStyle::psClear ? 0.0 : pen.Width() / 2.0;
        QRectF box(inset, inset, width() - 2 * inset, height() - 2 * inset);
        const TShapeType shape = FControl->Shape();
        if (shape == TShapeType::stSquare || shape == TShapeType::stCircle || shape == TShapeType::stRoundSquare) {
            const double side = std::min(box.width(), box.height());
            box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        }
        switch (shape) {
        case TShapeType::stEllipse:
        case TShapeType::stCircle: painter.drawEllipse(box); break;
        case TShapeType::stRoundRect:
        case TShapeType::stRoundSquare: painter.drawRoundedRect(box, box.width() / 4, box.height() / 4); break;
        default: painter.drawRect(box); break;
        }
    }

private:
    TShape* FControl;
};

} // namespace

TShape::TShape(TComponent* Owner) : TGraphicControl(Owner) {
    auto* widget = new ShapeWidget(this);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    AttachWidget(widget);
    SetBounds(0, 0, 65, 65);
    FPen.OnChange = [this] { Invalidate(); };
    FBrush.OnChange = [this] { Invalidate(); };
}

void TShape::SetShape(TShapeType value) {
    FShape = value;
    Invalidate();
}
