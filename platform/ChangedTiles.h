#pragma once
// Finding what changed in a picture since it was last put on the screen, so a picture redrawn whole
// on every animation frame costs the screen only the few tiles where something moved.

#include <QImage>
#include <QRegion>

// Compares the picture with the copy of what was last shown, in tiles of 64 × 16 pixels, brings the
// copy up to date and returns the changed tiles in the picture's pixels. A copy of another size or
// format is replaced and the whole picture is returned.
QRegion TakeChangedTiles(const QImage& picture, QImage& shown);
