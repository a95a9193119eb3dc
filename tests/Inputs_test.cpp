// The blue body's inputs as the learner uses them: the radius trackbar, the period or speed trackbar,
// and the switch between period and speed mode, with what each shows and how the body moves on.

#include "main/Main.h"
#include "platform/TApplication.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int PeriodMode = 0;
constexpr int SpeedMode = 1;

// How the learner brings the window into a state: the modes picked, in this order, then the radius
// trackbar, then the period or speed trackbar.
struct Way {
    std::vector<int> Picks = {};
    std::optional<int> Radius = std::nullopt;
    std::optional<int> Second = std::nullopt;
};

// What the window shows afterwards; an empty field is not looked at.
struct Shows {
    std::optional<int> SecondPosition = std::nullopt;
    std::optional<double> Radius1 = std::nullopt;
    std::optional<double> Omega1 = std::nullopt;
    const char* txtR1 = nullptr;
    const char* txtT1 = nullptr;
    const char* lblOmega1 = nullptr;
    const char* lblV1 = nullptr;
    const char* lblA1 = nullptr;
    const char* lblPerRych = nullptr;
    const char* lblPerRychJedn = nullptr;
    const char* lblRychPer = nullptr;
};

class Inputs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The program's first form, the backdrop, is the application's main form; a stand-in takes its
        // place, so that the main window can come and go between tests.
        if (!Application->MainForm()) {
            TForm* backdrop = nullptr;
            Application->CreateForm(backdrop);
        }
    }

    // The main window, created as the program creates it, for one case.
    struct Window {
        Window() {
            Application->CreateForm(frmMain);
            // The animation stands still: the clock moves only when a test moves it.
            frmMain->tmrMain->SetEnabled(false);
        }
        ~Window() {
            delete frmMain;
            frmMain = nullptr;
        }
        Window(const Window&) = delete;
        Window& operator=(const Window&) = delete;
    };

    // The learner picks an item from the drop-down list with the mouse.
    static void Pick(int mode) {
        auto* box = static_cast<QComboBox*>(frmMain->cmbVyber->Widget());
        box->showPopup();
        QAbstractItemView* list = box->view();
        const QRect item = list->visualRect(list->model()->index(mode, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        ASSERT_EQ(frmMain->cmbVyber->ItemIndex(), mode) << "the pick did not reach the window";
    }

    static void Bring(const Way& way) {
        for (int mode : way.Picks)
            Pick(mode);
        if (way.Radius)
            frmMain->trbPolomer->SetPosition(*way.Radius);
        if (way.Second)
            frmMain->trbPerioda->SetPosition(*way.Second);
    }

    // The clock has run for a while and the body has turned some way: a change of rate must not make
    // it jump.
    static void LetTimePass() {
        frmMain->SimTime = 1.37;
        frmMain->Phase1 = 0.4;
    }

    static double BlueAngle() { return frmMain->SimTime * frmMain->Omega1 + frmMain->Phase1; }

    static void ExpectShows(const Shows& e) {
        TfrmMain& f = *frmMain;
        if (e.SecondPosition) {
            EXPECT_EQ(f.trbPerioda->Position(), *e.SecondPosition) << "period/speed trackbar position";
        }
        if (e.Radius1) {
            EXPECT_DOUBLE_EQ(f.Radius1, *e.Radius1) << "the blue orbit's radius in pixels";
        }
        if (e.Omega1) {
            EXPECT_DOUBLE_EQ(f.Omega1, *e.Omega1) << "the blue body's angular velocity";
        }
        const std::pair<TEdit*, const char*> boxes[] = {{f.txtR1, e.txtR1}, {f.txtT1, e.txtT1}};
        for (const auto& [box, text] : boxes) {
            if (text) {
                EXPECT_EQ(box->Text(), text) << box->Name() << " shows the wrong value";
            }
        }
        const std::pair<TLabel*, const char*> labels[] = {{f.lblOmega1, e.lblOmega1},
                                                          {f.lblV1, e.lblV1},
                                                          {f.lblA1, e.lblA1},
                                                          {f.lblPerRych, e.lblPerRych},
                                                          {f.lblPerRychJedn, e.lblPerRychJedn},
                                                          {f.lblRychPer, e.lblRychPer}};
        for (const auto& [label, text] : labels) {
            if (text) {
                EXPECT_EQ(label->Caption(), text) << label->Name() << " shows the wrong text";
            }
        }
    }
};

struct Case {
    const char* Learner;
    Way From;
    std::vector<int> Moves; // positions the trackbar under test is moved to, in this order
    Shows Then;
};

TEST_F(Inputs, RadiusTrackbar) {
    // clang-format off
    const Case cases[] = {
        {"period mode, radius to 3,00 m", {}, {300},
         {.Radius1 = 60, .Omega1 = 3.14, .txtR1 = "3,00", .txtT1 = "typed", .lblOmega1 = "3,1 rad/s",
          .lblV1 = "9,4 m/s", .lblA1 = "29,6 m/s"}},
        {"period mode, radius to 0", {}, {0},
         {.Radius1 = 0, .Omega1 = 3.14, .txtR1 = "0,00", .txtT1 = "typed", .lblV1 = "0,0 m/s",
          .lblA1 = "0,0 m/s"}},
        {"period mode, radius to 0 and back to 2,00 m", {}, {0, 200},
         {.Radius1 = 40, .Omega1 = 3.14, .txtR1 = "2,00", .lblV1 = "6,3 m/s", .lblA1 = "19,7 m/s"}},
        {"period mode, radius to the end", {}, {1000}, {.Radius1 = 200, .txtR1 = "10,00"}},
        {"speed mode at 6,2 m/s, radius 2,00 m to 1,00 m", {{SpeedMode}, 200, 62}, {100},
         {.Radius1 = 20, .Omega1 = 6.2, .txtR1 = "1,00", .txtT1 = "6,2", .lblOmega1 = "6,2 rad/s",
          .lblV1 = "1,0 s", .lblA1 = "38,4 m/s"}},
        {"speed mode at 6,2 m/s, radius to 0", {{SpeedMode}, 200, 62}, {0},
         {.Omega1 = 0, .txtR1 = "0,00", .txtT1 = "6,2", .lblOmega1 = "0,0 rad/s", .lblV1 = "Těleso v klidu",
          .lblA1 = "0,0 m/s"}},
        {"speed mode at rest, radius to 5,00 m", {{SpeedMode}, 200, 0}, {500},
         {.Omega1 = 0, .txtT1 = "0,0", .lblOmega1 = "0,0 rad/s", .lblV1 = "Těleso v klidu",
          .lblA1 = "0,0 m/s"}},
        {"speed mode at rest, radius to 0,01 m", {{SpeedMode}, 200, 0}, {1},
         {.Omega1 = 0, .lblV1 = "Těleso v klidu"}},
        // Rounded as the period/speed handler rounds them, whichever handler wrote the texts last.
        {"speed mode at 4,3 m/s, radius 2,50 m to 2,00 m", {{SpeedMode}, 250, 43}, {200},
         {.lblOmega1 = "2,2 rad/s"}},
        {"speed mode at 0,8 m/s, radius 2,00 m to 1,00 m", {{SpeedMode}, 200, 8}, {100},
         {.lblV1 = "7,9 s"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Learner);
        const Window window;
        Bring(c.From);
        LetTimePass();
        // Typed into the other box but not applied with Enter: only speed mode overwrites it.
        frmMain->txtT1->SetText("typed");
        const double angle = BlueAngle();
        for (int position : c.Moves)
            frmMain->trbPolomer->SetPosition(position);
        ExpectShows(c.Then);
        EXPECT_NEAR(BlueAngle(), angle, 1e-12) << "the blue body jumped on its orbit";
    }
}

TEST_F(Inputs, PeriodOrSpeedTrackbar) {
    // clang-format off
    const Case cases[] = {
        {"period mode, 2,00 s", {.Second = 300}, {200},
         {.Omega1 = 3.14, .txtT1 = "2,00", .lblOmega1 = "3,1 rad/s", .lblV1 = "6,3 m/s",
          .lblA1 = "19,7 m/s"}},
        {"period mode as started, 0,06 s", {}, {6},
         {.SecondPosition = 6, .txtT1 = "0,06", .lblOmega1 = "104,7 rad/s"}},
        {"period mode, 10,00 s", {}, {1000},
         {.txtT1 = "10,00", .lblOmega1 = "0,6 rad/s", .lblV1 = "1,3 m/s"}},
        {"period mode after a switch back, 0,06 s", {.Picks = {SpeedMode, PeriodMode}}, {6},
         {.SecondPosition = 60, .txtT1 = "0,60"}},
        {"speed mode, 0 m/s", {.Picks = {SpeedMode}}, {0},
         {.Omega1 = 0, .txtT1 = "0,0", .lblOmega1 = "0,0 rad/s", .lblV1 = "Těleso v klidu",
          .lblA1 = "0,0 m/s"}},
        {"speed mode, 100,0 m/s at 2,00 m", {.Picks = {SpeedMode}}, {1000},
         {.Omega1 = 50, .txtT1 = "100,0", .lblV1 = "0,1 s"}},
        {"speed mode, 0,7 m/s at 2,00 m", {.Picks = {SpeedMode}}, {7},
         {.txtT1 = "0,7", .lblOmega1 = "0,4 rad/s"}},
        // Rounded as the radius handler rounds them, whichever handler wrote the texts last.
        {"speed mode, 4,3 m/s at 2,00 m", {.Picks = {SpeedMode}}, {43}, {.lblOmega1 = "2,2 rad/s"}},
        {"speed mode, 0,8 m/s at 1,00 m", {{SpeedMode}, 100}, {8}, {.lblV1 = "7,9 s"}},
        {"speed mode, 5,0 m/s at radius 0", {{SpeedMode}, 0}, {50},
         {.Omega1 = 0, .txtT1 = "5,0", .lblOmega1 = "0,0 rad/s", .lblV1 = "Těleso v klidu"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Learner);
        const Window window;
        Bring(c.From);
        LetTimePass();
        const double angle = BlueAngle();
        const QImage scene = frmMain->imgPaint->Picture()->Bitmap()->Image().copy();
        for (int position : c.Moves)
            frmMain->trbPerioda->SetPosition(position);
        ExpectShows(c.Then);
        EXPECT_NEAR(BlueAngle(), angle, 1e-12) << "the blue body jumped on its orbit";
        EXPECT_EQ(frmMain->imgPaint->Picture()->Bitmap()->Image(), scene)
            << "the scene was repainted before the next tick";
    }
}

TEST_F(Inputs, RadiusRedrawsTheOrbitAtOnceWhileStopped) {
    const Window window;
    // A point of the orbit at 3,00 m (60 px), half-way between the axes.
    const auto orbitPoint = [] {
        const QImage& image = frmMain->imgPaint->Picture()->Bitmap()->Image();
        const double offset = 60 / std::sqrt(2.0);
        return image.pixelColor(frmMain->OriginX + static_cast<int>(offset),
                                frmMain->OriginY + static_cast<int>(offset));
    };
    const QColor before = orbitPoint();
    frmMain->trbPolomer->SetPosition(300);
    const QColor after = orbitPoint();
    EXPECT_NE(after, before) << "the blue orbit was not drawn at its new radius";
    EXPECT_GT(after.blue(), after.red()) << "what was drawn at the new radius is not the blue orbit";
}

struct SwitchCase {
    const char* Learner;
    Way From;
    int To;
    int ChangeEvents; // runs of the period handler through the trackbar's change event
    Shows Then;
};

TEST_F(Inputs, ModeSwitch) {
    const Shows speedCaptions{
        .lblPerRych = "Obvodová rychlost", .lblPerRychJedn = "m/s", .lblRychPer = "Perioda"};
    const Shows periodCaptions{
        .lblPerRych = "Perioda", .lblPerRychJedn = "s", .lblRychPer = "Obvodová rychlost"};
    // clang-format off
    const SwitchCase cases[] = {
        {"period 2,00 s at 2,00 m to speed mode", {}, SpeedMode, 1,
         {.SecondPosition = 62, .Omega1 = 3.1, .txtT1 = "6,2", .lblOmega1 = "3,1 rad/s", .lblV1 = "2,0 s",
          .lblA1 = "19,2 m/s"}},
        {"and straight back to period mode", {.Picks = {SpeedMode}}, PeriodMode, 1,
         {.SecondPosition = 202, .txtT1 = "2,02"}},
        {"speed 3,0 m/s at 2,00 m to period mode", {{SpeedMode}, 200, 30}, PeriodMode, 1,
         {.SecondPosition = 60, .txtT1 = "0,60", .lblOmega1 = "10,5 rad/s"}},
        {"speed 0 m/s at 2,00 m to period mode", {{SpeedMode}, 200, 0}, PeriodMode, 1,
         {.SecondPosition = 60, .txtT1 = "0,60", .lblOmega1 = "10,5 rad/s"}},
        {"speed 8,0 m/s at radius 0 (body at rest) to period mode", {{SpeedMode}, 0, 80}, PeriodMode, 1,
         {.SecondPosition = 1000, .txtT1 = "10,00", .lblOmega1 = "0,6 rad/s", .lblV1 = "0,0 m/s",
          .lblA1 = "0,0 m/s"}},
        {"period mode picked again at 0,30 s", {.Second = 30}, PeriodMode, 1,
         {.SecondPosition = 60, .txtT1 = "0,60"}},
        {"speed mode picked again at 6,2 m/s", {.Picks = {SpeedMode}}, SpeedMode, 0,
         {.SecondPosition = 62, .Omega1 = 3.1, .txtT1 = "6,2", .lblOmega1 = "3,1 rad/s", .lblV1 = "2,0 s"}},
    };
    // clang-format on
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.Learner);
        const Window window;
        Bring(c.From);
        LetTimePass();
        // The handler also runs directly, so the box is rewritten even when no change event comes.
        frmMain->txtT1->SetText("typed");
        int changeEvents = 0;
        const TNotifyEvent handler = frmMain->trbPerioda->OnChange();
        frmMain->trbPerioda->SetOnChange([&](TObject* sender) {
            ++changeEvents;
            handler(sender);
        });
        const double angle = BlueAngle();
        Pick(c.To);
        ExpectShows(c.Then);
        ExpectShows(c.To == SpeedMode ? speedCaptions : periodCaptions);
        EXPECT_EQ(frmMain->trbPerioda->Min(), c.To == SpeedMode ? 0 : 60) << "the trackbar's range";
        EXPECT_EQ(frmMain->trbPerioda->Max(), 1000) << "the trackbar's range";
        EXPECT_EQ(changeEvents, c.ChangeEvents)
            << "the period handler did not run once for each move of the trackbar";
        EXPECT_NEAR(BlueAngle(), angle, 1e-12) << "the blue body jumped on its orbit";
    }
}

} // namespace
