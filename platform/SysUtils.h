#pragma once
// Strings, exceptions and number text of the class library.
//
// Strings are UTF-8 std::string throughout the layer. `Format` and `StrToFloat` use the regional
// decimal separator, read once at start-up by `InitRegionalSettings` (see RegionalSettings.h).

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <variant>

using String = std::string;
using AnsiString = std::string;

// The root of the class library's exception family. What a handler raises that is not an Exception
// is outside the family (the entry point and the application object treat it differently).
class Exception {
public:
    explicit Exception(String message) : FMessage(std::move(message)) {}
    virtual ~Exception() = default;
    const String& Message() const { return FMessage; }
    void SetMessage(const String& value) { FMessage = value; }

private:
    String FMessage;
};

// The silent exception: it ends the current event's processing without any message.
class EAbort : public Exception {
public:
    using Exception::Exception;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Raises EAbort with the class library's message "Operation aborted".
[[noreturn]] void Abort();

// One argument of `Format`: a floating-point value, an integer or a string.
class TVarRec {
public:
    TVarRec(double value) : FValue(value) {}
    TVarRec(long double value) : FValue(static_cast<double>(value)) {}
    TVarRec(float value) : FValue(static_cast<double>(value)) {}
    TVarRec(int value) : FValue(static_cast<std::int64_t>(value)) {}
    TVarRec(std::int64_t value) : FValue(value) {}
    TVarRec(const char* value) : FValue(String(value)) {}
    TVarRec(const String& value) : FValue(value) {}

    const std::variant<double, std::int64_t, String>& Value() const { return FValue; }

private:
    std::variant<double, std::int64_t, String> FValue;
};

// The class library's Format: the pattern's text is copied, each conversion takes the next argument.
// Conversions: %[-][width][.prec]f (fixed point, regional decimal separator, no grouping, no exponent),
// %[-][width][.digits]d (at least that many digits), %[-][width][.prec]s and %%. A conversion whose
// argument is missing or of the wrong kind raises EConvertError, as the class library does.
// %f without a precision prints two decimals; a value that rounds to zero prints without a minus sign
// ("0,0", never "-0,0"); infinities and NaN print as INF, -INF and NAN. Widths and the precision of %s
// count characters of the UTF-8 text, not bytes.
String Format(const String& pattern, std::initializer_list<TVarRec> args);

// Text to a double with the regional decimal separator. Leading and trailing blanks, a sign and an
// exponent are accepted; a lone separator reads as 0. Anything else raises EConvertError with the
// message "'<text>' is not a valid floating point value". Infinities, NaN and values beyond the double
// range are no numbers here.
double StrToFloat(const String& text);

// The regional decimal separator in use (a single character: ',' or '.').
char DecimalSeparator();
void SetDecimalSeparator(char separator);
