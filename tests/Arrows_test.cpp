// Velocity and acceleration arrows: the vector arithmetic, the shape of the head, and the arrows as
// they appear in the picture.

#include "main/ArrowHead.h"
#include "main/Main.h"
#include "platform/TApplication.h"

#include <gtest/gtest.h>

#include <array>
#include <numbers>
#include <ostream>

inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace {

constexpr TColor BlueArrow = 14513751; // 87, 118, 221
constexpr TColor RedArrow = 6579455;   // 255, 100, 100
constexpr TColor Background = 15726583;

TEST(Vector2D, DifferenceProductAndLength) {
    EXPECT_EQ(TVector2D(3, 4) - TVector2D(1, 1), TVector2D(2, 3));
    EXPECT_EQ(2 * TVector2D(2, 3), TVector2D(4, 6));
    EXPECT_EQ(TVector2D(3, 4).Length(), 5);
    EXPECT_EQ(TVector2D().Length(), 0);
}

TEST(ArrowHead, FirstCornerPointsAlongTheShaftAndOffsetsAreTruncated) {
    // Corners relative to the tip, for a shaft from start to a tip at (100, 100); 8 px away at the
    // directions of the quadrant table, each offset truncated toward zero.
    const struct {
        const char* shaft;
        TPoint start;
        std::array<TPoint, 3> corners;
    } cases[] = {
        {"right and down", {70, 60}, {{{4, 6}, {-7, 0}, {3, -7}}}},
        {"left and down", {130, 60}, {{{-4, 6}, {-3, -7}, {7, 0}}}},
        {"left and up", {130, 140}, {{{-4, -6}, {7, 0}, {-3, 7}}}},
        {"right and up", {70, 140}, {{{4, -6}, {3, 7}, {-7, 0}}}},
        {"straight right", {80, 100}, {{{8, 0}, {-3, 6}, {-4, -6}}}},
        {"straight left", {120, 100}, {{{-7, 0}, {3, -6}, {4, 6}}}},
        {"straight down", {100, 80}, {{{0, 7}, {-6, -3}, {6, -4}}}},
        {"straight up", {100, 120}, {{{0, -7}, {6, 3}, {-6, 4}}}},
        {"of no length", {100, 100}, {{{0, 7}, {-6, -3}, {6, -4}}}},
    };
    const TPoint tip(100, 100);
    for (const auto& c : cases) {
        const std::array<TPoint, 3> corners = ArrowHeadCorners(c.start, tip);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(TPoint(corners[k].x - tip.x, corners[k].y - tip.y), c.corners[k])
                << "corner " << k << " of a shaft " << c.shaft;
    }
}

TEST(ArrowHead, FarApartPointsNeitherOverflowNorWrap) {
    const TPoint tip(2147483647, -2147483647 - 1);
    const std::array<TPoint, 3> corners = ArrowHeadCorners(TPoint(-2147483647 - 1, 2147483647), tip);
    // Right and up: the first corner lies further right and up, where the range ends.
    EXPECT_EQ(corners[0], tip);
}

class Arrows : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(frmMain);
        frmMain->chbA->SetChecked(true);
        frmMain->chbV->SetChecked(true);
    }
    void TearDown() override {
        delete frmMain;
        frmMain = nullptr;
    }
    static void Tick() { frmMain->tmrMainTimer(frmMain); }
    static TColor At(int x, int y) { return frmMain->imgPaint->Canvas()->Pixel(x, y); }

    // How many pixels of the picture have exactly this colour: a shaft of pen width 2 covers many
    // pixels fully, while the edges of the orbits only blend with the background.
    static int CountOf(TColor colour) {
        int count = 0;
        for (int y = 0; y < frmMain->imgPaint->Height(); ++y)
            for (int x = 0; x < frmMain->imgPaint->Width(); ++x)
                count += At(x, y) == colour;
        return count;
    }

    // Places both bodies and their previous places, and draws the picture as the tick would.
    static void Draw(TVector2D blue, TVector2D bluePrev, TVector2D red, TVector2D redPrev) {
        frmMain->X1 = blue.X;
        frmMain->Y1 = blue.Y;
        frmMain->PrevPos1 = bluePrev;
        frmMain->X2 = red.X;
        frmMain->Y2 = red.Y;
        frmMain->PrevPos2 = redPrev;
        frmMain->DrawScene();
    }
};

TEST_F(Arrows, ShaftsInTheBodysColourEndInABlackHeadAtTheScaledLength) {
    // The red body on the x axis moving straight down, the blue one at the top moving straight left:
    // every shaft runs along a pixel row or column. Red: acceleration 157.8 m/s2 * 0.3 = 47.3 px to
    // the left, velocity 25.1 m/s * 4 = 100.5 px down. Blue: acceleration 19.7 * 0.3 = 5.9 px down,
    // velocity 6.3 * 4 = 25.1 px to the left.
    Draw({0, -40}, {1, -40}, {80, 0}, {80, -1});
    const struct {
        int x, y;
        TColor colour;
        const char* what;
    } probes[] = {
        {340, 268, RedArrow, "red acceleration shaft"},
        {317, 265, clBlack, "red acceleration head, 47 px left of the body"},
        {305, 265, Background, "beyond the red acceleration head"},
        {364, 330, RedArrow, "red velocity shaft"},
        {364, 370, clBlack, "red velocity head, 100 px below the body"},
        {364, 380, Background, "beyond the red velocity head"},
        {270, 228, BlueArrow, "blue velocity shaft"},
        {260, 225, clBlack, "blue velocity head, 25 px left of the body"},
        {250, 225, Background, "beyond the blue velocity head"},
        {281, 232, clBlack, "blue acceleration head, 6 px below the body"},
        {281, 242, Background, "beyond the blue acceleration head"},
    };
    for (const auto& p : probes)
        EXPECT_EQ(At(p.x, p.y), p.colour) << p.what << " at " << p.x << ", " << p.y;
}

TEST_F(Arrows, HeadOnlyWhereTheArrowIsShorterThanAPixel) {
    // A blue body at rest keeps its place: no acceleration to speak of, and no velocity arrow at all.
    frmMain->chbV->SetChecked(false);
    frmMain->Omega1 = 0;
    frmMain->Phase1 = std::numbers::pi / 4;
    Tick();
    // The head centred on the body at (312, 296), pointing down; nothing of the shaft colour.
    EXPECT_EQ(At(312, 297), clBlack);
    EXPECT_EQ(At(312, 301), clBlack) << "the head does not point down";
    EXPECT_EQ(CountOf(BlueArrow), 0);
}

TEST_F(Arrows, SkippedForABodyOnTheOriginOrNotMoving) {
    const struct {
        const char* body;
        double radius1, omega1;
    } cases[] = {{"on the origin", 0, 3.14}, {"at rest", 40, 0}};
    for (const auto& c : cases) {
        frmMain->Radius1 = c.radius1;
        frmMain->Omega1 = c.omega1;
        Tick();
        Tick();
        EXPECT_EQ(frmMain->PrevPos1, TVector2D(frmMain->X1, frmMain->Y1));
        EXPECT_EQ(CountOf(BlueArrow), 0) << "an arrow of the blue body " << c.body;
        EXPECT_GT(CountOf(RedArrow), 0) << "the red body lost its arrows when the blue one was " << c.body;
    }
}

TEST_F(Arrows, NoneWhileTheAnimationStands) {
    frmMain->chbR->SetChecked(true);
    Tick();
    Tick();
    ASSERT_GT(CountOf(BlueArrow), 0);
    ASSERT_GT(CountOf(RedArrow), 0);

    frmMain->btnPauzaClick(frmMain->btnPauza);
    EXPECT_GT(CountOf(RedArrow), 0) << "stopping wiped the last frame";
    // A new radius redraws the picture while the animation stands.
    frmMain->trbPolomer->SetPosition(frmMain->trbPolomer->Position() + 1);
    EXPECT_EQ(CountOf(BlueArrow), 0);
    EXPECT_EQ(CountOf(RedArrow), 0);
}

} // namespace
