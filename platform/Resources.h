#pragma once
// Resources compiled into the program, looked up as the system's resource functions do.
//
// A resource of type T and name N is the Qt resource ":/T/N" (T "RCDATA" for RT_RCDATA, "ICON",
// "WAVE", "PICTURE"). Tests may register extra resources that take precedence, for example a broken
// layout. Names and types compare case-insensitively, as on Windows.

#include "platform/SysUtils.h"
#include "platform/WinTypes.h"

#include <string>

#define RT_RCDATA MAKEINTRESOURCEA(10)

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);

// The bytes of a resource as a string, or an Exception naming it when it is missing.
String ResourceBytes(LPCSTR type, LPCSTR name);

// Makes a resource available under (type, name) until UnregisterResource; it hides a compiled-in
// resource of the same type and name. For tests.
void RegisterResource(const String& type, const String& name, const String& bytes);
// Makes a compiled-in resource look missing until UnregisterResource. For tests.
void HideResource(const String& type, const String& name);
void UnregisterResource(const String& type, const String& name);
