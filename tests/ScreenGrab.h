#pragma once
// What a window shows on the screen where one of its widgets lies, as painted, in 32-bit RGB.

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

// A window is painted at most once per picture its screen shows (60 a second off screen): a change
// made sooner after a painting waits, two frames at most. Processing events for well over that lets
// the window catch up with every change made before.
inline void CatchUpWithScreen() { QTest::qWait(60); }

inline QImage ShownOnScreen(QWidget* widget) {
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
