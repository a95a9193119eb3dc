#include "platform/Canvas.h"
#include "platform/DrawnCells.h"
#include "platform/Graphic.h"
#include "platform/private/QtAdapters.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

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

// An outline as its pixels: where it lies relative to the picture's pixel (x1 - pad, y1 - pad) of the
// box, in device pixels, and its premultiplied colour there. Only the outline is kept, not the
// transparent inside, so a large orbit takes little memory.
struct TCanvas::RenderedEllipse {
    int width, height;
    TColor penColor;
    int penWidth;
    TPenStyle penStyle;
    double ratio;
    int pad;
    struct Pixel {
        int x, y;
        QRgb colour;
    };
    std::vector<Pixel> pixels;
};

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::SetTarget(QPaintDevice* device, QPainter* openPainter, DrawnCells* drawn) {
    if (device != FDevice || openPainter != FOpenPainter || drawn != FDrawn) {
        // What was kept belongs to the surface it was drawn for.
        Settle();
        Forget();
    }
    FDevice = device;
    FOpenPainter = openPainter;
    FDrawn = drawn;
}

DrawnCells* TCanvas::Cells() {
    const auto* image = dynamic_cast<const QImage*>(FDevice);
    if (!FDrawn || FOpenPainter || !image)
        return nullptr;
    FDrawn->Fit(image->size());
    return FDrawn;
}

void TCanvas::MarkDrawn(double left, double top, double right, double bottom, double margin) {
    // While redrawing cells, those cells are marked once the redrawing is done.
    if (FRedrawing)
        return;
    if (DrawnCells* cells = Cells()) {
        const double ratio = static_cast<const QImage*>(FDevice)->devicePixelRatio();
        cells->MarkBox((std::min(left, right) - margin) * ratio, (std::min(top, bottom) - margin) * ratio,
                       (std::max(left, right) + margin) * ratio, (std::max(top, bottom) + margin) * ratio);
    }
}

namespace {

// How far beyond its geometry a stroke of a pen this wide may colour pixels: half its width, and the
// antialiased fringe.
double PenReach(int width) { return std::max(1, width) / 2.0 + 2; }
double StrokeReach(const TPen& pen) { return PenReach(pen.Width()); }

// Fills the area, skipping cells already wholly of the colour, and records what it wrote. Cells side
// by side that need writing are filled as one run, row by row.
void FillCells(QImage& image, const QRect& area, QRgb colour, DrawnCells& cells) {
    constexpr int Cell = DrawnCells::CellSize;
    // Rows are found from the start of the pixels: asking the picture for each row costs more than
    // filling a cell's part of it.
    uchar* const bits = image.bits();
    const qsizetype rowBytes = image.bytesPerLine();
    const int areaRight = area.left() + area.width(), areaBottom = area.top() + area.height();
    const int firstColumn = area.left() / Cell, lastColumn = area.right() / Cell;
    const auto left = [&](int column) { return std::max(column * Cell, area.left()); };
    const auto right = [&](int column) { return std::min(std::min(column * Cell + Cell, image.width()), areaRight); };
    for (int row = area.top() / Cell; row <= area.bottom() / Cell; ++row) {
        const int cellTop = row * Cell, cellBottom = std::min(cellTop + Cell, image.height());
        const int top = std::max(cellTop, area.top()), bottom = std::min(cellBottom, areaBottom);
        const bool wholeRows = top == cellTop && bottom == cellBottom;
        const auto whole = [&](int column) {
            return wholeRows && left(column) == column * Cell && right(column) == std::min(column * Cell + Cell, image.width());
        };
        int column = firstColumn;
        while (column <= lastColumn) {
            if (whole(column) && cells.HoldsOnly(column, row, colour)) {
                ++column;
                continue;
            }
            const int runStart = column;
            while (column <= lastColumn && !(whole(column) && cells.HoldsOnly(column, row, colour)))
                ++column;
            // The run's first row is filled pixel by pixel and copied to the others, which the
            // library copies fast.
            const int from = left(runStart), to = right(column - 1);
            auto* first = reinterpret_cast<QRgb*>(bits + top * rowBytes) + from;
            std::fill(first, first + (to - from), colour);
            for (int y = top + 1; y < bottom; ++y)
                std::memcpy(reinterpret_cast<QRgb*>(bits + y * rowBytes) + from, first, std::size_t(to - from) * sizeof(QRgb));
            for (int filled = runStart; filled < column; ++filled) {
                if (whole(filled))
                    cells.Filled(filled, row, colour);
                else
                    cells.Mark(QRect(left(filled), top, right(filled) - left(filled), bottom - top));
            }
        }
    }
}

} // namespace

bool TCanvas::ClearsWholePicture(const TRect& rect) const {
    const auto* image = dynamic_cast<const QImage*>(FDevice);
    if (!image || FBrush.Style() != TBrushStyle::bsSolid || ToQColor(FBrush.Color()).alpha() != 255)
        return false;
    const QSizeF size = image->deviceIndependentSize();
    return rect.Left <= 0 && rect.Top <= 0 && rect.Right >= size.width() && rect.Bottom >= size.height();
}

bool TCanvas::Keep(KeptDrawing::Kind kind, int x1, int y1, int x2, int y2, std::vector<TPoint> points) {
    if (FSettling)
        return false;
    if (!FKeeping) {
        // Drawn at once: the picture no longer holds only what was kept.
        FShownKnown = false;
        return false;
    }
    FKept.push_back({kind, FPen.Color(), FPen.Width(), FPen.Style(), FBrush.Color(), FBrush.Style(), x1, y1, x2, y2,
                     std::move(points)});
    if (OnChange)
        OnChange();
    return true;
}

void TCanvas::Settle() {
    if (FSettling || FKept.empty())
        return;
    std::vector<KeptDrawing> kept;
    kept.swap(FKept);
    const bool wholeFrame = FKeptFromClear;
    FKeptFromClear = false;
    auto* image = dynamic_cast<QImage*>(FDevice);
    DrawnCells* cells = Cells();
    // At ratios that divide the cell's width, cells are whole pixels of the canvas too. A picture
    // resized or replaced has forgotten what it held, so the frames compared are of the same size.
    constexpr int Cell = DrawnCells::CellSize;
    const double ratio = image ? image->devicePixelRatio() : 0.0;
    const bool wholeCells = ratio >= 1 && ratio <= Cell && ratio == std::floor(ratio) && Cell % static_cast<int>(ratio) == 0;
    const bool compare = wholeFrame && FShownKnown && cells && wholeCells;
    if (!compare) {
        CarryOut(kept);
    } else {
        // A cell can only differ from what the picture holds where an operation of the one frame or
        // the other differs; everything else there is the same sequence of the same operations.
        if (!FRedrawn)
            FRedrawn = std::make_unique<DrawnCells>();
        FRedrawn->Fit(image->size());
        FRedrawn->Taken();
        bool differs = false;
        for (std::size_t i = 0; i < std::max(kept.size(), FShown.size()); ++i) {
            const KeptDrawing* was = i < FShown.size() ? &FShown[i] : nullptr;
            const KeptDrawing* now = i < kept.size() ? &kept[i] : nullptr;
            if (was && now && *was == *now)
                continue;
            differs = true;
            if (was)
                MarkReach(*was, ratio, *FRedrawn);
            if (now)
                MarkReach(*now, ratio, *FRedrawn);
        }
        if (differs) {
            QRegion region;
            const int step = Cell / static_cast<int>(ratio);
            const int columns = (image->width() + Cell - 1) / Cell, rows = (image->height() + Cell - 1) / Cell;
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < columns; ++column) {
                    if (!FRedrawn->Drawn(column, row))
                        continue;
                    const int first = column;
                    while (column + 1 < columns && FRedrawn->Drawn(column + 1, row))
                        ++column;
                    region += QRect(first * step, row * step, (column + 1 - first) * step, step);
                }
            FRedrawnRegion = std::make_unique<QRegion>(std::move(region));
            FRedrawing = true;
            struct EndRedrawing {
                TCanvas& canvas;
                ~EndRedrawing() {
                    canvas.FRedrawing = false;
                    canvas.FRedrawnRegion.reset();
                }
            } endRedrawing{*this};
            CarryOut(kept);
            // Whatever the operations did in those cells, they are to be compared with the screen.
            cells->MarkAlso(*FRedrawn);
        }
    }
    if (wholeFrame) {
        FShown = std::move(kept);
        FShownKnown = cells && image && !image->isNull();
    } else if (FShownKnown) {
        FShown.insert(FShown.end(), kept.begin(), kept.end());
    }
}

void TCanvas::CarryOut(const std::vector<KeptDrawing>& drawings) {
    // The operations are carried out with the pen and brush they were given; the canvas's own, and
    // its pen position, are as the program left them afterwards. Whoever shows the picture was told
    // when they were kept.
    struct Restore {
        TCanvas& canvas;
        TPen pen;
        TBrush brush;
        TPoint penPos;
        std::function<void()> onChange;
        ~Restore() {
            canvas.FPen.Assign(pen);
            canvas.FBrush.Assign(brush);
            canvas.FPenPos = penPos;
            canvas.OnChange = std::move(onChange);
            canvas.FSettling = false;
        }
    } restore{*this, {}, {}, FPenPos, std::move(OnChange)};
    restore.pen.Assign(FPen);
    restore.brush.Assign(FBrush);
    OnChange = nullptr;
    FSettling = true;
    const auto* image = dynamic_cast<const QImage*>(FDevice);
    const double ratio = image ? image->devicePixelRatio() : 1.0;
    // One painter serves all the operations that need one; the others write the picture's pixels
    // straight, which a painter on a picture sees at once.
    std::optional<QPainter> painter;
    if (FDevice && !FOpenPainter) {
        painter.emplace(FDevice);
        if (FRedrawing)
            painter->setClipRegion(*FRedrawnRegion);
        painter->setRenderHint(QPainter::Antialiasing);
        FSettlingPainter = &*painter;
    }
    struct EndPainting {
        TCanvas& canvas;
        ~EndPainting() { canvas.FSettlingPainter = nullptr; }
    } endPainting{*this};
    for (const KeptDrawing& drawing : drawings) {
        if (FRedrawing && !ReachesRedrawn(drawing, ratio))
            continue;
        FPen.SetColor(drawing.penColor);
        FPen.SetWidth(drawing.penWidth);
        FPen.SetStyle(drawing.penStyle);
        FBrush.SetColor(drawing.brushColor);
        FBrush.SetStyle(drawing.brushStyle);
        switch (drawing.kind) {
        case KeptDrawing::Kind::Fill: FillRect(TRect(drawing.x1, drawing.y1, drawing.x2, drawing.y2)); break;
        case KeptDrawing::Kind::Line:
            FPenPos = TPoint(drawing.x1, drawing.y1);
            LineTo(drawing.x2, drawing.y2);
            break;
        case KeptDrawing::Kind::Ellipse: Ellipse(drawing.x1, drawing.y1, drawing.x2, drawing.y2); break;
        case KeptDrawing::Kind::Polygon:
            Polygon(drawing.points.data(), static_cast<int>(drawing.points.size()) - 1);
            break;
        }
    }
}


bool TCanvas::KeptDrawing::Reach(double ratio, double& left, double& top, double& right, double& bottom) const {
    int boxLeft = x1, boxTop = y1, boxRight = x2, boxBottom = y2;
    if (kind == Kind::Polygon) {
        if (points.empty())
            return false;
        boxLeft = boxRight = points[0].x;
        boxTop = boxBottom = points[0].y;
        for (const TPoint& point : points) {
            boxLeft = std::min(boxLeft, point.x);
            boxRight = std::max(boxRight, point.x);
            boxTop = std::min(boxTop, point.y);
            boxBottom = std::max(boxBottom, point.y);
        }
    }
    const double margin = kind == Kind::Fill ? 1.0 : PenReach(penWidth);
    // Whole coordinates name pixels, so a box reaches one pixel past its larger corner.
    left = (double(std::min(boxLeft, boxRight)) - margin) * ratio;
    top = (double(std::min(boxTop, boxBottom)) - margin) * ratio;
    right = (double(std::max(boxLeft, boxRight)) + 1 + margin) * ratio;
    bottom = (double(std::max(boxTop, boxBottom)) + 1 + margin) * ratio;
    return true;
}

void TCanvas::MarkReach(const KeptDrawing& drawing, double ratio, DrawnCells& cells) {
    double left, top, right, bottom;
    if (drawing.kind == KeptDrawing::Kind::Line)
        cells.MarkLine(Centre(drawing.x1, drawing.y1) * ratio, Centre(drawing.x2, drawing.y2) * ratio,
                       PenReach(drawing.penWidth) * ratio);
    else if (drawing.Reach(ratio, left, top, right, bottom))
        cells.MarkBox(left, top, right, bottom);
}

bool TCanvas::ReachesRedrawn(const KeptDrawing& drawing, double ratio) const {
    // The operation's box is enough here: an operation carried out needlessly is clipped to the cells
    // drawn again all the same.
    double left, top, right, bottom;
    if (!drawing.Reach(ratio, left, top, right, bottom))
        return false;
    const QSize size = FRedrawn->Size();
    constexpr int Cell = DrawnCells::CellSize;
    const auto cellAt = [](double v, int size) {
        return static_cast<int>(std::clamp(v, 0.0, double(std::max(0, size - 1)))) / Cell;
    };
    if (right <= 0 || bottom <= 0 || left >= size.width() || top >= size.height())
        return false;
    for (int row = cellAt(top, size.height()); row <= cellAt(bottom, size.height()); ++row)
        for (int column = cellAt(left, size.width()); column <= cellAt(right, size.width()); ++column)
            if (FRedrawn->Drawn(column, row))
                return true;
    return false;
}

void TCanvas::Forget() {
    FKept.clear();
    FKeeping = false;
    FKeptFromClear = false;
    FShown.clear();
    FShownKnown = false;
}

template <class Painting> void TCanvas::Paint(Painting&& draw) {
    if (FSettlingPainter) {
        FSettlingPainter->save();
        draw(*FSettlingPainter);
        FSettlingPainter->restore();
        return;
    }
    if (FOpenPainter) {
        FOpenPainter->save();
        FOpenPainter->setRenderHint(QPainter::Antialiasing);
        draw(*FOpenPainter);
        FOpenPainter->restore();
    } else if (FDevice) {
        QPainter painter(FDevice);
        if (FRedrawing)
            painter.setClipRegion(*FRedrawnRegion);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    } else {
        return;
    }
    if (OnChange)
        OnChange();
}

void TCanvas::FillRect(const TRect& rect) {
    if (!FSettling && Cells() && ClearsWholePicture(rect)) {
        // Whatever was kept is covered: a frame nobody looked at is dropped undrawn.
        FKept.clear();
        FKeeping = true;
        FKeptFromClear = true;
    }
    if (Keep(KeptDrawing::Kind::Fill, rect.Left, rect.Top, rect.Right, rect.Bottom))
        return;
    // A solid fill of our own picture at whole device pixels is written straight into it: the same
    // pixels a painter would give, without opening one, which for a picture cleared every frame is
    // most of the frame's cost.
    auto* image = dynamic_cast<QImage*>(FDevice);
    if (!FOpenPainter && image && FBrush.Style() == TBrushStyle::bsSolid &&
        (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied) &&
        image->devicePixelRatio() == std::floor(image->devicePixelRatio())) {
        const double ratio = image->devicePixelRatio();
        const auto device = [ratio](int v) { return static_cast<int>(std::clamp(v * ratio, -1e9, 1e9)); };
        const QRect area = QRect(QPoint(device(rect.Left), device(rect.Top)),
                                 QPoint(device(rect.Right) - 1, device(rect.Bottom) - 1))
                               .intersected(image->rect());
        DrawnCells* cells = Cells();
        if (!area.isEmpty() && cells && FRedrawing) {
            constexpr int Cell = DrawnCells::CellSize;
            for (int row = area.top() / Cell; row <= area.bottom() / Cell; ++row)
                for (int column = area.left() / Cell; column <= area.right() / Cell; ++column)
                    if (FRedrawn->Drawn(column, row))
                        FillCells(*image, area.intersected(QRect(column * Cell, row * Cell, Cell, Cell)),
                                  ToQColor(FBrush.Color()).rgba(), *cells);
        } else if (!area.isEmpty() && cells) {
            FillCells(*image, area, ToQColor(FBrush.Color()).rgba(), *cells);
        } else if (!area.isEmpty()) {
            const QRgb colour = ToQColor(FBrush.Color()).rgba();
            // One row is filled pixel by pixel and copied to the others, which the library copies fast.
            auto* first = reinterpret_cast<QRgb*>(image->scanLine(area.top())) + area.left();
            std::fill(first, first + area.width(), colour);
            const std::size_t bytes = std::size_t(area.width()) * sizeof(QRgb);
            for (int y = area.top() + 1; y <= area.bottom(); ++y)
                std::memcpy(reinterpret_cast<QRgb*>(image->scanLine(y)) + area.left(), first, bytes);
        }
        if (OnChange)
            OnChange();
        return;
    }
    MarkDrawn(rect.Left, rect.Top, rect.Right, rect.Bottom, 1);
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
    if (Keep(KeptDrawing::Kind::Line, from.x, from.y, x, y))
        return;
    if (DrawnCells* cells = FRedrawing ? nullptr : Cells()) {
        const double ratio = static_cast<const QImage*>(FDevice)->devicePixelRatio();
        cells->MarkLine(Centre(from.x, from.y) * ratio, Centre(x, y) * ratio, StrokeReach(FPen) * ratio);
    }
    Paint([&](QPainter& painter) {
        QPen pen = ToQPen(FPen);
        // The line ends before its end point, as on the system the program was made for.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(Centre(from.x, from.y), Centre(x, y));
    });
}

namespace {

void DrawEllipse(QPainter& painter, const TPen& pen, const TBrush& brush, int x1, int y1, int x2, int y2) {
    painter.setPen(ToQPen(pen));
    painter.setBrush(ToQBrush(brush));
    // The box's right and bottom edges are exclusive, so the outline runs through the centres of
    // the box's first and last pixels.
    painter.drawEllipse(QRectF(Centre(x1, y1), Centre(x2, y2) - QPointF(1, 1)));
}

// The same blending of a premultiplied colour over a pixel as the painter's own when it lays one
// picture over another, so that a kept outline lands exactly as a freshly drawn picture of it would.
QRgb SourceOver(QRgb source, QRgb destination) {
    const std::uint32_t inverse = 255 - qAlpha(source);
    std::uint64_t t =
        ((std::uint64_t{destination} | (std::uint64_t{destination} << 24)) & 0x00ff00ff00ff00ff) * inverse;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ff) + 0x0080008000800080) >> 8;
    t &= 0x00ff00ff00ff00ff;
    return source + (static_cast<std::uint32_t>(t) | static_cast<std::uint32_t>(t >> 24));
}

} // namespace

const TCanvas::RenderedEllipse* TCanvas::Rendered(int width, int height) {
    // Only outlines without a filling, laid over a picture of our own at whole device pixels, so
    // that they land on the same pixels as drawing would.
    const auto* image = dynamic_cast<const QImage*>(FDevice);
    if (FOpenPainter || !image || FBrush.Style() != TBrushStyle::bsClear ||
        FPen.Style() == TPenStyle::psClear)
        return nullptr;
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    const double ratio = image->devicePixelRatio();
    if (ratio != std::floor(ratio))
        return nullptr;

    for (auto kept = FEllipses.begin(); kept != FEllipses.end(); ++kept)
        if ((*kept)->width == width && (*kept)->height == height && (*kept)->penColor == FPen.Color() &&
            (*kept)->penWidth == FPen.Width() && (*kept)->penStyle == FPen.Style() &&
            (*kept)->ratio == ratio) {
            // The most recently used last, so that the least recently used goes first.
            std::rotate(kept, kept + 1, FEllipses.end());
            return FEllipses.back().get();
        }

    constexpr std::size_t keptAtMost = 4;
    if (FEllipses.size() == keptAtMost)
        FEllipses.erase(FEllipses.begin());
    auto rendered = std::make_unique<RenderedEllipse>();
    *rendered = {width, height, FPen.Color(), FPen.Width(), FPen.Style(), ratio, FPen.Width() + 2, {}};
    const int pad = rendered->pad;
    QImage picture(static_cast<int>((width + 2 * pad) * ratio), static_cast<int>((height + 2 * pad) * ratio),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawEllipse(painter, FPen, FBrush, pad, pad, pad + width, pad + height);
    }
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (line[x] != 0)
                rendered->pixels.push_back({x, y, line[x]});
    }
    FEllipses.push_back(std::move(rendered));
    return FEllipses.back().get();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    // Corners may come in either order; a box without pixels inside has no outline either.
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x1 == x2 || y1 == y2)
        return;
    if (Keep(KeptDrawing::Kind::Ellipse, x1, y1, x2, y2))
        return;
    // Only boxes of a reasonable size are kept.
    const std::int64_t width = std::int64_t{x2} - x1, height = std::int64_t{y2} - y1;
    const RenderedEllipse* rendered = width <= 2048 && height <= 2048
                                          ? Rendered(static_cast<int>(width), static_cast<int>(height))
                                          : nullptr;
    if (!rendered) {
        MarkDrawn(x1, y1, x2, y2, StrokeReach(FPen));
        Paint([&](QPainter& painter) { DrawEllipse(painter, FPen, FBrush, x1, y1, x2, y2); });
        return;
    }
    DrawnCells* cells = Cells();
    auto* image = static_cast<QImage*>(FDevice);
    const std::int64_t left = (std::int64_t{x1} - rendered->pad) * static_cast<std::int64_t>(rendered->ratio);
    const std::int64_t top = (std::int64_t{y1} - rendered->pad) * static_cast<std::int64_t>(rendered->ratio);
    const std::int64_t lineLength = image->bytesPerLine() / static_cast<std::int64_t>(sizeof(QRgb));
    QRgb* bits = reinterpret_cast<QRgb*>(image->bits());
    for (const RenderedEllipse::Pixel& pixel : rendered->pixels) {
        const std::int64_t x = left + pixel.x, y = top + pixel.y;
        if (x < 0 || y < 0 || x >= image->width() || y >= image->height())
            continue;
        if (FRedrawing && !FRedrawn->Drawn(static_cast<int>(x) / DrawnCells::CellSize, static_cast<int>(y) / DrawnCells::CellSize))
            continue;
        if (cells)
            cells->MarkPixel(static_cast<int>(x), static_cast<int>(y));
        QRgb& destination = bits[y * lineLength + x];
        destination = qAlpha(pixel.colour) == 255 ? pixel.colour : SourceOver(pixel.colour, destination);
    }
    if (OnChange)
        OnChange();
}

void TCanvas::Polygon(const TPoint* points, int lastIndex) {
    if (!points || lastIndex < 0)
        return;
    if (Keep(KeptDrawing::Kind::Polygon, 0, 0, 0, 0, std::vector<TPoint>(points, points + std::size_t(lastIndex) + 1)))
        return;
    QPolygonF polygon;
    for (int i = 0; i <= lastIndex; ++i)
        polygon << Centre(points[i].x, points[i].y);
    const QRectF bounds = polygon.boundingRect();
    MarkDrawn(bounds.left(), bounds.top(), bounds.right(), bounds.bottom(), StrokeReach(FPen));
    Paint([&](QPainter& painter) {
        painter.setPen(ToQPen(FPen));
        painter.setBrush(ToQBrush(FBrush));
        painter.drawPolygon(polygon);
    });
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    if (!graphic || graphic->Empty())
        return;
    // A picture is drawn at once, over everything kept before it.
    Settle();
    FKeeping = false;
    FShownKnown = false;
    MarkDrawn(x, y, double(x) + graphic->Width(), double(y) + graphic->Height(), 1);
    Paint([&](QPainter& painter) { painter.drawImage(QPoint(x, y), graphic->Image()); });
}

void TCanvas::TextOut(int x, int y, const String& text) {
    Settle();
    FKeeping = false;
    FShownKnown = false;
    // Text is drawn too seldom to be worth measuring where its glyphs reach.
    if (DrawnCells* cells = Cells())
        cells->MarkAll();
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
    const_cast<TCanvas*>(this)->Settle();
    auto* image = dynamic_cast<QImage*>(FDevice);
    if (!image)
        return clNone;
    const double ratio = image->devicePixelRatio();
    const int px = static_cast<int>(x * ratio), py = static_cast<int>(y * ratio);
    if (px < 0 || py < 0 || px >= image->width() || py >= image->height())
        return clNone;
    return FromQColor(image->pixelColor(px, py));
}
