#pragma once
// Colours, fonts, pens and brushes.
//
// A TColor holds red in the low byte, then green, then blue, as the class library stores it.
// Named system colours (clBtnFace, clWindowText ...) are negative values resolved to RGB.

#include "platform/SysUtils.h"

#include <cstdint>
#include <functional>

using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);

// The RGB value a colour stands for (system colours resolved).
std::uint32_t ColorToRGB(TColor color);
inline int GetRValue(std::uint32_t rgb) { return rgb & 0xFF; }
inline int GetGValue(std::uint32_t rgb) { return (rgb >> 8) & 0xFF; }
inline int GetBValue(std::uint32_t rgb) { return (rgb >> 16) & 0xFF; }
inline TColor RGB(int r, int g, int b) { return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)); }

// Looks up a colour identifier of the layouts ("clBlue"); false when unknown.
bool IdentToColor(const String& ident, TColor& color);

// Something whose change the owner must hear of (a font of a control, a pen of a canvas).
class TPersistentPart {
public:
    virtual ~TPersistentPart() = default;
    std::function<void()> OnChange;

protected:
    void Changed() {
        if (OnChange)
            OnChange();
    }
};

enum class TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFont : public TPersistentPart {
public:
    const String& Name() const { return FName; }
    void SetName(const String& value);
    // Negative: character height in pixels; positive: cell height. Size is points at 96 dpi.
    int Height() const { return FHeight; }
    void SetHeight(int value);
    int Size() const;
    void SetSize(int value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int Style() const { return FStyle; }
    void SetStyle(int value);
    int Charset() const { return FCharset; }
    void SetCharset(int value) { FCharset = value; }

    void Assign(const TFont& source);
    // Pixel size of the characters (the font's height without internal leading).
    int PixelSize() const;

private:
    String FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    int FStyle = 0;
    int FCharset = 1;
};

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum class TBrushStyle { bsSolid, bsClear };

class TPen : public TPersistentPart {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; Changed(); }
    int Width() const { return FWidth; }
    void SetWidth(int value) { FWidth = value < 1 ? 1 : value; Changed(); }
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle value) { FStyle = value; Changed(); }
    void Assign(const TPen& source) { FColor = source.FColor; FWidth = source.FWidth; FStyle = source.FStyle; Changed(); }

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = TPenStyle::psSolid;
};

class TBrush : public TPersistentPart {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; if (FStyle == TBrushStyle::bsClear) FStyle = TBrushStyle::bsSolid; Changed(); }
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value) { FStyle = value; Changed(); }
    void Assign(const TBrush& source) { FColor = source.FColor; FStyle = source.FStyle; Changed(); }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = TBrushStyle::bsSolid;
};

constexpr auto psSolid = TPenStyle::psSolid;
constexpr auto psClear = TPenStyle::psClear;
constexpr auto bsSolid = TBrushStyle::bsSolid;
constexpr auto bsClear = TBrushStyle::bsClear;
