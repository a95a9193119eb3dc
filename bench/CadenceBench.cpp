// The animation's cadence with a real timer and the message loop running: ticks per second and
// simulated seconds per real second at each of the three speeds. At the middle speed the bodies move
// in real time: 100 ticks and 1,00 simulated second each second.

#include "app/Back.h"
#include "main/Main.h"
#include "platform/TApplication.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

void BM_Cadence(benchmark::State& state) {
    const int speed = static_cast<int>(state.range(0));
    Application->CreateForm(frmMain);
    frmMain->trbRychlost->SetPosition(speed);
    long ticks = 0;
    const TNotifyEvent tick = frmMain->tmrMain->OnTimer();
    frmMain->tmrMain->SetOnTimer([&ticks, tick](TObject* sender) {
        ++ticks;
        tick(sender);
    });
    double seconds = 0, simulated = 0;
    for (auto _ : state) {
        const double startTime = frmMain->SimTime;
        ticks = 0;
        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        seconds = clock.nsecsElapsed() / 1e9;
        simulated = frmMain->SimTime - startTime;
    }
    state.counters["ticks_per_s"] = ticks / seconds;
    state.counters["sim_s_per_s"] = simulated / seconds;
    delete frmMain;
    frmMain = nullptr;
}
BENCHMARK(BM_Cadence)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Repetitions(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace
