#pragma once
// Finding what changed in a picture since it was last put on the screen, so a picture redrawn whole
// on every animation frame costs the screen only the few cells where something moved.

#include <QImage>
#include <QRegion>
#include <QSize>

#include <cstddef>
#include <vector>

class DrawnCells;

// What was last shown of a picture: a 64-bit signature of each cell's pixels rather than a copy of
// them, which for the drawing area would be another megabyte and more.
struct ShownTiles {
    QSize Size;
    QImage::Format Format = QImage::Format_Invalid;
    std::vector<std::size_t> Signatures;
};

// Compares the picture with what was last shown, in the cells of DrawnCells (16 × 16 pixels), brings
// the record up to date and returns the changed cells in the picture's pixels. A record of another
// size or format is replaced and the whole picture is returned.
//
// Given where the picture was drawn on since the last call (of the picture's size), only those cells
// are compared, and the drawing record is then cleared; without it every cell is compared.
QRegion TakeChangedTiles(const QImage& picture, ShownTiles& shown, DrawnCells* drawn = nullptr);
