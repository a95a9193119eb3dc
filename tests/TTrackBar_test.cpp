// The trackbar's rules that the input handlers rely on: where an assignment leaves the position, when
// OnChange runs, what the learner's own moves report, and the silence while a window is being loaded.

#include "platform/LayoutLoader.h"
#include "platform/TForm.h"
#include "platform/TTrackBar.h"

#include <QApplication>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Reaches the Qt slider behind the control, so a test can read what the screen shows and drive the
// thumb as the learner does; every test here treats the widget as a QSlider.
QSlider* SliderOf(TTrackBar& trackBar) {
    return static_cast<QSlider*>(trackBar.Widget());
}

// Records every run of OnChange with the position the handler saw at that moment.
struct ChangeLog {
    std::vector<int> Seen;
    void Attach(TTrackBar& trackBar) {
        // The lambda holds this and trackBar by reference, so the log and the trackbar must both
        // still exist whenever OnChange can run afterwards. The handler reads Position() itself
        // rather than trusting a passed value, which is what shows the position is already updated
        // when the handler runs.
        trackBar.SetOnChange([this, &trackBar](TObject* Sender) {
            EXPECT_EQ(Sender, &trackBar) << "the handler would be told another control moved";
            Seen.push_back(trackBar.Position());
        });
    }
};

TEST(TTrackBarAssignment, ClampsRefusesAndReportsOnlyARealChange) {
    // Which single setter a case calls after the set-up.
    enum class Op { Position, Min, Max, Frequency };
    struct Case {
        const char* What;
        int Min, Max, Position; // the state before the assignment
        Op Assign;
        int Value;
        int ExpectedMin, ExpectedMax, ExpectedPosition;
        bool Fires;
    };
    // Two traced rows: "Min raised over the position" starts at 0..1000 on 30, and SetMin(60)
    // drags the position to 60 and reports 60 once. "Min above Max is refused" starts at 0..10 on
    // 3, and SetMin(11) leaves all three values and reports nothing. A Position assignment counts
    // as no change when the position already stands at the bound, even if the asked value lies
    // beyond that bound.
    const std::vector<Case> cases = {
        {"Position inside the range", 0, 10, 3, Op::Position, 7, 0, 10, 7, true},
        {"Position to where it stands", 0, 10, 3, Op::Position, 3, 0, 10, 3, false},
        {"Position above Max", 0, 10, 3, Op::Position, 15, 0, 10, 10, true},
        {"Position below Min", 2, 10, 5, Op::Position, -4, 2, 10, 2, true},
        {"Position above Max while at Max", 0, 10, 10, Op::Position, 50, 0, 10, 10, false},
        {"Position below Min while at Min", 6, 1000, 6, Op::Position, 0, 6, 1000, 6, false},
        {"Min raised over the position", 0, 1000, 30, Op::Min, 60, 60, 1000, 60, true},
        {"Min raised below the position", 0, 10, 3, Op::Min, 2, 2, 10, 3, false},
        {"Min lowered", 6, 1000, 200, Op::Min, 0, 0, 1000, 200, false},
        {"Min equal to Max", 0, 10, 3, Op::Min, 10, 10, 10, 10, true},
        {"Min above Max is refused", 0, 10, 3, Op::Min, 11, 0, 10, 3, false},
        {"Max lowered under the position", 0, 10, 8, Op::Max, 5, 0, 5, 5, true},
        {"Max raised", 0, 10, 8, Op::Max, 1000, 0, 1000, 8, false},
        {"Max below Min is refused", 4, 10, 6, Op::Max, 3, 4, 10, 6, false},
        {"Max equal to Min", 4, 10, 6, Op::Max, 4, 4, 4, 4, true},
        {"Frequency", 0, 1000, 200, Op::Frequency, 100, 0, 1000, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TTrackBar trackBar(nullptr);
        // Max is set before Min so Min is never assigned above the current Max, which the table
        // shows would be refused; every row has Min below Max.
        trackBar.SetMax(c.Max);
        trackBar.SetMin(c.Min);
        trackBar.SetPosition(c.Position);
        // If the set-up did not land, the expectations below would start from the wrong state, so
        // the case stops here.
        ASSERT_EQ(trackBar.Position(), c.Position);
        // Attached only after the set-up, so the set-up's own assignments are not recorded.
        ChangeLog log;
        log.Attach(trackBar);

        switch (c.Assign) {
        case Op::Position:
            trackBar.SetPosition(c.Value);
            break;
        case Op::Min:
            trackBar.SetMin(c.Value);
            break;
        case Op::Max:
            trackBar.SetMax(c.Value);
            break;
        case Op::Frequency:
            trackBar.SetFrequency(c.Value);
            break;
        }

        EXPECT_EQ(trackBar.Min(), c.ExpectedMin) << "the trackbar would allow the wrong values";
        EXPECT_EQ(trackBar.Max(), c.ExpectedMax) << "the trackbar would allow the wrong values";
        EXPECT_EQ(trackBar.Position(), c.ExpectedPosition) << "the quantity would be taken from a position "
                                                              "outside the trackbar's range";
        // Either exactly one report carrying the clamped position or none. For "Position above
        // Max" (0..10 on 3, asked 15) the log must be {10}, not {15}.
        const std::vector<int> expected = c.Fires ? std::vector<int>{c.ExpectedPosition} : std::vector<int>{};
        EXPECT_EQ(log.Seen, expected) << "the quantities would be recomputed when nothing changed, more than "
                                         "once, not at all, or from the position before clamping";
        // The thumb the learner sees stands where the control says, in the same range.
        EXPECT_EQ(SliderOf(trackBar)->minimum(), trackBar.Min()) << "the thumb would move over another range";
        EXPECT_EQ(SliderOf(trackBar)->maximum(), trackBar.Max()) << "the thumb would move over another range";
        EXPECT_EQ(SliderOf(trackBar)->value(), trackBar.Position()) << "the thumb would stand elsewhere";
        EXPECT_EQ(SliderOf(trackBar)->tickInterval(), trackBar.Frequency())
            << "the tick marks would be spaced "
               "otherwise";
    }
}

TEST(TTrackBarAssignment, RunsTheHandlerBeforeTheAssignmentReturns) {
    TTrackBar trackBar(nullptr);
    trackBar.SetMax(1000);
    int runs = 0;
    // No event loop runs in this test, so a count of 1 straight after SetPosition shows the
    // handler ran inside the call, not from a queued event.
    trackBar.SetOnChange([&](TObject*) { ++runs; });
    trackBar.SetPosition(200);
    EXPECT_EQ(runs, 1) << "a typed radius would move the trackbar but leave the orbit as it was until later";
}

TEST(TTrackBarAssignment, AHandlerThatMovesItsOwnTrackBarRunsOnceMore) {
    // cmbVyberChange moves trbPerioda, whose handler then runs nested inside the assignment.
    TTrackBar trackBar(nullptr);
    trackBar.SetMax(1000);
    std::vector<int> seen;
    // Odd positions push themselves to the next even one: SetPosition(7) reports 7, the handler
    // sets 8, and the nested run reports 8 and stops. Exactly {7, 8} also means the outer
    // assignment sends no further report after the nested one returns.
    trackBar.SetOnChange([&](TObject*) {
        seen.push_back(trackBar.Position());
        if (trackBar.Position() % 2 != 0)
            trackBar.SetPosition(trackBar.Position() + 1);
    });
    trackBar.SetPosition(7);
    EXPECT_EQ(seen, (std::vector<int>{7, 8})) << "a nested change would be lost or reported twice";
    EXPECT_EQ(trackBar.Position(), 8);
}

TEST(TTrackBarLearner, EveryKeyRunsTheHandlerWithThePositionItLeaves) {
    struct Case {
        const char* What;
        int Start;
        int Key;
        int Expected;
    };
    // Unlike an assignment to a bound in the first test, a key pressed at Max or Min still
    // reports, with the unchanged position, as the last two rows require.
    const std::vector<Case> cases = {
        {"Right arrow: one line", 1, Qt::Key_Right, 2},
        {"Left arrow: one line back", 1, Qt::Key_Left, 0},
        {"Page Up: one page", 1, Qt::Key_PageUp, 2},
        {"End: to Max", 0, Qt::Key_End, 2},
        {"Home: to Min", 2, Qt::Key_Home, 0},
        {"Right arrow at Max: the thumb stays, the report still comes", 2, Qt::Key_Right, 2},
        {"Left arrow at Min: the thumb stays, the report still comes", 0, Qt::Key_Left, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The animation-speed trackbar: 0 to 2, page size 1.
        TTrackBar trackBar(nullptr);
        trackBar.SetMax(2);
        // With a page size of 1, Page Up from 1 lands on 2, the same step as an arrow.
        trackBar.SetPageSize(1);
        trackBar.SetPosition(c.Start);
        ChangeLog log;
        log.Attach(trackBar);
        // The press and release go straight to the slider widget, the path a real key takes.
        QTest::keyClick(SliderOf(trackBar), static_cast<Qt::Key>(c.Key));
        EXPECT_EQ(trackBar.Position(), c.Expected) << "the animation speed would not follow the keys";
        EXPECT_EQ(log.Seen, std::vector<int>{c.Expected})
            << "the learner's key would not reach the program once";
    }
}

TEST(TTrackBarLearner, TheMouseWheelMovesTheThumbAndReportsIt) {
    TTrackBar trackBar(nullptr);
    trackBar.SetMax(1000);
    trackBar.SetPosition(200);
    ChangeLog log;
    log.Attach(trackBar);
    QSlider* slider = SliderOf(trackBar);
    const QPointF at(10, 10);
    // An angle delta of 120 is one notch of a standard wheel turned away from the user. The test
    // asks only that the position rises, because how far one notch moves the thumb is left to Qt's
    // settings, and that the single report carries the final position.
    QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &wheel);
    EXPECT_GT(trackBar.Position(), 200) << "turning the wheel over the trackbar would not move it";
    EXPECT_EQ(log.Seen, std::vector<int>{trackBar.Position()})
        << "the learner's move would not reach the program "
           "once, with the new position";
}

TEST(TTrackBarLearner, TheThumbCannotLeaveTheRange) {
    TTrackBar trackBar(nullptr);
    trackBar.SetMax(1000);
    trackBar.SetMin(6);
    trackBar.SetPosition(6);
    ChangeLog log;
    log.Attach(trackBar);
    // QSlider keeps setValue inside its own range, which the first test ties to the control's Min
    // of 6, so the value stays 6 and nothing is reported.
    SliderOf(trackBar)->setValue(0);
    EXPECT_EQ(trackBar.Position(), 6) << "the period could be dragged below its minimum";
    EXPECT_TRUE(log.Seen.empty()) << "a thumb that did not move would recompute the quantities";
}

// A window of its own with one trackbar, loaded from text as the program's windows are.
class TfrmSlider : public TForm {
public:
    explicit TfrmSlider(TComponent* Owner) : TForm(Owner) {}
    String ClassName() const override { return "TfrmSlider"; }
    // Null until loading stores the created trackbar here through the "trbValue" field that
    // Publish registers.
    TTrackBar* trbValue = nullptr;
    // How many times the layout-bound handler has run.
    int Changes = 0;
    void trbValueChange(TObject*) { ++Changes; }
    // Builds the name table from Publish, then reads the text under the layout name "TFRMSLIDER",
    // so the layout's trbValue and trbValueChange resolve to this form's member and method.
    void Load(const String& text) {
        TPublishedTable table;
        Publish(table);
        LoadFormLayoutText(this, table, "TFRMSLIDER", text);
    }

protected:
    // Registers the member the loader fills for the child object named trbValue, and the method
    // that "OnChange = trbValueChange" binds to.
    void Publish(TPublishedTable& table) override {
        table.Field("trbValue", trbValue);
        table.Method("trbValueChange", this, &TfrmSlider::trbValueChange);
    }
};

TEST(TTrackBarLoading, NothingFiresWhileTheLayoutIsRead) {
    // The binding comes first here, so every value after it would fire if loading did not hold it back.
    const String layout = "object frmSlider: TfrmSlider\n"
                          "  object trbValue: TTrackBar\n"
                          "    OnChange = trbValueChange\n"
                          "    Max = 1000\n"
                          "    Min = 6\n"
                          "    Position = 200\n"
                          "    Max = 100\n"
                          "  end\n"
                          "end\n";
    TfrmSlider form(nullptr);
    // Traced: Max 1000, Min 6 and Position 200 are applied, then Max 100 drags the position from
    // 200 to 100. Each of these would report if loading allowed it, yet Changes must stay 0 while
    // the clamp still happens.
    form.Load(layout);
    ASSERT_NE(form.trbValue, nullptr);
    EXPECT_EQ(form.Changes, 0) << "a handler would run on a window that is only half built";
    EXPECT_EQ(form.trbValue->Min(), 6);
    EXPECT_EQ(form.trbValue->Max(), 100);
    EXPECT_EQ(form.trbValue->Position(), 100) << "the loaded values would not be clamped as they are applied";

    // Once loaded, the same binding is live.
    form.trbValue->SetPosition(50);
    // 50 lies inside 6..100 and differs from 100, so exactly one run is expected.
    EXPECT_EQ(form.Changes, 1) << "the handler bound by the layout would never run";
}

TEST(TTrackBarLoading, NothingFiresWhileItsOwnerLoadsOrIsDestroyed) {
    TComponent owner(nullptr);
    auto* trackBar = new TTrackBar(&owner);
    trackBar->SetMax(100);
    ChangeLog log;
    log.Attach(*trackBar);
    // Loading is switched on for the owner, not the trackbar, so the test checks that a control
    // goes quiet while its owner loads.
    owner.SetLoading(true);
    trackBar->SetPosition(40);
    // 40 is above the new Max of 20, so the position is clamped to 20 without a report.
    trackBar->SetMax(20);
    EXPECT_TRUE(log.Seen.empty()) << "a handler would run on a window that is only half built";
    EXPECT_EQ(trackBar->Position(), 20) << "values set while loading would not be kept";
    owner.SetLoading(false);
    // 20 is where the position already stands, so no report is due; one here would mean the end of
    // loading replayed the silenced changes.
    trackBar->SetPosition(20);
    EXPECT_TRUE(log.Seen.empty()) << "the end of loading would count as a change";

    // From here the owner is being destroyed, and assignments must stay silent.
    owner.BeginDestroy();
    trackBar->SetMin(30);
    EXPECT_TRUE(log.Seen.empty()) << "a handler would run into a window being torn down";
}

} // namespace
