#pragma once
// What a window shows on the screen where one of its widgets lies, as painted, in 32-bit RGB.

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

inline QImage ShownOnScreen(QWidget* widget) {
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
