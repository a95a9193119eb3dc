#include "platform/ChangedTiles.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int TileWidth = 64;
constexpr int TileHeight = 16;
} // namespace

QRegion TakeChangedTiles(const QImage& picture, QImage& shown) {
    const QRect whole(QPoint(0, 0), picture.size());
    if (picture.isNull())
        return {};
    if (shown.size() != picture.size() || shown.format() != picture.format() || picture.depth() % 8 != 0) {
        shown = picture.copy();
        return QRegion(whole);
    }
    const int pixelBytes = picture.depth() / 8;
    const int columns = (picture.width() + TileWidth - 1) / TileWidth;
    QRegion changed;
    for (int bandTop = 0; bandTop < picture.height(); bandTop += TileHeight) {
        const int bandBottom = std::min(bandTop + TileHeight, picture.height());
        // A run of changed tiles side by side becomes one rectangle, which keeps the region small.
        int runStart = -1;
        for (int column = 0; column <= columns; ++column) {
            bool differs = false;
            if (column < columns) {
                const int x = column * TileWidth;
                const std::size_t offset = std::size_t(x) * pixelBytes;
                const std::size_t bytes = std::size_t(std::min(TileWidth, picture.width() - x)) * pixelBytes;
                for (int y = bandTop; y < bandBottom; ++y) {
                    const uchar* now = picture.constScanLine(y) + offset;
                    uchar* before = shown.scanLine(y) + offset;
                    if (std::memcmp(now, before, bytes) != 0) {
                        differs = true;
                        break;
                    }
                }
                if (differs)
                    for (int y = bandTop; y < bandBottom; ++y)
                        std::memcpy(shown.scanLine(y) + offset, picture.constScanLine(y) + offset, bytes);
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
