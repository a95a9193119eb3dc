// A picture cleared whole and redrawn is drawn only when someone looks at it: a frame drawn over
// before that is never drawn, and what is drawn must be exactly what drawing at once would give.

#include "platform/ChangedTiles.h"
#include "platform/DrawnCells.h"
#include "platform/Graphic.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr int Side = 64;

// A frame of the kind the program draws: a white clear, then a black line across the picture.
void LineFrame(TCanvas* canvas, int y) {
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(TRect(0, 0, Side, Side));
    canvas->Pen()->SetColor(clBlack);
    canvas->Pen()->SetWidth(1);
    canvas->MoveTo(0, y);
    canvas->LineTo(Side, y);
}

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
    TakeChangedTiles(bitmap.Image(), shown, &bitmap.Drawn());

    LineFrame(bitmap.Canvas(), 40);  // never looked at
    LineFrame(bitmap.Canvas(), 8);

    EXPECT_EQ(bitmap.Image(), DrawnAtOnce(8));
    // Had the unseen line been drawn, the last clear would have had to wipe its cells again.
    for (int column = 0; column < Side / DrawnCells::CellSize; ++column)
        EXPECT_FALSE(bitmap.Drawn().Drawn(column, 40 / DrawnCells::CellSize)) << "column " << column;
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
    const int toldWhileDrawing = told;

    EXPECT_EQ(canvas->Pixel(30, 20), clRed) << "reading a pixel draws what was kept";
    EXPECT_EQ(canvas->Pen()->Color(), clBlue);
    EXPECT_EQ(canvas->Pen()->Width(), 1);
    EXPECT_EQ(canvas->Brush()->Style(), bsClear);
    EXPECT_EQ(canvas->PenPos(), TPoint(5, 6));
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
    canvas->Draw(0, 0, &stamp);
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect(TRect(5, 5, 8, 8));  // after the picture, so over it

    EXPECT_EQ(canvas->Pixel(2, 2), clWhite);
    EXPECT_EQ(canvas->Pixel(6, 6), clRed);
    EXPECT_EQ(canvas->Pixel(20, 20), clBlack);
}

TEST(KeptDrawing, AResizedPictureKeepsWhatWasDrawnBeforeTheResize) {
    TBitmap bitmap;
    bitmap.SetSize(Side, Side);
    LineFrame(bitmap.Canvas(), 8);
    bitmap.SetSize(Side * 2, Side);
    EXPECT_EQ(bitmap.Canvas()->Pixel(30, 8), clBlack);
    EXPECT_EQ(bitmap.Canvas()->Pixel(Side + 30, 8), clWhite) << "the new part is white";
}
