// A label whose caption and place a handler changes several times, as the axis labels on every frame:
// the screen shows the last of them, and nothing at all when the label ends where it started.

#include "platform/TForm.h"
#include "platform/TLabel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

class EventCount : public QObject {
public:
    int Paints = 0, Moves = 0, Resizes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        Paints += event->type() == QEvent::Paint;
        Moves += event->type() == QEvent::Move;
        Resizes += event->type() == QEvent::Resize;
        return false;
    }
};

struct Stage {
    Stage() {
        Form->SetBounds(0, 0, 300, 200);
        Label->SetParent(Form.get());
        Label->SetBounds(40, 50, 10, 10);
        Label->SetCaption("0");
        Form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form->Widget()->windowHandle()));
        Settle();
        Label->Widget()->installEventFilter(&Count);
    }
    void Settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QLabel* Shown() const { return static_cast<QLabel*>(Label->Widget()); }

    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TLabel* Label = new TLabel(Form.get());
    EventCount Count;
};

TEST(TLabelOnScreen, ShowsTheLastCaptionAndPlaceAHandlerLeaves) {
    Stage stage;
    stage.Label->SetCaption("1");
    stage.Label->SetLeft(100);
    stage.Label->SetCaption("10");
    stage.Label->SetTop(120);
    EXPECT_EQ(stage.Label->Caption(), "10") << "the program reads back what it set at once";
    EXPECT_EQ(stage.Label->Left(), 100);
    stage.Settle();
    EXPECT_EQ(stage.Shown()->text(), "10");
    EXPECT_EQ(stage.Shown()->geometry(),
              QRect(stage.Label->Left(), stage.Label->Top(), stage.Label->Width(), stage.Label->Height()))
        << "the label would be drawn elsewhere than the program believes it is";
    EXPECT_GT(stage.Label->Width(), 0);
}

TEST(TLabelOnScreen, ALabelChangedAndSetBackWithinAHandlerIsNotRepainted) {
    Stage stage;
    const int left = stage.Label->Left();
    stage.Label->SetCaption("8");
    stage.Label->SetLeft(left + 30);
    stage.Label->SetCaption("0");
    stage.Label->SetLeft(left);
    stage.Settle();
    EXPECT_EQ(stage.Count.Paints, 0) << "every frame would repaint the axis labels";
    EXPECT_EQ(stage.Count.Moves + stage.Count.Resizes, 0);
    EXPECT_EQ(stage.Shown()->text(), "0");
}

// Labels changed together are shown together; one destroyed before its change was shown is passed over.
TEST(TLabelOnScreen, ALabelDestroyedBeforeItsChangeIsShownIsPassedOver) {
    Stage stage;
    auto* gone = new TLabel(stage.Form.get());
    gone->SetParent(stage.Form.get());
    auto* other = new TLabel(stage.Form.get());
    other->SetParent(stage.Form.get());
    stage.Settle();
    gone->SetCaption("5");
    stage.Label->SetCaption("7");
    other->SetCaption("9");
    delete gone;
    stage.Settle();
    EXPECT_EQ(stage.Shown()->text(), "7");
    EXPECT_EQ(static_cast<QLabel*>(other->Widget())->text(), "9") << "a label after the destroyed one was not shown";
    other->SetCaption("3");
    stage.Settle();
    EXPECT_EQ(static_cast<QLabel*>(other->Widget())->text(), "3") << "changes after the first pass are never shown";
}

// Columns of a label's picture holding ink darker than mid grey: the first and the last.
std::pair<int, int> InkColumns(QWidget* widget) {
    const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int first = -1, last = -1;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (qGray(picture.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// Fixed-width centred captions of the main window: one wider than its label in our font, one that fits.
// The wide one is drawn condensed inside the label; the other keeps its natural width.
TEST(TLabelOnScreen, ACaptionWiderThanItsFixedWidthIsCondensedToFit) {
    for (const char* caption : {"Obvodová rychlost", "Perioda"}) {
        TForm form(nullptr);
        form.SetBounds(0, 0, 300, 100);
        auto* fixed = new TLabel(&form);
        auto* natural = new TLabel(&form);
        fixed->SetAutoSize(false);
        fixed->SetAlignment(TAlignment::taCenter);
        fixed->SetBounds(10, 10, 90, 13);
        natural->SetBounds(10, 40, 10, 10);
        for (TLabel* label : {fixed, natural}) {
            label->SetParent(&form);
            label->Font()->SetName("MS Sans Serif");
            label->Font()->SetHeight(-11);
            label->SetCaption(caption);
        }
        form.Show();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const auto [first, last] = InkColumns(fixed->Widget());
        const auto [naturalFirst, naturalLast] = InkColumns(natural->Widget());
        ASSERT_GE(first, 0) << caption << ": nothing drawn";
        EXPECT_GT(first, 0) << caption << ": cut off on the left";
        EXPECT_LT(last, fixed->Width() - 1) << caption << ": cut off on the right";
        const int inkWidth = last - first, naturalInkWidth = naturalLast - naturalFirst;
        if (natural->Width() <= fixed->Width() - 2)
            EXPECT_NEAR(inkWidth, naturalInkWidth, 1) << caption << ": a caption that fits must keep its width";
        else
            EXPECT_GT(inkWidth, naturalInkWidth * 8 / 10) << caption << ": condensed more than needed";
    }
}

// The label keeps its drawn text and lays it over the background: on screen it must look exactly as a
// plain label with the same text, font, colours and alignment, also after its caption changes.
TEST(TLabelOnScreen, LooksAsAPlainLabelWithTheSameSettings) {
    struct Case {
        const char* caption;
        TAlignment alignment;
        bool autoSize, transparent;
    } cases[] = {
        {"0", TAlignment::taLeftJustify, true, true},
        {"Obvodová rychlost", TAlignment::taCenter, false, false},
        {"10", TAlignment::taRightJustify, false, true},
    };
    for (const Case& c : cases) {
        TForm form(nullptr);
        form.SetBounds(0, 0, 200, 120);
        form.SetColor(clYellow);
        auto* label = new TLabel(&form);
        label->SetParent(&form);
        label->SetAutoSize(c.autoSize);
        label->SetAlignment(c.alignment);
        label->SetTransparent(c.transparent);
        label->SetBounds(10, 10, 90, 13);
        label->Font()->SetColor(clNavy);
        label->SetCaption("8");
        form.Show();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        label->Widget()->grab();  // drawn once with another caption, so the kept text must be replaced
        label->SetCaption(c.caption);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();

        auto* shown = static_cast<QLabel*>(label->Widget());
        QLabel plain(form.Widget());
        plain.setTextFormat(Qt::PlainText);
        plain.setGeometry(shown->geometry().translated(0, 60));
        plain.setFont(shown->font());
        plain.setPalette(shown->palette());
        plain.setAlignment(shown->alignment());
        plain.setAutoFillBackground(shown->autoFillBackground());
        plain.setText(shown->text());
        plain.show();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const QImage window = form.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage ours = window.copy(shown->geometry()), theirs = window.copy(plain.geometry());
        EXPECT_EQ(ours, theirs) << c.caption << ": drawn otherwise than a plain label draws it";
        int ink = 0;
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x)
                ink += qGray(ours.pixel(x, y)) < 128;
        EXPECT_GT(ink, 3) << c.caption << ": no text drawn at all";
    }
}

} // namespace
