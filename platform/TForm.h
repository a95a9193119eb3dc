#pragma once
// A top-level window whose controls come from a layout compiled into the program.
//
// A form class (TfrmMain) calls LoadLayout() first in its constructor: it reads the layout named after
// the class (TFRMMAIN), creates the controls, sets their properties, fills the form's fields and binds
// the handlers listed in Published(). OnCreate fires after the constructor (unless OldCreateOrder),
// OnActivate whenever the window becomes the active window, OnClose when it is asked to close (the
// system's close command or Close()). Nothing fires while loading or being destroyed.
//
// Showing or focusing a form makes it the active window at once, as on Windows: its OnActivate runs
// before Show() or SetFocus() returns, not when the window system confirms the activation later. That
// confirmation does not fire it again; an activation the window system makes by itself (a click on
// the window) fires it as before.

#include "platform/Controls.h"
#include "platform/PublishedTable.h"

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* Owner);
    ~TForm() override;
    String ClassName() const override { return "TForm"; }

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value);
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool value) { FDoubleBuffered = value; }
    int PixelsPerInch() const { return 96; }

    void SetVisible(bool value) override;
    void SetFocus() override;
    // Asks the window to close: OnClose decides the action (hide by default; the main form's closing
    // ends the application).
    void Close();
    bool Active() const;

    const TNotifyEvent& OnActivate() const { return FOnActivate; }
    void SetOnActivate(TNotifyEvent value) { FOnActivate = std::move(value); }
    const TCloseEvent& OnClose() const { return FOnClose; }
    void SetOnClose(TCloseEvent value) { FOnClose = std::move(value); }
    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(TNotifyEvent value) { FOnCreate = std::move(value); }

    // Runs OnCreate when the form was created with OldCreateOrder false; TApplication::CreateForm
    // calls it once the constructor has returned.
    void AfterConstruction();

    // Layer internals: the window system made the window active or inactive, or asked it to close.
    void WindowActivated();
    void WindowDeactivated();
    void ActivationRequested();
    void CloseRequested();

protected:
    void LoadLayout();
    // The form's published fields and handlers, by name, for the layout reader.
    virtual void Publish(TPublishedTable& table) { (void)table; }
    void BoundsChanged() override;
    void TextChanged() override;
    void ColorChanged() override;

private:
    void Place();
    // Makes this the active form; OnActivate fires unless it already was.
    void BecomeActive();
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TPosition FPosition = TPosition::poDesigned;
    TWindowState FWindowState = TWindowState::wsNormal;
    bool FOldCreateOrder = true;
    bool FDoubleBuffered = false;
    bool FPlaced = false;
    TNotifyEvent FOnActivate;
    TCloseEvent FOnClose;
    TNotifyEvent FOnCreate;
};
