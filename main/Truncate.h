#pragma once
// Every double that becomes a pixel or a trackbar position is truncated toward zero, never rounded;
// values beyond the 32-bit range saturate first, and NaN counts as 0, so no conversion is undefined.
// Sums of such pixels are formed in 64 bits and saturate the same way instead of wrapping round.

#include <cmath>
#include <cstdint>
#include <limits>

inline std::int32_t Trunc(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

inline std::int32_t Saturate(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}
