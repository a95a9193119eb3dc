// A picture cleared whole and redrawn is drawn only when someone looks at it: a frame drawn over
// before that is never drawn, and what is drawn must be exactly what drawing at once would give.

#include "platform/ChangedTiles.h"
#include "platform/DrawnCells.h"
#include "platform/Graphic.h"
#include "tests/CatchingScreen.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Picture side in pixels. The tests divide it by DrawnCells::CellSize to count the cell columns,
// and use 40 / CellSize as the cell row that holds a line drawn at y 40.
constexpr int Side = 64;

// A frame of the kind the program draws: a white clear, then a black line across the picture.
void LineFrame(TCanvas* canvas, int y) {
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(TRect(0, 0, Side, Side));
    canvas->Pen()->SetColor(clBlack);
    canvas->Pen()->SetWidth(1);
    // The line runs from x 0 to Side, across the whole width, so it reaches every cell column in
    // its row. That is why the tests check each column of that row.
    canvas->MoveTo(0, y);
    canvas->LineTo(Side, y);
}

// Frames as the animation draws them: most operations the same as the frame before, a body and its
// arrow moved along an orbit, the orbit changed once, and now and then an operation more (which
// shifts all after it), a line of another length, or text.
void SceneFrame(TCanvas* canvas, int frame, std::mt19937& random, int width, int height) {
    // Each call takes the next numbers from the generator, so two canvases fed by generators with
    // the same seed make the same random choices only while they draw the same frames in the same
    // order.
    const auto any = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    canvas->Brush()->SetStyle(bsSolid);
    // A silver clear on frames 50, 147 and 244 changes the whole picture at once rather than a few
    // cells.
    canvas->Brush()->SetColor(frame % 97 == 50 ? clSilver : clWhite);
    canvas->FillRect(TRect(0, 0, width, height));
    const int cx = width / 2, cy = height / 2;
    canvas->Pen()->SetColor(clBlack);
    canvas->Pen()->SetWidth(3);
    canvas->MoveTo(0, cy);
    canvas->LineTo(width, cy);
    canvas->MoveTo(cx, 0);
    canvas->LineTo(cx, height);
    // The orbit grows from 30 to 38 px at frame 120. This is the one orbit change, and it moves
    // everything drawn on it.
    const int radius = frame < 120 ? 30 : 38;
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetColor(clBlue);
    canvas->Pen()->SetWidth(2);
    canvas->Ellipse(cx - radius, cy - radius, cx + radius, cy + radius);
    canvas->Brush()->SetStyle(bsSolid);
    const double angle = frame * 0.07;
    // The body's point on the orbit. For example, frame 0 gives angle 0, so bx = cx + 30 and by =
    // cy.
    const int bx = cx + static_cast<int>(radius * std::cos(angle)), by = cy + static_cast<int>(radius * std::sin(angle));
    canvas->Pen()->SetWidth(1);
    canvas->MoveTo(bx, by);
    canvas->LineTo(cx, cy);
    // On about one frame in ten, an extra green line is drawn, with ends up to 20 px outside the
    // picture. Every operation after it then shifts by one against the frame before.
    if (any(0, 9) == 0) {
        canvas->Pen()->SetColor(clGreen);
        canvas->MoveTo(any(-20, width + 20), any(-20, height + 20));
        canvas->LineTo(any(-20, width + 20), any(-20, height + 20));
    }
    canvas->Pen()->SetColor(clRed);
    canvas->Brush()->SetColor(clRed);
    // The arrow is 25 px long and stands at right angles to the radius. At angle 0, tx = bx and ty
    // = by + 25.
    const int tx = bx - static_cast<int>(25 * std::sin(angle)), ty = by + static_cast<int>(25 * std::cos(angle));
    canvas->MoveTo(bx, by);
    canvas->LineTo(tx, ty);
    const TPoint head[] = {{tx, ty}, {tx - 4, ty + 3}, {tx + 3, ty + 4}};
    canvas->Polygon(head, 2);
    canvas->Pen()->SetColor(clBlack);
    canvas->MoveTo(5, 5);
    // A line of 40 or 44 px, picked by a coin toss: an operation that matches the last frame
    // except for its length.
    canvas->LineTo(any(0, 1) ? 40 : 44, 5);
    // On about one frame in thirty, text is drawn with a clear brush at a random place.
    if (any(0, 29) == 0) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextOut(any(0, width), any(0, height), "7");
    }
}

// The reference picture. The same frame is drawn straight onto a plain QImage through a canvas
// aimed at it, so the kept-drawing picture can be compared pixel for pixel with what drawing at
// once gives.
QImage DrawnAtOnce(int y) {
    QImage picture(Side, Side, QImage::Format_RGB32);
    TCanvas canvas;
    canvas.SetTarget(&picture);
    LineFrame(&canvas, y);
    return picture;
}

} // namespace

TEST(KeptDrawing, AFrameDrawnOverBeforeAnyoneLooksIsNeverDrawn) {
    TBitmap bitmap;
    bitmap.SetSize(Side, Side);
    ShownTiles shown;
    LineFrame(bitmap.Canvas(), 8);
    // Taking the changed tiles is the look at the picture. It draws what was kept and records in
    // `shown` what the screen now holds.
    TakeChangedTiles(bitmap.Image(), shown, &bitmap.Drawn());

    LineFrame(bitmap.Canvas(), 40);  // never looked at
    LineFrame(bitmap.Canvas(), 8);

    // The y 8 frame is drawn again after the unseen y 40 frame. Reading the image must then give
    // exactly the picture from a single y 8 frame.
    EXPECT_EQ(bitmap.Image(), DrawnAtOnce(8));
    // Had the unseen line been drawn, the last clear would have had to wipe its cells again.
    for (int column = 0; column < Side / DrawnCells::CellSize; ++column)
        EXPECT_FALSE(bitmap.Drawn().Drawn(column, 40 / DrawnCells::CellSize)) << "column " << column;
    // The last frame matches what was shown at 392, so no tile has changed.
    EXPECT_TRUE(TakeChangedTiles(bitmap.Image(), shown, &bitmap.Drawn()).isEmpty());
}

TEST(KeptDrawing, ReadingThePictureLeavesPenBrushAndPositionAsTheProgramSetThemAndTellsNoOne) {
    TBitmap bitmap;
    bitmap.SetSize(Side, Side);
    int told = 0;
    bitmap.OnChange = [&told] { ++told; };
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(TRect(0, 0, Side, Side));
    canvas->Pen()->SetColor(clRed);
    canvas->Pen()->SetWidth(3);
    canvas->MoveTo(0, 20);
    canvas->LineTo(Side, 20);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Ellipse(10, 10, 50, 50);
    canvas->Pen()->SetColor(clBlue);
    canvas->Pen()->SetWidth(1);
    canvas->MoveTo(5, 6);
    // Counted before any pixel is read, so that the next checks can tell whether reading added a
    // notification.
    const int toldWhileDrawing = told;

    // (30, 20) lies on the red line of width 3 at y 20 and is not covered by the clear-brush
    // ellipse outline. Reading it makes the kept operations draw.
    EXPECT_EQ(canvas->Pixel(30, 20), clRed) << "reading a pixel draws what was kept";
    EXPECT_EQ(canvas->Pen()->Color(), clBlue);
    EXPECT_EQ(canvas->Pen()->Width(), 1);
    EXPECT_EQ(canvas->Brush()->Style(), bsClear);
    EXPECT_EQ(canvas->PenPos(), TPoint(5, 6));
    // Three drawings were made: the fill, the line and the ellipse. Pen, brush and MoveTo changes
    // are not counted.
    EXPECT_EQ(toldWhileDrawing, 3) << "each drawing is told as it is made";
    EXPECT_EQ(told, toldWhileDrawing) << "drawing what was kept is not a change of its own";
}

TEST(KeptDrawing, TextAndPicturesAreDrawnOverWhatWasKeptBeforeThem) {
    TBitmap bitmap;
    bitmap.SetSize(Side, Side);
    TBitmap stamp;
    stamp.SetSize(10, 10);  // white
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clBlack);
    canvas->FillRect(TRect(0, 0, Side, Side));
    // The white 10×10 stamp covers (0,0) through (9,9) on the black background.
    canvas->Draw(0, 0, &stamp);
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect(TRect(5, 5, 8, 8));  // after the picture, so over it

    // (2,2) lies only under the stamp. (6,6) lies inside the red rectangle from 5 up to 8, drawn
    // after the stamp. (20,20) lies outside both.
    EXPECT_EQ(canvas->Pixel(2, 2), clWhite);
    EXPECT_EQ(canvas->Pixel(6, 6), clRed);
    EXPECT_EQ(canvas->Pixel(20, 20), clBlack);
}

TEST(KeptDrawing, AResizedPictureKeepsWhatWasDrawnBeforeTheResize) {
    TBitmap bitmap;
    bitmap.SetSize(Side, Side);
    LineFrame(bitmap.Canvas(), 8);
    // Only the width doubles, so the old 64×64 content keeps its place at the left.
    bitmap.SetSize(Side * 2, Side);
    EXPECT_EQ(bitmap.Canvas()->Pixel(30, 8), clBlack);
    EXPECT_EQ(bitmap.Canvas()->Pixel(Side + 30, 8), clWhite) << "the new part is white";
}

TEST(KeptDrawing, FramesComparedWithTheLastAreAsDrawnAtOnceAndTheScreenCatchesUp) {
    // Device pixel ratios of 1, 2 and 1.5 are used. At 1.5, device pixels do not line up evenly
    // with logical ones.
    for (const double ratio : {1.0, 2.0, 1.5}) {
        // Both generators get the same seed, so the kept bitmap and the bare reference draw the
        // same random frames.
        std::mt19937 random(1216), sameRandom(1216);
        TBitmap bitmap;
        bitmap.SetSize(150, 100);
        bitmap.SetDevicePixelRatio(ratio);
        QImage reference = bitmap.Image().copy();
        TCanvas bare;
        CatchingScreen screen(bitmap);
        for (int frame = 0; frame < 300; ++frame) {
            // At frame 200 the picture is resized to an odd size, and the reference starts again
            // from the resized image, so both sides go on from the same pixels.
            if (frame == 200) {
                bitmap.SetSize(137, 91);
                reference = bitmap.Image().copy();
            }
            SceneFrame(bitmap.Canvas(), frame, random, bitmap.Width(), bitmap.Height());
            bare.SetTarget(&reference);
            SceneFrame(&bare, frame, sameRandom, bitmap.Width(), bitmap.Height());
            // Frames 3, 10, 17 and so on are skipped. Both sides still drew them, so the
            // generators stay in step.
            if (frame % 7 == 3)
                continue;  // drawn over before anyone looks
            ASSERT_EQ(bitmap.Image(), reference) << "ratio " << ratio << ", frame " << frame;
            // The screen copies only what changed since it last caught up. After catching up it
            // must equal the whole current image.
            screen.Catch();
            ASSERT_EQ(screen.Shown, bitmap.Image()) << "ratio " << ratio << ", frame " << frame
                                                    << ": the screen keeps older pixels";
        }
    }
}

TEST(KeptDrawing, OnlyTheCellsWhereAFrameDiffersFromTheLastAreDrawnAgain) {
    TBitmap bitmap;
    bitmap.SetSize(Side, Side);
    ShownTiles shown;
    // Each frame is the y 40 line frame plus a short line on row 2, from x 2 to `length`.
    const auto frame = [&bitmap](int length) {
        LineFrame(bitmap.Canvas(), 40);
        bitmap.Canvas()->MoveTo(2, 2);
        bitmap.Canvas()->LineTo(length, 2);
    };
    frame(10);
    // The first look. After it, `shown` holds this frame.
    TakeChangedTiles(bitmap.Image(), shown, &bitmap.Drawn());

    frame(10);
    EXPECT_TRUE(TakeChangedTiles(bitmap.Image(), shown, &bitmap.Drawn()).isEmpty());
    for (int column = 0; column < Side / DrawnCells::CellSize; ++column)
        EXPECT_FALSE(bitmap.Drawn().Drawn(column, 40 / DrawnCells::CellSize))
            << "the same frame again draws nothing again, column " << column;

    // Only the row 2 line grows, from 10 to 12, so only the cells near the top left differ from
    // the last frame.
    frame(12);
    EXPECT_TRUE(bitmap.Drawn().Drawn(0, 0)) << "the line that grew is drawn again";
    EXPECT_FALSE(bitmap.Drawn().Drawn(3, 40 / DrawnCells::CellSize)) << "the line far from it is not";
    // x 11 lies on the grown part of the line, which the length 10 frame did not reach.
    EXPECT_EQ(bitmap.Canvas()->Pixel(11, 2), clBlack);
}
