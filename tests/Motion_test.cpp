// The motion of both bodies: the origin, the tick, the markers, stop and restart, the phase rule and
// the animation speed.

#include "main/Main.h"
#include "main/Truncate.h"
#include "platform/TApplication.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

namespace {

// Each test gets a fresh frmMain from SetUp, and TearDown deletes it, so phases, clock and
// trackbar settings never carry from one test into the next.
class Motion : public testing::Test {
protected:
    void SetUp() override { Application->CreateForm(frmMain); }
    void TearDown() override {
        delete frmMain;
        frmMain = nullptr;
    }
    // Calls the timer handler directly, so a test advances the motion by exactly one step without
    // running an event loop.
    static void Tick() { frmMain->tmrMainTimer(frmMain); }
};

// Everything the motion consists of, to tell whether anything at all changed.
struct MotionState {
    std::int32_t originX, originY;
    double x1, y1, x2, y2;
    TVector2D prevPos1, prevPos2;
    double radius1, radius2, simTime, omega1, omega2, phase1, phase2, timeStep;
    int marker1Left, marker1Top, marker2Left, marker2Top;
    // The defaulted comparison compares every field, doubles exactly. A test that expects some
    // fields to change must copy them over before comparing, as the restart test does.
    friend bool operator==(const MotionState&, const MotionState&) = default;
    // gtest uses this to print a failing state. Only part of the fields are printed: the origin,
    // previous positions, red radius and red omega are left out.
    friend void PrintTo(const MotionState& s, std::ostream* os) {
        *os << "blue (" << s.x1 << ", " << s.y1 << ") r " << s.radius1 << " w " << s.omega1 << " phase "
            << s.phase1 << ", red (" << s.x2 << ", " << s.y2 << ") phase " << s.phase2 << ", time "
            << s.simTime << " step " << s.timeStep << ", markers " << s.marker1Left << "," << s.marker1Top
            << " " << s.marker2Left << "," << s.marker2Top;
    }

    // Reads the live form, including the marker shapes' current Left and Top, so the snapshot
    // covers both the arithmetic and what is on screen.
    static MotionState Now() {
        const TfrmMain& f = *frmMain;
        return {f.OriginX, f.OriginY, f.X1, f.Y1, f.X2, f.Y2, f.PrevPos1, f.PrevPos2,
                f.Radius1, f.Radius2, f.SimTime, f.Omega1, f.Omega2, f.Phase1, f.Phase2, f.TimeStep,
                f.shpT1->Left(), f.shpT1->Top(), f.shpT2->Left(), f.shpT2->Top()};
    }
};

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

constexpr std::uint64_t HundredthBits = 0x3F847AE140000000; // 0.01 in single precision

TEST_F(Motion, OriginLiesWhereTheHiddenCentreShapeSays) {
    // The x axis lies 268 px below the top of the drawing area, not 284: the centre shape's half
    // height is taken off its top while its half width is added to its left.
    EXPECT_EQ(frmMain->OriginX, 284);
    EXPECT_EQ(frmMain->OriginY, 268);
}

// Before the first tick the positions and clock are all zero, and the step already holds its
// default.
TEST_F(Motion, BodiesStayPutUntilTheFirstTick) {
    EXPECT_EQ(frmMain->X1, 0);
    EXPECT_EQ(frmMain->Y1, 0);
    EXPECT_EQ(frmMain->X2, 0);
    EXPECT_EQ(frmMain->Y2, 0);
    EXPECT_EQ(frmMain->SimTime, 0);
    EXPECT_EQ(Bits(frmMain->TimeStep), HundredthBits);
    // The markers stand where the layout puts them.
    EXPECT_EQ(frmMain->shpT1->Left(), 272);
    EXPECT_EQ(frmMain->shpT1->Top(), 168);
    EXPECT_EQ(frmMain->shpT2->Left(), 264);
    EXPECT_EQ(frmMain->shpT2->Top(), 152);
}

// Position is computed from the clock before it advances. The angle is therefore 0·omega + 0, and
// each body sits one radius to the right: blue at 40, red at 80. PrevPos keeps the untouched (0,
// 0).
TEST_F(Motion, FirstTickShowsBothBodiesToTheRightOfTheOrigin) {
    Tick();
    EXPECT_EQ(frmMain->X1, 40);
    EXPECT_EQ(frmMain->Y1, 0);
    EXPECT_EQ(frmMain->X2, 80);
    EXPECT_EQ(frmMain->Y2, 0);
    EXPECT_EQ(frmMain->PrevPos1, TVector2D(0, 0));
    EXPECT_EQ(frmMain->PrevPos2, TVector2D(0, 0));
    EXPECT_EQ(frmMain->shpT1->Left(), 533) << "the blue marker is not centred on the blue body";
    EXPECT_EQ(frmMain->shpT1->Top(), 285) << "the blue marker is not centred on the blue body";
    EXPECT_EQ(frmMain->shpT2->Left(), 568) << "the red marker is not centred on the red body";
    EXPECT_EQ(frmMain->shpT2->Top(), 280) << "the red marker is not centred on the red body";
    EXPECT_EQ(Bits(frmMain->SimTime), HundredthBits) << "the clock did not advance by exactly one step";
}

// The values fit 40·cos(3.14·0.01) ≈ 39.980 and 40·sin(3.14·0.01) ≈ 1.256 for blue, and
// 80·sin(6.28·0.01) ≈ 5.021 for red. Screen Top grows with Y, so a positive Y moves a marker down.
TEST_F(Motion, SecondTickTurnsTheBodiesClockwiseAndTruncatesTheMarkerOffsets) {
    Tick();
    Tick();
    // Both bodies have turned down (clockwise on the screen), the red one twice as far.
    EXPECT_NEAR(frmMain->X1, 39.980, 0.001);
    EXPECT_NEAR(frmMain->Y1, 1.256, 0.001);
    EXPECT_NEAR(frmMain->X2, 79.842, 0.001);
    EXPECT_NEAR(frmMain->Y2, 5.021, 0.001);
    EXPECT_EQ(frmMain->PrevPos1, TVector2D(40, 0));
    EXPECT_EQ(frmMain->PrevPos2, TVector2D(80, 0));
    // Offsets (39, 1) and (79, 5): rounding would put the blue marker one pixel further right.
    EXPECT_EQ(frmMain->shpT1->Left(), 532);
    EXPECT_EQ(frmMain->shpT1->Top(), 286);
    EXPECT_EQ(frmMain->shpT2->Left(), 567);
    EXPECT_EQ(frmMain->shpT2->Top(), 285);
    // The clock is the double sum of two widened single-precision steps. It is neither 0.02 nor a
    // widened 0.02f.
    EXPECT_EQ(frmMain->SimTime, static_cast<double>(0.01f) + static_cast<double>(0.01f));
}

// Trunc drops the fraction toward zero and clamps to the int32 range. NaN maps to 0. The case
// 2147483646.9 checks that a value just under the limit is not rounded up.
TEST(Truncation, DropsTheFractionTowardZeroAndSaturates) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    const struct {
        double value;
        std::int32_t expected;
    } cases[] = {
        {-0.7, 0},
        {39.98, 39},
        {-39.98, -39},
        {0.999999, 0},
        {5, 5},
        {2147483646.9, 2147483646},
        {-2147483647.9, -2147483647},
        {1e300, most},
        {-1e300, least},
        {std::numeric_limits<double>::infinity(), most},
        {-std::numeric_limits<double>::infinity(), least},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trunc(c.value), c.expected) << "value " << c.value;
}

// acos(x/R) makes the phase the whole angle at SimTime 0, so X1 = x and Y1 = sqrt(R²−x²). For x =
// −0.7, Y1 ≈ 39.994, which truncates to 39. Top is then 285 + 39 = 324, and Left is 533 − 40 =
// 493, the same as for offset 0.
TEST_F(Motion, MarkersTruncateFractionalOffsetsTowardZero) {
    // The blue body placed by its phase so that the first tick puts it at the given x offset; its y
    // offset is then just below 40 or just above 1.
    const struct {
        double x;
        int left, top;
    } cases[] = {
        {-0.7, 493, 324},   // as for 0, not -1: y 39.99 as for 39
        {39.98, 532, 286},  // as for 39: y 1.26 as for 1
        {-39.98, 454, 286}, // as for -39, not -40
    };
    for (const auto& c : cases) {
        // The clock is reset in each case so the earlier cases' ticks do not add to the angle.
        frmMain->SimTime = 0;
        frmMain->Phase1 = std::acos(c.x / frmMain->Radius1);
        Tick();
        ASSERT_NEAR(frmMain->X1, c.x, 1e-9);
        EXPECT_EQ(frmMain->shpT1->Left(), c.left) << "x offset " << c.x;
        EXPECT_EQ(frmMain->shpT1->Top(), c.top) << "x offset " << c.x;
    }
}

// A NaN radius makes X1 and Y1 NaN. Trunc turns them into offsets (0, 0), so the marker sits where
// an x offset of 0 puts it.
TEST_F(Motion, MarkerOfABodyWithoutAPlaceStaysAtTheOrigin) {
    frmMain->Radius1 = std::numeric_limits<double>::quiet_NaN();
    Tick();
    EXPECT_EQ(frmMain->shpT1->Left(), 493);
    EXPECT_EQ(frmMain->shpT1->Top(), 285);
}

// The offsets arrive already clamped by Trunc. Left must come out exactly at the int32 maximum and
// Top below zero, so adding the origin and half size must not carry them past the limits.
TEST_F(Motion, MarkerFarOutsideStaysOnItsSide) {
    // A control without a widget of its own, so that only the arithmetic is looked at.
    TControl marker(nullptr);
    marker.SetBounds(0, 0, 15, 15);
    frmMain->PlaceMarker(&marker, Trunc(1e300), Trunc(-1e300));
    EXPECT_EQ(marker.Left(), std::numeric_limits<std::int32_t>::max()) << "wrapped round to the left";
    EXPECT_LT(marker.Top(), 0) << "wrapped round to the bottom";
}

TEST_F(Motion, StopFreezesEverythingAndStartBeginsAgainAtAngleZero) {
    for (int i = 0; i < 25; ++i)
        Tick();
    frmMain->Omega1 = 5;
    frmMain->RetimeBody1(3.14);
    Tick();
    // A nonzero phase is needed so that restart's reset to zero can be observed.
    ASSERT_NE(frmMain->Phase1, 0);
    const MotionState running = MotionState::Now();

    // The same handler both stops and starts. The caption shows "Spustit" while stopped and
    // "Zastavit" while running.
    frmMain->btnPauzaClick(frmMain->btnPauza);
    EXPECT_FALSE(frmMain->tmrMain->Enabled());
    EXPECT_EQ(frmMain->btnPauza->Caption(), "Spustit");
    EXPECT_EQ(MotionState::Now(), running) << "stopping changed the motion or moved a marker";

    frmMain->btnPauzaClick(frmMain->btnPauza);
    EXPECT_TRUE(frmMain->tmrMain->Enabled());
    EXPECT_EQ(frmMain->btnPauza->Caption(), "Zastavit");
    EXPECT_EQ(frmMain->SimTime, 0);
    EXPECT_EQ(frmMain->Phase1, 0);
    EXPECT_EQ(frmMain->Phase2, 0);
    // The fields that restart is allowed to change are copied from the running state, so the
    // comparison checks everything else.
    MotionState restarted = MotionState::Now();
    restarted.simTime = running.simTime;
    restarted.phase1 = running.phase1;
    restarted.phase2 = running.phase2;
    EXPECT_EQ(restarted, running) << "starting changed more than the clock and the phases";

    Tick();
    EXPECT_EQ(frmMain->X1, frmMain->Radius1);
    EXPECT_EQ(frmMain->Y1, 0);
    EXPECT_EQ(frmMain->X2, frmMain->Radius2);
    EXPECT_EQ(frmMain->Y2, 0);
    // After restart the red marker is back at its first-tick position (568, 280).
    EXPECT_EQ(frmMain->shpT2->Left(), 568);
    EXPECT_EQ(frmMain->shpT2->Top(), 280);
}

// Omega1 is set to the new value first, and RetimeBody1 is then given the old one. The new phase
// must make SimTime·new + Phase1 equal the old angle. The next tick still uses the unadvanced
// clock, so the position must match cos and sin of that angle.
TEST_F(Motion, NewAngularVelocityContinuesFromWhereTheBlueBodyStands) {
    const struct {
        double oldOmega, newOmega;
    } cases[] = {{3.14, 7.5}, {3.14, 0.5}, {3.14, 0}, {0, 2}, {3.14, -3.14}};
    for (const auto& c : cases) {
        // Stopping and starting resets the clock and both phases, so every case begins from angle
        // zero.
        frmMain->btnPauzaClick(frmMain);
        frmMain->btnPauzaClick(frmMain);
        frmMain->Omega1 = c.oldOmega;
        for (int i = 0; i < 37; ++i)
            Tick();
        const double simTime = frmMain->SimTime;
        const double angle = simTime * frmMain->Omega1 + frmMain->Phase1;

        frmMain->Omega1 = c.newOmega;
        frmMain->RetimeBody1(c.oldOmega);
        // Retiming changes only the phase, never the clock.
        EXPECT_EQ(frmMain->SimTime, simTime);
        Tick();
        EXPECT_NEAR(frmMain->X1, std::cos(angle) * frmMain->Radius1, 1e-9)
            << "the blue body jumped when its angular velocity changed from " << c.oldOmega << " to "
            << c.newOmega;
        EXPECT_NEAR(frmMain->Y1, std::sin(angle) * frmMain->Radius1, 1e-9)
            << "the blue body jumped when its angular velocity changed from " << c.oldOmega << " to "
            << c.newOmega;
    }
}

// With Omega1 at zero after retiming, the angle is the phase alone. The blue position and marker
// must stay identical on every later tick.
TEST_F(Motion, BlueBodyBroughtToRestStaysWhereItIs) {
    for (int i = 0; i < 13; ++i)
        Tick();
    frmMain->Omega1 = 0;
    frmMain->RetimeBody1(3.14);
    Tick();
    const TVector2D resting(frmMain->X1, frmMain->Y1);
    const int left = frmMain->shpT1->Left(), top = frmMain->shpT1->Top();
    for (int i = 0; i < 5; ++i) {
        Tick();
        EXPECT_EQ(TVector2D(frmMain->X1, frmMain->Y1), resting);
        EXPECT_EQ(frmMain->shpT1->Left(), left);
        EXPECT_EQ(frmMain->shpT1->Top(), top);
    }
    // PrevPos2 holds the red position from before the last tick, so a difference shows the red
    // body still moved.
    EXPECT_NE(frmMain->X2, frmMain->PrevPos2.X) << "the red body stopped with the blue one";
}

TEST_F(Motion, SpeedPositionsSetTheStepInSinglePrecision) {
    const struct {
        int position;
        std::uint64_t bits;
    } cases[] = {{0, 0x3F50624DE0000000}, {1, HundredthBits}, {2, 0x3FB99999A0000000}};
    for (int i = 0; i < 4; ++i)
        Tick();
    for (const auto& c : cases) {
        // The trackbar first goes to a different position, so that setting c.position is a real
        // change. TimeStep is zeroed so the expected bits can only have come from the handler.
        frmMain->trbRychlost->SetPosition(c.position == 0 ? 2 : 0);
        frmMain->TimeStep = 0;
        const MotionState before = MotionState::Now();
        frmMain->trbRychlost->SetPosition(c.position);
        EXPECT_EQ(Bits(frmMain->TimeStep), c.bits) << "position " << c.position;
        MotionState after = MotionState::Now();
        // Only the step may differ, so it is blanked before the whole state is compared.
        after.timeStep = 0;
        EXPECT_EQ(after, before) << "moving the speed trackbar moved a body or reset the clock";
    }
}

// The range is widened so the trackbar accepts 3, 5 and −1. The step must keep its default
// single-precision 0.01.
TEST_F(Motion, SpeedPositionsBeyondTheThreeLeaveTheStep) {
    frmMain->trbRychlost->SetMin(-1);
    frmMain->trbRychlost->SetMax(5);
    for (int position : {3, 5, -1}) {
        frmMain->trbRychlost->SetPosition(position);
        ASSERT_EQ(frmMain->trbRychlost->Position(), position);
        EXPECT_EQ(Bits(frmMain->TimeStep), HundredthBits) << "position " << position;
    }
}

} // namespace
