// A window is painted at most once per frame of its screen: a body moved every 5 ms must not cost a
// painting each time, yet the window must end on the last move, and a change after a pause must show
// at once.

#include "platform/FramePacer.h"
#include "platform/Graphics.h"
#include "platform/TForm.h"
#include "platform/TShape.h"
#include "tests/ScreenGrab.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// When the watched widget was painted, in milliseconds of the stage's clock.
class PaintTimes : public QObject {
public:
    explicit PaintTimes(const QElapsedTimer& clock) : FClock(clock) {}
    std::vector<qint64> Times;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Times.push_back(FClock.elapsed());
        return false;
    }

private:
    const QElapsedTimer& FClock;
};

struct Stage {
    Stage() {
        Clock.start();
        Form->SetBounds(0, 0, 300, 120);
        Shape->SetParent(Form.get());
        Shape->SetBounds(0, 40, 20, 20);
        Form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form->Widget()->windowHandle()));
        CatchUpWithScreen();
        Shape->Widget()->installEventFilter(&Painted);
    }

    QElapsedTimer Clock;
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TShape* Shape = new TShape(Form.get());
    PaintTimes Painted{Clock};
};

} // namespace

TEST(FramePacer, ABodyMovedEvery5MsIsPaintedOncePerFrameAndEndsWhereItWasLastMoved) {
    Stage stage;
    QTimer mover;
    mover.setTimerType(Qt::PreciseTimer);
    int moves = 0;
    qint64 lastMove = 0;
    QObject::connect(&mover, &QTimer::timeout, [&] {
        stage.Shape->SetLeft(stage.Shape->Left() + 1);
        lastMove = stage.Clock.elapsed();
        if (++moves == 100)
            mover.stop();
    });
    const qint64 start = stage.Clock.elapsed();
    mover.start(5);
    while (mover.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 moving = stage.Clock.elapsed() - start;
    CatchUpWithScreen();

    // Off screen the screen shows 60 pictures a second: one painting per 16.7 ms at most, and one to
    // spare at each end. Painted as often as moved, it would be about 100.
    const auto frames = static_cast<std::size_t>(moving / 16.7) + 2;
    ASSERT_FALSE(stage.Painted.Times.empty());
    EXPECT_LE(stage.Painted.Times.size(), frames);
    EXPECT_GE(stage.Painted.Times.size(), frames / 2) << "the window is painted steadily while the body moves";
    EXPECT_GE(stage.Painted.Times.back(), lastMove) << "the last move is painted";
    EXPECT_EQ(stage.Shape->Widget()->x(), 100);
}

TEST(FramePacer, AChangeAfterAPauseIsPaintedAtOnce) {
    Stage stage;
    stage.Shape->SetLeft(50);
    // Two passes of the event loop, and no waiting: the change is queued, then painted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(stage.Painted.Times.size(), 1u);
}

TEST(FramePacer, APreparationRunsOnceJustBeforeThePaintingAndNotForARequesterGone) {
    Stage stage;
    FramePacer* pacer = FramePacer::Of(stage.Shape->Widget());
    ASSERT_NE(pacer, nullptr);
    int prepared = 0;
    std::size_t paintedWhenPrepared = 99;
    QObject requester;
    for (int i = 0; i < 5; ++i)
        pacer->RequestPainting(&requester, [&] {
            ++prepared;
            paintedWhenPrepared = stage.Painted.Times.size();
            stage.Shape->Widget()->update();
        });
    bool goneRan = false;
    {
        QObject gone;
        pacer->RequestPainting(&gone, [&] { goneRan = true; });
    }
    CatchUpWithScreen();

    EXPECT_EQ(prepared, 1);
    EXPECT_FALSE(goneRan);
    // The update made while preparing is painted in that same painting.
    EXPECT_EQ(paintedWhenPrepared, 0u);
    EXPECT_EQ(stage.Painted.Times.size(), 1u);
}

TEST(FramePacer, AWidgetOnAWindowWithoutPacerHasNone) {
    QWidget bare;
    QWidget child(&bare);
    EXPECT_EQ(FramePacer::Of(&child), nullptr);
    EXPECT_EQ(FramePacer::Of(nullptr), nullptr);
}
