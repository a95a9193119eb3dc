#include "platform/RegionalSettings.h"

#include <QLocale>
#include <QString>

#include <cstdlib>

namespace {

constexpr char LayoutSeparator = ',';

String NumericLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return String();
}

} // namespace

char DecimalSeparatorForLocaleName(const String& name) {
    // The encoding and the modifier say nothing about numbers.
    const String language = name.substr(0, name.find_first_of(".@"));
    if (language.empty() || language == "C" || language == "POSIX")
        return LayoutSeparator;
    const QLocale locale(QString::fromStdString(language));
    // QLocale answers a name it does not know with the C locale, whose full stop is no choice of the user's.
    if (locale.language() == QLocale::C)
        return LayoutSeparator;
    // The program's texts hold a single-byte separator; any other (an Arabic one, say) falls back as well.
    const QString point = locale.decimalPoint();
    if (point == QLatin1String("."))
        return '.';
    return LayoutSeparator;
}

void InitRegionalSettings() {
    SetDecimalSeparator(DecimalSeparatorForLocaleName(NumericLocaleName()));
}
