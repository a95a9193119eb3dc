// Runs the benchmarks headless, with Qt's application and the class library's application object in
// place, and the comma as the decimal separator the program is laid out for.
//
// Without a repetition count of its own the run repeats each benchmark and reports the aggregates, so
// that `make bench` shows medians, which a busy shared machine disturbs far less than single runs.
// A benchmark labelled "over <name>" is compared with that other benchmark of the same run: the ratio
// of their medians (or of their single runs) is printed at the end.

#include "platform/MessageBox.h"
#include "platform/SysUtils.h"
#include "platform/TApplication.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

QtMessageHandler QtDefaultMessages = nullptr;

// The headless platform cannot raise a window and says so each time a benchmark shows one: that says
// nothing about what is measured and would bury the results.
void QuietAboutRaising(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("does not support raise()")))
        return;
    QtDefaultMessages(type, context, message);
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            // Single runs count only when the benchmark is not repeated; then the median stands for it.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && run.run_type == Run::RT_Aggregate)
                continue;
            if (!median && run.repetitions > 1)
                continue;
            const std::string name = run.run_name.function_name;
            Times[name] = run.GetAdjustedCPUTime();
            if (run.report_label.rfind("over ", 0) == 0)
                Baselines[name] = run.report_label.substr(5);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, baseline] : Baselines) {
            const auto measured = Times.find(name), base = Times.find(baseline);
            if (measured == Times.end() || base == Times.end() || base->second <= 0)
                continue;
            std::printf("%s / %s (median CPU time): %.2f\n", name.c_str(), baseline.c_str(),
                        measured->second / base->second);
        }
    }

private:
    std::map<std::string, double> Times;
    std::map<std::string, std::string> Baselines;
};

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0)
            repetitionsGiven = true;
    char repetitions[] = "--benchmark_repetitions=15";
    char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    if (!repetitionsGiven) {
        args.push_back(repetitions);
        args.push_back(aggregatesOnly);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;

    QApplication qtApplication(count, args.data());
    QtDefaultMessages = qInstallMessageHandler(QuietAboutRaising);
    SetDecimalSeparator(',');
    Application = new TApplication;
    // Nothing measured here should raise a box; one that does is reported instead of blocking the run.
    SetMessageBoxHook([](const String& text, const String& caption, UINT) {
        std::fprintf(stderr, "unexpected message box \"%s\": %s\n", caption.c_str(), text.c_str());
        return IDOK;
    });

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    benchmark::Shutdown();
    delete Application;
    Application = nullptr;
    return 0;
}
