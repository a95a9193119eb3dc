#include "main/DecimalSteps.h"

#include <algorithm>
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
    // Leading zeros carry no value; without them the first digit alone tells whether the count fits.
    const std::size_t first = digits.find_first_not_of('0');
    if (first == String::npos)
        return 0;
    digits.erase(0, first);
    pointAt -= static_cast<long long>(first);

    // The exponent saturates far beyond any text's length, so a number that StrToFloat reads, however
    // many zeros stand before its digits, keeps its true size.
    const long long exponentLimit = 1000000000000000LL;
    long long exponent = 0;
    if (i < end) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), exponentLimit);
        if (negativeExponent)
            exponent = -exponent;
    }
    for (int f = factor; f >= 10; f /= 10)
        ++exponent;

    // The whole part after scaling: the digits before the shifted point. Eleven or more of them, the
    // first not zero, lie beyond the 32-bit range.
    const long long wholeDigits = pointAt + exponent;
    const std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t value = 0;
    if (wholeDigits > 10)
        value = limit;
    for (long long d = 0; d < wholeDigits && value < limit; ++d) {
        const int digit =
            d < static_cast<long long>(digits.size()) ? digits[static_cast<std::size_t>(d)] - '0' : 0;
        value = std::min(value * 10 + digit, limit);
    }
    if (negative)
        return static_cast<std::int32_t>(std::max<std::int64_t>(-value, std::numeric_limits<std::int32_t>::min()));
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}
