// Number text of the class library under arbitrary input: StrToFloat either gives a finite double or raises
// EConvertError, and the value it gives survives the edit boxes' round trip through Format ("%1.2f") and
// back. Format on any pattern returns a bounded text or raises EConvertError.
//
// The first byte picks the decimal separator (bit 0) and the argument Format gets (the rest); the other
// bytes are the text, read both as a number and as a format pattern.

#include "platform/SysUtils.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, const String& text, double value = 0) {
    std::fprintf(stderr, "StrToFloatFuzz: %s\n  text: \"%s\"\n  value: %.17g\n", what, text.c_str(), value);
    std::abort();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// What a plain number looks like with this separator: blanks, a sign, digits around one separator, an
// exponent, blanks. Such text must be read; the digits alone decide its value.
bool IsPlainNumber(const String& text, char separator) {
    std::size_t pos = 0;
    const std::size_t end = text.size();
    while (pos < end && text[pos] == ' ')
        ++pos;
    if (pos < end && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    std::size_t digits = 0;
    while (pos < end && IsDigit(text[pos]))
        ++pos, ++digits;
    bool separatorSeen = false;
    if (pos < end && text[pos] == separator) {
        separatorSeen = true;
        ++pos;
        while (pos < end && IsDigit(text[pos]))
            ++pos, ++digits;
    }
    if (digits == 0 && !separatorSeen)
        return false;
    if (digits > 0 && pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < end && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        std::size_t exponentDigits = 0;
        while (pos < end && IsDigit(text[pos]))
            ++pos, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    while (pos < end && text[pos] == ' ')
        ++pos;
    return pos == end;
}

// Text that cannot be a number in any reading: a character no number uses, or neither a digit nor a
// separator at all (blanks, signs and exponent letters alone).
bool CannotBeNumber(const String& text, char separator) {
    bool digitOrSeparator = false;
    for (char c : text) {
        if (IsDigit(c) || c == separator)
            digitOrSeparator = true;
        else if (c != '+' && c != '-' && c != 'e' && c != 'E' && c != ' ' && c != '\t')
            return true;
    }
    return !digitOrSeparator;
}

// The C library's reading of the same digits, for text that IsPlainNumber accepts. Sets `overflow` for a
// value beyond the double range.
double CReading(const String& text, char separator, bool& overflow, bool& underflow) {
    String plain;
    for (char c : text) {
        if (c == ' ')
            continue;
        plain += c == separator ? '.' : c;
    }
    overflow = underflow = false;
    // A lone separator, with or without a sign, is 0 here and no number for strtod.
    if (plain.find_first_of("0123456789") == String::npos)
        return 0.0;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(plain.c_str(), &end);
    if (end != plain.c_str() + plain.size())
        Fail("the C library does not read a plain number", text);
    if (errno == ERANGE) {
        overflow = std::isinf(value);
        underflow = !overflow;
    }
    return value;
}

void CheckStrToFloat(const String& text, char separator) {
    double x = 0;
    try {
        x = StrToFloat(text);
    } catch (const EConvertError& error) {
        if (error.Message() != "'" + text + "' is not a valid floating point value")
            Fail("the conversion message does not quote the text", text);
        if (IsPlainNumber(text, separator)) {
            bool overflow = false, underflow = false;
            CReading(text, separator, overflow, underflow);
            if (!overflow)
                Fail("a plain number within the double range was refused", text);
        }
        return;
    } catch (...) {
        Fail("an exception other than EConvertError", text);
    }
    if (!std::isfinite(x))
        Fail("a value that is not finite", text, x);
    if (CannotBeNumber(text, separator))
        Fail("text that is no number was read", text, x);
    if (IsPlainNumber(text, separator)) {
        bool overflow = false, underflow = false;
        const double expected = CReading(text, separator, overflow, underflow);
        if (overflow)
            Fail("a value beyond the double range was read", text, x);
        const bool bothTiny = underflow && std::fabs(x) <= DBL_MIN;
        if (x != expected && !bothTiny)
            Fail("the value differs from the C library's reading of the same digits", text, x);
    }

    // What an edit box shows of the value must read back as the value, to the last printed digit.
    String shown;
    try {
        shown = Format("%1.2f", {x});
    } catch (...) {
        Fail("Format(\"%1.2f\") raised for a finite value", text, x);
    }
    double back = 0;
    try {
        back = StrToFloat(shown);
    } catch (...) {
        Fail(("StrToFloat cannot read what Format printed: \"" + shown + "\"").c_str(), text, x);
    }
    const double slack = 0.005 + std::fabs(x) * 4 * std::numeric_limits<double>::epsilon();
    if (!(std::fabs(back - x) <= slack))
        Fail(("Format and StrToFloat do not round-trip: \"" + shown + "\"").c_str(), text, x);
}

const double SpecialDoubles[] = {
    0.0,
    -0.0,
    0.5,
    -0.005,
    2.345,
    1e15,
    -1e300,
    1.7976931348623157e308,
    4.9e-324,
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    1234567.89,
    -2.5e-7,
    6.28,
    157.7536,
};
const std::int64_t SpecialIntegers[] = {
    0, 1, -1, 42, -999999, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
};

template <class T, std::size_t N> const T& Pick(const T (&table)[N], unsigned index) {
    return table[index % N];
}

void CheckFormat(const String& pattern, const TVarRec& argument, std::size_t argumentSize) {
    String result;
    try {
        result = Format(pattern, {argument});
    } catch (const EConvertError&) {
        return;
    } catch (...) {
        Fail("Format raised an exception other than EConvertError", pattern);
    }
    // One argument feeds at most one conversion, so the text is the pattern plus one bounded field.
    if (result.size() > pattern.size() + argumentSize + 4096)
        Fail("Format produced an unbounded text", pattern);
    if (pattern.find('%') == String::npos && result != pattern)
        Fail("Format changed a pattern without conversions", pattern);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const unsigned control = data[0];
    const char separator = (control & 1) ? '.' : ',';
    SetDecimalSeparator(separator);
    const String text(reinterpret_cast<const char*>(data + 1), size - 1);

    CheckStrToFloat(text, separator);

    switch ((control >> 1) % 3) {
    case 0: {
        double value = Pick(SpecialDoubles, control >> 3);
        try {
            value = StrToFloat(text);
        } catch (const EConvertError&) {
        }
        CheckFormat(text, TVarRec(value), 0);
        break;
    }
    case 1:
        CheckFormat(text, TVarRec(Pick(SpecialIntegers, control >> 3)), 0);
        break;
    default:
        CheckFormat(text, TVarRec(text), text.size());
        break;
    }
    return 0;
}
