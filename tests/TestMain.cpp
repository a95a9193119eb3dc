// Runs the tests headless, with Qt's application and the class library's application object in
// place, and the comma as the decimal separator the program is laid out for.

#include "platform/MessageBox.h"
#include "platform/SysUtils.h"
#include "platform/TApplication.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    QApplication qtApplication(argc, argv);
    SetDecimalSeparator(',');
    Application = new TApplication;
    // A box that nobody expected fails the test that raised it instead of blocking the run.
    SetMessageBoxHook([](const String& text, const String& caption, UINT) {
        ADD_FAILURE() << "unexpected message box \"" << caption << "\": " << text;
        return IDOK;
    });
    const int result = RUN_ALL_TESTS();
    delete Application;
    Application = nullptr;
    return result;
}
