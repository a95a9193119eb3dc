#include "main/DecimalSteps.h"

#include <cstdint>
#include <limits>

std::int32_t DecimalSteps(const String& text, int factor, char separator) {
    std::size_t i = 0, end = text.size();
    while (i < end && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    // The significant digits and where the decimal point stands among them.
    String digits;
    long long pointAt = -1;
    for (; i < end && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == separator)
            pointAt = static_cast<long long>(digits.size());
        else if (text[i] >= '0' && text[i] <= '9')
            digits += text[i];
    }
    if (pointAt < 0)
        pointAt = static_cast<long long>(digits.size());
    long long exponent = 0;
    if (i < end) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 100000LL);
        if (negativeExponent)
            exponent = -exponent;
    }
    for (int f = factor; f >= 10; f /= 10)
        ++exponent;

    // The whole part after scaling: the digits before the shifted point.
    const long long wholeDigits = pointAt + exponent;
    std::int64_t value = 0;
    const std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    for (long long d = 0; d < wholeDigits; ++d) {
        const int digit = d < static_cast<long long>(digits.size()) ? digits[static_cast<std::size_t>(d)] - '0' : 0;
        value = value * 10 + digit;
        if (value > limit) {
            value = limit;
            break;
        }
    }
    if (negative)
        return static_cast<std::int32_t>(std::max<std::int64_t>(-value, std::numeric_limits<std::int32_t>::min()));
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}
