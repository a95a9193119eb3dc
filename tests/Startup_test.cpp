// The frame of the program: start-up through the entry function, the backdrop that keeps bringing the
// main window back, the ways the program ends, and the one message box a failed start-up shows.

#include "app/Back.h"
#include "main/Main.h"
#include "platform/LayoutText.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/TApplication.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

// Fault injection for a failure outside the Exception family: while armed, the allocation of the
// main window (the first block of its size once the backdrop is the application's main form) fails
// with std::bad_alloc, as it would when memory runs out during start-up.
namespace {
bool FailMainWindowAllocation = false;
}

void* operator new(std::size_t size) {
    if (FailMainWindowAllocation && size == sizeof(TfrmMain) && frmBack && Application &&
        Application->MainForm() == frmBack) {
        FailMainWindowAllocation = false;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
// Every allocation that the plain deletes below may free must come from here too, or a sanitizer sees
// blocks freed by another allocator than the one that made them.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

struct Box {
    String Text;
    String Caption;
    UINT Type;
};

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Application->ComponentCount(), 0) << "an earlier test left a window behind";
        FPreviousHook = SetMessageBoxHook([this](const String& text, const String& caption, UINT type) {
            Boxes.push_back({text, caption, type});
            return IDOK;
        });
    }
    void TearDown() override {
        Cleanup();
        SetMessageBoxHook(std::move(FPreviousHook));
    }

    // What the application object does when the process ends, and the test's own traces.
    void Cleanup() {
        UnregisterResource("RCDATA", "TFRMBACK");
        UnregisterResource("RCDATA", "TFRMMAIN");
        FailMainWindowAllocation = false;
        delete frmMain;
        frmMain = nullptr;
        delete frmBack;
        frmBack = nullptr;
        AppClosing = 0;
        // A quit message still waiting must not end a later test's loop.
        Application->ProcessMessages();
        Boxes.clear();
    }

    // Lets the window system deliver what showing and activating windows queued.
    static void Settle() {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(10);
            Application->ProcessMessages();
        }
    }

    static int CallWinMain() {
        char commandLine[] = "";
        return WinMain(HInstance, nullptr, commandLine, 1);
    }

    std::vector<Box> Boxes;

private:
    TMessageBoxHook FPreviousHook;
};

TEST_F(Startup, ActivatingTheBackdropShowsRaisesAndFocusesTheMainWindow) {
    Application->CreateForm(frmBack);
    Application->CreateForm(frmMain);
    EXPECT_EQ(Application->MainForm(), frmBack) << "closing the backdrop would not end the program";
    EXPECT_FALSE(frmMain->Visible()) << "the main window would appear before the backdrop";

    frmBack->Show();
    Settle();
    EXPECT_TRUE(frmBack->Widget()->isVisible());
    EXPECT_TRUE(frmMain->Widget()->isVisible()) << "the screen would stay black";
    const QRect screen = frmMain->Widget()->screen()->geometry();
    EXPECT_EQ(frmMain->Widget()->geometry(), QRect(screen.x() + (screen.width() - 800) / 2,
                                                   screen.y() + (screen.height() - 600) / 2, 800, 600))
        << "the main window would not stand in the middle of the screen";
    EXPECT_TRUE(frmMain->Active()) << "the main window would not take the keyboard";
    EXPECT_EQ(QApplication::focusWidget(), frmMain->btnPauza->Widget())
        << "the focus would not be on the first control of the keyboard order";

    // The learner clicks the black area: the backdrop becomes active and brings the main window back,
    // even one that has gone.
    frmMain->Hide();
    frmBack->Widget()->activateWindow();
    Settle();
    EXPECT_TRUE(frmMain->Widget()->isVisible()) << "a click on the backdrop would leave the main window away";
    EXPECT_TRUE(frmMain->Active()) << "a click on the backdrop would leave the backdrop in front";

    // Once quitting, it does nothing.
    AppClosing = 1;
    frmMain->Hide();
    frmBack->Widget()->activateWindow();
    Settle();
    EXPECT_TRUE(frmBack->Active());
    EXPECT_FALSE(frmMain->Widget()->isVisible()) << "the main window would come back while the program ends";
}

TEST_F(Startup, TheMainWindowsCloseRequestHidesItForGood) {
    Application->CreateForm(frmBack);
    Application->CreateForm(frmMain);
    frmBack->Show();
    Settle();
    ASSERT_TRUE(frmMain->Widget()->isVisible());

    // Alt+F4 on the main window.
    frmMain->CloseRequested();
    EXPECT_EQ(AppClosing, 1);
    EXPECT_FALSE(frmMain->Visible()) << "Alt+F4 would leave the main window on screen";
    EXPECT_FALSE(frmMain->Widget()->isVisible());

    frmBack->Widget()->activateWindow();
    Settle();
    EXPECT_FALSE(frmMain->Widget()->isVisible()) << "the main window would reappear while the program ends";
    EXPECT_NE(frmMain, nullptr) << "closing must hide the main window, not free it";
}

TEST_F(Startup, TheLoopEndsWhenItTakesTheQuitMessageAndTheEntryReturnsZero) {
    struct Way {
        const char* What;
        std::function<void()> Act;
        std::int32_t AppClosingAfter;
        bool MainWindowStays; // on screen until the loop has ended
    };
    const std::vector<Way> ways = {
        {"the system's close command on the main window", [] { frmMain->CloseRequested(); }, 1, false},
        {"a click on the close box",
         [] { QTest::mouseClick(frmMain->Image2->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); },
         1, true},
        {"closing the backdrop, the application's main form", [] { frmBack->CloseRequested(); }, 0, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.What);
        bool acted = false;
        bool stillShown = false;
        bool earlierEventHandled = false;
        // The learner acts once the program is up and the main window shows, however long a slow
        // machine takes to get there.
        QTimer learner;
        QObject::connect(&learner, &QTimer::timeout, [&] {
            if (acted || !frmMain || !frmMain->Widget()->isVisible())
                return;
            acted = true;
            // Something queued before the quit message: the loop must still take it.
            QMetaObject::invokeMethod(
                qApp, [&] { earlierEventHandled = true; }, Qt::QueuedConnection);
            way.Act();
            stillShown = frmMain->Widget()->isVisible();
        });
        learner.start(20);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            ADD_FAILURE() << "the program would not end";
            QCoreApplication::exit(1);
        });
        guard.start(20000);

        EXPECT_EQ(CallWinMain(), 0) << "the program would not exit with code 0";
        guard.stop();
        learner.stop();

        EXPECT_TRUE(acted) << "the main window never showed";
        EXPECT_TRUE(earlierEventHandled)
            << "the loop would end at the call instead of when it takes the quit message";
        EXPECT_EQ(AppClosing, way.AppClosingAfter);
        EXPECT_EQ(stillShown, way.MainWindowStays);
        EXPECT_EQ(Application->Title(), "Tavelin")
            << "message boxes and the task bar would show another name";
        EXPECT_TRUE(Boxes.empty());
        // The windows are the application object's to destroy, after the entry has returned.
        ASSERT_NE(frmBack, nullptr);
        ASSERT_NE(frmMain, nullptr);
        EXPECT_EQ(Application->ComponentCount(), 2);

        Cleanup();
    }
}

// Where `find` lies in `text`, as a layout line number.
int LineOf(const String& text, const String& find) {
    const std::size_t at = text.find(find);
    return at == String::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

TEST_F(Startup, ABrokenLayoutShowsOneBoxAndTheEntryReturnsZero) {
    struct Case {
        const char* Layout;
        const char* Replace;
        const char* With;
        const char* Names;
        bool BackdropMade;
    };
    // The main window breaks at its last control, after nearly all of it has been built.
    const std::vector<Case> cases = {
        {"TFRMBACK", "  Color = clBlack\n", "  Color = clBlak\n", "clBlak", false},
        {"TFRMMAIN", "    OnTimer = tmrMainTimer\n", "    OnTimer = tmrMainTick\n", "tmrMainTick", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Layout);
        String text = ResourceBytes(RT_RCDATA, c.Layout);
        const int line = LineOf(text, c.Replace);
        ASSERT_GT(line, 0) << "the compiled-in layout has changed; the case no longer breaks it";
        text.replace(text.find(c.Replace), std::strlen(c.Replace), c.With);
        RegisterResource("RCDATA", c.Layout, text);

        EXPECT_EQ(CallWinMain(), 0) << "the program would not exit with code 0";

        ASSERT_EQ(Boxes.size(), 1u) << "the user would see no box, or more than one";
        const String prefix = String(c.Layout) + ", line " + std::to_string(line) + ": ";
        EXPECT_EQ(Boxes[0].Text.rfind(prefix, 0), 0u)
            << "the box would not name the layout and line: " << Boxes[0].Text;
        EXPECT_NE(Boxes[0].Text.find(c.Names), String::npos)
            << "the box would not say what is wrong: " << Boxes[0].Text;
        EXPECT_EQ(Boxes[0].Caption, "Tavelin");
        EXPECT_EQ(Boxes[0].Type, MB_OK | MB_ICONSTOP) << "the box would not be an error with an OK button";
        EXPECT_EQ(frmMain, nullptr) << "the program would keep a reference to a window that does not exist";
        EXPECT_EQ(frmBack != nullptr, c.BackdropMade);
        EXPECT_EQ(Application->ComponentCount(), c.BackdropMade ? 1 : 0)
            << "a half-built window would be left to the application object";
        if (frmBack) {
            EXPECT_FALSE(frmBack->Widget()->isVisible()) << "a black screen would stay up after the failure";
        }

        Cleanup();
    }
}

TEST_F(Startup, AFailureOutsideTheExceptionFamilyShowsAnEmptyBox) {
    FailMainWindowAllocation = true;
    EXPECT_EQ(CallWinMain(), 0) << "the program would not exit with code 0";
    EXPECT_FALSE(FailMainWindowAllocation) << "the fault was not injected where the main window is made";

    ASSERT_EQ(Boxes.size(), 1u) << "the user would see no box, or more than one";
    EXPECT_EQ(Boxes[0].Text, "");
    EXPECT_EQ(Boxes[0].Caption, "Tavelin");
    EXPECT_EQ(Boxes[0].Type, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(frmMain, nullptr);
    ASSERT_NE(frmBack, nullptr);
    EXPECT_EQ(Application->ComponentCount(), 1);
}

} // namespace
