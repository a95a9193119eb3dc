/*
 * Maps components onto Qt widgets. Each TControl keeps its own bounds, visibility, font, colour
 * and cursor, and pushes them to its widget when the widget is attached or when a value changes. A
 * widget property points back to its control. A TWinControl lists its child controls and moves
 * their widgets under its client widget. It stacks windowed children above the others and builds
 * the tab chain from the topmost parent down. It also turns Qt mouse events, through an event
 * filter, into window messages for WndProc. Events reach handlers only through Fire, which refuses
 * them while any owner is loading or being destroyed, or while the application shuts down.
 */
#include "platform/Controls.h"
#include "platform/private/Dispatch.h"
#include "platform/private/QtAdapters.h"
#include "platform/private/WidgetBridge.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <set>

namespace {

// Holds the control's address on its widget, so ControlOfWidget can map back. The destructor
// clears it.
const char* const ControlProperty = "tavelinControl";

// Holds every TWinControl from its constructor to its destructor, so FromHandle returns null for a
// destroyed window.
std::set<const TWinControl*>& LiveWindows() {
    static std::set<const TWinControl*> windows;
    return windows;
}

// Only these two shapes are mapped; every other cursor becomes the arrow, and crDefault never
// reaches this function (SetCursor unsets it instead).
Qt::CursorShape ToQtCursor(TCursor cursor) {
    switch (cursor) {
    case crHandPoint: return Qt::PointingHandCursor;
    case crIBeam: return Qt::IBeamCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

TControl* ControlOfWidget(const QWidget* widget) {
    if (!widget)
        return nullptr;
    return static_cast<TControl*>(widget->property(ControlProperty).value<void*>());
}

// Any edit made through Font() runs FontEdited, which stops the control from following its
// parent's font.
TControl::TControl(TComponent* Owner) : TComponent(Owner) { FFont.OnChange = [this] { FontEdited(); }; }

void TControl::FontEdited() {
    // A font of its own: the control no longer follows its parent's.
    FParentFont = false;
    FontChanged();
}

TControl::~TControl() {
    // Marking everything Destroying first stops events from firing while the tree is torn down.
    // Leaving the parent's list keeps the parent from holding this pointer.
    BeginDestroy();
    if (FParent)
        FParent->RemoveControl(this);
    if (FWidget) {
        // With signals blocked and the property cleared, nothing the widget does while it is
        // deleted reaches this control any more.
        FWidget->blockSignals(true);
        FWidget->setProperty(ControlProperty, QVariant());
        delete FWidget;
        FWidget = nullptr;
    }
}

void TControl::AttachWidget(QWidget* widget) {
    FWidget = widget;
    FWidget->setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    FWidget->setObjectName(ToQString(Name()));
    FWidget->setAttribute(Qt::WA_DeleteOnClose, false);
    // Pushes whatever was set before the widget existed, so the widget starts out matching the
    // control.
    FontChanged();
    ColorChanged();
    PushBounds();
}

bool TControl::CanFire() const {
    // Walks the whole owner chain: one loading or destroying ancestor is enough to hold back
    // events.
    for (const TComponent* c = this; c; c = c->Owner())
        if (c->Loading() || c->Destroying())
            return false;
    return !ApplicationShuttingDown();
}

void TControl::Fire(const std::function<void()>& handler) {
    if (handler && CanFire())
        DispatchGuarded(handler);
}

void TControl::Click() {
    if (FOnClick)
        Fire([this] { FOnClick(this); });
}

void TControl::SetParent(TWinControl* value) {
    // Setting the same parent again does nothing, so the control is not inserted or restacked
    // twice.
    if (value == FParent)
        return;
    if (FParent)
        FParent->RemoveControl(this);
    FParent = value;
    if (FWidget)
        FWidget->setObjectName(ToQString(Name()));
    if (FParent) {
        FParent->InsertControl(this);
        // Once it has joined, a control that follows its parent's font or colour takes them now.
        ParentFontChanged();
        ParentColorChanged();
    } else if (FWidget) {
        // Without a parent, the widget is hidden and taken out of the old parent's widget tree.
        FWidget->hide();
        FWidget->setParent(nullptr);
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Negative sizes become 0 before the comparison. On a control 0 wide, SetBounds(x, y, -5, h)
    // with its other values unchanged changes nothing and does not call BoundsChanged.
    width = std::max(0, width);
    height = std::max(0, height);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    PushBounds();
    BoundsChanged();
}

void TControl::PushBounds() {
    // Top-level windows do not get the stored geometry.
    if (FWidget && !FWidget->isWindow())
        FWidget->setGeometry(FLeft, FTop, FWidth, FHeight);
}

void TControl::SetVisible(bool value) {
    if (FVisible == value)
        return;
    FVisible = value;
    PushVisible();
}

void TControl::PushVisible() {
    // A widget that is neither parented nor a window stays as it is; InsertControl applies Visible
    // when it joins a parent.
    if (FWidget && (FParent || FWidget->isWindow()))
        FWidget->setVisible(FVisible);
}

bool TControl::Showing() const {
    if (!FVisible)
        return false;
    // A control shows only when it and every parent up the chain are visible; at the top, it is
    // the widget's own visibility that counts.
    return FParent ? FParent->Showing() : (FWidget && FWidget->isVisible());
}

void TControl::SetEnabled(bool value) {
    if (FEnabled == value)
        return;
    FEnabled = value;
    if (FWidget)
        FWidget->setEnabled(value);
}

void TControl::SetCursor(TCursor value) {
    FCursor = value;
    if (FWidget) {
        // Unsetting the cursor makes the widget use its parent's cursor.
        if (value == crDefault)
            FWidget->unsetCursor();
        else
            FWidget->setCursor(ToQtCursor(value));
    }
}

void TControl::SetText(const String& value) {
    if (FText == value)
        return;
    FText = value;
    TextChanged();
}

void TControl::SetAccessibleName(const String& value) {
    FAccessibleName = value;
    if (FWidget)
        FWidget->setAccessibleName(ToQString(value));
}

void TControl::SetParentFont(bool value) {
    FParentFont = value;
    if (value)
        ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent)
        return;
    // Taking the parent's font is no change of our own: it must not clear ParentFont.
    FFont.OnChange = nullptr;
    FFont.Assign(*FParent->Font());
    FFont.OnChange = [this] { FontEdited(); };
    FParentFont = true;
    FontChanged();
}

void TControl::FontChanged() {
    if (FWidget)
        FWidget->setFont(ToQFont(FFont));
}

void TControl::SetColor(TColor value) {
    // ParentColor is cleared even when the colour is unchanged, so an explicit colour always stops
    // the control from following its parent.
    FParentColor = false;
    if (FColor == value)
        return;
    FColor = value;
    ColorChanged();
}

void TControl::SetParentColor(bool value) {
    FParentColor = value;
    if (value)
        ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (!FParentColor || !FParent)
        return;
    // This assigns FColor directly rather than calling SetColor, so ParentColor stays set.
    FColor = FParent->Color();
    ColorChanged();
}

void TControl::ColorChanged() {
    if (!FWidget)
        return;
    QPalette palette = FWidget->palette();
    palette.setColor(QPalette::Window, ToQColor(FColor));
    // The text colour on the palette comes from the font, so it is set here alongside the
    // background.
    palette.setColor(QPalette::WindowText, ToQColor(FFont.Color()));
    FWidget->setPalette(palette);
}

void TControl::BringToFront() {
    // Restacking after the raise puts windowed siblings back above a control that has no window of
    // its own.
    if (FParent)
        FParent->Restack();
    if (FWidget) {
        FWidget->raise();
        if (!IsWindowed() && FParent)
            FParent->Restack();
    }
}

void TControl::Invalidate() {
    if (FWidget)
        FWidget->update();
}

void TControl::Repaint() {
    if (FWidget)
        FWidget->repaint();
}

// Entered here so FromHandle accepts this control; erased again in the destructor.
TWinControl::TWinControl(TComponent* Owner) : TControl(Owner) { LiveWindows().insert(this); }

TWinControl::~TWinControl() {
    BeginDestroy();
    LiveWindows().erase(this);
    // Child controls go with their parent, the last inserted first, whoever owns them.
    while (!FControls.empty()) {
        TControl* child = FControls.back();
        delete child;
    }
}

TWinControl* TWinControl::FromHandle(HWND handle) {
    // The handle is the control's address, and it is only returned once it is found among the live
    // windows.
    auto* control = reinterpret_cast<TWinControl*>(handle);
    return LiveWindows().count(control) ? control : nullptr;
}

void TWinControl::AttachWindowedWidget(QWidget* widget) {
    AttachWidget(widget);
    widget->installEventFilter(new MouseMessageFilter(this, widget));
}

void TWinControl::InsertControl(TControl* control) {
    FControls.push_back(control);
    // A control without a widget is only listed. Otherwise, SetBounds with the control's own
    // values does nothing, so geometry and visibility are set on the widget directly, whether or
    // not it is a window.
    if (QWidget* widget = control->Widget()) {
        widget->setParent(ClientWidget());
        control->SetBounds(control->Left(), control->Top(), control->Width(), control->Height());
        widget->setGeometry(control->Left(), control->Top(), control->Width(), control->Height());
        widget->setVisible(control->Visible());
    }
    Restack();
}

void TWinControl::RemoveControl(TControl* control) {
    auto it = std::find(FControls.begin(), FControls.end(), control);
    if (it != FControls.end())
        FControls.erase(it);
}

// Two passes raise the plain controls first and the windowed ones last, so windowed controls end
// up on top, each group in list order.
void TWinControl::Restack() {
    for (TControl* control : FControls)
        if (!control->IsWindowed() && control->Widget())
            control->Widget()->raise();
    for (TControl* control : FControls)
        if (control->IsWindowed() && control->Widget())
            control->Widget()->raise();
}

void TWinControl::SetTabOrder(int value) {
    FTabOrder = value;
    // While loading or being destroyed the value is only stored; otherwise the chain is rebuilt
    // from the topmost parent, because tab order spans the whole window.
    if (!CanFire())
        return;
    TWinControl* top = this;
    while (top->Parent())
        top = top->Parent();
    top->UpdateTabChain();
}

void TWinControl::SetTabStop(bool value) {
    FTabStop = value;
    // NoFocus also takes the widget out of the chain that UpdateTabChain builds.
    if (Widget() && !value)
        Widget()->setFocusPolicy(Qt::NoFocus);
}

void TWinControl::CollectTabChain(std::vector<TWinControl*>& chain) const {
    std::vector<TWinControl*> children;
    for (TControl* control : FControls)
        if (auto* windowed = dynamic_cast<TWinControl*>(control))
            children.push_back(windowed);
    std::stable_sort(children.begin(), children.end(), [](const TWinControl* a, const TWinControl* b) {
        // Negative orders sort after all others, and the stable sort keeps insertion order among
        // equals. Orders 2, −1, 0 come out as 0, 2, −1.
        const int ka = a->TabOrder() < 0 ? 1 << 30 : a->TabOrder();
        const int kb = b->TabOrder() < 0 ? 1 << 30 : b->TabOrder();
        return ka < kb;
    });
    // Depth first: each child is followed by its own descendants before its next sibling.
    for (TWinControl* child : children) {
        chain.push_back(child);
        child->CollectTabChain(chain);
    }
}

void TWinControl::UpdateTabChain() {
    std::vector<TWinControl*> chain;
    CollectTabChain(chain);
    QWidget* previous = nullptr;
    for (TWinControl* control : chain) {
        QWidget* widget = control->Widget();
        // Widgets that take no focus are skipped, and each remaining one is chained after the
        // previous one.
        if (!widget || widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void TWinControl::SetFocus() {
    if (!Widget())
        return;
    // The window is activated first, so focus also lands in a window that was not active.
    Widget()->activateWindow();
    Widget()->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return Widget() && Widget()->hasFocus(); }

bool TWinControl::CanFocus() const { return Showing() && Enabled(); }

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl* control : FControls)
        control->ParentFontChanged();
}

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    for (TControl* control : FControls)
        control->ParentColorChanged();
}

void TWinControl::WndProc(TMessage& message) { message.Result = 0; }

// Result starts at 0 and is left to WndProc to set.
void TWinControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
}

void TWinControl::ArmMouseLeave() { FMouseLeaveArmed = true; }

// A one-shot flag: reading it also clears it, so each arming delivers at most one leave message.
bool TWinControl::TakeMouseLeave() {
    const bool armed = FMouseLeaveArmed;
    FMouseLeaveArmed = false;
    return armed;
}

bool DeliverMouseMessage(TWinControl* control, QEvent* event) {
    UINT msg = 0;
    WPARAM keys = 0;
    LPARAM position = 0;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        position = MakeMouseLParam(at.x(), at.y());
        if (event->type() == QEvent::MouseMove)
            msg = WM_MOUSEMOVE;
        else if (mouse->button() != Qt::LeftButton)
            return false;
        else
            msg = event->type() == QEvent::MouseButtonPress ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        // The left-button flag follows the buttons held after the event, so it is set on a press
        // and cleared on its release.
        keys = (mouse->buttons() & Qt::LeftButton) ? 1 : 0;
        break;
    }
    case QEvent::Leave:
        // A Leave event is delivered only when TrackMouseEvent armed it.
        if (!control->TakeMouseLeave())
            return false;
        msg = WM_MOUSELEAVE;
        break;
    default:
        return false;
    }
    TMessage message{msg, keys, position, 0};
    // Mouse messages come only from the running message loop, never while a layout loads; what a
    // control's WndProc raises is handled as any handler's exception is.
    DispatchGuarded([&] { control->WndProc(message); });
    return true;
}

bool MouseMessageFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FControl->Widget())
        DeliverMouseMessage(FControl, event);
    // Returns false so that Qt still handles every event itself.
    return false;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT eventTrack) {
    // A missing structure, or one whose cbSize is wrong, is refused before anything else.
    if (!eventTrack || eventTrack->cbSize != sizeof(TRACKMOUSEEVENT))
        return FALSE;
    TWinControl* control = TWinControl::FromHandle(eventTrack->hwndTrack);
    if (!control || !control->Widget())
        return FALSE;
    // Cancelling only disarms the pending leave notice.
    if (eventTrack->dwFlags & TME_CANCEL) {
        control->TakeMouseLeave();
        return TRUE;
    }
    if (eventTrack->dwFlags & TME_LEAVE) {
        control->ArmMouseLeave();
        // A pointer that is already outside gets its notice at once, as the system does.
        if (!control->Widget()->underMouse()) {
            QEvent leave(QEvent::Leave);
            QApplication::postEvent(control->Widget(), new QEvent(QEvent::Leave));
        }
    }
    return TRUE;
}

