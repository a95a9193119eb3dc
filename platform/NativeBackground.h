#pragma once
// The window system's own background for a top-level window: the X server fills the window with the
// colour wherever it is exposed, so a window that shows nothing but its colour needs no picture of
// itself kept by the toolkit.

class QColor;
class QWidget;

// False, changing nothing, where the window system offers no such background (not X11).
bool SetNativeBackground(QWidget* window, const QColor& colour);
