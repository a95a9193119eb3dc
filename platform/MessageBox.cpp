/*
 * Shows a modal message box with an OK button through Qt, unless a hook installed with
 * SetMessageBoxHook takes the text, caption and type and supplies the result.
 */
#include "platform/MessageBox.h"
#include "platform/private/QtAdapters.h"

#include <QApplication>
#include <QMessageBox>

namespace {
TMessageBoxHook& Hook() {
    static TMessageBoxHook hook;
    return hook;
}
} // namespace

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook) {
    // The old hook is moved out before the new one is stored, so the caller gets it back intact.
    TMessageBoxHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    // A null text or caption shows as empty.
    const String message = text ? text : "";
    const String title = caption ? caption : "";
    if (Hook())
        return Hook()(message, title, type);
    QMessageBox box;
    box.setWindowTitle(ToQString(title));
    box.setText(ToQString(message));
    box.setStandardButtons(QMessageBox::Ok);
    // The mask keeps the icon bits; only the stop and information icons are mapped, and other
    // values show no icon.
    if ((type & 0xF0) == MB_ICONSTOP)
        box.setIcon(QMessageBox::Critical);
    else if ((type & 0xF0) == MB_ICONINFORMATION)
        box.setIcon(QMessageBox::Information);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.show();
    box.activateWindow();
    box.exec();
    // Always IDOK, since OK is the only button offered.
    return IDOK;
}
