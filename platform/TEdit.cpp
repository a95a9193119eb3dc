#include "platform/TEdit.h"
#include "platform/private/Dispatch.h"
#include "platform/private/QtAdapters.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

class EditWidget : public QLineEdit {
public:
    explicit EditWidget(TEdit* control) : FControl(control) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (FControl->KeyFromWidget(event))
            QLineEdit::keyPressEvent(event);
    }

private:
    TEdit* FControl;
};

// The character a key event types, as the class library hands it to OnKeyPress; -1 for keys that do
// not type a character (navigation, function keys), which go straight to the box.
int TypedCharacter(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Delete: case Qt::Key_Tab: case Qt::Key_Backtab:
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Insert:
        return -1;
    default: break;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && event->key() >= Qt::Key_A &&
        event->key() <= Qt::Key_Z)
        return event->key() - Qt::Key_A + 1;
    const QString text = event->text();
    if (text.size() != 1)
        return -1;
    const char16_t unit = text.at(0).unicode();
    if (unit < 32 || unit == 127)
        return -1;
    // Characters beyond Latin-1 have no single byte; they reach the handler as a byte above 127,
    // which no filter of the program admits.
    return unit <= 0xFF ? unit : 0x81;
}

} // namespace

TEdit::TEdit(TComponent* Owner) : TWinControl(Owner) {
    auto* edit = new EditWidget(this);
    edit->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(edit, &QLineEdit::textChanged, [this] { TextEditedInWidget(); });
    AttachWindowedWidget(edit);
    SetBounds(0, 0, 121, 21);
}

void TEdit::TextChanged() {
    if (FEditing)
        return;
    auto* edit = static_cast<QLineEdit*>(Widget());
    const bool blocked = edit->blockSignals(true);
    edit->setText(ToQString(Text()));
    edit->blockSignals(blocked);
}

void TEdit::TextEditedInWidget() {
    // The box's own edits update the stored text without pushing it back.
    const String text = FromQString(static_cast<QLineEdit*>(Widget())->text());
    if (text != Text()) {
        FEditing = true;
        SetText(text);
        FEditing = false;
    }
}

bool TEdit::KeyFromWidget(QKeyEvent* event) {
    const int typed = TypedCharacter(event);
    if (typed < 0 || !FOnKeyPress || !CanFire())
        return true;
    char key = static_cast<char>(typed);
    const bool completed = DispatchGuarded([&] { FOnKeyPress(this, key); });
    if (!completed || key == 0)
        return false;
    if (static_cast<unsigned char>(key) == typed)
        return true;
    auto* edit = static_cast<QLineEdit*>(Widget());
    const auto replaced = static_cast<unsigned char>(key);
    if (replaced == 8)
        edit->backspace();
    else if (replaced == 3)
        edit->copy();
    else if (replaced == 22)
        edit->paste();
    else if (replaced == 24)
        edit->cut();
    else if (replaced >= 32)
        edit->insert(QString(QChar(static_cast<char16_t>(replaced))));
    return false;
}

void TEdit::SelectAll() { static_cast<QLineEdit*>(Widget())->selectAll(); }

int TEdit::SelStart() const {
    auto* edit = static_cast<QLineEdit*>(Widget());
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

int TEdit::SelLength() const { return static_cast<int>(static_cast<QLineEdit*>(Widget())->selectedText().size()); }
