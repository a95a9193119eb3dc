// A shape keeps its drawing between repaints, as the bodies are repainted on every frame: it must look
// as drawn straight onto the window, and any change of its look must show at once.

#include "platform/Graphics.h"
#include "platform/TForm.h"
#include "platform/TShape.h"
#include "tests/ScreenGrab.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

struct Stage {
    Stage() {
        Form->SetBounds(0, 0, 120, 100);
        Form->SetColor(clYellow);
        Shape->SetParent(Form.get());
        Shape->SetBounds(20, 10, 25, 25);
        Shape->SetShape(TShapeType::stCircle);
        Shape->Brush()->SetColor(clRed);
        Form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form->Widget()->windowHandle()));
        Settle();
    }
    void Settle() { CatchUpWithScreen(); }
    QImage OnScreen() { return ShownOnScreen(Shape->Widget()).convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TShape* Shape = new TShape(Form.get());
};

// The circle as a painter draws it straight onto the yellow window: a black pen of width 1, inset by
// half of it, around a red inside.
QImage CircleDrawnDirectly() {
    QImage expected(25, 25, QImage::Format_RGB32);
    expected.fill(QColor(255, 255, 0));
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 0, 0));
    painter.drawEllipse(QRectF(0.5, 0.5, 24, 24));
    return expected;
}

int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

TEST(TShapeOnScreen, LooksAsDrawnStraightOntoTheWindowWhereverItMoves) {
    Stage stage;
    const QImage expected = CircleDrawnDirectly();
    ASSERT_EQ(stage.OnScreen().size(), expected.size());
    EXPECT_LE(LargestDifference(stage.OnScreen(), expected), 1) << "the kept drawing blends otherwise";
    stage.Shape->SetLeft(70);
    stage.Settle();
    EXPECT_LE(LargestDifference(stage.OnScreen(), expected), 1) << "a moved shape lost its drawing";
}

TEST(TShapeOnScreen, AChangeOfColourShapeOrSizeShowsAtOnce) {
    Stage stage;
    stage.Shape->Brush()->SetColor(clBlue);
    stage.Settle();
    EXPECT_EQ(stage.OnScreen().pixel(12, 12), qRgb(0, 0, 255)) << "the old colour was kept";
    stage.Shape->SetShape(TShapeType::stRectangle);
    stage.Settle();
    EXPECT_EQ(stage.OnScreen().pixel(2, 2), qRgb(0, 0, 255)) << "the old shape was kept";
    stage.Shape->Pen()->SetColor(clLime);
    stage.Settle();
    EXPECT_EQ(stage.OnScreen().pixel(0, 12), qRgb(0, 255, 0)) << "the old pen was kept";
    stage.Shape->SetBounds(20, 10, 40, 30);
    stage.Settle();
    const QImage grown = stage.OnScreen();
    ASSERT_EQ(grown.size(), QSize(40, 30));
    EXPECT_EQ(grown.pixel(39, 15), qRgb(0, 255, 0)) << "the outline was not drawn at the new size";
}

} // namespace
