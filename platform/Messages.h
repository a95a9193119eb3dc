#pragma once
// Window messages that reach a windowed control's WndProc, and the system calls about them.
//
// A windowed control's widget translates its mouse events into WM_MOUSEMOVE, WM_LBUTTONDOWN and
// WM_LBUTTONUP; WM_MOUSELEAVE comes only after TrackMouseEvent asked for it, once per request.

#include "platform/WinTypes.h"

constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_MOUSELEAVE = 0x02A3;

struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_CANCEL = 0x80000000;
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;

struct TRACKMOUSEEVENT {
    DWORD cbSize = 0;
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = 0;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

// Arms one WM_MOUSELEAVE for the window (TME_LEAVE); FALSE for an unknown window or a wrong size.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT eventTrack);

// Posts the quit message: the message loop ends when it takes the message from its queue, not at
// this call.
void PostQuitMessage(int exitCode);

// Packs client coordinates into a mouse message's LParam, and unpacks them.
inline LPARAM MakeMouseLParam(int x, int y) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(x))) |
                               (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16));
}
inline int MouseX(LPARAM lParam) { return static_cast<std::int16_t>(lParam & 0xFFFF); }
inline int MouseY(LPARAM lParam) { return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF); }
