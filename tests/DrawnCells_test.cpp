// Where a picture was drawn on: the screen, brought up to date only in the cells found changed among
// those marked as drawn on, must always end up showing the picture, whatever was drawn.

#include "platform/ChangedTiles.h"
#include "platform/DrawnCells.h"
#include "platform/Graphic.h"
#include "tests/CatchingScreen.h"

#include <QImage>
#include <QPointF>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {


// Frames as a program draws them: cleared, then lines of every width (some far outside), outlines
// and filled ellipses, polygons, small fills and a picture, each at random.
void DrawFrame(TCanvas* canvas, std::mt19937& random, int width, int height) {
    const auto any = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const TColor colours[] = {clRed, clBlue, clBlack, clGreen, clYellow};
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(any(0, 9) == 0 ? clSilver : clWhite);
    canvas->FillRect(TRect(0, 0, width, height));
    const int operations = any(0, 6);
    for (int i = 0; i < operations; ++i) {
        canvas->Pen()->SetColor(colours[any(0, 4)]);
        canvas->Pen()->SetWidth(any(0, 5));
        canvas->Brush()->SetColor(colours[any(0, 4)]);
        canvas->Brush()->SetStyle(any(0, 1) ? bsSolid : bsClear);
        switch (any(0, 5)) {
        case 0: {
            const bool far = any(0, 7) == 0;
            canvas->MoveTo(any(-20, width + 20), any(-20, height + 20));
            canvas->LineTo(far ? any(-100000, 100000) : any(-20, width + 20), any(-20, height + 20));
            break;
        }
        case 1: {
            const int x = any(-30, width), y = any(-30, height);
            canvas->Ellipse(x, y, x + any(1, 90), y + any(1, 90));
            break;
        }
        case 2: {
            const TPoint corners[] = {{any(-10, width + 10), any(-10, height + 10)},
                                      {any(-10, width + 10), any(-10, height + 10)},
                                      {any(-10, width + 10), any(-10, height + 10)}};
            canvas->Polygon(corners, 2);
            break;
        }
        case 3: {
            // Often in the clearing colour, over part of a cell that holds more than that colour.
            if (any(0, 1) == 0)
                canvas->Brush()->SetColor(clWhite);
            const int x = any(-10, width), y = any(-10, height);
            canvas->FillRect(TRect(x, y, x + any(-5, 40), y + any(-5, 40)));
            break;
        }
        case 4: {
            TBitmap stamp;
            stamp.SetSize(any(1, 20), any(1, 20));
            canvas->Draw(any(-20, width), any(-20, height), &stamp);
            break;
        }
        default:
            canvas->Brush()->SetStyle(bsClear);
            canvas->TextOut(any(0, width), any(0, height), "12");
            break;
        }
    }
}

TEST(DrawnCells, TheScreenCatchesUpWithEveryFrameAndThePictureIsAsDrawnWithoutTheRecord) {
    for (const double ratio : {1.0, 2.0}) {
        std::mt19937 random(20261216), sameRandom(20261216);
        TBitmap bitmap;
        bitmap.SetSize(150, 100);
        bitmap.SetDevicePixelRatio(ratio);
        CatchingScreen screen(bitmap);
        // The same frames drawn on a bare picture, where every clear writes every pixel.
        QImage reference = bitmap.Image().copy();
        TCanvas bare;
        for (int frame = 0; frame < 400; ++frame) {
            if (frame == 200) {
                bitmap.SetSize(137, 91);  // a picture of another size, not a whole number of cells
                reference = bitmap.Image().copy();
            }
            DrawFrame(bitmap.Canvas(), random, bitmap.Width(), bitmap.Height());
            bare.SetTarget(&reference);
            DrawFrame(&bare, sameRandom, bitmap.Width(), bitmap.Height());
            // Now and then a frame is drawn over before anyone looks at it.
            if (frame % 5 == 3)
                continue;
            ASSERT_EQ(bitmap.Image(), reference) << "ratio " << ratio << ", frame " << frame
                                                 << ": a clear skipped a cell that was not plain in its colour";
            screen.Catch();
            ASSERT_EQ(screen.Shown, bitmap.Image()) << "ratio " << ratio << ", frame " << frame
                                                    << ": the screen keeps pixels of an older frame";
        }
    }
}

TEST(DrawnCells, CellsThatStayPlainAreNeitherClearedAgainNorCompared) {
    TBitmap bitmap;
    bitmap.SetSize(64, 64);
    CatchingScreen screen(bitmap);
    const auto frame = [&bitmap] {
        TCanvas* canvas = bitmap.Canvas();
        canvas->Brush()->SetColor(clWhite);
        canvas->FillRect(TRect(0, 0, 64, 64));
        canvas->Pen()->SetColor(clBlack);
        canvas->MoveTo(0, 8);
        canvas->LineTo(64, 8);
    };
    frame();
    screen.Catch();
    frame();
    screen.Catch();
    // A pixel changed behind the canvas's back in a plain cell far from the line: if the next frame
    // cleared that cell or compared it, the pixel would be white again or its cell reported.
    bitmap.Image().setPixel(40, 50, qRgb(1, 2, 3));
    frame();
    EXPECT_EQ(bitmap.Image().pixel(40, 50), qRgb(1, 2, 3)) << "a plain cell is written again on every frame";
    EXPECT_TRUE(TakeChangedTiles(bitmap.Image(), screen.Record, &bitmap.Drawn()).isEmpty())
        << "cells nobody drew on are compared on every frame";
}

// Every pixel within the margin of a segment lies in a marked cell.
TEST(DrawnCells, ALineMarksEveryCellWithinItsReach) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> along(-40.0, 340.0), reach(0.5, 6.0);
    for (int trial = 0; trial < 200; ++trial) {
        DrawnCells cells;
        cells.Fit(QSize(300, 200));
        cells.Taken();
        const QPointF from(along(random), along(random) * 0.7), to(along(random), along(random) * 0.7);
        const double margin = reach(random);
        cells.MarkLine(from, to, margin);
        const QPointF d = to - from;
        const double length2 = QPointF::dotProduct(d, d);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) {
                const QPointF p(x + 0.5, y + 0.5);
                const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - from, d) / length2, 0.0, 1.0) : 0.0;
                const QPointF nearest = from + t * d;
                if (std::hypot(p.x() - nearest.x(), p.y() - nearest.y()) <= margin + 0.75) {
                    ASSERT_TRUE(cells.Drawn(x / DrawnCells::CellSize, y / DrawnCells::CellSize))
                        << "pixel " << x << "," << y << " near the line from " << from.x() << "," << from.y()
                        << " to " << to.x() << "," << to.y() << " is in no marked cell";
                }
            }
    }
}

TEST(DrawnCells, CoordinatesThatAreNoNumbersMarkEverything) {
    DrawnCells cells;
    cells.Fit(QSize(64, 64));
    cells.Taken();
    cells.MarkLine(QPointF(0, 0), QPointF(std::nan(""), 3), 1);
    EXPECT_TRUE(cells.Everything());
    cells.Taken();
    cells.MarkLine(QPointF(0, 0), QPointF(INFINITY, 0), 1);
    EXPECT_TRUE(cells.Everything());
    // A line far longer than any picture is not walked step by step, and its far ends do not wrap.
    cells.Taken();
    cells.MarkLine(QPointF(-1e300, 5), QPointF(1e300, 5), 1);
    EXPECT_FALSE(cells.Everything());
    EXPECT_TRUE(cells.Drawn(0, 0) && cells.Drawn(3, 0));
    EXPECT_FALSE(cells.Drawn(0, 3)) << "the line lies along the top row of cells only";
}

} // namespace
