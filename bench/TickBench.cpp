// The animation tick with everything switched on, against the least a frame can cost: filling the
// picture once. The tick has to fit many times into the 10 ms between two timer messages.

#include "main/Main.h"
#include "platform/TApplication.h"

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

void BM_Tick(benchmark::State& state) {
    RunningWindow window;
    for (auto _ : state)
        frmMain->tmrMainTimer(frmMain);
    state.SetLabel("over BM_BareFill");
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);

void BM_BareFill(benchmark::State& state) {
    RunningWindow window;
    TCanvas* canvas = frmMain->imgPaint->Canvas();
    const TRect whole = Rect(0, 0, frmMain->imgPaint->Width(), frmMain->imgPaint->Height());
    // Two colours in turn, so that every pixel is written each time: a second fill in the colour the
    // picture already holds is skipped by the canvas and would measure nothing.
    const TColor colours[] = {frmMain->Color(), clWhite};
    int turn = 0;
    for (auto _ : state) {
        canvas->Brush()->SetColor(colours[turn]);
        canvas->FillRect(whole);
        turn = 1 - turn;
    }
}
BENCHMARK(BM_BareFill)->Unit(benchmark::kMicrosecond);

} // namespace
