// A picture redrawn whole on every frame, as the drawing area is: what the screen is asked to repaint
// and what it shows in the end.

#include "platform/ChangedTiles.h"
#include "platform/Graphics.h"
#include "platform/TForm.h"
#include "platform/TImage.h"
#include "tests/ScreenGrab.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Every region the picture's widget is asked to paint.
class PaintLog : public QObject {
public:
    // Filled in paint order and cleared by the tests once the screen has settled, so only the
    // repaints caused by later frames are counted.
    std::vector<QRegion> Painted;
    // The union of every logged region: overlapping requests count once, so the area test below
    // measures pixels rather than requests.
    QRegion All() const {
        QRegion all;
        for (const QRegion& region : Painted)
            all += region;
        return all;
    }

protected:
    // Only records the paint region and returns false, so the widget still paints as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Painted.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

// A window with a picture of 300 x 200 at (20, 10), a white frame drawn on it and shown.
struct Stage {
    // The order matters: the first white frame is drawn before showing, and the log is attached
    // only after the first exposure has settled, so the window's initial full paint never appears
    // in Painted.
    Stage() {
        Form->SetBounds(0, 0, 360, 240);
        Image->SetParent(Form.get());
        Image->SetBounds(20, 10, 300, 200);
        Frame([](TCanvas*) {});
        Form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form->Widget()->windowHandle()));
        Settle();
        Image->Widget()->installEventFilter(&Log);
    }
    // One frame as the program draws it: the whole picture cleared, then what lies on it.
    template <class Drawing> void Frame(Drawing&& draw) {
        // Every frame clears the whole 300 x 200 picture, so a region left unchanged can only be
        // found by comparing pixels, not by tracking which calls drew.
        TCanvas* canvas = Image->Canvas();
        canvas->Brush()->SetColor(clWhite);
        canvas->FillRect(TRect(0, 0, 300, 200));
        draw(canvas);
    }
    void Settle() { CatchUpWithScreen(); }
    QImage OnScreen() const { return ShownOnScreen(Image->Widget()); }
    // Converted to 32-bit RGB so it can be compared pixel for pixel with the screen grab in
    // EXPECT_EQ.
    QImage Picture() { return Image->Picture()->Graphic()->Image().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TImage* Image = new TImage(Form.get());
    PaintLog Log;
};

// A 6 x 6 blue square with its top left corner at (x, y); the right and bottom edges are
// exclusive, which matches QRect(x, y, 6, 6) in the tests.
void Dot(TCanvas* canvas, int x, int y) {
    canvas->Brush()->SetColor(clBlue);
    canvas->FillRect(TRect(x, y, x + 6, y + 6));
}

TEST(TImageFrames, APictureRedrawnTheSameAsksTheScreenForNothing) {
    Stage stage;
    stage.Frame([](TCanvas*) {});
    stage.Settle();
    EXPECT_TRUE(stage.Log.Painted.empty()) << "an unchanged frame would still be repainted on the screen";
}

TEST(TImageFrames, AMovingDotRepaintsWhereItWasAndWhereItIsAndLittleElse) {
    Stage stage;
    stage.Frame([](TCanvas* canvas) { Dot(canvas, 40, 30); });
    stage.Settle();
    // The first dot's repaints are dropped, so only the move from (40, 30) to (200, 150) is
    // measured.
    stage.Log.Painted.clear();
    stage.Frame([](TCanvas* canvas) { Dot(canvas, 200, 150); });
    stage.Settle();
    const QRegion painted = stage.Log.All();
    EXPECT_TRUE(painted.contains(QRect(40, 30, 6, 6))) << "the dot's old place would keep showing it";
    EXPECT_TRUE(painted.contains(QRect(200, 150, 6, 6))) << "the dot's new place would not show it";
    int area = 0;
    for (const QRect& rect : painted)
        area += rect.width() * rect.height();
    // The limit is 7500 pixels, while the two 16 x 16 cells the dot touches, before and after the
    // move, cover only 512.
    EXPECT_LT(area, 300 * 200 / 8) << "a small move would cost the screen most of the picture";
}

TEST(TImageFrames, AfterManyFramesTheScreenShowsThePicture) {
    Stage stage;
    for (int frame = 0; frame < 40; ++frame) {
        stage.Frame([frame](TCanvas* canvas) {
            // The dot's x runs up to 273 and its y wraps below 190, so it stays inside the
            // picture; the red line from the centre changes on every frame as well.
            Dot(canvas, 7 * frame, 5 * frame % 190);
            canvas->Pen()->SetColor(clRed);
            canvas->MoveTo(150, 100);
            canvas->LineTo(150 + frame * 3, 199 - frame * 4);
        });
        // Now and then the program draws twice before the screen catches up.
        if (frame % 3 != 0)
            stage.Settle();
    }
    stage.Settle();
    EXPECT_EQ(stage.OnScreen(), stage.Picture()) << "the screen would keep parts of older frames";
}

TEST(TImageFrames, ANewPictureOfAnotherSizeIsShownWhole) {
    Stage stage;
    stage.Image->SetAutoSize(true);
    TBitmap* bitmap = stage.Image->Picture()->Bitmap();
    // The picture changes size here; the new size must be shown whole.
    bitmap->SetSize(120, 80);
    stage.Settle();
    stage.Log.Painted.clear();
    bitmap->Canvas()->Brush()->SetColor(clGreen);
    bitmap->Canvas()->FillRect(TRect(0, 0, 120, 80));
    stage.Settle();
    EXPECT_EQ(stage.OnScreen(), stage.Picture());
}

// The cells themselves, on pictures whose sides are not whole numbers of cells.
TEST(ChangedTiles, FindsEachChangeInItsTileOnceAndKeepsTheRecordUpToDate) {
    // The tile is the region expected for a single changed pixel with 16-pixel cells, clipped at
    // the picture's edge: (299, 199) falls in the cell at (288, 192), which is cut to 300 - 288 =
    // 12 by 200 - 192 = 8, and a 10 x 10 picture is a single clipped cell.
    struct Case {
        QSize size;
        QPoint changed;
        QRect tile;
    } cases[] = {
        {{300, 200}, {0, 0}, {0, 0, 16, 16}},
        {{300, 200}, {299, 199}, {288, 192, 12, 8}},
        {{300, 200}, {130, 17}, {128, 16, 16, 16}},
        {{10, 10}, {9, 9}, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        QImage picture(c.size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ShownTiles shown;
        // A fresh record has seen nothing yet, so the first call reports the whole picture.
        EXPECT_EQ(TakeChangedTiles(picture, shown), QRegion(QRect(QPoint(0, 0), c.size)))
            << "a first picture must be shown whole";
        EXPECT_TRUE(TakeChangedTiles(picture, shown).isEmpty());
        picture.setPixel(c.changed, qRgb(0, 0, 255));
        EXPECT_EQ(TakeChangedTiles(picture, shown), QRegion(c.tile)) << "change at " << c.changed.x() << ","
                                                                     << c.changed.y();
        EXPECT_TRUE(TakeChangedTiles(picture, shown).isEmpty()) << "a change would be repainted again and again";
        // Setting the pixel back to white still differs from the blue the record now holds, so the
        // tile is reported again.
        picture.setPixel(c.changed, qRgb(255, 255, 255));
        EXPECT_EQ(TakeChangedTiles(picture, shown), QRegion(c.tile)) << "a tile set back must be shown again";
    }
}

TEST(ChangedTiles, NeighbouringChangedTilesBecomeOneRectangle) {
    QImage picture(300, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ShownTiles shown;
    TakeChangedTiles(picture, shown);
    // Row 20 from x 10 to 199 touches the cells at x 0 to 192 in the row that starts at y 16,
    // which is 13 cells; merged, they give 0, 16, 208, 16.
    for (int x = 10; x < 200; ++x)
        picture.setPixel(x, 20, qRgb(255, 0, 0));
    const QRegion changed = TakeChangedTiles(picture, shown);
    EXPECT_EQ(changed.rectCount(), 1);
    EXPECT_EQ(changed.boundingRect(), QRect(0, 16, 208, 16));
}

TEST(ChangedTiles, APictureOfPixelsSmallerThanAByteIsShownWholeEachTime) {
    // A one-bit-per-pixel picture is expected to come back whole on every change rather than cell
    // by cell.
    QImage picture(100, 20, QImage::Format_Mono);
    picture.fill(0);
    ShownTiles shown;
    TakeChangedTiles(picture, shown);
    picture.setPixel(50, 10, 1);
    EXPECT_EQ(TakeChangedTiles(picture, shown), QRegion(0, 0, 100, 20)) << "a change would never reach the screen";
}

// A solid fill written straight into the picture must give the pixels a painter gives, also at a
// doubled ratio and for rectangles reaching over the edges, empty or turned inside out.
TEST(PictureFill, GivesThePaintersPixels) {
    // The rectangles reach past the edges, have zero width (12, 12, 12, 20), are turned inside out
    // (20, 20, 10, 10) or cover only the single last pixel.
    const TRect rects[] = {{0, 0, 40, 30}, {5, 4, 17, 9}, {-10, -10, 3, 2}, {35, 25, 90, 90},
                           {12, 12, 12, 20}, {20, 20, 10, 10}, {39, 29, 40, 30}};
    for (const double ratio : {1.0, 2.0}) {
        for (const TRect& rect : rects) {
            TBitmap bitmap;
            bitmap.SetSize(40, 30);
            bitmap.SetDevicePixelRatio(ratio);
            bitmap.Canvas()->Brush()->SetColor(clYellow);
            bitmap.Canvas()->FillRect(TRect(0, 0, 40, 30));
            // copy() gives an image of its own, so the painter below leaves the bitmap untouched.
            QImage expected = bitmap.Image().copy();
            {
                QPainter painter(&expected);
                // clNavy is expected to give the painter's QColor(0, 0, 128).
                painter.fillRect(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top),
                                 QColor(0, 0, 128));
            }
            bitmap.Canvas()->Brush()->SetColor(clNavy);
            bitmap.Canvas()->FillRect(rect);
            EXPECT_EQ(bitmap.Image(), expected) << "ratio " << ratio << ", rect " << rect.Left << "," << rect.Top
                                                << " to " << rect.Right << "," << rect.Bottom;
        }
    }
}

} // namespace
