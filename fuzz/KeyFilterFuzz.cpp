// The key filter of the main window's two edit boxes, driven with arbitrary key sequences through the real
// handlers, as the edit box calls them. The main window is created once, headless; each input starts from
// the state the window had after its creation.
//
// Each input byte is one step:
//   0x00..0xDF  a key press: the key is Keys[byte % 32], the box txtR1 or txtT1 by bit 5
//   0xE0..0xEF  the learner picks the combo box item (bit 0): period mode 0, speed mode 1
//   0xF0..0xFF  a paste into a box (bit 0) that bypasses the filter, as the context menu does: the next
//               byte gives the length (modulo 25), the bytes after it the text
//
// What must hold after every step: the filter admits exactly digits, one decimal comma (a full stop typed
// as one), Backspace and Enter; both trackbars stand inside their range; the motion follows the trackbars
// (Radius1 from trbPolomer, Omega1 from trbPerioda in the present mode), finite and not negative; no
// handler that a trackbar runs raises (that would show a message box). After Enter the trackbar stands at
// the typed value, clamped, and the box shows a number that reads back as that position; an Enter that
// raises the conversion error has changed nothing.

#include "main/Main.h"
#include "platform/MessageBox.h"
#include "platform/TApplication.h"

#include <QApplication>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

const char Keys[32] = {
    '0', '1', '2', '3', '4', '5', '6', '7', '8',    '9',    '.',    ',',  8, 13,  'a', 'e',
    'E', '-', '+', ' ', 27,  3,   22,  24,  '\x81', '\xE1', '\xFF', '\t', 0, 127, '/', ':',
};

int GBoxes = 0;
String GLastBox;
String GSteps; // the steps of the present input, for the report of a failure

struct State {
    int PositionR, MinR, MaxR;
    int PositionT, MinT, MaxT;
    int ItemIndex;
    double Radius1, Omega1, Phase1;
    String TextR, TextT;

    bool operator==(const State&) const = default;
};

State GStart;
bool GSwitched = false; // the mode was switched in this input: trbPerioda has the mode's own range

State Capture() {
    TfrmMain& f = *frmMain;
    return {f.trbPolomer->Position(),
            f.trbPolomer->Min(),
            f.trbPolomer->Max(),
            f.trbPerioda->Position(),
            f.trbPerioda->Min(),
            f.trbPerioda->Max(),
            f.cmbVyber->ItemIndex(),
            f.Radius1,
            f.Omega1,
            f.Phase1,
            f.txtR1->Text(),
            f.txtT1->Text()};
}

String Describe(const State& s) {
    char numbers[512];
    std::snprintf(numbers, sizeof numbers,
                  "trbPolomer %d [%d, %d], trbPerioda %d [%d, %d], cmbVyber %d, Radius1 %.17g, Omega1 %.17g, "
                  "Phase1 %.17g",
                  s.PositionR, s.MinR, s.MaxR, s.PositionT, s.MinT, s.MaxT, s.ItemIndex, s.Radius1, s.Omega1,
                  s.Phase1);
    return String(numbers) + ", txtR1 \"" + s.TextR + "\", txtT1 \"" + s.TextT + "\"";
}

[[noreturn]] void Fail(const String& what) {
    std::fprintf(stderr, "KeyFilterFuzz: %s\n  steps: %s\n  state: %s\n", what.c_str(), GSteps.c_str(),
                 Describe(Capture()).c_str());
    if (GBoxes > 0)
        std::fprintf(stderr, "  last message box: %s\n", GLastBox.c_str());
    std::abort();
}

bool SpeedMode() {
    return frmMain->cmbVyber->ItemIndex() != 0;
}

// Checked after every step.
void CheckState() {
    const TfrmMain& f = *frmMain;
    if (GBoxes != 0)
        Fail("a handler run by a trackbar raised and showed a message box");
    if (f.trbPolomer->Min() != GStart.MinR || f.trbPolomer->Max() != GStart.MaxR)
        Fail("the radius trackbar's range changed");
    if (f.trbPolomer->Position() < f.trbPolomer->Min() || f.trbPolomer->Position() > f.trbPolomer->Max())
        Fail("the radius trackbar stands outside its range");
    if (f.trbPerioda->Position() < f.trbPerioda->Min() || f.trbPerioda->Position() > f.trbPerioda->Max())
        Fail("the period trackbar stands outside its range");
    const int minT = GSwitched ? (SpeedMode() ? 0 : 60) : GStart.MinT;
    if (f.trbPerioda->Min() != minT || f.trbPerioda->Max() != 1000)
        Fail("the period trackbar has the wrong range for its mode");

    if (!std::isfinite(f.Radius1) || f.Radius1 < 0)
        Fail("Radius1 is not a finite non-negative length");
    if (!std::isfinite(f.Omega1) || f.Omega1 < 0)
        Fail("Omega1 is not a finite non-negative rate");
    if (!std::isfinite(f.Phase1))
        Fail("Phase1 is not finite");
    if (f.Radius1 != f.trbPolomer->Position() * 200 * 0.001)
        Fail("Radius1 does not follow the radius trackbar");
    double omega;
    if (SpeedMode()) {
        const double v = f.trbPerioda->Position() * 0.1;
        omega = f.Radius1 > 0 ? v / (f.Radius1 * 10 * 0.005) : 0;
    } else {
        omega = 6.28 / (f.trbPerioda->Position() * 0.01);
    }
    if (std::fabs(f.Omega1 - omega) > 1e-12 * std::max(1.0, omega))
        Fail("Omega1 does not follow the period trackbar in the present mode");
}

// The box shows the trackbar's position in its format: the text reads back as that position exactly.
void CheckShows(const TEdit* box, const TTrackBar* trackBar, int factor) {
    double shown = 0;
    try {
        shown = StrToFloat(box->Text());
    } catch (const EConvertError&) {
        Fail("the box " + box->Name() + " does not show a number after its value was applied");
    }
    if (std::fabs(shown * factor - trackBar->Position()) > 1e-6)
        Fail("the box " + box->Name() + " does not show the position its trackbar stands at");
}

int Clamp(double steps, const TTrackBar* trackBar) {
    double clamped = std::clamp(std::trunc(steps), static_cast<double>(trackBar->Min()),
                                static_cast<double>(trackBar->Max()));
    return static_cast<int>(clamped);
}

void RemoveLastCharacter(String& text) {
    if (text.empty())
        return;
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.erase(end);
}

void PressKey(bool periodBox, char typed) {
    TfrmMain& f = *frmMain;
    TEdit* box = periodBox ? f.txtT1 : f.txtR1;
    TTrackBar* trackBar = periodBox ? f.trbPerioda : f.trbPolomer;
    const int factor = periodBox && SpeedMode() ? 10 : 100;
    const State before = Capture();
    const String text = box->Text();

    char key = typed;
    bool dropped = false;
    bool converted = false;
    String conversionMessage;
    try {
        if (periodBox)
            f.txtT1KeyPress(box, key);
        else
            f.txtR1KeyPress(box, key);
    } catch (const EAbort&) {
        dropped = true;
    } catch (const EConvertError& error) {
        converted = true;
        conversionMessage = error.Message();
    } catch (const Exception& error) {
        Fail("the key filter raised an unexpected exception: " + error.Message());
    } catch (...) {
        Fail("the key filter raised something that is no Exception");
    }

    // What the filter must make of the key.
    const auto u = static_cast<unsigned char>(typed);
    const bool digit = typed >= '0' && typed <= '9';
    const bool comma = typed == '.' || typed == ',';
    const bool admitted = digit || u == 8 || u == 13 || (comma && text.find(',') == String::npos);
    const char expectedKey = comma ? ',' : typed;
    if (converted) {
        if (u != 13)
            Fail("a key other than Enter raised the conversion error");
        if (conversionMessage != "'" + text + "' is not a valid floating point value")
            Fail("the conversion message does not quote the box's text: " + conversionMessage);
        bool readable = true;
        try {
            StrToFloat(text);
        } catch (const EConvertError&) {
            readable = false;
        }
        if (readable || text.empty())
            Fail("Enter on a readable number raised the conversion error");
        if (Capture() != before)
            Fail("an Enter that raised the conversion error changed something");
        CheckState();
        return;
    }
    if (dropped == admitted)
        Fail(admitted ? "the filter dropped a key it must admit" : "the filter admitted a key it must drop");
    if (dropped) {
        if (Capture() != before)
            Fail("a dropped key changed something");
        CheckState();
        return;
    }
    if (key != expectedKey)
        Fail("the filter handed the box another key than it must");

    if (u == 13) {
        const double x = StrToFloat(text.empty() ? String("0") : text);
        // The typed value in whole steps, clamped; reading the decimal digits exactly or through the double
        // may differ by one step.
        const int expected = Clamp(x * factor, trackBar);
        if (std::abs(trackBar->Position() - expected) > 1)
            Fail("Enter did not move the trackbar to the typed value");
        CheckShows(box, trackBar, factor);
        if (!periodBox && SpeedMode())
            CheckShows(f.txtT1, f.trbPerioda, 10);
    } else {
        // The box acts on the admitted key itself: Backspace removes the last character, others append.
        String edited = box->Text();
        if (u == 8)
            RemoveLastCharacter(edited);
        else
            edited += key;
        box->SetText(edited);
    }
    CheckState();
}

void PickMode(int item) {
    TfrmMain& f = *frmMain;
    f.cmbVyber->SetItemIndex(item);
    try {
        f.cmbVyberChange(f.cmbVyber);
    } catch (const Exception& error) {
        Fail("the mode switch raised: " + error.Message());
    } catch (...) {
        Fail("the mode switch raised something that is no Exception");
    }
    GSwitched = true;
    if (f.cmbVyber->ItemIndex() != item)
        Fail("the combo box does not keep the item picked");
    CheckShows(f.txtT1, f.trbPerioda, item != 0 ? 10 : 100);
    CheckState();
}

void Paste(bool periodBox, const String& text) {
    (periodBox ? frmMain->txtT1 : frmMain->txtR1)->SetText(text);
    CheckState();
}

// Back to the state after the window's creation, through the same steps that gave it.
void Reset() {
    TfrmMain& f = *frmMain;
    f.cmbVyber->SetItemIndex(GStart.ItemIndex);
    f.trbPerioda->SetMax(GStart.MaxT);
    f.trbPerioda->SetMin(GStart.MinT);
    f.trbPerioda->SetPosition(GStart.PositionT);
    f.trbPolomer->SetPosition(GStart.PositionR);
    f.SimTime = 0;
    f.FormCreate(&f);
    GSwitched = false;
    GBoxes = 0;
    if (Capture() != GStart)
        Fail("the window does not return to its start state: " + Describe(GStart));
}

String Printable(const String& text) {
    String out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 32 && u < 127 && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
            out += escaped;
        }
    }
    return out;
}

// Qt's own notes are told once each, so a run does not repeat them for every input. Fonts that cannot shape
// the script of some pasted text are a fact of the machine's fonts, not of the program: they are not told.
void QtMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    static std::set<QString> told;
    if (message.contains(QStringLiteral("OpenType support missing")) || !told.insert(message).second)
        return;
    std::fprintf(stderr, "Qt: %s\n", message.toLocal8Bit().constData());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Headless whatever the environment says; Qt keeps a reference to its argument count.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int qtArgc = 1;
    static char qtName[] = "KeyFilterFuzz";
    static char* qtArgv[] = {qtName, nullptr};
    qInstallMessageHandler(QtMessage);
    new QApplication(qtArgc, qtArgv);
    SetDecimalSeparator(',');
    Application = new TApplication;
    SetMessageBoxHook([](const String& text, const String& caption, UINT) {
        ++GBoxes;
        GLastBox = caption + ": " + text;
        return IDOK;
    });
    try {
        Application->CreateForm(frmMain);
    } catch (const Exception& error) {
        std::fprintf(stderr, "KeyFilterFuzz: the main window cannot be created: %s\n",
                     error.Message().c_str());
        std::abort();
    }
    if (GBoxes != 0) {
        std::fprintf(stderr, "KeyFilterFuzz: creating the main window showed a message box: %s\n",
                     GLastBox.c_str());
        std::abort();
    }
    GStart = Capture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GSteps.clear();
    Reset();
    std::size_t i = 0;
    while (i < size) {
        const unsigned b = data[i++];
        if (b < 0xE0) {
            const bool periodBox = (b >> 5) & 1;
            const char key = Keys[b % 32];
            GSteps += String(periodBox ? "T1:" : "R1:") + Printable(String(1, key)) + " ";
            PressKey(periodBox, key);
        } else if (b < 0xF0) {
            GSteps += (b & 1) ? "speed-mode " : "period-mode ";
            PickMode(static_cast<int>(b & 1));
        } else {
            const bool periodBox = b & 1;
            std::size_t length = i < size ? data[i++] % 25 : 0;
            length = std::min(length, size - i);
            const String text(reinterpret_cast<const char*>(data + i), length);
            i += length;
            GSteps += String(periodBox ? "paste-T1:\"" : "paste-R1:\"") + Printable(text) + "\" ";
            Paste(periodBox, text);
        }
    }
    return 0;
}
