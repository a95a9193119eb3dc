// The picture of the drawing area, read back pixel by pixel, and the metre labels of the axes.
//
// Lines are antialiased: a pixel that a line covers fully has the line's colour exactly, one on its
// edge a blend with what lies below. Probes therefore look for exact colours where a wide pen covers
// whole pixels, and for a clear tint where a thin line crosses pixels at an angle.

#include "main/Main.h"
#include "platform/TApplication.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr TColor Background = 15726583; // the window's colour: 247, 247, 239

class Scene : public testing::Test {
protected:
    void SetUp() override { Application->CreateForm(frmMain); }
    void TearDown() override {
        delete frmMain;
        frmMain = nullptr;
    }
    static void Tick() { frmMain->tmrMainTimer(frmMain); }
    static void StartStop() { frmMain->btnPauzaClick(frmMain->btnPauza); }
    static TColor At(int x, int y) { return frmMain->imgPaint->Canvas()->Pixel(x, y); }
};

enum class Tint { Blue, Red };

bool Tinted(TColor colour, Tint tint) {
    const std::uint32_t rgb = ColorToRGB(colour);
    const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
    return tint == Tint::Blue ? b >= r + 80 && b >= g + 80 : r >= g + 80 && r >= b + 80;
}

// Whether the pixel or one of its eight neighbours is clearly of the tint.
bool TintedNear(int x, int y, Tint tint) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Tinted(frmMain->imgPaint->Canvas()->Pixel(x + dx, y + dy), tint))
                return true;
    return false;
}

// The pixel a given fraction of the way from the origin to a body.
std::pair<int, int> AlongRadius(double x, double y, double fraction) {
    return {static_cast<int>(frmMain->OriginX + fraction * x),
            static_cast<int>(frmMain->OriginY + fraction * y)};
}

std::vector<int> ColumnsOfColourInRow(int y, TColor colour) {
    std::vector<int> columns;
    for (int x = 0; x < frmMain->imgPaint->Width(); ++x)
        if (frmMain->imgPaint->Canvas()->Pixel(x, y) == colour)
            columns.push_back(x);
    return columns;
}

std::vector<int> RowsOfColourInColumn(int x, TColor colour) {
    std::vector<int> rows;
    for (int y = 0; y < frmMain->imgPaint->Height(); ++y)
        if (frmMain->imgPaint->Canvas()->Pixel(x, y) == colour)
            rows.push_back(y);
    return rows;
}

TEST_F(Scene, FirstFrameShowsBackgroundAndBothAxesAcrossTheWholePicture) {
    const struct {
        int x, y;
        TColor colour;
        const char* what;
    } probes[] = {
        {50, 50, Background, "background top left"},
        {520, 520, Background, "background bottom right"},
        {120, 420, Background, "background bottom left"},
        {10, 268, clBlack, "x axis near the left edge"},
        {569, 268, clBlack, "x axis at the right edge"},
        {10, 267, clBlack, "x axis, 3 px wide"},
        {10, 269, clBlack, "x axis, 3 px wide"},
        {10, 266, Background, "above the x axis"},
        {10, 270, Background, "below the x axis"},
        {284, 10, clBlack, "y axis near the top"},
        {284, 569, clBlack, "y axis at the bottom"},
        {282, 10, Background, "left of the y axis"},
        {286, 10, Background, "right of the y axis"},
    };
    for (const auto& p : probes)
        EXPECT_EQ(At(p.x, p.y), p.colour) << p.what << " at " << p.x << ", " << p.y;
}

TEST_F(Scene, OrbitsRunThroughTheFirstAndLastPixelsOfTheirTruncatedBoxes) {
    // Along the axes, where the pen covers whole pixels: a box from 243.2 to 324.8 runs from 243 to
    // 324, the last pixel inside it being 323; rounding would have shifted the right side to 324.
    const struct {
        const char* orbit;
        double radius1;
        TColor colour;
        std::vector<int> columns, rows;
    } cases[] = {
        {"blue orbit of 2 m", 40, clBlue, {244, 323}, {228, 307}},
        {"blue orbit of 40.8 px", 40.8, clBlue, {243, 323}, {227, 307}},
        {"red orbit", 40, clRed, {204, 363}, {188, 347}},
    };
    for (const auto& c : cases) {
        frmMain->Radius1 = c.radius1;
        frmMain->DrawScene();
        EXPECT_EQ(ColumnsOfColourInRow(268, c.colour), c.columns) << c.orbit << " on the x axis";
        EXPECT_EQ(RowsOfColourInColumn(284, c.colour), c.rows) << c.orbit << " on the y axis";
    }
}

TEST_F(Scene, BodyOfNoRadiusLeavesNoOrbitAndNoRadiusLine) {
    frmMain->chbR->SetChecked(true);
    frmMain->Radius1 = 0;
    Tick();
    Tick();
    for (int y = 268 - 10; y <= 268 + 10; ++y)
        for (int x = 284 - 10; x <= 284 + 10; ++x)
            ASSERT_FALSE(Tinted(At(x, y), Tint::Blue))
                << "blue at " << x << ", " << y << " around the origin";
    // The red body's radius line still runs to the origin.
    const auto [x, y] = AlongRadius(frmMain->X2, frmMain->Y2, 0.75);
    EXPECT_TRUE(TintedNear(x, y, Tint::Red));
}

TEST_F(Scene, RadiusLinesOnlyWhileRunningWithTheBoxTicked) {
    // Bodies on diagonals, so that their radius lines cross no axis.
    frmMain->Phase1 = std::numbers::pi / 4;
    frmMain->Phase2 = 5 * std::numbers::pi / 4;
    const auto linesShown = [](Tint tint) {
        const bool blue = tint == Tint::Blue;
        const auto [x, y] = AlongRadius(blue ? frmMain->X1 : frmMain->X2, blue ? frmMain->Y1 : frmMain->Y2,
                                        blue ? 0.5 : 0.75);
        return TintedNear(x, y, tint);
    };

    Tick();
    EXPECT_FALSE(linesShown(Tint::Blue)) << "radius lines without the box ticked";
    EXPECT_FALSE(linesShown(Tint::Red)) << "radius lines without the box ticked";

    frmMain->chbR->SetChecked(true);
    EXPECT_FALSE(linesShown(Tint::Blue)) << "ticking the box drew at once instead of at the next tick";

    Tick();
    EXPECT_TRUE(linesShown(Tint::Blue)) << "no blue radius line while running with the box ticked";
    EXPECT_TRUE(linesShown(Tint::Red)) << "no red radius line while running with the box ticked";

    StartStop();
    EXPECT_TRUE(linesShown(Tint::Blue)) << "stopping wiped the last frame";

    // A new radius redraws the picture while the animation stands.
    frmMain->trbPolomer->SetPosition(frmMain->trbPolomer->Position() + 1);
    EXPECT_FALSE(linesShown(Tint::Blue)) << "radius lines drawn while the animation stands";
    EXPECT_FALSE(linesShown(Tint::Red)) << "radius lines drawn while the animation stands";
}

class AxisLabels : public Scene {};

TEST_F(AxisLabels, ShowMetresCentredAlongBothAxes) {
    // Centres in window coordinates: the origin lies at (216 + 284, 24 + 268).
    const struct {
        int index;
        const char* caption;
        int centreX, centreY;
    } cases[] = {
        {0, "0", 485, 307},  {1, "2", 540, 307}, {2, "4", 580, 307}, {3, "6", 620, 307},
        {4, "8", 660, 307},  {5, "10", 700, 307}, {6, "2", 485, 252}, {7, "4", 485, 212},
        {8, "6", 485, 172},  {9, "8", 485, 132},  {10, "10", 485, 92},
    };
    for (const auto& c : cases) {
        const TLabel* label = frmMain->AxisLabels[c.index];
        EXPECT_EQ(label->Caption(), c.caption) << "label " << c.index;
        EXPECT_EQ(label->Left() + label->Width() / 2, c.centreX) << "label " << c.index << " " << c.caption;
        EXPECT_EQ(label->Top() + label->Height() / 2, c.centreY) << "label " << c.index << " " << c.caption;
        EXPECT_TRUE(label->Visible()) << "label " << c.index;
        EXPECT_TRUE(label->Transparent()) << "label " << c.index << " hides the picture behind it";
    }
}

TEST_F(AxisLabels, EveryDrawingPutsThemBackWhateverHappenedToThem) {
    std::vector<std::pair<int, int>> places;
    for (const TLabel* label : frmMain->AxisLabels)
        places.emplace_back(label->Left(), label->Top());
    for (TLabel* label : frmMain->AxisLabels) {
        label->SetCaption("x");
        label->SetLeft(3);
        label->SetTop(4);
        label->SetVisible(false);
        label->SetTransparent(false);
    }
    frmMain->Radius1 = 100; // the placement does not depend on the radii
    frmMain->DrawScene();
    const char* captions[] = {"0", "2", "4", "6", "8", "10", "2", "4", "6", "8", "10"};
    for (int i = 0; i <= 10; ++i) {
        const TLabel* label = frmMain->AxisLabels[i];
        EXPECT_EQ(label->Caption(), captions[i]) << "label " << i;
        EXPECT_EQ(std::make_pair(label->Left(), label->Top()), places[static_cast<std::size_t>(i)])
            << "label " << i;
        EXPECT_TRUE(label->Visible()) << "label " << i;
        EXPECT_TRUE(label->Transparent()) << "label " << i;
    }
}

} // namespace
