// Number text of the class library. No Qt here: the layer's Qt-free parts are tested without it.

#include "platform/SysUtils.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <system_error>

namespace {

// The program is laid out for the comma, so that is also the separator before the locale has been read
// (and in tests that never read it).
char GDecimalSeparator = ',';

// A conversion never needs more; the limit keeps a malformed pattern from asking for gigabytes of blanks.
constexpr int MaxFieldSize = 1000;

// The class library prints two decimals when a fixed-point conversion gives no precision.
constexpr int DefaultFixedPrecision = 2;

// A double has at most 309 digits before the point; sign, point and precision come on top.
constexpr std::size_t MaxFixedIntegerChars = 320;

// Beyond this an exponent is out of the double range whatever the digits; saturating there keeps the
// magnitude arithmetic free of overflow.
constexpr std::int64_t ExponentSaturation = 1'000'000'000'000;

struct Conversion {
    bool LeftAlign = false;
    int Width = 0;
    int Precision = -1; // none given
    char Kind = 0;      // 'd', 'f' or 's'
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Widths and precisions of %s count characters, not bytes, so Czech text lines up like any other.
bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CharacterCount(const String& text) {
    std::size_t count = 0;
    for (char c : text) {
        if (!IsUtf8Continuation(c))
            ++count;
    }
    return count;
}

String FirstCharacters(const String& text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t seen = 0; pos < text.size(); ++pos) {
        if (!IsUtf8Continuation(text[pos]) && seen++ == count)
            break;
    }
    return text.substr(0, pos);
}

[[noreturn]] void ThrowInvalidFormat(const String& pattern) {
    throw EConvertError("Format '" + pattern + "' invalid or incompatible with argument");
}

// Reads a run of digits of a width or precision; false when it exceeds MaxFieldSize.
bool ReadFieldSize(const String& pattern, std::size_t& pos, int& value) {
    value = 0;
    for (; pos < pattern.size() && IsDigit(pattern[pos]); ++pos) {
        value = value * 10 + (pattern[pos] - '0');
        if (value > MaxFieldSize)
            return false;
    }
    return true;
}

// Parses "[-][width][.prec]kind" from just after the '%'; leaves pos after the kind.
Conversion ReadConversion(const String& pattern, std::size_t& pos) {
    Conversion conversion;
    if (pos < pattern.size() && pattern[pos] == '-') {
        conversion.LeftAlign = true;
        ++pos;
    }
    if (!ReadFieldSize(pattern, pos, conversion.Width))
        ThrowInvalidFormat(pattern);
    if (pos < pattern.size() && pattern[pos] == '.') {
        ++pos;
        if (!ReadFieldSize(pattern, pos, conversion.Precision))
            ThrowInvalidFormat(pattern);
    }
    if (pos >= pattern.size())
        ThrowInvalidFormat(pattern);
    const char kind = pattern[pos] | 0x20; // the class library takes the letters in either case
    if (kind != 'd' && kind != 'f' && kind != 's')
        ThrowInvalidFormat(pattern);
    conversion.Kind = kind;
    ++pos;
    return conversion;
}

String Pad(const String& text, std::size_t length, const Conversion& conversion) {
    const auto width = static_cast<std::size_t>(conversion.Width);
    if (length >= width)
        return text;
    const String blanks(width - length, ' ');
    return conversion.LeftAlign ? text + blanks : blanks + text;
}

String FixedText(double value, int precision) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    String text(MaxFixedIntegerChars + static_cast<std::size_t>(precision), '\0');
    // to_chars prints the exact binary value rounded to the precision, so no digit is invented or lost.
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, precision);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    // The class library prints no "-0,0": a small negative speed reads as zero, not as a negative zero.
    if (text.front() == '-' && text.find_first_of("123456789") == String::npos)
        text.erase(0, 1);
    const std::size_t point = text.find('.');
    if (point != String::npos)
        text[point] = GDecimalSeparator;
    return text;
}

// A precision on %d is the least number of digits, filled with zeros, as in C's printf.
String IntegerText(std::int64_t value, int precision) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    String text(buffer, result.ptr);
    const std::size_t sign = value < 0 ? 1 : 0;
    const std::size_t digits = text.size() - sign;
    if (precision > 0 && digits < static_cast<std::size_t>(precision))
        text.insert(sign, static_cast<std::size_t>(precision) - digits, '0');
    return text;
}

String ConversionText(const String& pattern, const Conversion& conversion, const TVarRec& argument) {
    const auto& value = argument.Value();
    switch (conversion.Kind) {
    case 'f':
        if (const double* number = std::get_if<double>(&value)) {
            const String text =
                FixedText(*number, conversion.Precision < 0 ? DefaultFixedPrecision : conversion.Precision);
            return Pad(text, text.size(), conversion);
        }
        break;
    case 'd':
        if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) {
            const String text = IntegerText(*number, conversion.Precision);
            return Pad(text, text.size(), conversion);
        }
        break;
    case 's':
        if (const String* text = std::get_if<String>(&value)) {
            const String shown = conversion.Precision < 0
                                     ? *text
                                     : FirstCharacters(*text, static_cast<std::size_t>(conversion.Precision));
            return Pad(shown, CharacterCount(shown), conversion);
        }
        break;
    }
    ThrowInvalidFormat(pattern);
}

[[noreturn]] void ThrowNotAFloat(const String& text) {
    throw EConvertError("'" + text + "' is not a valid floating point value");
}

String ReadDigits(const String& text, std::size_t& pos, std::size_t end) {
    const std::size_t start = pos;
    while (pos < end && IsDigit(text[pos]))
        ++pos;
    return text.substr(start, pos - start);
}

std::int64_t SaturatedExponent(const String& digits, bool negative) {
    std::int64_t exponent = 0;
    for (char c : digits) {
        if (exponent < ExponentSaturation)
            exponent = exponent * 10 + (c - '0');
    }
    return negative ? -exponent : exponent;
}

// The power of ten of the first significant digit. from_chars reports an underflow to zero the same way as
// an overflow; a value below 1 cannot be the overflow.
std::int64_t DecimalMagnitude(const String& integerDigits, const String& fractionDigits,
                              std::int64_t exponent) {
    const std::size_t first = (integerDigits + fractionDigits).find_first_not_of('0');
    if (first == String::npos)
        return 0;
    return exponent + static_cast<std::int64_t>(integerDigits.size()) - 1 - static_cast<std::int64_t>(first);
}

} // namespace

void Abort() {
    throw EAbort("Operation aborted");
}

char DecimalSeparator() {
    return GDecimalSeparator;
}

void SetDecimalSeparator(char separator) {
    GDecimalSeparator = separator;
}

String Format(const String& pattern, std::initializer_list<TVarRec> args) {
    String result;
    result.reserve(pattern.size() + 16);
    auto nextArgument = args.begin();
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const std::size_t percent = pattern.find('%', pos);
        result.append(pattern, pos, percent == String::npos ? String::npos : percent - pos);
        if (percent == String::npos)
            break;
        pos = percent + 1;
        if (pos < pattern.size() && pattern[pos] == '%') {
            result += '%';
            ++pos;
            continue;
        }
        const Conversion conversion = ReadConversion(pattern, pos);
        if (nextArgument == args.end())
            throw EConvertError("No argument for format '" + pattern + "'");
        result += ConversionText(pattern, conversion, *nextArgument++);
    }
    return result;
}

double StrToFloat(const String& text) {
    std::size_t pos = 0;
    std::size_t end = text.size();
    while (pos < end && IsBlank(text[pos]))
        ++pos;
    while (end > pos && IsBlank(text[end - 1]))
        --end;

    bool negative = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    const String integerDigits = ReadDigits(text, pos, end);
    bool hasSeparator = false;
    String fractionDigits;
    if (pos < end && text[pos] == GDecimalSeparator) {
        hasSeparator = true;
        ++pos;
        fractionDigits = ReadDigits(text, pos, end);
    }
    const bool hasDigits = !integerDigits.empty() || !fractionDigits.empty();
    if (!hasDigits && !hasSeparator)
        ThrowNotAFloat(text);

    bool hasExponent = false;
    bool negativeExponent = false;
    String exponentDigits;
    if (pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
        if (!hasDigits)
            ThrowNotAFloat(text);
        hasExponent = true;
        ++pos;
        if (pos < end && (text[pos] == '+' || text[pos] == '-'))
            negativeExponent = text[pos++] == '-';
        exponentDigits = ReadDigits(text, pos, end);
        if (exponentDigits.empty())
            ThrowNotAFloat(text);
    }
    if (pos != end)
        ThrowNotAFloat(text);

    // from_chars reads only the C form, and rounds correctly from all the digits given.
    String plain = negative ? "-" : "";
    plain += integerDigits.empty() ? "0" : integerDigits;
    if (!fractionDigits.empty())
        plain += "." + fractionDigits;
    if (hasExponent)
        plain += (negativeExponent ? "e-" : "e") + exponentDigits;

    double value = 0.0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec == std::errc::result_out_of_range &&
        DecimalMagnitude(integerDigits, fractionDigits, SaturatedExponent(exponentDigits, negativeExponent)) <
            0)
        return negative ? -0.0 : 0.0;
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size())
        ThrowNotAFloat(text);
    return value;
}
