// Typing the blue body's values into the edit boxes: which keys the boxes take, what Enter applies,
// and what a pasted text that is no number does.

#include "main/Main.h"
#include "platform/MessageBox.h"
#include "platform/TApplication.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// Indexes of the two entries in cmbVyber's list that Pick chooses; the second box holds a period
// in PeriodMode and a speed in SpeedMode.
constexpr int PeriodMode = 0;
constexpr int SpeedMode = 1;

// Radius pairs txtR1 with trbPolomer and Second pairs txtT1 with trbPerioda, as EditBox and
// Trackbar map them.
enum class Box { Radius, Second };

// One message box as the application asked for it, with the type flags it passed.
struct ShownBox {
    String Text;
    String Caption;
    UINT Type;
};

// Takes the message boxes the application shows instead of the one-size-fits-all hook of the run.
class CapturedBoxes {
public:
    // The hook returns IDOK, so the code that raised a box carries on as if the learner had
    // pressed OK. The hook installed before is kept and put back by the destructor, so the run's
    // failing hook returns once the scope ends.
    CapturedBoxes()
        : FPrevious(SetMessageBoxHook([this](const String& text, const String& caption, UINT type) {
              Shown.push_back({text, caption, type});
              return IDOK;
          })) {}
    ~CapturedBoxes() { SetMessageBoxHook(FPrevious); }
    // The hook holds this, so a copy would leave it writing into the original's list.
    CapturedBoxes(const CapturedBoxes&) = delete;
    CapturedBoxes& operator=(const CapturedBoxes&) = delete;
    std::vector<ShownBox> Shown;

private:
    TMessageBoxHook FPrevious;
};

class Typing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // As the program's entry point does: the title is the caption of its message boxes, and the
        // backdrop is the main form (a stand-in here, so the main window can come and go).
        Application->SetTitle("Tavelin");
        // The check keeps a later suite from making a second backdrop.
        if (!Application->MainForm()) {
            TForm* backdrop = nullptr;
            Application->CreateForm(backdrop);
        }
    }

    // Each test starts from a freshly built main window and deletes it at the end, so no test sees
    // another's values.
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }

    static void Open() {
        Application->CreateForm(frmMain);
        // With the timer off, only the test moves the window between its steps, so states captured
        // by Now stay comparable.
        frmMain->tmrMain->SetEnabled(false);
    }
    static void Close() {
        delete frmMain;
        // Nulled so a later Open starts clean; several tests call Close and then Open for each
        // case to reset the window.
        frmMain = nullptr;
    }

    static TEdit* EditBox(Box box) { return box == Box::Radius ? frmMain->txtR1 : frmMain->txtT1; }
    static TTrackBar* Trackbar(Box box) {
        return box == Box::Radius ? frmMain->trbPolomer : frmMain->trbPerioda;
    }
    static QLineEdit* LineEdit(Box box) { return static_cast<QLineEdit*>(EditBox(box)->Widget()); }

    // The box's key handler, called as the box calls it; nothing when the key was dropped.
    static std::optional<char> Press(Box box, char key) {
        // The returned key is the one the handler left behind, so a full stop it turns into a
        // comma comes back as ','. An EAbort means the key was dropped.
        try {
            if (box == Box::Radius)
                frmMain->txtR1KeyPress(frmMain->txtR1, key);
            else
                frmMain->txtT1KeyPress(frmMain->txtT1, key);
        } catch (const EAbort&) {
            return std::nullopt;
        }
        return key;
    }

    // The learner picks a mode from the drop-down list with the mouse.
    static void Pick(int mode) {
        auto* box = static_cast<QComboBox*>(frmMain->cmbVyber->Widget());
        // The list is opened and its row clicked at the centre of its rectangle, the path a mouse
        // choice takes. An ASSERT inside a void helper ends only the helper, so the calling test
        // goes on after a failed pick.
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(mode, 0)).center());
        ASSERT_EQ(frmMain->cmbVyber->ItemIndex(), mode) << "the pick did not reach the window";
    }

    // Pastes through the box's context menu, a way that passes no key filter.
    static void PasteFromMenu(Box box, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QLineEdit* edit = LineEdit(box);
        // The whole text is selected so the paste replaces it rather than inserting into it.
        edit->selectAll();
        // createStandardContextMenu hands the menu to the caller, so the unique_ptr deletes it
        // when the helper returns.
        const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        for (QAction* action : menu->actions())
            if (action->text().startsWith("&Paste")) {
                ASSERT_TRUE(action->isEnabled()) << "the context menu offers no paste";
                action->trigger();
                return;
            }
        FAIL() << "the box's context menu has no Paste";
    }

    // Everything the learner sees of the blue body and what moves it, for "nothing changed" checks.
    struct State {
        int RadiusPosition, SecondPosition;
        double Radius1, Omega1, Phase1;
        String txtR1, txtT1, lblOmega1, lblV1, lblA1;
        // The defaulted comparison compares the doubles exactly, so "nothing changed" means no
        // change at all, not one within rounding.
        bool operator==(const State&) const = default;
        // gtest calls this to print both states when a comparison fails.
        friend void PrintTo(const State& s, std::ostream* out) {
            *out << "trackbars " << s.RadiusPosition << "/" << s.SecondPosition << ", Radius1 " << s.Radius1
                 << ", Omega1 " << s.Omega1 << ", Phase1 " << s.Phase1 << ", boxes \"" << s.txtR1 << "\" \""
                 << s.txtT1 << "\", labels \"" << s.lblOmega1 << "\" \"" << s.lblV1 << "\" \"" << s.lblA1
                 << "\"";
        }
    };
    static State Now() {
        const TfrmMain& f = *frmMain;
        return {f.trbPolomer->Position(),
                f.trbPerioda->Position(),
                f.Radius1,
                f.Omega1,
                f.Phase1,
                f.txtR1->Text(),
                f.txtT1->Text(),
                f.lblOmega1->Caption(),
                f.lblV1->Caption(),
                f.lblA1->Caption()};
    }
};

struct KeyCase {
    const char* Learner;
    const char* Text;
    bool Selected; // the whole text is selected
    char Key;
    std::optional<char> Becomes; // nothing: the key is dropped
};

// The same table runs against both boxes. A full stop types a comma while the text holds none, and
// a second separator is refused even when the only comma is selected and would be replaced. 8 is
// Backspace, 27 Escape, and 3, 22 and 24 are the control codes of Ctrl+C, Ctrl+V and Ctrl+X; of
// these only Backspace is taken.
TEST_F(Typing, KeyFilterOfBothBoxes) {
    // clang-format off
    const KeyCase cases[] = {
        {"a digit", "", false, '0', '0'},
        {"a digit", "2,00", false, '9', '9'},
        {"Backspace", "2,00", false, 8, 8},
        {"a comma", "", false, ',', ','},
        {"a full stop gives a comma", "", false, '.', ','},
        {"a full stop after digits", "12", false, '.', ','},
        {"a second comma", "2,00", false, ',', std::nullopt},
        {"a full stop after a comma", "2,", false, '.', std::nullopt},
        {"a comma over the selected comma", "2,00", true, ',', std::nullopt},
        {"a full stop over the selected comma", ",", true, '.', std::nullopt},
        {"a letter", "2", false, 'a', std::nullopt},
        {"an exponent letter", "2", false, 'e', std::nullopt},
        {"a minus sign", "", false, '-', std::nullopt},
        {"a plus sign", "", false, '+', std::nullopt},
        {"a blank", "2", false, ' ', std::nullopt},
        {"Escape", "2", false, 27, std::nullopt},
        {"Ctrl+C", "2", true, 3, std::nullopt},
        {"Ctrl+V", "2", false, 22, std::nullopt},
        {"Ctrl+X", "2", true, 24, std::nullopt},
        {"a Latin-1 letter (é)", "2", false, static_cast<char>(0xE9), std::nullopt},
        {"a letter beyond Latin-1 (č)", "2", false, static_cast<char>(0x81), std::nullopt},
    };
    // clang-format on
    for (const Box box : {Box::Radius, Box::Second})
        for (const KeyCase& c : cases) {
            // The two traces stack, so a failure names both the box and the key.
            SCOPED_TRACE(box == Box::Radius ? "radius box" : "period box");
            SCOPED_TRACE(c.Learner);
            EditBox(box)->SetText(c.Text);
            if (c.Selected)
                EditBox(box)->SelectAll();
            // Only Enter applies a value; any other key, whether taken or dropped, must leave the
            // body and every text as they were.
            const State before = Now();
            EXPECT_EQ(Press(box, c.Key), c.Becomes)
                << (c.Becomes ? "the box refused a key it must take" : "the box took a key it must refuse");
            EXPECT_EQ(Now(), before) << "a key other than Enter changed the body or a text";
        }
}

struct EnterCase {
    const char* Learner;
    std::vector<int> Picks;
    Box Into;
    const char* Typed;
    int Position;
    // Position is the trackbar position the typed value must land on, and Shows is the text the
    // box must show afterwards.
    const char* Shows;
};

// Radius and period step by a hundredth and speed by a tenth: "2,3" lands on 230 and shows "2,30",
// "6,25" lands on 62 and shows "6,2", and values beyond the end clamp, as "15" does to 1000 and
// "10,00". A period of 0 lands on 6 in a fresh window but on 60 after a switch to speed mode and
// back.
TEST_F(Typing, EnterAppliesTheTypedValue) {
    // clang-format off
    const EnterCase cases[] = {
        {"an empty radius box", {}, Box::Radius, "", 0, "0,00"},
        {"a lone comma", {}, Box::Radius, ",", 0, "0,00"},
        {"2,3 m", {}, Box::Radius, "2,3", 230, "2,30"},
        {"15 m, beyond the end", {}, Box::Radius, "15", 1000, "10,00"},
        {"2 m, where the radius already is", {}, Box::Radius, "2", 200, "2,00"},
        {"0,7 s", {}, Box::Second, "0,7", 70, "0,70"},
        {"0 s as started", {}, Box::Second, "0", 6, "0,06"},
        {"0 s after a switch back to period mode", {SpeedMode, PeriodMode}, Box::Second, "0", 60, "0,60"},
        {"5 m/s", {SpeedMode}, Box::Second, "5", 50, "5,0"},
        {"6,25 m/s", {SpeedMode}, Box::Second, "6,25", 62, "6,2"},
        {"a pasted radius beyond the integers", {}, Box::Radius, "99999999999", 1000, "10,00"},
        {"a pasted speed beyond the integers", {SpeedMode}, Box::Second, "99999999999", 1000, "100,0"},
        {"a pasted negative period beyond the integers", {}, Box::Second, "-99999999999", 6, "0,06"},
        {"a pasted negative radius", {}, Box::Radius, "-5", 0, "0,00"},
        {"a pasted period with an exponent", {}, Box::Second, " 1e1 ", 1000, "10,00"},
    };
    // clang-format on
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.Learner);
        Close();
        Open();
        for (int mode : c.Picks)
            Pick(mode);
        // The angle on the orbit is SimTime × Omega1 + Phase1. With SimTime fixed at 1.37, the
        // angle is taken before Enter and must match to within 1e-12 afterwards, so any change of
        // Omega1 has to be met by a matching change of Phase1.
        frmMain->SimTime = 1.37;
        const double angle = frmMain->SimTime * frmMain->Omega1 + frmMain->Phase1;
        EditBox(c.Into)->SetText(c.Typed);
        // Press returning 13 means the handler let Enter through instead of aborting it.
        EXPECT_EQ(Press(c.Into, 13), 13) << "Enter did not go on to the box";
        EXPECT_EQ(Trackbar(c.Into)->Position(), c.Position) << "the typed value landed on another step";
        EXPECT_EQ(EditBox(c.Into)->Text(), c.Shows) << "the box does not show what was applied";
        EXPECT_NEAR(frmMain->SimTime * frmMain->Omega1 + frmMain->Phase1, angle, 1e-12)
            << "the blue body jumped on its orbit";
    }
}

// Every trackbar position is set in turn and Enter is pressed on the text it shows. That text must
// read back to the very same position, so the display's rounding and the box's reading must agree
// at each of 1001, 995 and 1001 steps. ASSERT stops at the first failing position instead of
// reporting hundreds.
TEST_F(Typing, EnterOnTheShownTextKeepsTheValue) {
    struct Range {
        const char* Learner;
        std::vector<int> Picks;
        Box Into;
        int From, To;
    };
    // clang-format off
    const Range ranges[] = {
        {"radius", {}, Box::Radius, 0, 1000},
        {"period", {}, Box::Second, 6, 1000},
        {"speed", {SpeedMode}, Box::Second, 0, 1000},
    };
    // clang-format on
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.Learner);
        Close();
        Open();
        for (int mode : r.Picks)
            Pick(mode);
        for (int position = r.From; position <= r.To; ++position) {
            Trackbar(r.Into)->SetPosition(position);
            const State before = Now();
            Press(r.Into, 13);
            ASSERT_EQ(Now(), before) << "Enter on \"" << before.txtR1 << "\" / \"" << before.txtT1
                                     << "\" changed the value (trackbar at " << position << ")";
        }
    }
}

TEST_F(Typing, FullStopRegionalSettings) {
    // The Restore object below puts the comma back when the test leaves, even through a failed
    // ASSERT.
    SetDecimalSeparator('.');
    struct Restore {
        ~Restore() { SetDecimalSeparator(','); }
    } restore;
    frmMain->txtR1->SetText("");
    // With a full stop as the separator, both a comma and a full stop type '.', the mirror of the
    // comma rows above.
    EXPECT_EQ(Press(Box::Radius, ','), '.') << "a comma must type the regional separator";
    EXPECT_EQ(Press(Box::Radius, '.'), '.') << "a full stop must type the regional separator";
    frmMain->txtR1->SetText("2.3");
    EXPECT_EQ(Press(Box::Radius, ','), std::nullopt) << "a second separator was taken";
    EXPECT_EQ(Press(Box::Radius, '.'), std::nullopt) << "a second separator was taken";
    Press(Box::Radius, 13);
    EXPECT_EQ(frmMain->trbPolomer->Position(), 230);
    EXPECT_EQ(frmMain->txtR1->Text(), "2.30");
}

// Real key events through the line edit, traced: "3x- ." leaves "3," because the full stop becomes
// the comma. The comma key and č are then refused as a second separator and a letter. "75" and
// Backspace make "3,7", and Ctrl+V is refused although the clipboard holds "9".
TEST_F(Typing, RealKeysInTheRadiusBox) {
    QLineEdit* edit = LineEdit(Box::Radius);
    const State start = Now();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(frmMain->txtR1->Text(), "") << "Backspace did not clear the selected text";

    QTest::keyClicks(edit, "3x- .");
    QTest::keyClick(edit, Qt::Key_Comma);
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromUtf8("č"), Qt::NoModifier);
    EXPECT_EQ(frmMain->txtR1->Text(), "3,") << "letters, minus, blanks or a second comma got into the box";

    QTest::keyClicks(edit, "75");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText("9");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(frmMain->txtR1->Text(), "3,7") << "editing went wrong, or Ctrl+V pasted";

    // The comma selected, a comma typed over it: still refused.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Right);
    // Home, Right and Shift+Right select exactly the comma.
    QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Comma);
    EXPECT_EQ(frmMain->txtR1->Text(), "3,7");
    EXPECT_EQ(Now().Radius1, start.Radius1) << "typing alone changed the radius";

    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(frmMain->trbPolomer->Position(), 370);
    EXPECT_EQ(frmMain->txtR1->Text(), "3,70");
    // The QLineEdit's own text is checked too, so the screen and the control agree.
    EXPECT_EQ(edit->text(), "3,70") << "the box on the screen does not show the applied radius";
}

TEST_F(Typing, TextTypedInOneGoPassesTheFilterCharacterByCharacter) {
    QLineEdit* edit = LineEdit(Box::Radius);
    // An input method delivers its whole commit in one event, and oneKey sends one key event
    // carrying several characters; both must be filtered character by character. "4č,a.5 " keeps
    // 4, the comma and 5, refusing the full stop as a second separator. "4x.,5-" turns the full
    // stop into the comma and refuses the comma after it.
    const auto inputMethod = [edit](const QString& text) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(edit, &commit);
    };
    const auto oneKey = [edit](const QString& text) {
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text, Qt::NoModifier);
    };
    struct Case {
        const char* Learner;
        std::function<void(const QString&)> Type;
        const char* Text;
        const char* Becomes;
    };
    // clang-format off
    const Case cases[] = {
        {"an input method's commit", inputMethod, "4č,a.5 ", "4,5"},
        {"a key typing several characters", oneKey, "4x.,5-", "4,5"},
        {"a key typing a character beyond 16 bits", oneKey, "😀", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Learner);
        frmMain->txtR1->SetText("");
        c.Type(QString::fromUtf8(c.Text));
        EXPECT_EQ(frmMain->txtR1->Text(), c.Becomes) << "characters the box refuses got in";
    }
}

// Pasting bypasses the key filter, so the text arrives as pasted and is judged only on Enter.
TEST_F(Typing, PastedTextIsAppliedOnEnterOrShowsTheConversionError) {
    struct Case {
        const char* Pasted;
        std::optional<int> Position; // nothing: no number
    };
    const Case cases[] = {
        {"4,5", 450}, {"abc", std::nullopt}, {"1e999", std::nullopt}, {"2,5m", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pasted);
        Close();
        Open();
        frmMain->SimTime = 1.37;
        // A non-zero phase is set so that an unchanged state also covers Phase1.
        frmMain->Phase1 = 0.4;
        PasteFromMenu(Box::Radius, c.Pasted);
        EXPECT_EQ(frmMain->txtR1->Text(), c.Pasted) << "the pasted text did not arrive as it was";
        const State before = Now();

        // Made after the paste and before Enter, so only boxes raised by Enter are captured. The
        // run's hook comes back when the object goes at the end of each pass, continue included.
        CapturedBoxes boxes;
        QTest::keyClick(LineEdit(Box::Radius), Qt::Key_Return);
        if (c.Position) {
            EXPECT_TRUE(boxes.Shown.empty()) << "a number raised a message";
            EXPECT_EQ(frmMain->trbPolomer->Position(), *c.Position);
            EXPECT_EQ(frmMain->txtR1->Text(), "4,50");
            continue;
        }
        // The overflowing "1e999" counts as no number, as the texts do. The box's caption is the
        // title set in SetUpTestSuite, and the box uses MB_OK with the stop icon.
        ASSERT_EQ(boxes.Shown.size(), 1u) << "the learner was not told that the text is no number";
        EXPECT_EQ(boxes.Shown[0].Text, "'" + String(c.Pasted) + "' is not a valid floating point value");
        EXPECT_EQ(boxes.Shown[0].Caption, "Tavelin");
        EXPECT_EQ(boxes.Shown[0].Type, MB_OK | MB_ICONSTOP);
        EXPECT_EQ(Now(), before) << "text that is no number changed the body, the trackbar or a text";
    }
}

} // namespace
