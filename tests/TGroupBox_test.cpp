// A group box is a thin grey frame whose top edge runs through the middle of its caption, broken where
// the caption stands, with nothing painted inside: the controls in it stand on the window's colour.

#include "platform/Graphics.h"
#include "platform/TForm.h"
#include "platform/TGroupBox.h"
#include "platform/private/QtAdapters.h"
#include "tests/ScreenGrab.h"

#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr QRgb Frame = 0xffa0a0a0;
constexpr QRgb Window = 0xffffff00;  // clYellow
constexpr int FrameTop = 6;

struct Stage {
    Stage() {
        Form->SetBounds(0, 0, 240, 160);
        Form->SetColor(clYellow);
        Box->SetParent(Form.get());
        Box->SetBounds(10, 10, 196, 100);
        Box->SetCaption("Modré těleso - zadávané veličiny");
        Form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form->Widget()->windowHandle()));
        CatchUpWithScreen();
    }
    QImage OnScreen() { return ShownOnScreen(Box->Widget()); }
    // Where the frame's top edge starts again after the caption: the caption's room is a space wider
    // than its text, with two pixels on either side, from the seventh pixel on.
    int CaptionEnd() {
        const QFontMetrics metrics(Box->Widget()->font());
        return 7 + metrics.horizontalAdvance(ToQString(Box->Caption()) + QLatin1Char(' ')) + 4;
    }

    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TGroupBox* Box = new TGroupBox(Form.get());
};

bool Dark(QRgb pixel) { return qGray(pixel) < 100; }

void ExpectFrameAround(const QImage& shown, int captionEnd) {
    const int right = shown.width() - 1, bottom = shown.height() - 1;
    for (int x = 0; x <= right; ++x) {
        const bool underCaption = x >= 7 && x < captionEnd;
        if (!underCaption)
            EXPECT_EQ(shown.pixel(x, FrameTop), Frame) << "top edge at x " << x;
        else
            EXPECT_NE(shown.pixel(x, FrameTop), Frame) << "top edge under the caption at x " << x;
        EXPECT_EQ(shown.pixel(x, bottom), Frame) << "bottom edge at x " << x;
    }
    for (int y = FrameTop; y <= bottom; ++y) {
        EXPECT_EQ(shown.pixel(0, y), Frame) << "left edge at y " << y;
        EXPECT_EQ(shown.pixel(right, y), Frame) << "right edge at y " << y;
    }
}

} // namespace

TEST(TGroupBox, DrawsAFrameBrokenByItsCaptionAndNothingInside) {
    Stage stage;
    const QImage shown = stage.OnScreen();
    ExpectFrameAround(shown, stage.CaptionEnd());
    // Above the frame beside the caption, and inside below the caption: the window's colour.
    EXPECT_EQ(shown.pixel(2, 2), Window);
    EXPECT_EQ(shown.pixel(shown.width() - 3, 2), Window);
    for (int y = 14; y < shown.height() - 1; y += 7)
        for (int x = 1; x < shown.width() - 1; x += 7)
            ASSERT_EQ(shown.pixel(x, y), Window) << "inside at " << x << ", " << y;
    // The caption's text lies in its room, starting a pixel into it, never over the frame's corner.
    int firstInk = shown.width(), lastInk = -1;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (Dark(shown.pixel(x, y))) {
                firstInk = std::min(firstInk, x);
                lastInk = std::max(lastInk, x);
            }
    EXPECT_GE(firstInk, 10);
    EXPECT_LE(firstInk, 12);
    EXPECT_LT(lastInk, stage.CaptionEnd() - 2);
}

TEST(TGroupBox, ANewCaptionMovesTheBreakInTheFrame) {
    Stage stage;
    const int longEnd = stage.CaptionEnd();
    stage.Box->SetCaption("Červené těleso");
    CatchUpWithScreen();
    ASSERT_LT(stage.CaptionEnd(), longEnd - 50);
    ExpectFrameAround(stage.OnScreen(), stage.CaptionEnd());
}
