#pragma once
// Finding what changed in a picture since it was last put on the screen, so a picture redrawn whole
// on every animation frame costs the screen only the few tiles where something moved.

#include <QImage>
#include <QRegion>
#include <QSize>

#include <cstddef>
#include <vector>

// What was last shown of a picture: a 64-bit signature of each tile's pixels rather than a copy of
// them, which for the drawing area would be another megabyte and more.
struct ShownTiles {
    QSize Size;
    QImage::Format Format = QImage::Format_Invalid;
    std::vector<std::size_t> Signatures;
};

// Compares the picture with what was last shown, in tiles of 64 × 16 pixels, brings the record up to
// date and returns the changed tiles in the picture's pixels. A record of another size or format is
// replaced and the whole picture is returned.
QRegion TakeChangedTiles(const QImage& picture, ShownTiles& shown);
