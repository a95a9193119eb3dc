// The program's entry: the backdrop first (it becomes the main form), then the main window, then the
// message loop. An exception that escapes start-up is shown in one message box; the exit code is 0
// on every path.

#include "app/Back.h"
#include "main/Main.h"
#include "platform/TApplication.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        try {
            Application->Initialize();
            Application->SetTitle("Tavelin");
            Application->CreateForm(frmBack);
            Application->CreateForm(frmMain);
            Application->Run();
        } catch (const Exception& exception) {
            Application->ShowException(&exception);
        } catch (...) {
            try {
                throw Exception("");
            } catch (const Exception& exception) {
                Application->ShowException(&exception);
            }
        }
    } catch (...) {
        // Showing the message failed as well: there is nothing left to tell the user with.
    }
    return 0;
}
