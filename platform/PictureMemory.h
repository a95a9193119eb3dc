#pragma once
// Memory for a new picture of the canvas. A picture of a megabyte or more lies in memory the system
// may hand over in large pages: written for the first time, such a picture in ordinary pages costs a
// page fault for every 4 kB, milliseconds at start-up for the drawing area, and every frame rewrites
// parts of it all over.

#include <QImage>

// A white picture of 32-bit pixels, of the size in device pixels and the pixel ratio given; null if
// the size is not positive or there is no memory for it.
QImage NewWhitePicture(int width, int height, double ratio);

class QWidget;

// Commits the memory of a shown window's picture (its backing store) in one step, before its first
// painting. Handed over page by page instead, as the first painting touches it, the 1.9 MB of an
// 800 x 600 window cost a page fault every 4 kB, some 4 ms of the start on a virtual machine. A
// window whose picture is not in the process's memory is left alone.
void CommitWindowPicture(QWidget* window);
