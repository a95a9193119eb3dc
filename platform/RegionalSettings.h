#pragma once
// The regional settings behind the class library's number text.
//
// On Windows the decimal separator comes from the user's regional settings; here it comes from the locale
// the environment names for numbers. The C and POSIX locales state no preference, and then the separator is
// the comma that the program's layout and its text-entry filters are made for.

#include "platform/SysUtils.h"

// Reads the locale name once (the first non-empty of LC_ALL, LC_NUMERIC and LANG, in the order POSIX
// gives them) and sets DecimalSeparator from it. Call it at start-up, before any text is formatted.
void InitRegionalSettings();

// The decimal separator of a locale name such as "cs_CZ.UTF-8@euro": ',' or '.'. An empty name, "C",
// "POSIX", a name the locale database does not know, or a locale whose separator is neither character
// gives the comma.
char DecimalSeparatorForLocaleName(const String& name);
