#pragma once
// A one-line edit box.
//
// Every typed character passes through OnKeyPress before the box acts on it: printable characters,
// Backspace (8), Enter (13), Escape (27) and the control characters of Ctrl+letter (Ctrl+C 3,
// Ctrl+V 22, Ctrl+X 24 ...). Text that arrives in one go, an input method's commit or a key that types
// several characters, passes one character at a time. A character beyond Latin-1 arrives as a byte
// above 127. The handler may replace Key, or drop it with Abort; a replaced Key is what the box
// receives. Navigation keys (arrows, Home, End, Delete, Tab) and pasting from the context menu do not
// pass through it. Setting Text from code fires nothing.

#include "platform/Controls.h"

class QKeyEvent;
class QString;

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* Owner);
    String ClassName() const override { return "TEdit"; }

    const TKeyPressEvent& OnKeyPress() const { return FOnKeyPress; }
    void SetOnKeyPress(TKeyPressEvent value) { FOnKeyPress = std::move(value); }

    void SelectAll();
    int SelStart() const;
    int SelLength() const;

    // Layer internals: a key from the widget. Returns true when the widget should act on the key
    // itself as it came; false when it was dropped or replaced (and already acted upon).
    bool KeyFromWidget(QKeyEvent* event);
    // Layer internals: text typed in one go. Returns true when the widget should insert it as it came;
    // false when its characters went through OnKeyPress one by one and were inserted already.
    bool TextFromWidget(const QString& text);

protected:
    void TextChanged() override;

private:
    void TextEditedInWidget();
    void ActOnReplacedKey(unsigned char key);
    TKeyPressEvent FOnKeyPress;
    bool FEditing = false;
};
