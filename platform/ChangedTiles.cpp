/*
 * Works out which 16 × 16 cells of a picture changed since the last call, keeping only a hash per
 * cell in the caller's ShownTiles record. Each band of cells is scanned left to right, and
 * neighbouring changed cells are merged into one rectangle. A drawing record of the picture's size
 * limits the work to cells drawn on since the last look, and the record is cleared afterwards. A
 * picture of a new size or format, or one with pixels smaller than a byte, is returned whole.
 */
#include "platform/ChangedTiles.h"

#include "platform/DrawnCells.h"

#include <QHashFunctions>

#include <algorithm>

namespace {
constexpr int Cell = DrawnCells::CellSize;

// Hashes the cell's bytes one row at a time, each row seeded with the hash of the rows above it,
// so the result depends on every row and on their order. For a 32-bit picture and the cell at x =
// 32, each row starts 128 bytes in and is hashed over 64 bytes.
std::size_t Signature(const QImage& picture, int x, int width, int top, int bottom) {
    const int pixelBytes = picture.depth() / 8;
    const std::size_t offset = std::size_t(x) * pixelBytes;
    const std::size_t bytes = std::size_t(width) * pixelBytes;
    std::size_t signature = 0;
    for (int y = top; y < bottom; ++y)
        signature = qHashBits(picture.constScanLine(y) + offset, bytes, signature);
    return signature;
}
} // namespace

QRegion TakeChangedTiles(const QImage& picture, ShownTiles& shown, DrawnCells* drawn) {
    if (picture.isNull())
        return {};
    if (picture.depth() % 8 != 0) {
        // Pixels smaller than a byte are not worth the bookkeeping: such a picture is shown whole.
        shown = ShownTiles();
        return QRegion(QRect(QPoint(0, 0), picture.size()));
    }
    // The counts round up, so a picture 100 pixels wide has 7 columns and the last one is 4 pixels
    // wide.
    const int columns = (picture.width() + Cell - 1) / Cell;
    const int bands = (picture.height() + Cell - 1) / Cell;
    // The size check on Signatures guards the indexing below against a record filled for another
    // shape of cell grid.
    const bool known = shown.Size == picture.size() && shown.Format == picture.format() &&
                       shown.Signatures.size() == std::size_t(columns) * std::size_t(bands);
    if (!known) {
        shown.Size = picture.size();
        shown.Format = picture.format();
        shown.Signatures.assign(std::size_t(columns) * std::size_t(bands), 0);
    }
    // Cells nobody drew on since the last look still hold what the screen shows.
    const bool tracked = known && drawn != nullptr && drawn->Size() == picture.size() && !drawn->Everything();
    QRegion changed;
    for (int band = 0; band < bands; ++band) {
        const int bandTop = band * Cell;
        const int bandBottom = std::min(bandTop + Cell, picture.height());
        // A run of changed cells side by side becomes one rectangle, which keeps the region small.
        int runStart = -1;
        // The loop runs one column past the last one, where nothing differs, so that a run
        // reaching the right edge is still closed and added.
        for (int column = 0; column <= columns; ++column) {
            bool differs = false;
            // A cell left out by the drawing record counts as unchanged and keeps its old
            // signature. After the record was replaced, every cell counts as changed and its
            // signature is stored.
            if (column < columns && (!tracked || drawn->Drawn(column, band))) {
                const int x = column * Cell;
                const std::size_t now = Signature(picture, x, std::min(Cell, picture.width() - x), bandTop, bandBottom);
                std::size_t& before = shown.Signatures[std::size_t(band) * std::size_t(columns) + std::size_t(column)];
                differs = !known || now != before;
                before = now;
            }
            if (differs && runStart < 0)
                runStart = column;
            if (!differs && runStart >= 0) {
                const int left = runStart * Cell;
                // This clips the last run to the picture's width. With a width of 100, a run
                // closing at column 7 ends at pixel 100 rather than 112.
                const int right = std::min(column * Cell, picture.width());
                changed += QRect(left, bandTop, right - left, bandBottom - bandTop);
                runStart = -1;
            }
        }
    }
    // The drawing record is cleared whenever it matches the picture, including when it covered
    // everything and was not used.
    if (drawn != nullptr && drawn->Size() == picture.size())
        drawn->Taken();
    return changed;
}
