#include "platform/Canvas.h"
#include "platform/Graphic.h"
#include "platform/private/QtAdapters.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <optional>

namespace {

// Whole coordinates name pixels; their centres are half a pixel further.
QPointF Centre(int x, int y) { return QPointF(x + 0.5, y + 0.5); }

QPen ToQPen(const TPen& pen) {
    if (pen.Style() == TPenStyle::psClear)
        return QPen(Qt::NoPen);
    QPen result(ToQColor(pen.Color()));
    result.setWidth(pen.Width());
    result.setCapStyle(Qt::RoundCap);
    result.setJoinStyle(Qt::RoundJoin);
    switch (pen.Style()) {
    case TPenStyle::psDash: result.setStyle(Qt::DashLine); break;
    case TPenStyle::psDot: result.setStyle(Qt::DotLine); break;
    case TPenStyle::psDashDot: result.setStyle(Qt::DashDotLine); break;
    case TPenStyle::psDashDotDot: result.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    return result;
}

QBrush ToQBrush(const TBrush& brush) {
    if (brush.Style() == TBrushStyle::bsClear)
        return QBrush(Qt::NoBrush);
    return QBrush(ToQColor(brush.Color()));
}

} // namespace

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::SetTarget(QPaintDevice* device, QPainter* openPainter) {
    FDevice = device;
    FOpenPainter = openPainter;
}

template <class Painting> void TCanvas::Paint(Painting&& draw) {
    if (FOpenPainter) {
        FOpenPainter->save();
        FOpenPainter->setRenderHint(QPainter::Antialiasing);
        draw(*FOpenPainter);
        FOpenPainter->restore();
    } else if (FDevice) {
        QPainter painter(FDevice);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    } else {
        return;
    }
    if (OnChange)
        OnChange();
}

void TCanvas::FillRect(const TRect& rect) {
    Paint([&](QPainter& painter) {
        painter.fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), ToQBrush(FBrush));
    });
}

void TCanvas::MoveTo(int x, int y) { FPenPos = TPoint(x, y); }

void TCanvas::LineTo(int x, int y) {
    const TPoint from = FPenPos;
    FPenPos = TPoint(x, y);
    if (from == FPenPos)
        return;
    Paint([&](QPainter& painter) {
        QPen pen = ToQPen(FPen);
        // The line ends before its end point, as on the system the program was made for.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(Centre(from.x, from.y), Centre(x, y));
    });
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Paint([&](QPainter& painter) {
        painter.setPen(ToQPen(FPen));
        painter.setBrush(ToQBrush(FBrush));
        // The box's right and bottom edges are exclusive, so the outline runs through the centres of
        // the box's first and last pixels.
        const QPointF topLeft = Centre(x1, y1);
        const QPointF bottomRight = Centre(x2 - 1, y2 - 1);
        painter.drawEllipse(QRectF(topLeft, bottomRight));
    });
}

void TCanvas::Polygon(const TPoint* points, int lastIndex) {
    if (!points || lastIndex < 0)
        return;
    QPolygonF polygon;
    for (int i = 0; i <= lastIndex; ++i)
        polygon << Centre(points[i].x, points[i].y);
    Paint([&](QPainter& painter) {
        painter.setPen(ToQPen(FPen));
        painter.setBrush(ToQBrush(FBrush));
        painter.drawPolygon(polygon);
    });
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    if (!graphic || graphic->Empty())
        return;
    Paint([&](QPainter& painter) { painter.drawImage(QPoint(x, y), graphic->Image()); });
}

void TCanvas::TextOut(int x, int y, const String& text) {
    Paint([&](QPainter& painter) {
        painter.setFont(ToQFont(FFont));
        painter.setPen(ToQColor(FFont.Color()));
        const QFontMetrics metrics(painter.font());
        if (FBrush.Style() != TBrushStyle::bsClear)
            painter.fillRect(QRect(QPoint(x, y), metrics.size(0, ToQString(text))), ToQBrush(FBrush));
        painter.drawText(QPoint(x, y + metrics.ascent()), ToQString(text));
    });
    FPenPos = TPoint(x, y);
}

TColor TCanvas::Pixel(int x, int y) const {
    auto* image = dynamic_cast<QImage*>(FDevice);
    if (!image)
        return clNone;
    const double ratio = image->devicePixelRatio();
    const int px = static_cast<int>(x * ratio), py = static_cast<int>(y * ratio);
    if (px < 0 || py < 0 || px >= image->width() || py >= image->height())
        return clNone;
    return FromQColor(image->pixelColor(px, py));
}
