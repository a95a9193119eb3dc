/*
 * Gives a top-level window an X11 background pixel through xcb. It finds the connection through
 * Qt's X11 native interface, allocates the colour in the default colormap of the first screen,
 * sets the window's back pixel, clears the window so the server repaints it, and flushes. It
 * returns false without changing anything when the connection is missing, the widget is not a
 * top-level window, or the allocation fails.
 */
#include "platform/NativeBackground.h"

#include <QColor>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

bool SetNativeBackground(QWidget* window, const QColor& colour) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->isWindow())
        return false;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return false;
    // The server turns the colour into a pixel value of the window's visual.
    const auto channel = [](int value) { return static_cast<uint16_t>(value * 257); };
    xcb_alloc_color_reply_t* reply = xcb_alloc_color_reply(
        connection,
        xcb_alloc_color(connection, screen->default_colormap, channel(colour.red()), channel(colour.green()),
                        channel(colour.blue())),
        nullptr);
    if (!reply)
        return false;
    const uint32_t pixel = reply->pixel;
    // The xcb reply is allocated with malloc and released with free.
    std::free(reply);
    xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXEL, &pixel);
    // A width and height of 0 cover the whole window, which is filled again with the new
    // background.
    xcb_clear_area(connection, 0, id, 0, 0, 0, 0);
    // xcb buffers requests; the flush sends them to the server now.
    xcb_flush(connection);
    return true;
}
