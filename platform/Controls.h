#pragma once
// Controls: TControl, the graphic controls that paint on their parent's area, and the windowed
// controls (TWinControl) that take focus and keyboard input.
//
// Each control keeps its property values itself and pushes them to its Qt widget; pushes never come
// back as events. Stacking among the children of one parent: graphic controls in creation order
// (the later above), and every windowed control above all graphic controls, whenever created.
//
// Events: OnClick fires only on the user's action (or Click()); code setting a property fires nothing
// unless a control says otherwise. Nothing fires while the owner loads its layout or is destroyed.

#include "platform/Canvas.h"
#include "platform/Classes.h"
#include "platform/Messages.h"
#include "platform/Types.h"

#include <memory>
#include <vector>

class QPainter;
class QWidget;
class TWinControl;

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHandPoint = -21;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
constexpr auto taLeftJustify = TAlignment::taLeftJustify;
constexpr auto taRightJustify = TAlignment::taRightJustify;
constexpr auto taCenter = TAlignment::taCenter;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* Owner);
    ~TControl() override;
    String ClassName() const override { return "TControl"; }

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* value);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    virtual void SetBounds(int left, int top, int width, int height);
    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }
    virtual void SetClientWidth(int value) { SetWidth(value); }
    virtual void SetClientHeight(int value) { SetHeight(value); }
    TRect BoundsRect() const { return TRect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible itself and every parent up to a shown window.
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);

    // Caption and Text are one value, as in the class library.
    const String& Caption() const { return FText; }
    void SetCaption(const String& value) { SetText(value); }
    const String& Text() const { return FText; }
    void SetText(const String& value);

    // The name screen readers announce for a control that shows no text of its own.
    const String& AccessibleName() const { return FAccessibleName; }
    void SetAccessibleName(const String& value);

    TFont* Font() { return &FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);

    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent value) { FOnClick = std::move(value); }
    virtual void Click();

    virtual bool IsWindowed() const { return false; }
    void BringToFront();
    void Invalidate();
    void Repaint();

    // Layer internals: the widget that shows this control.
    QWidget* Widget() const { return FWidget; }
    // The colour and font the control's widget paints with, resolved through ParentColor/ParentFont.
    void ParentFontChanged();
    void ParentColorChanged();

protected:
    void AttachWidget(QWidget* widget);
    // Events reach the program only through here: nothing fires while loading or being destroyed,
    // and an exception is handled by the application object.
    bool CanFire() const;
    void Fire(const std::function<void()>& handler);
    virtual void TextChanged() {}
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void BoundsChanged() {}
    virtual void PushBounds();
    void PushVisible();

private:
    void FontEdited();
    TWinControl* FParent = nullptr;
    QWidget* FWidget = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TCursor FCursor = crDefault;
    String FText;
    String FAccessibleName;
    TFont FFont;
    bool FParentFont = true;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    TNotifyEvent FOnClick;
};

class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    String ClassName() const override { return "TGraphicControl"; }
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* Owner);
    ~TWinControl() override;
    String ClassName() const override { return "TWinControl"; }
    bool IsWindowed() const override { return true; }

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(static_cast<std::size_t>(index)); }

    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    virtual void SetFocus();
    bool Focused() const;
    bool CanFocus() const;

    HWND Handle() const { return reinterpret_cast<HWND>(const_cast<TWinControl*>(this)); }
    static TWinControl* FromHandle(HWND handle);

    // Every mouse message of the widget passes through here before the widget acts on it.
    virtual void WndProc(TMessage& message);
    void Perform(UINT msg, WPARAM wParam, LPARAM lParam);

    // Layer internals.
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void Restack();
    // The widget that children are placed in.
    virtual QWidget* ClientWidget() const { return Widget(); }
    // Rebuilds the keyboard order of the whole window from the TabOrder of every control.
    void UpdateTabChain();
    void ArmMouseLeave();
    bool TakeMouseLeave();

protected:
    void AttachWindowedWidget(QWidget* widget);
    void CollectTabChain(std::vector<TWinControl*>& chain) const;
    void FontChanged() override;
    void ColorChanged() override;

private:
    std::vector<TControl*> FControls;
    int FTabOrder = -1;
    bool FTabStop = true;
    bool FMouseLeaveArmed = false;
};

// A windowed control that paints itself on its Canvas in Paint().
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* Owner);
    ~TCustomControl() override;
    String ClassName() const override { return "TCustomControl"; }
    TCanvas* Canvas() { return &FCanvas; }
    virtual void Paint() {}
    virtual void SetAutoSize(bool value) { FBaseAutoSize = value; }

    // Layer internals: the widget paints through Paint() with the canvas bound to it.
    void PaintOn(QPainter* painter);

private:
    TCanvas FCanvas;
    bool FBaseAutoSize = false;
};
