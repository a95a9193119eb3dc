#include "platform/ChangedTiles.h"

#include <QHashFunctions>

#include <algorithm>

namespace {
constexpr int TileWidth = 64;
constexpr int TileHeight = 16;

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

QRegion TakeChangedTiles(const QImage& picture, ShownTiles& shown) {
    if (picture.isNull())
        return {};
    if (picture.depth() % 8 != 0) {
        // Pixels smaller than a byte are not worth the bookkeeping: such a picture is shown whole.
        shown = ShownTiles();
        return QRegion(QRect(QPoint(0, 0), picture.size()));
    }
    const int columns = (picture.width() + TileWidth - 1) / TileWidth;
    const int bands = (picture.height() + TileHeight - 1) / TileHeight;
    const bool known = shown.Size == picture.size() && shown.Format == picture.format() &&
                       shown.Signatures.size() == std::size_t(columns) * std::size_t(bands);
    if (!known) {
        shown.Size = picture.size();
        shown.Format = picture.format();
        shown.Signatures.assign(std::size_t(columns) * std::size_t(bands), 0);
    }
    QRegion changed;
    for (int band = 0; band < bands; ++band) {
        const int bandTop = band * TileHeight;
        const int bandBottom = std::min(bandTop + TileHeight, picture.height());
        // A run of changed tiles side by side becomes one rectangle, which keeps the region small.
        int runStart = -1;
        for (int column = 0; column <= columns; ++column) {
            bool differs = false;
            if (column < columns) {
                const int x = column * TileWidth;
                const std::size_t now = Signature(picture, x, std::min(TileWidth, picture.width() - x), bandTop, bandBottom);
                std::size_t& before = shown.Signatures[std::size_t(band) * std::size_t(columns) + std::size_t(column)];
                differs = !known || now != before;
                before = now;
            }
            if (differs && runStart < 0)
                runStart = column;
            if (!differs && runStart >= 0) {
                const int left = runStart * TileWidth;
                const int right = std::min(column * TileWidth, picture.width());
                changed += QRect(left, bandTop, right - left, bandBottom - bandTop);
                runStart = -1;
            }
        }
    }
    return changed;
}
