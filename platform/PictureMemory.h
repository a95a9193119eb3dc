#pragma once
// Memory for a new picture of the canvas. A picture of a megabyte or more lies in memory the system
// may hand over in large pages: written for the first time, such a picture in ordinary pages costs a
// page fault for every 4 kB, milliseconds at start-up for the drawing area, and every frame rewrites
// parts of it all over.

#include <QImage>

// A white picture of 32-bit pixels, of the size in device pixels and the pixel ratio given; null if
// the size is not positive or there is no memory for it.
QImage NewWhitePicture(int width, int height, double ratio);
