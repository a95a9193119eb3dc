// The two windows as their layouts build them: every control of the main window in its place, with its
// values, creation order, stacking, keyboard order and handlers, and the black backdrop.

#include "app/Back.h"
#include "main/Main.h"
#include "platform/TApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace {

// What the learner reads on a control's widget.
String ShownText(QWidget* widget) {
    // Tries each widget kind in turn and takes the first that matches. A widget of any other kind,
    // a slider for instance, yields an empty string. The text is converted to UTF-8 so it can be
    // compared with the Czech literals in the tables below.
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* button = qobject_cast<QPushButton*>(widget))
        text = button->text();
    else if (auto* box = qobject_cast<QGroupBox*>(widget))
        text = box->title();
    else if (auto* check = qobject_cast<QCheckBox*>(widget))
        text = check->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        text = edit->text();
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        text = combo->currentText();
    return text.toStdString();
}

// FindComponent looks the name up among the form's owned components. The dynamic_cast gives null
// both when no component has that name and when the component found is not a control, so callers
// must assert non-null before use.
TControl* ControlNamed(TForm* form, const String& name) {
    return dynamic_cast<TControl*>(form->FindComponent(name));
}

// The position of a component in its owner's list, which is the order of creation, from 1.
int CreationNumber(const TComponent* component) {
    const TComponent* owner = component->Owner();
    // Linear search of the owner's list, so position i gives creation number i + 1. A component
    // not found there gives 0, which sorts before every real number in the stacking test.
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (owner->Components(i) == component)
            return i + 1;
    return 0;
}

// The main window as its constructor leaves it, before OnCreate replaces the placeholders: the layout's
// own values. The constructor reaches its window through frmMain, so frmMain is filled first, as the
// application object's CreateForm does.
TfrmMain* ConstructMainWindow() {
    // Only raw memory is reserved here, so that frmMain can point at the window before its
    // constructor runs.
    void* memory = ::operator new(sizeof(TfrmMain));
    frmMain = static_cast<TfrmMain*>(memory);
    try {
        // Placement new runs the constructor in the reserved block. Inside the constructor,
        // frmMain already holds this address, though the object is not yet fully built.
        return ::new (memory) TfrmMain(Application);
    } catch (...) {
        // If the constructor throws, frmMain is reset before the memory is released, so nothing is
        // left pointing at freed storage. The exception then goes on to the test framework.
        frmMain = nullptr;
        ::operator delete(memory);
        throw;
    }
}

// Builds the window by the constructor alone. OnCreate never runs here, so the quantity labels
// keep their layout placeholders and the timer has never ticked.
class MainWindowAsLoaded : public ::testing::Test {
protected:
    // Labels reach their widgets once the loop has taken what was queued for them, as before the
    // learner first sees the window; timers must not run yet: the window is checked as loaded.
    void SetUp() override {
        Form = ConstructMainWindow();
        // sendPostedEvents delivers only events already queued. Unlike processEvents, it does not
        // fire timers, so tmrMain cannot advance the simulation before the checks.
        QCoreApplication::sendPostedEvents();
    }
    void TearDown() override {
        // Both fixtures own the window through frmMain. Resetting it to null lets the next test
        // create a fresh window without finding a dangling pointer.
        delete frmMain;
        frmMain = nullptr;
    }
    TfrmMain* Form = nullptr;
};

// The main window as start-up leaves it: created by the application object, OnCreate run.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // CreateForm fills frmMain and, unlike ConstructMainWindow, lets OnCreate run, so the
        // window is in the state the program starts with.
        Application->CreateForm(frmMain);
        Form = frmMain;
    }
    void TearDown() override {
        delete frmMain;
        frmMain = nullptr;
        // The OnClose and Image2 click handlers set AppClosing to 1, as the handler test below
        // checks. It is cleared here so that a later test does not see a closing application.
        AppClosing = 0;
        // A quit message posted by a handler must not end a later test's loop.
        Application->ProcessMessages();
    }
    TfrmMain* Form = nullptr;
};

TEST_F(MainWindowAsLoaded, TheWindowItselfIsBorderless800x600AndHidden) {
    EXPECT_EQ(Form->ClassName(), "TfrmMain");
    EXPECT_EQ(Form->Name(), "frmMain");
    EXPECT_EQ(Form->Caption(), "frmMain");
    EXPECT_EQ(Form->BorderStyle(), TFormBorderStyle::bsNone);
    EXPECT_TRUE(Form->Widget()->windowFlags() & Qt::FramelessWindowHint) << "the window would have a frame";
    EXPECT_EQ(Form->ClientWidth(), 800);
    EXPECT_EQ(Form->ClientHeight(), 600);
    // The stored colour property is checked first; the next line checks the same colour as the
    // widget's palette actually paints it.
    EXPECT_EQ(Form->Color(), 15726583) << "the window would not have its light warm grey";
    EXPECT_EQ(Form->Widget()->palette().color(QPalette::Window), QColor(247, 247, 239));
    EXPECT_EQ(Form->Position(), TPosition::poScreenCenter);
    EXPECT_FALSE(Form->OldCreateOrder()) << "OnCreate would run inside the constructor";
    EXPECT_FALSE(Form->DoubleBuffered()) << "double buffering is FormCreate's to switch on";
    EXPECT_FALSE(Form->Visible()) << "the main window would appear before the backdrop is up";
    EXPECT_FALSE(Form->Widget()->isVisible());
    EXPECT_EQ(Form->Font()->Name(), "MS Sans Serif");
    // The font height is negative. The font test below reads the widget pixel size as its
    // negation, so -11 shows as 11 pixels.
    EXPECT_EQ(Form->Font()->Height(), -11);
}

TEST_F(MainWindowAsLoaded, EveryControlHasItsKindParentPlaceAndSize) {
    // How a control's size comes about: as stored, measured from its caption (an auto-sized label), or
    // taken from its picture (an auto-sized image).
    enum class Size { Stored, Caption, Picture };
    // One row per control, with the values the layout gives it. Width and Height are either the
    // final size or, for measured labels, the designed size that the measured one is compared
    // with.
    struct Row {
        const char* Name;
        const char* Kind;
        const char* Parent;
        int Left, Top, Width, Height;
        Size By;
    };
    // In the order in which TfrmMain declares them. The stored size of a measured label is what the
    // layout was drawn with; the label shows its caption at the size the real font needs.
    const std::vector<Row> rows = {
        {"Image1", "TImage", "frmMain", 8, 8, 196, 41, Size::Picture},
        {"Image2", "TImage", "frmMain", 776, 16, 10, 10, Size::Picture},
        {"shpCenter", "TShape", "frmMain", 492, 300, 17, 17, Size::Stored},
        {"imgPaint", "TImage", "frmMain", 216, 24, 570, 570, Size::Stored},
        {"shpT2", "TShape", "frmMain", 264, 152, 25, 25, Size::Stored},
        {"shpT1", "TShape", "frmMain", 272, 168, 15, 15, Size::Stored},
        {"btnPauza", "TButton", "frmMain", 8, 564, 193, 25, Size::Stored},
        {"GroupBox1", "TGroupBox", "frmMain", 8, 56, 196, 137, Size::Stored},
        {"trbPolomer", "TTrackBar", "GroupBox1", 3, 96, 90, 33, Size::Stored},
        {"trbPerioda", "TTrackBar", "GroupBox1", 96, 96, 90, 33, Size::Stored},
        {"Label1", "TLabel", "GroupBox1", 3, 44, 90, 13, Size::Stored},
        {"txtR1", "TEdit", "GroupBox1", 10, 68, 57, 21, Size::Stored},
        {"Label2", "TLabel", "GroupBox1", 74, 76, 8, 13, Size::Caption},
        {"lblPerRych", "TLabel", "GroupBox1", 96, 44, 90, 13, Size::Stored},
        {"txtT1", "TEdit", "GroupBox1", 106, 68, 57, 21, Size::Stored},
        {"lblPerRychJedn", "TLabel", "GroupBox1", 170, 76, 5, 13, Size::Caption},
        {"GroupBox2", "TGroupBox", "frmMain", 8, 304, 196, 145, Size::Stored},
        {"Label7", "TLabel", "GroupBox2", 3, 20, 90, 13, Size::Stored},
        {"Label9", "TLabel", "GroupBox2", 96, 20, 90, 13, Size::Stored},
        {"Label10", "TLabel", "GroupBox2", 8, 58, 90, 13, Size::Stored},
        {"lblOmega2", "TLabel", "GroupBox2", 3, 76, 90, 13, Size::Stored},
        {"Label12", "TLabel", "GroupBox2", 99, 58, 90, 13, Size::Stored},
        {"lblV2", "TLabel", "GroupBox2", 96, 76, 90, 13, Size::Stored},
        {"lblR2", "TLabel", "GroupBox2", 3, 36, 90, 13, Size::Stored},
        {"lblT2", "TLabel", "GroupBox2", 96, 36, 90, 13, Size::Stored},
        {"chbR", "TCheckBox", "frmMain", 8, 482, 97, 17, Size::Stored},
        {"chbA", "TCheckBox", "frmMain", 8, 508, 145, 17, Size::Stored},
        {"Label8", "TLabel", "frmMain", 448, 16, 40, 22, Size::Caption},
        {"Label11", "TLabel", "frmMain", 744, 304, 40, 22, Size::Caption},
        {"chbV", "TCheckBox", "frmMain", 8, 536, 129, 17, Size::Stored},
        {"Label13", "TLabel", "frmMain", 8, 456, 41, 13, Size::Caption},
        {"trbRychlost", "TTrackBar", "frmMain", 672, 24, 89, 33, Size::Stored},
        {"Label3", "TLabel", "frmMain", 672, 8, 84, 13, Size::Caption},
        // AutoSize comes before the picture in the layout: it sizes an empty picture (to 30 x 30), and
        // reading the picture does not size the control again.
        {"imgVyklad", "THoverImage", "frmMain", 632, 8, 30, 30, Size::Stored},
        {"imgVykladOff", "TImage", "frmMain", 312, 8, 32, 32, Size::Picture},
        {"imgVykladOn", "TImage", "frmMain", 344, 8, 32, 32, Size::Picture},
        {"lblA2", "TLabel", "GroupBox2", 27, 117, 36, 13, Size::Caption},
        {"Label14", "TLabel", "GroupBox2", 5, 101, 97, 13, Size::Caption},
        {"lblA2index", "TLabel", "GroupBox2", 64, 115, 4, 10, Size::Caption},
        {"GroupBox3", "TGroupBox", "frmMain", 8, 201, 196, 97, Size::Stored},
        {"Label6", "TLabel", "GroupBox3", 3, 20, 90, 13, Size::Stored},
        {"lblOmega1", "TLabel", "GroupBox3", 3, 37, 90, 13, Size::Stored},
        {"lblV1", "TLabel", "GroupBox3", 96, 37, 90, 13, Size::Stored},
        {"lblRychPer", "TLabel", "GroupBox3", 96, 20, 90, 13, Size::Stored},
        {"Label4", "TLabel", "GroupBox3", 5, 60, 97, 13, Size::Caption},
        {"lblA1", "TLabel", "GroupBox3", 27, 76, 36, 13, Size::Caption},
        {"lblA1index", "TLabel", "GroupBox3", 68, 75, 4, 10, Size::Caption},
        {"cmbVyber", "TComboBox", "GroupBox1", 7, 16, 182, 21, Size::Stored},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // SCOPED_TRACE adds the row's name to every failure message inside this iteration.
        TControl* control = ControlNamed(Form, row.Name);
        // ASSERT_* returns from the whole test, so one missing control ends the check of every row
        // after it.
        ASSERT_NE(control, nullptr) << "the window would lack a control";
        EXPECT_EQ(control->ClassName(), row.Kind);
        ASSERT_NE(control->Parent(), nullptr);
        EXPECT_EQ(control->Parent()->Name(), row.Parent) << "the control would sit in the wrong area";
        // The control's parent in the component tree and its widget's parent in Qt must agree.
        // Otherwise the control would be clipped to, and move with, another area.
        EXPECT_EQ(control->Widget()->parentWidget(), control->Parent()->ClientWidget());
        EXPECT_EQ(control->Left(), row.Left);
        EXPECT_EQ(control->Top(), row.Top);
        int width = row.Width;
        int height = row.Height;
        // For an auto-sized label, the expected size is recomputed from the real font rather than
        // taken from the table.
        if (row.By == Size::Caption) {
            auto* label = dynamic_cast<TLabel*>(control);
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->AutoSize());
            const QFontMetrics metrics(control->Widget()->font());
            // Width tolerance is a quarter of the designed width plus 2. For Label8, designed at
            // 40, any measured width from 28 to 52 passes. Height must be within 2 pixels.
            width = metrics.horizontalAdvance(QString::fromStdString(control->Caption()));
            height = metrics.height();
            // Measured with Liberation Sans in place of the fonts the layout was drawn with.
            EXPECT_NEAR(width, row.Width, row.Width / 4 + 2)
                << "the label would be far off its designed size";
            EXPECT_NEAR(height, row.Height, 2) << "the label would be far off its designed size";
        } else if (row.By == Size::Picture) {
            auto* image = dynamic_cast<TImage*>(control);
            ASSERT_NE(image, nullptr);
            EXPECT_TRUE(image->AutoSize());
            EXPECT_EQ(image->Picture()->Width(), row.Width) << "the picture would have the wrong size";
            EXPECT_EQ(image->Picture()->Height(), row.Height) << "the picture would have the wrong size";
        }
        // width and height are now the stored values, the measured values or the picture values,
        // depending on the row.
        EXPECT_EQ(control->Width(), width);
        EXPECT_EQ(control->Height(), height);
        EXPECT_EQ(control->Widget()->geometry(), QRect(control->Left(), control->Top(), width, height))
            << "the control would be drawn elsewhere than the program believes it is";
        // The Qt object name must equal the component name. The Tab test reads focus widgets back
        // by this name.
        EXPECT_EQ(control->Widget()->objectName().toStdString(), row.Name);
    }
}

// The index in the form's component list is the creation order. The 49 layout components, ending
// with tmrMain, come first, and the 11 axis labels come after them.
TEST_F(MainWindowAsLoaded, ControlsAreCreatedInTheLayoutsOrderAndTheAxisLabelsLast) {
    // The creation order, 1 to 49, decides which graphic control is drawn over which.
    const std::vector<const char*> created = {
        "imgPaint",  "Image1",   "Image2",     "shpCenter",      "shpT2",       "shpT1",      "Label8",
        "Label11",   "Label13",  "Label3",     "imgVykladOff",   "imgVykladOn", "btnPauza",   "GroupBox1",
        "Label1",    "Label2",   "lblPerRych", "lblPerRychJedn", "trbPolomer",  "trbPerioda", "txtR1",
        "txtT1",     "cmbVyber", "GroupBox2",  "Label7",         "Label9",      "Label10",    "lblOmega2",
        "Label12",   "lblV2",    "lblR2",      "lblT2",          "lblA2",       "Label14",    "lblA2index",
        "chbR",      "chbA",     "chbV",       "trbRychlost",    "imgVyklad",   "GroupBox3",  "Label6",
        "lblOmega1", "lblV1",    "lblRychPer", "Label4",         "lblA1",       "lblA1index", "tmrMain",
    };
    // The count covers the layout's components and the 11 axis labels. A stray extra component
    // would shift the axis labels' positions and fail the loop below as well.
    ASSERT_EQ(Form->ComponentCount(), 49 + 11)
        << "the window would own other components than its 49 controls and 11 axis labels";
    for (std::size_t i = 0; i < created.size(); ++i)
        EXPECT_EQ(Form->Components(static_cast<int>(i))->Name(), created[i]) << "created as number " << i + 1;
    // Positions 49 to 59 must hold AxisLabels[0] to [10] in the same order, each parented to the
    // window itself.
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE("axis label " + std::to_string(i));
        TComponent* label = Form->Components(49 + i);
        EXPECT_EQ(label, Form->AxisLabels[i]) << "the axis labels would not come after the layout's controls";
        EXPECT_EQ(label->ClassName(), "TLabel");
        EXPECT_EQ(Form->AxisLabels[i]->Parent(), Form) << "the metre labels would not lie on the window";
    }
    // tmrMain is checked separately because the name list above only proves a component with that
    // name exists, not that the field points to it.
    ASSERT_NE(Form->tmrMain, nullptr);
    EXPECT_EQ(Form->tmrMain->Owner(), Form);
}

TEST_F(MainWindowAsLoaded, TheFieldsHoldTheControlsOfTheirNames) {
    // Maps each field of the form to the name it should hold.
    const std::map<String, const TComponent*> fields = {
        {"Image1", Form->Image1},
        {"Image2", Form->Image2},
        {"shpCenter", Form->shpCenter},
        {"imgPaint", Form->imgPaint},
        {"shpT2", Form->shpT2},
        {"shpT1", Form->shpT1},
        {"tmrMain", Form->tmrMain},
        {"btnPauza", Form->btnPauza},
        {"GroupBox1", Form->GroupBox1},
        {"trbPolomer", Form->trbPolomer},
        {"trbPerioda", Form->trbPerioda},
        {"Label1", Form->Label1},
        {"txtR1", Form->txtR1},
        {"Label2", Form->Label2},
        {"lblPerRych", Form->lblPerRych},
        {"txtT1", Form->txtT1},
        {"lblPerRychJedn", Form->lblPerRychJedn},
        {"GroupBox2", Form->GroupBox2},
        {"Label7", Form->Label7},
        {"Label9", Form->Label9},
        {"Label10", Form->Label10},
        {"lblOmega2", Form->lblOmega2},
        {"Label12", Form->Label12},
        {"lblV2", Form->lblV2},
        {"lblR2", Form->lblR2},
        {"lblT2", Form->lblT2},
        {"chbR", Form->chbR},
        {"chbA", Form->chbA},
        {"Label8", Form->Label8},
        {"Label11", Form->Label11},
        {"chbV", Form->chbV},
        {"Label13", Form->Label13},
        {"trbRychlost", Form->trbRychlost},
        {"Label3", Form->Label3},
        {"imgVyklad", Form->imgVyklad},
        {"imgVykladOff", Form->imgVykladOff},
        {"imgVykladOn", Form->imgVykladOn},
        {"lblA2", Form->lblA2},
        {"Label14", Form->Label14},
        {"lblA2index", Form->lblA2index},
        {"GroupBox3", Form->GroupBox3},
        {"Label6", Form->Label6},
        {"lblOmega1", Form->lblOmega1},
        {"lblV1", Form->lblV1},
        {"lblRychPer", Form->lblRychPer},
        {"Label4", Form->Label4},
        {"lblA1", Form->lblA1},
        {"lblA1index", Form->lblA1index},
        {"cmbVyber", Form->cmbVyber},
    };
    // A std::map collapses duplicate keys. A size of exactly 49 therefore also proves that no name
    // was entered twice.
    ASSERT_EQ(fields.size(), 49u);
    for (const auto& [name, field] : fields)
        EXPECT_EQ(field, Form->FindComponent(name)) << name << ": the program would work on another control";
}

TEST_F(MainWindowAsLoaded, CaptionsAndTextsAreTheLayoutsAndShown) {
    // Centred is compared only for labels; rows for other controls carry false, and that value is
    // ignored.
    struct Row {
        const char* Name;
        const char* Text;
        bool Centred;
    };
    // The quantity labels still carry their placeholders here; FormCreate replaces them.
    const std::vector<Row> rows = {
        {"btnPauza", "Zastavit", false},
        {"GroupBox1", "Modré těleso - zadávané veličiny", false},
        {"Label1", "Poloměr", true},
        {"txtR1", "2,0", false},
        {"Label2", "m", false},
        {"lblPerRych", "Perioda", true},
        {"txtT1", "2,0", false},
        {"lblPerRychJedn", "s", false},
        {"GroupBox2", "Červené těleso", false},
        {"Label7", "Poloměr", true},
        {"Label9", "Perioda", true},
        {"Label10", "Úhlová rychlost", true},
        {"lblOmega2", "lblOmega1", true},
        {"Label12", "Obvodová rychlost", true},
        {"lblV2", "lblV1", true},
        {"lblR2", "lblOmega1", true},
        {"lblT2", "lblV1", true},
        {"chbR", "Poloměry", false},
        {"chbA", "Dostředivá zrychlení", false},
        {"Label8", "y [m]", false},
        {"Label11", "x [m]", false},
        {"chbV", "Obvodové rychlosti", false},
        {"Label13", "Zobrazit:", false},
        {"Label3", "Rychlost animace", false},
        {"lblA2", "0,0 m/s", true},
        {"Label14", "Dostředivé zrychlení", true},
        {"lblA2index", "2", false},
        {"GroupBox3", "Modré těleso - vypočtené veličiny", false},
        {"Label6", "Úhlová rychlost", true},
        {"lblOmega1", "lblOmega1", true},
        {"lblV1", "lblV1", true},
        {"lblRychPer", "Obvodová rychlost", true},
        {"Label4", "Dostředivé zrychlení", true},
        {"lblA1", "0,0 m/s", true},
        {"lblA1index", "2", false},
        {"cmbVyber", "Poloměr a perioda", false},
    };
    // Each control's text is checked twice: the property the program reads, and the string the
    // widget actually shows through ShownText.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TControl* control = ControlNamed(Form, row.Name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Caption(), row.Text);
        EXPECT_EQ(ShownText(control->Widget()), row.Text) << "the window would show another text";
        if (auto* label = dynamic_cast<TLabel*>(control)) {
            EXPECT_EQ(label->Alignment() == taCenter, row.Centred);
            // The cast assumes that a TLabel's widget is a QLabel, as the earlier tests already
            // establish through the class names.
            const Qt::Alignment shown = static_cast<QLabel*>(control->Widget())->alignment();
            EXPECT_EQ((shown & Qt::AlignHCenter) != 0, row.Centred)
                << "the text would not be centred as laid out";
            EXPECT_FALSE(label->Transparent());
        }
    }
}

TEST_F(MainWindowAsLoaded, OnlyTheCentreAndThePictureHoldersAreHidden) {
    const std::vector<String> hidden = {"shpCenter", "imgVykladOff", "imgVykladOn"};
    // Only the first 49 components, the layout's own, are checked, so the axis labels are left
    // out. Any component that is not a control is skipped.
    for (int i = 0; i < 49; ++i) {
        auto* control = dynamic_cast<TControl*>(Form->Components(i));
        if (!control)
            continue;
        SCOPED_TRACE(control->Name());
        const bool shouldHide = std::find(hidden.begin(), hidden.end(), control->Name()) != hidden.end();
        EXPECT_EQ(control->Visible(), !shouldHide);
        // isVisibleTo measures visibility relative to the form's widget. This works even though
        // the form itself is still hidden in this fixture.
        EXPECT_EQ(control->Widget()->isVisibleTo(Form->Widget()), !shouldHide)
            << (shouldHide ? "a hidden helper would show on the window"
                           : "a control would be missing from the window");
        EXPECT_TRUE(control->Enabled());
        EXPECT_TRUE(control->Widget()->isEnabled());
    }
}

TEST_F(MainWindowAsLoaded, TrackBarsStartWithTheirRangesAndPositions) {
    struct Row {
        TTrackBar* TrackBar;
        // Frequency is the tick-mark spacing and PageSize the step for page keys. Both are checked
        // only on the component, not on the slider.
        int Min, Max, Position, Frequency, PageSize;
    };
    const std::vector<Row> rows = {
        {Form->trbPolomer, 0, 1000, 200, 100, 2},
        {Form->trbPerioda, 6, 1000, 200, 100, 2},
        {Form->trbRychlost, 0, 2, 1, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.TrackBar->Name());
        EXPECT_EQ(row.TrackBar->Min(), row.Min);
        EXPECT_EQ(row.TrackBar->Max(), row.Max);
        EXPECT_EQ(row.TrackBar->Position(), row.Position) << "the body would start with another value";
        EXPECT_EQ(row.TrackBar->Frequency(), row.Frequency);
        EXPECT_EQ(row.TrackBar->PageSize(), row.PageSize);
        EXPECT_EQ(row.TrackBar->Orientation(), TTrackBarOrientation::trHorizontal);
        EXPECT_EQ(row.TrackBar->TickMarks(), TTickMark::tmBottomRight);
        EXPECT_EQ(row.TrackBar->TickStyle(), TTickStyle::tsAuto);
        // The component's range and position must reach the QSlider, or the thumb and the
        // program's value would disagree.
        auto* slider = static_cast<QSlider*>(row.TrackBar->Widget());
        EXPECT_EQ(slider->minimum(), row.Min) << "the thumb would move over another range";
        EXPECT_EQ(slider->maximum(), row.Max) << "the thumb would move over another range";
        EXPECT_EQ(slider->value(), row.Position) << "the thumb would stand elsewhere";
        EXPECT_EQ(slider->orientation(), Qt::Horizontal);
        // The horizontal tmBottomRight setting is expected to appear in Qt as ticks below the
        // groove.
        EXPECT_EQ(slider->tickPosition(), QSlider::TicksBelow);
    }
}

TEST_F(MainWindowAsLoaded, CheckBoxesStartUncheckedAndTheComboOnItsFirstItem) {
    for (TCheckBox* box : {Form->chbR, Form->chbA, Form->chbV}) {
        SCOPED_TRACE(box->Name());
        EXPECT_FALSE(box->Checked()) << "arrows or radii would be drawn before the learner asks for them";
        EXPECT_FALSE(static_cast<QCheckBox*>(box->Widget())->isChecked());
    }
    const std::vector<String> items = {"Poloměr a perioda", "Poloměr a obvodová rychlost"};
    // The combo's list must hold exactly these two items in this order. ItemIndex 0 selects the
    // first, radius and period.
    EXPECT_EQ(Form->cmbVyber->Items(), items);
    EXPECT_EQ(Form->cmbVyber->ItemIndex(), 0) << "the window would start in speed mode";
    EXPECT_EQ(Form->cmbVyber->Style(), TComboBoxStyle::csDropDownList);
    auto* combo = static_cast<QComboBox*>(Form->cmbVyber->Widget());
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0).toStdString(), items[0]);
    EXPECT_EQ(combo->itemText(1).toStdString(), items[1]);
    EXPECT_EQ(combo->currentIndex(), 0);
    // csDropDownList must appear in Qt as a non-editable combo.
    EXPECT_FALSE(combo->isEditable()) << "the learner could type a mode of their own";
}

TEST_F(MainWindowAsLoaded, FontsAreTheWindowsUnlessTheLayoutSetsOne) {
    struct Own {
        const char* Name;
        int Height;
    };
    // The only controls with their own font: the two axis titles and the two exponent labels, all
    // Arial, with the heights the layout sets.
    const std::vector<Own> own = {{"Label8", -19}, {"Label11", -19}, {"lblA2index", -8}, {"lblA1index", -8}};
    for (int i = 0; i < 49; ++i) {
        auto* control = dynamic_cast<TControl*>(Form->Components(i));
        if (!control)
            continue;
        SCOPED_TRACE(control->Name());
        auto it =
            std::find_if(own.begin(), own.end(), [&](const Own& o) { return control->Name() == o.Name; });
        const bool hasOwn = it != own.end();
        // ParentFont is true exactly when the control has no font of its own.
        EXPECT_EQ(control->ParentFont(), !hasOwn);
        EXPECT_EQ(control->Font()->Name(), hasOwn ? "Arial" : "MS Sans Serif");
        EXPECT_EQ(control->Font()->Height(), hasOwn ? it->Height : -11);
        const QFont shown = control->Widget()->font();
        // The pixel size is the negated stored height: Label8 at -19 is drawn at 19 pixels, a
        // control inheriting -11 at 11.
        EXPECT_EQ(shown.pixelSize(), hasOwn ? -it->Height : 11) << "the text would be drawn at another size";
        // Both Arial and MS Sans Serif resolve to Liberation Sans in the widgets, which is why
        // label widths above are compared with a tolerance.
        EXPECT_EQ(shown.family().toStdString(), "Liberation Sans");
    }
}

TEST_F(MainWindowAsLoaded, PicturesMarkersCursorsAndTimer) {
    struct Picture {
        TImage* Image;
        const char* Class;
    };
    // Each picture must be loaded and of the expected graphic class. Image1 holds a JPEG, the
    // other three hold bitmaps.
    for (const Picture& p : {Picture{Form->Image1, "TJPEGImage"}, Picture{Form->Image2, "TBitmap"},
                             Picture{Form->imgVykladOff, "TBitmap"}, Picture{Form->imgVykladOn, "TBitmap"}}) {
        SCOPED_TRACE(p.Image->Name());
        ASSERT_NE(p.Image->Picture()->Graphic(), nullptr) << "the picture would be missing";
        EXPECT_EQ(p.Image->Picture()->Graphic()->ClassName(), p.Class);
    }
    EXPECT_EQ(Form->imgPaint->Picture()->Graphic(), nullptr) << "the drawing area starts without a picture";
    ASSERT_NE(Form->imgVyklad->Picture()->Graphic(), nullptr);
    // The picture is 32 pixels wide while the control stays 30 by 30, since AutoSize ran before
    // the picture was read, as the size table notes.
    EXPECT_EQ(Form->imgVyklad->Picture()->Width(), 32);
    // Image() values are compared with ==, so the loudspeaker starts showing the same picture as
    // the at-rest holder.
    EXPECT_TRUE(Form->imgVyklad->Picture()->Graphic()->Image() ==
                Form->imgVykladOff->Picture()->Graphic()->Image())
        << "the loudspeaker would not start with its picture at rest";

    EXPECT_EQ(Form->shpT1->Brush()->Color(), clBlue) << "the blue body would have another colour";
    EXPECT_EQ(Form->shpT1->Shape(), TShapeType::stCircle);
    EXPECT_EQ(Form->shpT2->Brush()->Color(), clRed) << "the red body would have another colour";
    EXPECT_EQ(Form->shpT2->Shape(), TShapeType::stCircle);

    // Only Image2 and imgVyklad show a hand pointer; every other layout control keeps the default
    // one.
    for (int i = 0; i < 49; ++i) {
        auto* control = dynamic_cast<TControl*>(Form->Components(i));
        if (!control)
            continue;
        SCOPED_TRACE(control->Name());
        // These are the two clickable pictures, whose click handlers the handler test drives.
        const bool hand = control == Form->Image2 || control == Form->imgVyklad;
        EXPECT_EQ(control->Cursor(), hand ? crHandPoint : crDefault);
        if (hand) {
            EXPECT_EQ(control->Widget()->cursor().shape(), Qt::PointingHandCursor)
                << "the pointer would not show that the picture can be clicked";
        }
    }

    // The timer is enabled from the layout with an interval of 1, so animation begins as soon as
    // the event loop runs.
    EXPECT_TRUE(Form->tmrMain->Enabled()) << "the animation would not start by itself";
    EXPECT_EQ(Form->tmrMain->Interval(), 1u);
}

TEST_F(MainWindow, GraphicControlsStackInCreationOrderUnderTheWindowedOnes) {
    // The window is shown and the queue drained so that every widget exists and has been stacked
    // before stacking is read.
    Form->Show();
    Application->ProcessMessages();
    for (TWinControl* parent :
         std::vector<TWinControl*>{Form, Form->GroupBox1, Form->GroupBox2, Form->GroupBox3}) {
        SCOPED_TRACE(parent->Name());
        // Qt keeps a widget's children in stacking order, bottom first, so an index in this list
        // is a drawing level.
        const QObjectList stack = parent->ClientWidget()->children(); // bottom first
        // indexOf gives -1 for a widget that is not a direct child of this client widget. The
        // assert below rejects that.
        auto level = [&](const TControl* c) { return stack.indexOf(c->Widget()); };
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* a = parent->Controls(i);
            ASSERT_GE(level(a), 0);
            for (int j = 0; j < parent->ControlCount(); ++j) {
                TControl* b = parent->Controls(j);
                if (a == b)
                    continue;
                // Windowed controls must sit above every graphic control of the same parent,
                // whatever their creation order.
                if (a->IsWindowed() && !b->IsWindowed()) {
                    EXPECT_GT(level(a), level(b)) << a->Name() << " would be hidden under " << b->Name();
                }
                // Among graphic controls, the later created one must lie higher. For example,
                // shpT1, created after shpT2, must lie above it.
                if (!a->IsWindowed() && !b->IsWindowed() && CreationNumber(a) > CreationNumber(b)) {
                    EXPECT_GT(level(a), level(b))
                        << a->Name() << " (created later) would be drawn under " << b->Name();
                }
            }
        }
    }
    // The same levels are read again for the window itself, to check the pairs that matter on the
    // drawing.
    const QObjectList stack = Form->Widget()->children();
    auto level = [&](const TControl* c) { return stack.indexOf(c->Widget()); };
    EXPECT_GT(level(Form->shpT1), level(Form->shpT2)) << "the blue marker would be drawn under the red one";
    EXPECT_GT(level(Form->shpT2), level(Form->imgPaint))
        << "the red marker would be hidden by the drawing area";
    EXPECT_GT(level(Form->Label8), level(Form->imgPaint)) << "the axis title y [m] would be hidden";
    EXPECT_GT(level(Form->Label11), level(Form->imgPaint)) << "the axis title x [m] would be hidden";
    EXPECT_GT(level(Form->trbRychlost), level(Form->imgPaint))
        << "the speed trackbar would be cut by the drawing";
    EXPECT_GT(level(Form->imgVyklad), level(Form->imgPaint))
        << "the loudspeaker would be hidden by the drawing";
    // The metre labels, created after every layout control, lie above the markers yet below the
    // speed trackbar.
    for (TLabel* label : Form->AxisLabels) {
        EXPECT_GT(level(label), level(Form->shpT1)) << "a metre label would be hidden under the blue marker";
        EXPECT_LT(level(label), level(Form->trbRychlost)) << "a metre label would cover the speed trackbar";
    }
}

TEST_F(MainWindow, TabWalksThroughTheInputsInTheLayoutsOrder) {
    Form->Show();
    Application->ProcessMessages();
    // Key clicks only move focus inside the active window, so the walk would prove nothing if the
    // window had not been activated.
    ASSERT_TRUE(Form->Widget()->isActiveWindow()) << "the window could not take the keyboard";
    // Starting from btnPauza, the first Tab reaches trbPolomer, and the tenth returns to btnPauza,
    // closing the cycle.
    Form->btnPauza->SetFocus();
    const std::vector<String> expected = {"trbPolomer", "trbPerioda", "txtR1", "txtT1",       "cmbVyber",
                                          "chbR",       "chbA",       "chbV",  "trbRychlost", "btnPauza"};
    std::vector<String> walked;
    // Each step sends Tab to whichever widget holds the focus now and records the object name that
    // receives it, or an empty name if focus is lost.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "the keyboard focus would be lost";
        QTest::keyClick(focus, Qt::Key_Tab);
        walked.push_back(QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                     : "");
    }
    EXPECT_EQ(walked, expected) << "Tab would take the learner through the window in another order";
}

TEST_F(MainWindow, TheFourteenEventsRunTheirHandlers) {
    // Each binding says which event on which control must have a handler, how to set up a visible
    // change, how to fire it and how to see the change.
    struct Binding {
        const char* Control;
        const char* Event;
        bool Assigned;
        std::function<void()> Before; // puts the window where the handler visibly changes it
        std::function<void()> Run;    // fires the event as the control would
        std::function<bool()> Effect;
    };
    TfrmMain* f = Form;
    // The cases run in this order on one window. trbPolomer's OnChange expects position 200 to
    // read "2,00" and must run before txtR1's Enter moves the position to 300 from "3,00".
    const std::vector<Binding> bindings = {
        {"frmMain", "OnClose", bool(f->OnClose()), [] { AppClosing = 0; },
         [f] {
             // The close action starts as caHide; the handler receives it by reference and may
             // change it.
             TCloseAction action = TCloseAction::caHide;
             // The handler is called directly, not through the window's close, so only the
             // handler's own effect is observed.
             f->OnClose()(f, action);
         },
         [] { return AppClosing == 1; }},
        {"Image2", "OnClick", bool(f->Image2->OnClick()), [] { AppClosing = 0; },
         [f] { f->Image2->OnClick()(f->Image2); }, [] { return AppClosing == 1; }},
        {"frmMain", "OnCreate", bool(f->OnCreate()), [f] { f->lblR2->SetCaption("lblOmega1"); },
         [f] { f->OnCreate()(f); }, [f] { return f->lblR2->Caption() != "lblOmega1"; }},
        {"tmrMain", "OnTimer", bool(f->tmrMain->OnTimer()), [f] { f->SimTime = 0; },
         [f] { f->tmrMain->OnTimer()(f->tmrMain); }, [f] { return f->SimTime > 0; }},
        {"trbPolomer", "OnChange", bool(f->trbPolomer->OnChange()), [f] { f->txtR1->SetText(""); },
         [f] { f->trbPolomer->OnChange()(f->trbPolomer); }, [f] { return f->txtR1->Text() == "2,00"; }},
        {"trbPerioda", "OnChange", bool(f->trbPerioda->OnChange()), [f] { f->txtT1->SetText(""); },
         [f] { f->trbPerioda->OnChange()(f->trbPerioda); }, [f] { return f->txtT1->Text() == "2,00"; }},
        {"btnPauza", "OnClick", bool(f->btnPauza->OnClick()), [] {},
         [f] { f->btnPauza->OnClick()(f->btnPauza); },
         [f] { return !f->tmrMain->Enabled() && f->btnPauza->Caption() == "Spustit"; }},
        // Enter applies the typed value to the trackbar.
        {"txtR1", "OnKeyPress", bool(f->txtR1->OnKeyPress()), [f] { f->txtR1->SetText("3,00"); },
         [f] {
             // The key is passed by reference, as a key handler may change or swallow it.
             char key = 13;
             f->txtR1->OnKeyPress()(f->txtR1, key);
         },
         [f] { return f->trbPolomer->Position() == 300; }},
        {"txtT1", "OnKeyPress", bool(f->txtT1->OnKeyPress()), [f] { f->txtT1->SetText("3,00"); },
         [f] {
             char key = 13;
             f->txtT1->OnKeyPress()(f->txtT1, key);
         },
         [f] { return f->trbPerioda->Position() == 300; }},
        {"cmbVyber", "OnChange", bool(f->cmbVyber->OnChange()), [f] { f->cmbVyber->SetItemIndex(1); },
         [f] { f->cmbVyber->OnChange()(f->cmbVyber); },
         [f] { return f->lblPerRych->Caption() == "Obvodová rychlost"; }},
        {"trbRychlost", "OnChange", bool(f->trbRychlost->OnChange()), [f] { f->TimeStep = 0; },
         [f] { f->trbRychlost->OnChange()(f->trbRychlost); }, [f] { return f->TimeStep > 0; }},
        {"imgVyklad", "OnClick", bool(f->imgVyklad->OnClick()),
         [f] { std::memset(f->CommentaryBuffer, 0, static_cast<std::size_t>(f->CommentarySize)); },
         [f] { f->imgVyklad->OnClick()(f->imgVyklad); },
         [f] {
             // CommentarySize must be positive. With size 0, memcmp would compare nothing and
             // report equality, so the check would pass without the click doing anything.
             return f->CommentarySize > 0 && std::memcmp(f->CommentaryBuffer, f->CommentaryData,
                                                         static_cast<std::size_t>(f->CommentarySize)) == 0;
         }},
        {"imgVyklad", "OnMouseEnter", bool(f->imgVyklad->OnMouseEnter()), [] {},
         [f] { f->imgVyklad->OnMouseEnter()(f->imgVyklad); },
         [f] {
             // On entering, the loudspeaker must show the highlighted picture; on leaving, the
             // at-rest picture again.
             return f->imgVyklad->Picture()->Graphic()->Image() ==
                    f->imgVykladOn->Picture()->Graphic()->Image();
         }},
        {"imgVyklad", "OnMouseLeave", bool(f->imgVyklad->OnMouseLeave()), [] {},
         [f] { f->imgVyklad->OnMouseLeave()(f->imgVyklad); },
         [f] {
             return f->imgVyklad->Picture()->Graphic()->Image() ==
                    f->imgVykladOff->Picture()->Graphic()->Image();
         }},
    };
    // Guards against a binding being dropped from the table without the title's count changing.
    ASSERT_EQ(bindings.size(), 14u);
    for (const Binding& b : bindings) {
        SCOPED_TRACE(String(b.Control) + "." + b.Event);
        ASSERT_TRUE(b.Assigned) << "the control would do nothing when used";
        // Before puts the window in a state where the handler's effect is still absent.
        b.Before();
        // If the effect already held before firing, a pass would prove nothing, so the case stops
        // here instead.
        ASSERT_FALSE(b.Effect()) << "the case cannot tell whether the handler ran";
        b.Run();
        EXPECT_TRUE(b.Effect()) << "the event would run another handler, or none";
    }
}

TEST_F(MainWindow, NoOtherControlHasAClickHandler) {
    for (int i = 0; i < Form->ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(Form->Components(i));
        // Image2 and btnPauza are skipped because they are the only controls the handler test
        // gives an OnClick.
        if (!control || control == Form->Image2 || control == Form->btnPauza)
            continue;
        // Every other component that is a control, the axis labels included, must have no click
        // handler.
        EXPECT_FALSE(control->OnClick())
            << control->Name() << " would run a handler the window does not have";
    }
    EXPECT_FALSE(Form->OnActivate()) << "activating the main window would run a handler it does not have";
}

class Backdrop : public ::testing::Test {
protected:
    // The backdrop is owned through frmBack, which is deleted and reset to null so the next test
    // starts without it.
    void TearDown() override {
        delete frmBack;
        frmBack = nullptr;
    }
};

TEST_F(Backdrop, IsABorderlessBlackWindowOverTheWholeScreen) {
    // CreateForm fills frmBack.
    Application->CreateForm(frmBack);
    ASSERT_NE(frmBack, nullptr);
    EXPECT_EQ(frmBack->Name(), "frmBack");
    EXPECT_EQ(frmBack->Caption(), "frmBack");
    EXPECT_EQ(frmBack->Color(), clBlack);
    EXPECT_EQ(frmBack->BorderStyle(), TFormBorderStyle::bsNone);
    EXPECT_EQ(frmBack->WindowState(), TWindowState::wsMaximized);
    EXPECT_FALSE(frmBack->OldCreateOrder());
    // The backdrop has no controls and owns no components: it is an empty black window.
    EXPECT_EQ(frmBack->ControlCount(), 0);
    EXPECT_EQ(frmBack->ComponentCount(), 0);
    // The activation handler is only checked for presence here, since running it needs the main
    // window.
    EXPECT_TRUE(frmBack->OnActivate()) << "activating the backdrop would not bring the main window back";
    EXPECT_TRUE(frmBack->Widget()->windowFlags() & Qt::FramelessWindowHint)
        << "the backdrop would have a frame";

    // Shown without the activation rule, which needs the main window.
    frmBack->SetOnActivate(nullptr);
    // Shown and drained so the maximised state has taken effect before the geometry is read.
    frmBack->Show();
    Application->ProcessMessages();
    // The geometry must cover the whole screen that the widget is on, with no desktop visible
    // around it.
    EXPECT_EQ(frmBack->Widget()->geometry(), frmBack->Widget()->screen()->geometry())
        << "the desktop would show around the backdrop";
    EXPECT_EQ(frmBack->Widget()->palette().color(QPalette::Window), QColor(0, 0, 0))
        << "the backdrop would not be black";
    // Grabs an 8 by 8 corner of the rendered widget and reads a pixel inside it. This checks the
    // painted colour, not only the palette.
    QImage shot = frmBack->Widget()->grab(QRect(0, 0, 8, 8)).toImage();
    EXPECT_EQ(shot.pixelColor(4, 4), QColor(0, 0, 0)) << "the backdrop would not be black";
}

} // namespace
