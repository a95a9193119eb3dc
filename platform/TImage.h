#pragma once
// A picture on its parent's area. Its Canvas draws on the picture: on first use a bitmap of the
// control's size is created, and it keeps what was drawn. With AutoSize the control takes the
// picture's size. OnClick fires on the user's click.

#include "platform/Controls.h"
#include "platform/Graphic.h"

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* Owner);
    ~TImage() override;
    String ClassName() const override { return "TImage"; }

    TPicture* Picture() { return &FPicture; }
    // The canvas of the picture's bitmap (made at the control's size on first use).
    TCanvas* Canvas();
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);

    // Layer internals: the picture is drawn at the screen's pixel ratio when its bitmap is made, so it
    // stays sharp on a doubled screen.
    void PictureChanged();

private:
    TPicture FPicture;
    bool FAutoSize = false;
};
