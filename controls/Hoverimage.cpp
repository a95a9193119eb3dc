/*
 * A custom-drawn control that paints one owned picture, sizes itself to it on request and turns
 * raw mouse messages into enter, leave and click handlers. The constructor creates the picture
 * that every other method uses. SetPicture and SetAutoSize both funnel into SizeToPicture. WndProc
 * runs the handlers before passing every message on to the base control. A static registration at
 * the end teaches the layout reader how to create the control and set its events, AutoSize and
 * Picture.
 */
#include "controls/Hoverimage.h"
#include "platform/DesignRegistry.h"
#include "platform/LayoutRegistry.h"

THoverImage::THoverImage(TComponent* Owner) : TCustomControl(Owner) {
    FPointerOutside = true;
    // Created here and deleted only in the destructor, so Picture() never returns null while the
    // control lives.
    FShownPicture = new TPicture;
    FClickHandler = nullptr;
    FEnterHandler = nullptr;
    FLeaveHandler = nullptr;
}

THoverImage::~THoverImage() {
    if (FShownPicture)
        delete FShownPicture;
}

// The 30 x 30 fallback applies only when both sides come out zero: an empty picture gives 30 x 30,
// but one 0 wide and 10 tall stays 0 x 10.
void THoverImage::SizeToPicture() {
    SetWidth(FShownPicture->Width());
    SetHeight(FShownPicture->Height());
    if (Height() == 0 && Width() == 0) {
        SetWidth(30);
        SetHeight(30);
    }
}

void THoverImage::SetPicture(TPicture* Value) {
    // Assign copies into the owned picture, so the caller keeps ownership of Value.
    FShownPicture->Assign(Value);
    if (FAutoSizing)
        SizeToPicture();
    Invalidate();
}

void THoverImage::SetAutoSize(bool Value) {
    // Turning AutoSize off leaves the present size as it is; turning it on sizes at once.
    FAutoSizing = Value;
    if (Value)
        SizeToPicture();
}

void THoverImage::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
        if (FPointerOutside) {
            // The enter handler runs while FPointerOutside is still true.
            if (FEnterHandler)
                FEnterHandler(this);
            FPointerOutside = false;
            // A leave request ends once its WM_MOUSELEAVE arrives, so it is asked for again on
            // each entry.
            TRACKMOUSEEVENT track;
            track.cbSize = sizeof(TRACKMOUSEEVENT);
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = Handle();
            track.dwHoverTime = HOVER_DEFAULT;
            TrackMouseEvent(&track);
        }
        break;
    case WM_LBUTTONUP:
        if (FClickHandler)
            FClickHandler(this);
        break;
    case WM_MOUSELEAVE:
        if (FLeaveHandler)
            FLeaveHandler(this);
        FPointerOutside = true;
        break;
    default:
        break;
    }
    // Every message, handled or not, still reaches the base control after the handlers.
    TCustomControl::WndProc(Message);
}

// Drawn at the origin without stretching.
void THoverImage::Paint() { Canvas()->Draw(0, 0, FShownPicture->Graphic()); }

void Register() { RegisterComponents("Additional", {"THoverImage"}); }

namespace {

// The layouts name THoverImage: the layout reader learns its published properties here. The layout
// stores AutoSize before Picture, and the picture is read into the shown picture in place, without
// SetPicture, so it does not size the control.
const bool LayoutClassRegistered = [] {
    // Adapts a setter taking THoverImage* to the reader's generic signature; the cast relies on
    // the component coming from this entry's factory.
    auto set = [](auto apply) {
        return [apply](TComponent* component, const LayoutValue& value, LayoutContext& context) {
            apply(static_cast<THoverImage*>(component), value, context);
        };
    };
    RegisterLayoutClass(
        {"THoverImage",
         "TWinControl",
         [](TComponent* owner) { return new THoverImage(owner); },
         {
             {"OnClick", set([](THoverImage* c, const LayoutValue& v, LayoutContext& x) {
                  c->SetOnClick(LayoutHandler<TNotifyEvent>(v, x));
              })},
             {"OnMouseEnter", set([](THoverImage* c, const LayoutValue& v, LayoutContext& x) {
                  c->SetOnMouseEnter(LayoutHandler<TNotifyEvent>(v, x));
              })},
             {"OnMouseLeave", set([](THoverImage* c, const LayoutValue& v, LayoutContext& x) {
                  c->SetOnMouseLeave(LayoutHandler<TNotifyEvent>(v, x));
              })},
             {"AutoSize", set([](THoverImage* c, const LayoutValue& v, LayoutContext& x) { c->SetAutoSize(LayoutBool(v, x)); })},
             {"Picture", set([](THoverImage* c, const LayoutValue& v, LayoutContext& x) {
                  // A string or other kind of value is refused with an error naming the value's
                  // line.
                  if (v.kind != LayoutValue::Kind::Picture)
                      throw ELayoutError(x.layout, v.line, "a picture is a picture class and an image file");
                  c->Picture()->LoadFromResource(v.pictureClass, v.text);
              })},
         }});
    // The value only serves to run the registration during static initialisation.
    return true;
}();

} // namespace
