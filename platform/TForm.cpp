#include "platform/TForm.h"
#include "platform/FramePacer.h"
#include "platform/LayoutLoader.h"
#include "platform/NativeBackground.h"
#include "platform/PictureMemory.h"
#include "platform/TApplication.h"
#include "platform/private/QtAdapters.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <chrono>

namespace {

class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm* form) : FForm(form), FPacer(new FramePacer(this)) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        setAutoFillBackground(true);
    }

    // A plain window is left to the window system's background: the toolkit paints nothing of it and
    // keeps no picture of it, which for a window over the whole screen is megabytes.
    void SetPlain(bool plain) {
        if (plain == FPlain)
            return;
        FPlain = plain;
        setAttribute(Qt::WA_PaintOnScreen, plain);
        setAttribute(Qt::WA_NoSystemBackground, plain);
        setAutoFillBackground(!plain);
    }
    bool Plain() const { return FPlain; }
    QPaintEngine* paintEngine() const override { return FPlain ? nullptr : QWidget::paintEngine(); }

protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::UpdateRequest:
            if (FPacer->Hold())
                return true;
            break;
        case QEvent::WindowActivate: {
            const bool handled = QWidget::event(event);
            FForm->WindowActivated();
            return handled;
        }
        case QEvent::WindowDeactivate: FForm->WindowDeactivated(); break;
        case QEvent::MouseButtonPress:
            // A click on an inactive window activates it, as a window manager would.
            if (!isActiveWindow()) {
                FForm->ActivationRequested();
                activateWindow();
            }
            break;
        default: break;
        }
        return QWidget::event(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // The form decides what closing means (hide, or end the application); Qt must not.
        event->ignore();
        FForm->CloseRequested();
    }

private:
    TForm* FForm;
    bool FPlain = false;
    FramePacer* FPacer;  // a child of the window
};

// The form that became active last, by the program's request or the window system's; none once the
// window system has taken the activation elsewhere.
TForm* ActiveForm = nullptr;

// The form whose activation was last asked of the window system, until the window system reports it
// active. Its reports for other windows meanwhile answer earlier requests, which that one overrode:
// the backdrop's activation arrives after its handler has shown and activated the main window. For
// a request the window system never grants (a window manager may refuse one), that stops after a
// while, so that the user's own activations count again.
TForm* RequestedForm = nullptr;
std::chrono::steady_clock::time_point RequestedAt;
constexpr std::chrono::seconds RequestAnsweredWithin{1};

void Request(TForm* form) {
    // A window the window system already holds active gets no report of it: this newest request is
    // granted, and nothing is left to wait for.
    if (form->Widget()->isActiveWindow()) {
        RequestedForm = nullptr;
        return;
    }
    RequestedForm = form;
    RequestedAt = std::chrono::steady_clock::now();
}

bool AnswersAnOverriddenRequest(const TForm* activated) {
    return RequestedForm && RequestedForm != activated &&
           std::chrono::steady_clock::now() - RequestedAt < RequestAnsweredWithin;
}

void Forget(const TForm* form) {
    if (ActiveForm == form)
        ActiveForm = nullptr;
    if (RequestedForm == form)
        RequestedForm = nullptr;
}

} // namespace

TForm::TForm(TComponent* Owner) : TWinControl(Owner) {
    auto* widget = new FormWidget(this);
    AttachWindowedWidget(widget);
    SetTabStop(false);
    widget->setFocusPolicy(Qt::NoFocus);
    // A form is created hidden; Show() or the application's Run makes it visible.
    TControl::SetVisible(false);
    SetBounds(0, 0, 320, 240);
    if (TApplication* application = dynamic_cast<TApplication*>(Owner))
        application->ApplyIcon(this);
}

TForm::~TForm() {
    Forget(this);
    BeginDestroy();
}

void TForm::LoadLayout() {
    TPublishedTable table;
    Publish(table);
    LoadFormLayout(this, table);
}

void TForm::AfterConstruction() {
    if (!FOldCreateOrder && FOnCreate)
        Fire([this] { FOnCreate(this); });
}

void TForm::SetBorderStyle(TFormBorderStyle value) {
    FBorderStyle = value;
    Widget()->setWindowFlag(Qt::FramelessWindowHint, value == TFormBorderStyle::bsNone);
}

void TForm::SetWindowState(TWindowState value) {
    FWindowState = value;
    if (Widget()->isVisible())
        Place();
}

void TForm::TextChanged() { Widget()->setWindowTitle(ToQString(Caption())); }

void TForm::BoundsChanged() {
    if (FWindowState != TWindowState::wsMaximized)
        Widget()->setGeometry(Left(), Top(), Width(), Height());
}

void TForm::Place() {
    QScreen* screen = Widget()->screen() ? Widget()->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    if (FWindowState == TWindowState::wsMaximized) {
        // Covering the whole screen works with or without a window manager; maximising does not.
        Widget()->setGeometry(area);
        return;
    }
    if (!FPlaced && (FPosition == TPosition::poScreenCenter || FPosition == TPosition::poDesktopCenter)) {
        TControl::SetBounds(area.x() + (area.width() - Width()) / 2, area.y() + (area.height() - Height()) / 2,
                            Width(), Height());
    }
    FPlaced = true;
    Widget()->setGeometry(Left(), Top(), Width(), Height());
}

void TForm::SetVisible(bool value) {
    if (value) {
        Place();
        // A form without controls shows nothing but its colour.
        auto* widget = static_cast<FormWidget*>(Widget());
        widget->SetPlain(ControlCount() == 0 && SetNativeBackground(widget, ToQColor(Color())));
        TControl::SetVisible(true);
        Widget()->show();
        if (!widget->Plain())
            CommitWindowPicture(Widget());
        // Without a window manager a shown window is not activated by itself.
        Widget()->raise();
        Widget()->activateWindow();
        Request(this);
        BecomeActive();
    } else {
        // A hidden window is active no more; shown again, it is activated again.
        Forget(this);
        TControl::SetVisible(false);
        Widget()->hide();
    }
}

void TForm::ColorChanged() {
    TWinControl::ColorChanged();
    auto* widget = static_cast<FormWidget*>(Widget());
    if (widget && widget->Plain() && !SetNativeBackground(widget, ToQColor(Color())))
        widget->SetPlain(false);
}

void TForm::SetFocus() {
    Widget()->raise();
    Widget()->activateWindow();
    Request(this);
    BecomeActive();
    QWidget* focus = Widget()->focusWidget();
    if (focus && focus->isVisible() && focus->isEnabled()) {
        focus->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    // The first control of the keyboard order takes the focus, as when the window is activated.
    std::vector<TWinControl*> chain;
    CollectTabChain(chain);
    for (TWinControl* control : chain) {
        QWidget* widget = control->Widget();
        if (widget && widget->focusPolicy() != Qt::NoFocus && control->CanFocus()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool TForm::Active() const { return Widget()->isActiveWindow(); }

void TForm::BecomeActive() {
    // While loading or being destroyed nothing fires: the window system's report fires it later.
    if (ActiveForm == this || !CanFire())
        return;
    ActiveForm = this;
    if (FOnActivate)
        Fire([this] { FOnActivate(this); });
}

void TForm::WindowActivated() {
    if (AnswersAnOverriddenRequest(this))
        return;
    if (RequestedForm == this)
        RequestedForm = nullptr;
    BecomeActive();
}

void TForm::ActivationRequested() { Request(this); }

void TForm::WindowDeactivated() {
    if (ActiveForm == this)
        ActiveForm = nullptr;
}

void TForm::CloseRequested() { Close(); }

void TForm::Close() {
    TApplication* application = dynamic_cast<TApplication*>(Owner());
    const bool isMainForm = application && application->MainForm() == this;
    TCloseAction action = TCloseAction::caHide;
    if (FOnClose && CanFire()) {
        bool completed = false;
        Fire([&] {
            FOnClose(this, action);
            completed = true;
        });
        if (!completed)
            return;
    }
    if (action == TCloseAction::caNone)
        return;
    if (isMainForm) {
        application->Terminate();
        return;
    }
    if (action == TCloseAction::caHide || action == TCloseAction::caMinimize)
        Hide();
    else if (action == TCloseAction::caFree && application)
        application->Release(this);
}
