/*
 * Converts the layer's colour and font values into what Qt drawing uses. Non-negative colours are
 * plain RGB, and negative ones are system colours picked by their low byte. A font keeps its
 * height in the class library's signed form and converts it to points at 96 dpi and to a character
 * pixel size for the QFont. Its setters notify only on a real change, while Assign always
 * notifies.
 */
#include "platform/Graphics.h"
#include "platform/private/QtAdapters.h"

#include <cmath>
#include <map>

std::uint32_t ColorToRGB(TColor color) {
    // The result keeps red in the low byte: clBtnFace (0xFF00000F) has low byte 0x0F and gives
    // 0xC8D0D4, whose GetRValue is 0xD4.
    if (color >= 0)
        return static_cast<std::uint32_t>(color) & 0xFFFFFF;
    // System colours: the classic light scheme, with the window text black.
    switch (static_cast<std::uint32_t>(color) & 0xFF) {
    case 0x05: return 0xFFFFFF; // window
    case 0x08: return 0x000000; // window text
    case 0x0F: return 0xC8D0D4; // button face
    default: return 0x000000;
    }
}

bool IdentToColor(const String& ident, TColor& color) {
    // The table is built once; lookup is exact and case-sensitive, so "clblue" is unknown.
    static const std::map<String, TColor> names = {
        {"clBlack", clBlack},     {"clMaroon", clMaroon},   {"clGreen", clGreen},   {"clOlive", clOlive},
        {"clNavy", clNavy},       {"clPurple", clPurple},   {"clTeal", clTeal},     {"clGray", clGray},
        {"clSilver", clSilver},   {"clRed", clRed},         {"clLime", clLime},     {"clYellow", clYellow},
        {"clBlue", clBlue},       {"clFuchsia", clFuchsia}, {"clAqua", clAqua},     {"clWhite", clWhite},
        {"clNone", clNone},       {"clBtnFace", clBtnFace}, {"clWindow", clWindow}, {"clWindowText", clWindowText},
    };
    auto it = names.find(ident);
    if (it == names.end())
        return false;
    color = it->second;
    return true;
}

void TFont::SetName(const String& value) {
    if (FName == value)
        return;
    FName = value;
    Changed();
}

void TFont::SetHeight(int value) {
    if (FHeight == value)
        return;
    FHeight = value;
    Changed();
}

// Height -11 gives 11 × 72 / 96 = 8.25, so 8 points; SetSize(8) gives 8 × 96 / 72 = 10.67, which
// rounds back to -11.
int TFont::Size() const {
    // Height = -round(Size * 96 / 72), and back.
    return static_cast<int>(std::lround(-FHeight * 72.0 / 96.0));
}

void TFont::SetSize(int value) { SetHeight(-static_cast<int>(std::lround(value * 96.0 / 72.0))); }

void TFont::SetColor(TColor value) {
    if (FColor == value)
        return;
    FColor = value;
    Changed();
}

void TFont::SetStyle(int value) {
    if (FStyle == value)
        return;
    FStyle = value;
    Changed();
}

// Notifies once even when nothing differs, and also copies the charset, which has no notifying
// setter.
void TFont::Assign(const TFont& source) {
    FName = source.FName;
    FHeight = source.FHeight;
    FColor = source.FColor;
    FStyle = source.FStyle;
    FCharset = source.FCharset;
    Changed();
}

// Height -11 gives 11, height 20 gives 16 (20 × 0.82 = 16.4), and heights 0 and 1 give 1.
int TFont::PixelSize() const {
    // A positive height is the cell height, which includes the internal leading (about a fifth).
    return FHeight < 0 ? -FHeight : std::max(1, static_cast<int>(FHeight * 0.82));
}

QFont ToQFont(const TFont& font) {
    // The font's Name and Color are not carried into the QFont; only its size and style are.
    QFont result(QStringLiteral("Liberation Sans"));
    result.setPixelSize(std::max(1, font.PixelSize()));
    // Each style flag is its own bit, so bold and italic together (3) set both.
    result.setBold(font.Style() & static_cast<int>(TFontStyle::fsBold));
    result.setItalic(font.Style() & static_cast<int>(TFontStyle::fsItalic));
    result.setUnderline(font.Style() & static_cast<int>(TFontStyle::fsUnderline));
    result.setStrikeOut(font.Style() & static_cast<int>(TFontStyle::fsStrikeOut));
    result.setHintingPreference(QFont::PreferFullHinting);
    return result;
}
