#pragma once
// A text label. With AutoSize (the default) it takes the size of its caption measured with its real
// font, keeping its left and top edges whatever its Alignment. Not transparent unless asked: it
// paints its Color behind the text. Fires nothing.
//
// Caption and bounds reach the screen once the program is done with the label for the moment (when
// its events are next processed): a label set to a passing caption or place and back within one
// handler, as the axis labels are on every frame, costs the screen nothing.

#include "platform/Controls.h"

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* Owner);
    String ClassName() const override { return "TLabel"; }

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    void Loaded() override;

protected:
    void TextChanged() override;
    void PushBounds() override;
    void FontChanged() override;
    void ColorChanged() override;

private:
    void AdjustBounds();
    void PushText();
    void ShowChanges();
    static void ShowPending();
    void FitText();
    bool FShowPending = false;
    int FStretch = 100;  // the width, in per cent, the caption is drawn at
    bool FAutoSize = true;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FTransparent = false;

    // Measuring text shapes it, which costs more than anything else a label does. A label often
    // switches between a few captions (the axis labels, on every frame), so the widths of the last
    // captions are kept until the font changes.
    struct Measured {
        String text;
        int width = 0;
    };
    static constexpr int MeasuredKept = 4;
    Measured FMeasured[MeasuredKept];
    int FMeasuredCount = 0;
    int FNextMeasured = 0;
    int FLineHeight = -1;
};
