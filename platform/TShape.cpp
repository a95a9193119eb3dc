#include "platform/TShape.h"
#include "platform/private/QtAdapters.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

// Draws the shape as it looks at this size, with its pen and brush.
void DrawShape(QPainter& painter, TShape& control, QSizeF size) {
    painter.setRenderHint(QPainter::Antialiasing);
    const TPen& pen = *control.Pen();
    if (pen.Style() == TPenStyle::psClear) {
        painter.setPen(Qt::NoPen);
    } else {
        QPen qpen(ToQColor(pen.Color()));
        qpen.setWidth(pen.Width());
        painter.setPen(qpen);
    }
    const TBrush& brush = *control.Brush();
    painter.setBrush(brush.Style() == TBrushStyle::bsClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.Color())));
    // The outline lies inside the control, as the pen's half width is taken off every edge.
    const double inset = pen.Style() == TPenStyle::psClear ? 0.0 : pen.Width() / 2.0;
    QRectF box(inset, inset, size.width() - 2 * inset, size.height() - 2 * inset);
    const TShapeType shape = control.Shape();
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

// The bodies are shapes moved on every frame, and repainted each time: the shape is drawn once into a
// picture of its own, kept until its look or size changes, and laid over what lies beneath.
class ShapeWidget : public QWidget {
public:
    explicit ShapeWidget(TShape* control) : FControl(control) {}

    void Restyled() {
        FDrawn = QImage();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const qreal ratio = devicePixelRatioF();
        const QSize pixels = (QSizeF(size()) * ratio).toSize();
        if (FDrawn.size() != pixels || FDrawn.devicePixelRatio() != ratio) {
            FDrawn = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            FDrawn.setDevicePixelRatio(ratio);
            FDrawn.fill(Qt::transparent);
            QPainter painter(&FDrawn);
            DrawShape(painter, *FControl, size());
        }
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), FDrawn);
    }

private:
    TShape* FControl;
    QImage FDrawn;
};

} // namespace

TShape::TShape(TComponent* Owner) : TGraphicControl(Owner) {
    auto* widget = new ShapeWidget(this);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    AttachWidget(widget);
    SetBounds(0, 0, 65, 65);
    FPen.OnChange = [this] { Restyled(); };
    FBrush.OnChange = [this] { Restyled(); };
}

void TShape::Restyled() {
    if (Widget())
        static_cast<ShapeWidget*>(Widget())->Restyled();
}

void TShape::SetShape(TShapeType value) {
    FShape = value;
    Restyled();
}
