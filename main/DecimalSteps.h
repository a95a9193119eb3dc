#pragma once
// How many whole steps of 1/factor a typed decimal number holds, truncated toward zero and taken from
// the decimal digits as typed: 2,3 in hundredths is 230, although the double nearest 2.3 lies below
// it. Beyond the 32-bit range the count saturates.

#include "platform/SysUtils.h"

#include <cstdint>

// `text` must be a number StrToFloat accepts with the separator `separator`; `factor` is a power of
// ten (10 or 100).
std::int32_t DecimalSteps(const String& text, int factor, char separator);
