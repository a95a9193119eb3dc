// The process entry: creates Qt's application and the class library's application object, calls the
// program's entry function, and destroys the application object (and with it the windows) before Qt.

#include "platform/RegionalSettings.h"
#include "platform/TApplication.h"

#include <QApplication>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace {

bool DisplayAvailable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

} // namespace

int main(int argc, char** argv) {
    if (!DisplayAvailable()) {
        std::fputs("tavelin: no display to show the window on (DISPLAY is not set); start it in a graphical "
                   "session, or under Xvfb.\n",
                   stderr);
        return 1;
    }
    // Connecting to the display mostly waits for the X server (which compiles its keymap for a new
    // client); the font configuration, read before the first caption can be measured, is read
    // meanwhile on a second thread. The library guards its own start, whichever thread comes first.
    std::thread fontConfiguration;
    try {
        fontConfiguration = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the toolkit reads the configuration itself when it needs it.
    }
    QApplication qtApplication(argc, argv);
    if (fontConfiguration.joinable())
        fontConfiguration.join();
    InitRegionalSettings();
    Application = new TApplication;
    char commandLine[] = "";
    const int exitCode = WinMain(HInstance, nullptr, commandLine, 1);
    delete Application;
    Application = nullptr;
    return exitCode;
}
