#include "platform/TEdit.h"
#include "platform/private/Dispatch.h"
#include "platform/private/QtAdapters.h"

#include <QInputMethodEvent>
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

    void inputMethodEvent(QInputMethodEvent* event) override {
        if (event->commitString().isEmpty() || FControl->TextFromWidget(event->commitString())) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        // The commit went through the key filter; what is left is the composition still under way.
        QInputMethodEvent rest(event->preeditString(), event->attributes());
        rest.setCommitString(QString(), event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&rest);
    }

private:
    TEdit* FControl;
};

constexpr int NoCharacter = -1;
constexpr int SeveralCharacters = -2;

// The byte a character reaches OnKeyPress as. Characters beyond Latin-1 have no single byte; they
// reach the handler as a byte above 127, which no filter of the program admits.
int CharacterByte(char32_t character) {
    return character <= 0xFF ? static_cast<int>(character) : 0x81;
}

// The character a key event types, as the class library hands it to OnKeyPress; NoCharacter for keys
// that do not type one (navigation, function keys), which go straight to the box; SeveralCharacters
// when the key types more than one, or one that Qt holds in two units.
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
    if (text.size() > 1)
        return SeveralCharacters;
    if (text.isEmpty())
        return NoCharacter;
    const char16_t unit = text.at(0).unicode();
    if (unit < 32 || unit == 127)
        return NoCharacter;
    return CharacterByte(unit);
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
    if (typed == SeveralCharacters)
        return TextFromWidget(event->text());
    if (typed < 0 || !FOnKeyPress || !CanFire())
        return true;
    char key = static_cast<char>(typed);
    const bool completed = DispatchGuarded([&] { FOnKeyPress(this, key); });
    if (!completed || key == 0)
        return false;
    if (static_cast<unsigned char>(key) == typed)
        return true;
    ActOnReplacedKey(static_cast<unsigned char>(key));
    return false;
}

bool TEdit::TextFromWidget(const QString& text) {
    if (!FOnKeyPress || !CanFire())
        return true;
    auto* edit = static_cast<QLineEdit*>(Widget());
    for (const char32_t character : text.toUcs4()) {
        if (character < 32 || character == 127)
            continue;
        const int typed = CharacterByte(character);
        char key = static_cast<char>(typed);
        // Each character is inserted before the next is filtered, so the filter sees the text grow.
        const bool completed = DispatchGuarded([&] { FOnKeyPress(this, key); });
        if (!completed || key == 0)
            continue;
        if (static_cast<unsigned char>(key) == typed)
            edit->insert(QString::fromUcs4(&character, 1));
        else
            ActOnReplacedKey(static_cast<unsigned char>(key));
    }
    return false;
}

void TEdit::ActOnReplacedKey(unsigned char key) {
    auto* edit = static_cast<QLineEdit*>(Widget());
    if (key == 8)
        edit->backspace();
    else if (key == 3)
        edit->copy();
    else if (key == 22)
        edit->paste();
    else if (key == 24)
        edit->cut();
    else if (key >= 32)
        edit->insert(QString(QChar(static_cast<char16_t>(key))));
}

void TEdit::SelectAll() { static_cast<QLineEdit*>(Widget())->selectAll(); }

int TEdit::SelStart() const {
    auto* edit = static_cast<QLineEdit*>(Widget());
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

int TEdit::SelLength() const { return static_cast<int>(static_cast<QLineEdit*>(Widget())->selectedText().size()); }
