// The animation tick with everything switched on, against the least a frame can cost: filling the
// picture once. The tick has to fit many times into the 10 ms between two timer messages.

#include "main/Main.h"
#include "platform/TApplication.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

// The main window as the program creates it, with radii, accelerations and velocities shown.
class RunningWindow {
public:
    RunningWindow() {
        Application->CreateForm(frmMain);
        frmMain->chbR->SetChecked(true);
        frmMain->chbA->SetChecked(true);
        frmMain->chbV->SetChecked(true);
        // Shown, as while the animation runs: moving a visible label or marker costs more than a hidden one.
        frmMain->Show();
        // Past the first ticks, so that both bodies have moved and all four arrows are drawn.
        for (int i = 0; i < 3; ++i)
            frmMain->tmrMainTimer(frmMain);
    }
    ~RunningWindow() {
        delete frmMain;
        frmMain = nullptr;
    }
    RunningWindow(const RunningWindow&) = delete;
    RunningWindow& operator=(const RunningWindow&) = delete;
};

// A tick and the picture brought up to date, as for the screen: the canvas puts its drawing off
// until the picture is read.
void BM_Tick(benchmark::State& state) {
    RunningWindow window;
    for (auto _ : state) {
        frmMain->tmrMainTimer(frmMain);
        benchmark::DoNotOptimize(frmMain->imgPaint->Picture()->Graphic()->Image().constBits());
    }
    state.SetLabel("over BM_BareFill");
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);

// Filling a bare picture of the same size once, every pixel written: no record of where it was drawn
// on, so nothing is put off or skipped.
void BM_BareFill(benchmark::State& state) {
    RunningWindow window;
    const QImage& shown = frmMain->imgPaint->Picture()->Graphic()->Image();
    QImage picture(shown.size(), shown.format());
    picture.setDevicePixelRatio(shown.devicePixelRatio());
    TCanvas canvas;
    canvas.SetTarget(&picture);
    const TRect whole = Rect(0, 0, frmMain->imgPaint->Width(), frmMain->imgPaint->Height());
    const TColor colours[] = {frmMain->Color(), clWhite};
    int turn = 0;
    for (auto _ : state) {
        canvas.Brush()->SetColor(colours[turn]);
        canvas.FillRect(whole);
        benchmark::DoNotOptimize(picture.constBits());
        turn = 1 - turn;
    }
}
BENCHMARK(BM_BareFill)->Unit(benchmark::kMicrosecond);

} // namespace
