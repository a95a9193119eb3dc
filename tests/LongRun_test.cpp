// A whole school day of animation in fast motion: a million ticks with every overlay on and the
// inputs changed now and then. Memory must not grow, and the bodies must stand exactly where the
// simulated time puts them.

#include "app/Back.h"
#include "main/Main.h"
#include "platform/TApplication.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Resident memory of this process in kilobytes.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Bytes the program holds on the heap: what a leak would make grow. Resident memory also counts
// pages the allocator keeps after they were freed, so it is reported but not judged.
long HeapKilobytes() { return static_cast<long>(mallinfo2().uordblks / 1024); }

TEST(LongRun, AMillionTicksKeepMemoryFlatAndPositionsExact) {
    Application->CreateForm(frmMain);
    TfrmMain& form = *frmMain;
    form.chbR->SetChecked(true);
    form.chbA->SetChecked(true);
    form.chbV->SetChecked(true);

    constexpr long Ticks = 1000000;
    long afterWarmUp = 0, highest = 0;
    double expectedTime = form.SimTime;
    for (long tick = 1; tick <= Ticks; ++tick) {
        // Now and then the learner changes something: radius, period or speed, the mode, the speed
        // of the animation.
        if (tick % 25000 == 0) {
            form.trbPolomer->SetPosition(static_cast<int>((tick / 25000 * 137) % 1001));
            form.cmbVyber->SetItemIndex(static_cast<int>((tick / 50000) % 2));
            form.cmbVyberChange(form.cmbVyber);
            form.trbPerioda->SetPosition(static_cast<int>(60 + (tick / 25000 * 53) % 900));
        }
        if (tick % 100000 == 0) {
            form.trbRychlost->SetPosition(static_cast<int>((tick / 100000) % 3));
        }

        // Between ticks the message loop runs and handles what the tick posted, as in the program.
        if (tick % 100 == 0)
            QCoreApplication::processEvents();

        const double time = form.SimTime;
        form.tmrMainTimer(form.tmrMain);
        expectedTime = time + form.TimeStep;
        ASSERT_EQ(form.SimTime, expectedTime) << "the clock did not advance by exactly one step at tick " << tick;
        ASSERT_EQ(form.X1, std::cos(time * form.Omega1 + form.Phase1) * form.Radius1)
            << "the blue body is not where the simulated time puts it at tick " << tick;
        ASSERT_EQ(form.Y2, std::sin(time * form.Omega2 + form.Phase2) * form.Radius2)
            << "the red body is not where the simulated time puts it at tick " << tick;

        if (tick == 1000)
            afterWarmUp = HeapKilobytes();
        if (tick >= 1000 && (tick & 1023) == 0)
            highest = std::max(highest, HeapKilobytes());
        if (tick == 1000 || tick == 10000 || tick == 100000 || tick == 500000 || tick == Ticks)
            std::printf("after %7ld ticks: heap in use %ld kB, resident %ld kB\n", tick, HeapKilobytes(),
                        ResidentKilobytes());
    }
    EXPECT_LE(highest - afterWarmUp, 1024) << "the heap grew by " << highest - afterWarmUp
                                           << " kB after the first thousand ticks: a classroom day would exhaust it";
    delete frmMain;
    frmMain = nullptr;
}

} // namespace
