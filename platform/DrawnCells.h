#pragma once
// Where a picture has been drawn on since the screen last looked, in cells of 16 × 16 device pixels,
// and which cells are known to hold a single colour throughout.
//
// The drawing area is cleared and redrawn whole on every frame, but most of it stays one plain colour:
// a clear of a cell already plain in that colour writes nothing, and only the cells something was
// drawn on need to be compared with what the screen shows.

#include <QRect>
#include <QRgb>
#include <QSize>

#include <cstdint>
#include <vector>

class QPointF;

class DrawnCells {
public:
    static constexpr int CellSize = 16;

    // The picture's size in device pixels. A new size forgets everything: all cells count as drawn.
    void Fit(QSize size);
    QSize Size() const { return FSize; }

    // Anything may have changed anywhere, or the record does not know.
    void MarkAll();
    bool Everything() const { return FEverything; }
    // Marks the cells under a rectangle of device pixels (clipped to the picture).
    void Mark(const QRect& area);
    // The same for a box of device coordinates (right and bottom exclusive), which may be fractional or
    // lie far outside; all of them must be numbers.
    void MarkBox(double left, double top, double right, double bottom);
    // Marks the cells within `margin` device pixels of the segment between two points (a segment of
    // coordinates that are no numbers marks everything).
    void MarkLine(const QPointF& from, const QPointF& to, double margin);
    void MarkPixel(int x, int y) {
        const std::size_t cell = std::size_t(y / CellSize) * std::size_t(FColumns) + std::size_t(x / CellSize);
        FDrawn[cell] = 1;
        FPlain[cell] = 0;
    }

    bool Drawn(int column, int row) const { return FEverything || FDrawn[Index(column, row)] != 0; }
    // Marks, as drawn and of unknown colours, every cell marked in the other record (of the same size).
    void MarkAlso(const DrawnCells& other);
    // Forgets what was drawn, once the screen has been brought up to date.
    void Taken();

    // The cell at (column, row) holds `colour` in every pixel.
    bool HoldsOnly(int column, int row, QRgb colour) const {
        const std::size_t cell = Index(column, row);
        return FPlain[cell] != 0 && FColour[cell] == colour;
    }
    // Every pixel of the cell has just been set to `colour`.
    void Filled(int column, int row, QRgb colour) {
        const std::size_t cell = Index(column, row);
        FDrawn[cell] = 1;
        FPlain[cell] = 1;
        FColour[cell] = colour;
    }

private:
    std::size_t Index(int column, int row) const { return std::size_t(row) * std::size_t(FColumns) + std::size_t(column); }
    void MarkClipped(int left, int top, int right, int bottom);

    QSize FSize;
    int FColumns = 0;
    bool FEverything = true;
    std::vector<std::uint8_t> FDrawn;
    std::vector<std::uint8_t> FPlain;
    std::vector<QRgb> FColour;
};
