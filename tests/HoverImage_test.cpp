// The hover picture control on a small window of its own: which of its three events the pointer and the
// left button fire, how it sizes itself to its pictures, what it shows, and its design-time registration.

#include "controls/Hoverimage.h"
#include "main/Main.h"
#include "platform/DesignRegistry.h"
#include "platform/Graphic.h"
#include "platform/Graphics.h"
#include "platform/TApplication.h"
#include "platform/TForm.h"
#include "tests/ScreenGrab.h"

#include <QColor>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A window of 200 x 150 with one hover image at (50, 40), whose events are written to Events.
struct Stage {
    Stage() {
        Form->SetBounds(0, 0, 200, 150);
        Image->SetParent(Form.get());
        Image->SetBounds(50, 40, 32, 32);
    }
    void Listen() {
        const auto record = [this](const char* name) {
            return [this, name](TObject* sender) {
                Events += Events.empty() ? "" : " ";
                Events += name;
                if (sender != Image)
                    Events += "(from another sender)";
            };
        };
        Image->SetOnMouseEnter(record("enter"));
        Image->SetOnMouseLeave(record("leave"));
        Image->SetOnClick(record("click"));
    }
    // Shows the window with the pointer resting on it at `at`: a window system tells the window that
    // the pointer came onto it before the first move; the offscreen platform does not, so the test does.
    void ShowWithPointerAt(QPoint at) {
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
        QEnterEvent onto(at, at, Form->Widget()->mapToGlobal(at));
        QCoreApplication::sendEvent(Window(), &onto);
        QTest::mouseMove(Window(), at);
    }
    QWindow* Window() const { return Form->Widget()->windowHandle(); }
    // What the screen shows where the control lies.
    QImage OnScreen() const { return ShownOnScreen(Image->Widget()); }

    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    THoverImage* Image = new THoverImage(Form.get());
    std::string Events;
};

// A picture of the given size: a frame around a filled middle, so that a shifted, cut or stale picture
// shows.
std::unique_ptr<TPicture> Pattern(int width, int height, TColor fill) {
    auto picture = std::make_unique<TPicture>();
    TBitmap* bitmap = picture->Bitmap();
    bitmap->SetSize(width, height);
    bitmap->Canvas()->Brush()->SetColor(clBlack);
    bitmap->Canvas()->FillRect(TRect(0, 0, width, height));
    bitmap->Canvas()->Brush()->SetColor(fill);
    bitmap->Canvas()->FillRect(TRect(2, 2, width - 2, height - 2));
    return picture;
}

QColor ToColor(TColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// Messages as the control's window receives them: m WM_MOUSEMOVE, d WM_LBUTTONDOWN, u WM_LBUTTONUP,
// l WM_MOUSELEAVE. A row with + gets its handlers only there.
TEST(HoverImage, FiresEnterOncePerEntryLeaveOnTheNoticeAndClickOnEveryRelease) {
    struct Row {
        const char* What;
        const char* Messages;
        const char* Fires;
    };
    const std::vector<Row> rows = {
        {"moves inside", "mmm", "enter"},
        {"a move inside, then the leave notice", "ml", "enter leave"},
        {"in and out three times", "mmlmmlml", "enter leave enter leave enter leave"},
        {"a click inside", "mdu", "enter click"},
        {"a release, pressed elsewhere, with the pointer never inside", "u", "click"},
        {"a release outside leaves the pointer outside", "um", "click enter"},
        {"a click inside leaves the pointer inside", "mdumml", "enter click leave"},
        {"pressed inside, released after the leave notice", "mdlu", "enter leave click"},
        {"every release counts", "muuu", "enter click click click"},
        {"without handlers the pointer is still followed inside", "m+ml", "leave"},
        {"without handlers the pointer is still followed outside", "ml+m", "enter"},
    };
    for (const Row& row : rows) {
        Stage stage;
        const std::string messages = row.Messages;
        if (messages.find('+') == std::string::npos)
            stage.Listen();
        for (char message : messages) {
            switch (message) {
            case 'm':
                stage.Image->Perform(WM_MOUSEMOVE, 0, MakeMouseLParam(5, 6));
                break;
            case 'd':
                stage.Image->Perform(WM_LBUTTONDOWN, 1, MakeMouseLParam(5, 6));
                break;
            case 'u':
                stage.Image->Perform(WM_LBUTTONUP, 0, MakeMouseLParam(5, 6));
                break;
            case 'l':
                stage.Image->Perform(WM_MOUSELEAVE, 0, 0);
                break;
            case '+':
                stage.Listen();
                break;
            }
        }
        EXPECT_EQ(stage.Events, row.Fires) << row.What << " (" << row.Messages << ")";
    }
}

// The user's pointer and buttons, through the window as the system delivers them: i and j two points
// on the control, o a point of the window off it, p and r the left button pressed and released where
// the pointer is, P and R the right button, x the pointer leaving the window, e it coming back onto the
// window straight onto the control.
TEST(HoverImage, FollowsThePointerAndTheLeftButtonThroughTheWindow) {
    struct Row {
        const char* What;
        const char* Input;
        const char* Fires;
    };
    const std::vector<Row> rows = {
        {"moving about on it", "ijjij", "enter"},
        {"moving on and off it twice", "ioio", "enter leave enter leave"},
        {"a click on it", "ipr", "enter click"},
        {"pressed on it, released off it", "ipor", "enter click leave"},
        {"pressed off it, released on it: the release belongs where the press was", "opirj", "enter"},
        {"the right button", "iPR", "enter"},
        {"leaving the window from it, and coming back", "ixej", "enter leave enter"},
        {"a click, then off it", "iprjo", "enter click leave"},
    };
    const QPoint on[] = {{55, 45}, {70, 60}};
    const QPoint off(10, 10);
    for (const Row& row : rows) {
        Stage stage;
        stage.Listen();
        stage.ShowWithPointerAt(off);
        QWindow* window = stage.Window();
        QPoint at = off;
        for (const char* step = row.Input; *step; ++step) {
            switch (*step) {
            case 'i':
                QTest::mouseMove(window, at = on[0]);
                break;
            case 'j':
                QTest::mouseMove(window, at = on[1]);
                break;
            case 'o':
                QTest::mouseMove(window, at = off);
                break;
            case 'p':
                QTest::mousePress(window, Qt::LeftButton, {}, at);
                break;
            case 'r':
                QTest::mouseRelease(window, Qt::LeftButton, {}, at);
                break;
            case 'P':
                QTest::mousePress(window, Qt::RightButton, {}, at);
                break;
            case 'R':
                QTest::mouseRelease(window, Qt::RightButton, {}, at);
                break;
            case 'x': {
                QEvent away(QEvent::Leave);
                QCoreApplication::sendEvent(window, &away);
                break;
            }
            case 'e': {
                at = on[0];
                QEnterEvent onto(at, at, stage.Form->Widget()->mapToGlobal(at));
                QCoreApplication::sendEvent(window, &onto);
                break;
            }
            }
            // Notices the control asked the system for arrive through the event loop.
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(stage.Events, row.Fires) << row.What << " (" << row.Input << ")";
    }
}

TEST(HoverImage, SizesItselfToItsPicture) {
    // Steps: A AutoSize on, a AutoSize off, L the square picture loaded into the control's own picture
    // in place (as the layout reader does), S SetPicture(square), W SetPicture(wide), E SetPicture(empty).
    enum class Size { Kept, Fallback, Square, Wide };
    struct Row {
        const char* What;
        const char* Steps;
        Size Becomes;
    };
    const std::vector<Row> rows = {
        {"AutoSize on before the picture is loaded in place, as the layout has it", "AL", Size::Fallback},
        {"after that, the first SetPicture", "ALS", Size::Square},
        {"AutoSize on, then SetPicture with an empty picture", "ASE", Size::Fallback},
        {"AutoSize on with no picture yet", "A", Size::Fallback},
        {"AutoSize off: SetPicture keeps the size", "SW", Size::Kept},
        {"AutoSize switched off keeps the size it gave", "AWaS", Size::Wide},
        {"AutoSize switched on sizes to the picture it has", "WA", Size::Wide},
        {"AutoSize follows every later picture", "AWSW", Size::Wide},
    };
    const std::unique_ptr<TPicture> square = Pattern(32, 32, clRed);
    const std::unique_ptr<TPicture> wide = Pattern(60, 20, clGreen);
    TPicture empty;
    for (const Row& row : rows) {
        Stage stage;
        stage.Listen();
        THoverImage& image = *stage.Image;
        image.SetBounds(50, 40, 50, 40);
        for (const char* step = row.Steps; *step; ++step) {
            switch (*step) {
            case 'A':
                image.SetAutoSize(true);
                break;
            case 'a':
                image.SetAutoSize(false);
                break;
            case 'L':
                image.Picture()->Assign(square.get());
                break;
            case 'S':
                image.SetPicture(square.get());
                break;
            case 'W':
                image.SetPicture(wide.get());
                break;
            case 'E':
                image.SetPicture(&empty);
                break;
            }
        }
        const QSize expected = row.Becomes == Size::Kept       ? QSize(50, 40)
                               : row.Becomes == Size::Fallback ? QSize(30, 30)
                               : row.Becomes == Size::Square   ? QSize(square->Width(), square->Height())
                                                               : QSize(wide->Width(), wide->Height());
        EXPECT_EQ(QSize(image.Width(), image.Height()), expected) << row.What << " (" << row.Steps << ")";
        EXPECT_EQ(image.Widget()->size(), expected) << row.What << ": the window showed another size";
        EXPECT_EQ(stage.Events, "") << row.What << ": setting a picture or AutoSize fired an event";
    }
}

TEST(HoverImage, ShowsItsOwnCopyOfTheLatestPictureAtItsTopLeft) {
    Stage stage;
    stage.Listen();
    stage.Form->SetColor(clTeal);
    stage.Image->SetBounds(50, 40, 40, 36);
    stage.ShowWithPointerAt(QPoint(10, 10));
    // The screen, painted as the control should be: its parent's colour, the picture at (0, 0) over it.
    const auto expected = [&](const TPicture* picture) {
        QImage image(40, 36, QImage::Format_RGB32);
        image.fill(ToColor(clTeal));
        if (picture && picture->Graphic()) {
            QPainter painter(&image);
            painter.drawImage(0, 0, picture->Graphic()->Image());
        }
        return image;
    };
    const auto shows = [&](const QImage& wanted) {
        return QTest::qWaitFor([&] { return stage.OnScreen() == wanted; }, 2000);
    };
    struct Step {
        const char* What;
        std::unique_ptr<TPicture> Picture;
    };
    std::vector<Step> steps;
    steps.push_back({"a first picture, smaller than the control", Pattern(32, 32, clRed)});
    steps.push_back({"another picture of the same size", Pattern(32, 32, clGreen)});
    steps.push_back({"a picture larger than the control, cut at its edges", Pattern(60, 50, clNavy)});
    steps.push_back({"an empty picture", std::make_unique<TPicture>()});
    for (Step& step : steps) {
        stage.Image->SetPicture(step.Picture.get());
        const QImage wanted = expected(step.Picture.get());
        EXPECT_TRUE(shows(wanted)) << step.What << ": the control did not show it";
        // The caller keeps its picture and may change or free it; the control shows what it was given.
        if (step.Picture->Graphic()) {
            step.Picture->Bitmap()->Canvas()->Brush()->SetColor(clWhite);
            step.Picture->Bitmap()->Canvas()->FillRect(TRect(0, 0, 100, 100));
        }
        step.Picture.reset();
        stage.Image->Invalidate();
        EXPECT_TRUE(shows(wanted)) << step.What
                                   << ": the control showed the caller's picture changed or freed";
    }
    EXPECT_EQ(stage.Events, "") << "setting a picture fired an event";
}

TEST(HoverImage, IsOnThePalettePageAdditionalOnlyOnceRegistered) {
    const auto registered = [] {
        const std::vector<String> page = PaletteComponents("Additional");
        return std::count(page.begin(), page.end(), String("THoverImage"));
    };
    // The program running, its loudspeaker button included, puts nothing on the palette.
    if (!Application->MainForm()) {
        TForm* backdrop = nullptr;
        Application->CreateForm(backdrop);
    }
    Application->CreateForm(frmMain);
    delete frmMain;
    frmMain = nullptr;
    EXPECT_EQ(registered(), 0)
        << "the running program registered the control with the development environment";
    Register();
    EXPECT_EQ(registered(), 1) << "the development environment would not offer the control on \"Additional\"";
}

} // namespace
