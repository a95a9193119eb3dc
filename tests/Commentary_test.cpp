// The loudspeaker button of the main window and the spoken commentary it plays, used as the learner uses
// them: the pointer and the left button through the window, what the button shows, and, with a real
// sound server (a private PulseAudio with a null sink, recorded from its monitor), what is heard.

#include "main/Main.h"
#include "platform/Heap.h"
#include "platform/PlaySound.h"
#include "platform/Resources.h"
#include "platform/TApplication.h"
#include "platform/WaveImage.h"
#include "tests/SoundServer.h"
#include "tests/ScreenGrab.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using SoundServer::PollUntil;

constexpr int Rate = 44100;

std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(seconds * Rate);
}

double Milliseconds(std::ptrdiff_t samples) {
    return 1000.0 * static_cast<double>(samples) / Rate;
}

// From one place in a recording to another, in milliseconds (negative when `to` comes first).
double MillisecondsBetween(std::size_t from, std::size_t to) {
    return Milliseconds(static_cast<std::ptrdiff_t>(to) - static_cast<std::ptrdiff_t>(from));
}

class Commentary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The program's first form, the backdrop, is the application's main form; a stand-in takes its
        // place, so that the main window can come and go between tests.
        if (!Application->MainForm()) {
            TForm* backdrop = nullptr;
            Application->CreateForm(backdrop);
        }
    }

    // The main window, created as the program creates it and shown, for one test.
    struct Window {
        Window() {
            Application->CreateForm(frmMain);
            frmMain->Show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(Screen()));
            // The pointer comes onto the window away from the button. A window system announces that
            // to the window before the first move; the offscreen platform does not, so the test does.
            QEnterEvent onto(Away(), Away(), frmMain->Widget()->mapToGlobal(Away()));
            QCoreApplication::sendEvent(Screen(), &onto);
            MoveTo(Away());
        }
        ~Window() {
            delete frmMain;
            frmMain = nullptr;
        }
        Window(const Window&) = delete;
        Window& operator=(const Window&) = delete;
    };

    // The learner's pointer and left button, through the window as the system delivers them.
    static QWindow* Screen() { return frmMain->Widget()->windowHandle(); }
    static QPoint OnSpeaker() {
        return frmMain->imgVyklad->Widget()->mapTo(frmMain->Widget(), QPoint(12, 14));
    }
    static QPoint Away() { return frmMain->imgVyklad->Widget()->mapTo(frmMain->Widget(), QPoint(-90, 120)); }
    static void MoveTo(QPoint at) { QTest::mouseMove(Screen(), at); }
    static void Press(QPoint at) { QTest::mousePress(Screen(), Qt::LeftButton, {}, at); }
    static void Release(QPoint at) { QTest::mouseRelease(Screen(), Qt::LeftButton, {}, at); }
    static void Click() {
        MoveTo(OnSpeaker());
        Press(OnSpeaker());
        Release(OnSpeaker());
    }

    // What the window shows where the loudspeaker button lies, as painted on the screen.
    static QImage ButtonOnScreen() { return ShownOnScreen(frmMain->imgVyklad->Widget()); }
    // Whether the button shows the picture, from its top left corner and cut to the button's size.
    static bool ShowsPicture(TImage* holder) {
        const QImage shown = ButtonOnScreen();
        const QImage picture = holder->Picture()->Graphic()->Image().convertToFormat(QImage::Format_RGB32);
        return !shown.isNull() && shown == picture.copy(0, 0, shown.width(), shown.height());
    }

    // The commentary as compiled into the program.
    static WaveImage Recording() {
        HRSRC found = FindResourceA(HInstance, "SND_KOMENT", "WAVE");
        const void* bytes = LockResource(LoadResource(HInstance, found));
        const std::optional<WaveImage> wave = ReadWaveImage(bytes, SizeofResource(HInstance, found));
        return wave.value_or(WaveImage{});
    }
};

TEST_F(Commentary, ButtonIsRedUnderThePointerThroughAClickAndBlackElsewhere) {
    if (!SoundServer::InFreshProcess()) {
        // The click would play the commentary on a developer's speakers: this runs where no server is.
        const SoundServer::Absent noServer;
        SoundServer::RunInFreshProcess(noServer.Clients());
        return;
    }
    const Window window;
    const int pictureWidth = frmMain->imgVykladOn->Picture()->Width();
    const int pictureHeight = frmMain->imgVykladOn->Picture()->Height();
    enum class Colour { Black, Red };
    enum class Size { Stored30, Picture };
    struct Step {
        const char* What;
        std::function<void()> Do;
        Colour Shows;
        Size Sized;
    };
    const std::vector<Step> steps = {
        {"at start", [] {}, Colour::Black, Size::Stored30},
        {"the pointer entered it", [] { MoveTo(OnSpeaker()); }, Colour::Red, Size::Picture},
        {"the pointer moved on it", [] { MoveTo(OnSpeaker() + QPoint(3, -4)); }, Colour::Red, Size::Picture},
        {"the left button went down on it", [] { Press(OnSpeaker()); }, Colour::Red, Size::Picture},
        {"the left button came up on it", [] { Release(OnSpeaker()); }, Colour::Red, Size::Picture},
        {"the pointer left it", [] { MoveTo(Away()); }, Colour::Black, Size::Picture},
        {"the pointer came back", [] { MoveTo(OnSpeaker()); }, Colour::Red, Size::Picture},
        {"pressed on it and released away from it",
         [] {
             Press(OnSpeaker());
             MoveTo(Away());
             Release(Away());
         },
         Colour::Black, Size::Picture},
    };
    for (const Step& step : steps) {
        step.Do();
        TImage* expected = step.Shows == Colour::Red ? frmMain->imgVykladOn : frmMain->imgVykladOff;
        const bool shown = PollUntil([&] { return ShowsPicture(expected); }, 2s);
        EXPECT_TRUE(shown) << step.What << ": the loudspeaker was not "
                           << (step.Shows == Colour::Red ? "red" : "black");
        const int width = step.Sized == Size::Picture ? pictureWidth : 30;
        const int height = step.Sized == Size::Picture ? pictureHeight : 30;
        EXPECT_EQ(frmMain->imgVyklad->Widget()->size(), QSize(width, height))
            << step.What << ": the loudspeaker button had the wrong size";
    }
}

TEST_F(Commentary, WithoutSoundServerAClickStaysSilentAndTheProgramGoesOn) {
    if (!SoundServer::InFreshProcess()) {
        const SoundServer::Absent noServer;
        SoundServer::RunInFreshProcess(noServer.Clients());
        return;
    }
    const Window window;
    MoveTo(OnSpeaker());
    SoundServer::StderrCapture stderrText;
    for (int click = 1; click <= 2; ++click) {
        Press(OnSpeaker());
        Release(OnSpeaker());
        EXPECT_FALSE(
            SoundIsReading(frmMain->CommentaryBuffer, static_cast<std::size_t>(frmMain->CommentarySize)))
            << "click " << click << " started a playback with no sound server";
        const double before = frmMain->SimTime;
        EXPECT_TRUE(PollUntil([&] { return frmMain->SimTime > before + 0.05; }, 2s))
            << "the animation stood still after click " << click;
    }
    EXPECT_EQ(stderrText.Text(), "") << "a message appeared in the terminal at a click";
}

// A monitor recording can miss the first milliseconds of a sound that starts while the sink runs: the
// server mixes it into audio already handed to the recorder. So the commentary is recognised from 25 ms in.
const std::size_t MaybeMissed = Samples(0.025);
constexpr int Tolerance = 2; // the server mixes in integers

// How many samples from heard[at] on agree with the commentary from sample `from` on, up to `count`.
std::size_t Agreeing(const std::vector<std::int16_t>& heard, std::size_t at,
                     const std::vector<std::int16_t>& sound, std::size_t from, std::size_t count) {
    std::size_t i = 0;
    while (i < count && at + i < heard.size() && from + i < sound.size() &&
           std::abs(heard[at + i] - sound[from + i]) <= Tolerance)
        ++i;
    return i;
}

// Where to look for a sound started when the recording had reached `at`: a little earlier, as its first
// milliseconds can go into audio the server has already rendered.
std::size_t Before(std::size_t at) {
    return at - std::min(at, MaybeMissed);
}

// Where in the recording, at or after `from`, the commentary began, recognised by its 25 ms to 400 ms
// (the first 150 ms are nearly silent, too quiet to recognise it by).
std::optional<std::size_t> CommentaryStart(const std::vector<std::int16_t>& heard, std::size_t from,
                                           const std::vector<std::int16_t>& sound) {
    const std::size_t length = Samples(0.4) - MaybeMissed;
    for (std::size_t at = from + MaybeMissed; at + length <= heard.size(); ++at)
        if (Agreeing(heard, at, sound, MaybeMissed, length) == length)
            return at - MaybeMissed;
    return std::nullopt;
}

TEST_F(Commentary, PlaysFromTheBeginningRestartsAtASecondClickAndStopsWithTheWindow) {
    if (!SoundServer::InFreshProcess()) {
        const std::string missing = SoundServer::Recorded::Missing();
        if (!missing.empty())
            GTEST_SKIP() << missing << " is not installed (Debian packages pulseaudio, pulseaudio-utils)";
        const SoundServer::Recorded server;
        ASSERT_EQ(server.Failure(), "");
        SoundServer::RunInFreshProcess(server.Clients());
        return;
    }
    const WaveImage wave = Recording();
    ASSERT_TRUE(wave.Channels == 1 && wave.SampleRate == Rate && wave.BitsPerSample == 16)
        << "the commentary is not 44.1 kHz mono 16-bit, as the recording's sink is";
    std::vector<std::int16_t> commentary(wave.SampleBytes / 2);
    std::memcpy(commentary.data(), wave.Samples, commentary.size() * 2);
    const auto heard = [] { return SoundServer::Recorded::Heard(); };
    const auto heardSize = [&] { return heard().size(); };

    std::optional<Window> window(std::in_place);
    SoundServer::StderrCapture stderrText;

    // The first click, with the animation running.
    const std::size_t atFirstClick = heardSize();
    Click();
    std::optional<std::size_t> first;
    PollUntil(
        [&] { return (first = CommentaryStart(heard(), Before(atFirstClick), commentary)).has_value(); }, 5s);
    ASSERT_TRUE(first) << "a click did not play the commentary from its beginning within 5 s";
    std::printf("[ heard    ] first click: the commentary began %.0f ms after the click\n",
                MillisecondsBetween(atFirstClick, *first));
    PollUntil([&] { return heardSize() >= *first + Samples(1.5); }, 5s);
    {
        const std::size_t agreed =
            Agreeing(heard(), *first + MaybeMissed, commentary, MaybeMissed, Samples(1.5) - MaybeMissed);
        EXPECT_EQ(agreed, Samples(1.5) - MaybeMissed)
            << "the commentary broke off or was garbled " << Milliseconds(static_cast<std::ptrdiff_t>(agreed))
            << " ms after its beginning while the animation ran";
    }

    // The second click during playback: pressed on the button, released away from it.
    const std::size_t atSecondClick = heardSize();
    Press(OnSpeaker());
    MoveTo(Away());
    Release(Away());
    std::optional<std::size_t> second;
    PollUntil(
        [&] { return (second = CommentaryStart(heard(), Before(atSecondClick), commentary)).has_value(); },
        5s);
    ASSERT_TRUE(second)
        << "a second click during playback did not play the commentary again from its beginning";
    std::printf("[ heard    ] second click, %.0f ms into the commentary: it began again %.0f ms after the "
                "click\n",
                MillisecondsBetween(*first, atSecondClick), MillisecondsBetween(atSecondClick, *second));
    PollUntil([&] { return heardSize() >= *second + Samples(1.0); }, 5s);
    {
        // Were the first playback still going, the two would be heard mixed.
        const std::size_t agreed =
            Agreeing(heard(), *second + MaybeMissed, commentary, MaybeMissed, Samples(1.0) - MaybeMissed);
        EXPECT_EQ(agreed, Samples(1.0) - MaybeMissed)
            << "after the second click the commentary was garbled "
            << Milliseconds(static_cast<std::ptrdiff_t>(agreed)) << " ms after its beginning";
    }

    // The window is destroyed during playback: the sound stops and the buffer goes back to the heap. A
    // player still reading it would be heard, or would crash the program.
    const void* buffer = frmMain->CommentaryBuffer;
    const auto bufferSize = static_cast<std::size_t>(frmMain->CommentarySize);
    ASSERT_TRUE(SoundIsReading(buffer, bufferSize)) << "the commentary was not playing from its buffer";
    const std::size_t atDestruction = heardSize();
    window.reset();
    EXPECT_FALSE(SoundIsReading(buffer, bufferSize))
        << "the sound player still read the commentary buffer after the window was destroyed";
    std::size_t rest = 0;
    EXPECT_FALSE(HeapBlockExtent(buffer, rest)) << "the commentary buffer was not returned to the heap";

    PollUntil([&] { return heardSize() >= atDestruction + Samples(0.8); }, 5s);
    const std::vector<std::int16_t> end = heard();
    std::size_t lastSound = end.size();
    while (lastSound > *second && std::abs(end[lastSound - 1]) <= Tolerance)
        --lastSound;
    const double lateBy = MillisecondsBetween(atDestruction, lastSound);
    std::printf("[ heard    ] window destroyed %.0f ms into the commentary: silent from %+.0f ms on\n",
                MillisecondsBetween(*second, atDestruction), lateBy);
    EXPECT_LE(lateBy, 250) << "the commentary went on for " << lateBy << " ms after the window was destroyed";
    const std::size_t played = std::max(lastSound - *second, MaybeMissed);
    const std::size_t agreed =
        Agreeing(end, *second + MaybeMissed, commentary, MaybeMissed, played - MaybeMissed);
    EXPECT_EQ(agreed, played - MaybeMissed)
        << "something other than the commentary was heard "
        << Milliseconds(static_cast<std::ptrdiff_t>(agreed))
        << " ms after its beginning, such as a buffer read after it was returned";
    EXPECT_EQ(stderrText.Text(), "") << "a message appeared in the terminal";
}

} // namespace
