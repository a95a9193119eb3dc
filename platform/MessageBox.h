#pragma once
// Modal message boxes. Tests replace the box with a hook that records it instead of blocking.

#include "platform/SysUtils.h"
#include "platform/WinTypes.h"

#include <functional>

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONSTOP = 0x00000010;
constexpr UINT MB_ICONERROR = MB_ICONSTOP;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr int IDOK = 1;

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

using TMessageBoxHook = std::function<int(const String& text, const String& caption, UINT type)>;
// Installs a hook that takes every message box in place of the real one; an empty hook restores
// the real boxes. Returns the previous hook.
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook);
