#pragma once
// Private to the layer: conversions between the class library's values and Qt's.

#include "platform/Graphics.h"

#include <QColor>
#include <QFont>
#include <QString>

inline QString ToQString(const String& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline String FromQString(const QString& text) { return text.toUtf8().toStdString(); }

inline QColor ToQColor(TColor color) {
    const std::uint32_t rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

inline TColor FromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

// Liberation Sans stands in for the fonts the layouts name ("MS Sans Serif", "Arial"): it has Arial's
// metrics and every Czech letter.
QFont ToQFont(const TFont& font);
