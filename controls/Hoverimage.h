#pragma once
// A windowed picture that reports the pointer entering it, the pointer leaving it and a release of
// the left mouse button.
//
// Enter fires on the first mouse move inside, once per entry, and asks the system for one leave
// notice; leave fires on that notice. OnClick fires for every left-button release that reaches the
// control, in either state: a press on the control captures the mouse, so a release elsewhere counts
// too. The control keeps its own copy of the picture it is given. Code that sets the picture or
// AutoSize fires nothing.

#include "platform/Controls.h"
#include "platform/Graphic.h"

class THoverImage : public TCustomControl {
public:
    explicit THoverImage(TComponent* Owner);
    ~THoverImage() override;
    String ClassName() const override { return "THoverImage"; }

    const TNotifyEvent& OnClick() const { return FClickHandler; }
    void SetOnClick(TNotifyEvent value) { FClickHandler = std::move(value); }
    const TNotifyEvent& OnMouseEnter() const { return FEnterHandler; }
    void SetOnMouseEnter(TNotifyEvent value) { FEnterHandler = std::move(value); }
    const TNotifyEvent& OnMouseLeave() const { return FLeaveHandler; }
    void SetOnMouseLeave(TNotifyEvent value) { FLeaveHandler = std::move(value); }
    bool AutoSize() const { return FAutoSizing; }
    void SetAutoSize(bool Value) override;
    TPicture* Picture() const { return FShownPicture; }
    void SetPicture(TPicture* Value);

    void WndProc(TMessage& Message) override;
    void Paint() override;

private:
    void SizeToPicture();

    TNotifyEvent FClickHandler;
    TNotifyEvent FEnterHandler;
    TNotifyEvent FLeaveHandler;
    bool FAutoSizing = false;
    TPicture* FShownPicture = nullptr;
    bool FPointerOutside = true;
};

// Puts THoverImage on the component palette page "Additional" of the development environment.
// The running program never calls it.
void Register();
