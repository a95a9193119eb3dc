#include "platform/FramePacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
// A screen that does not tell its refresh rate is taken to show the common 60 pictures a second.
constexpr double CommonRefreshRate = 60.0;
} // namespace

FramePacer::FramePacer(QWidget* window) : QObject(window), FWindow(window) {
    FDue.setSingleShot(true);
    FDue.setTimerType(Qt::PreciseTimer);
    connect(&FDue, &QTimer::timeout, this, [this] {
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(FWindow, &request);
    });
}

FramePacer* FramePacer::Of(const QWidget* widget) {
    const QWidget* window = widget ? widget->window() : nullptr;
    if (!window)
        return nullptr;
    // The pacer declares no meta-object of its own, so it is told from the window's other children by
    // its type.
    for (QObject* child : window->children())
        if (auto* pacer = dynamic_cast<FramePacer*>(child))
            return pacer;
    return nullptr;
}

qint64 FramePacer::FrameNanoseconds() const {
    const QScreen* screen = FWindow->screen();
    double rate = screen ? screen->refreshRate() : 0.0;
    if (!std::isfinite(rate) || rate < 1.0 || rate > 1000.0)
        rate = CommonRefreshRate;
    return static_cast<qint64>(1e9 / rate);
}

bool FramePacer::Hold() {
    if (FLastPainting.isValid()) {
        const qint64 frame = FrameNanoseconds();
        const qint64 early = frame - FLastPainting.nsecsElapsed();
        if (early > 0) {
            // A window that keeps changing asks again soon after the frame is due, and is painted then;
            // the timer paints the last change of one that stopped, a frame later at the latest. Waking
            // up for every frame besides the changes would cost as much as a painting saves.
            if (!FDue.isActive())
                FDue.start(static_cast<int>((early + frame + 999'999) / 1'000'000));
            return true;
        }
    }
    FDue.stop();
    FLastPainting.start();
    RunPreparations();
    return false;
}

void FramePacer::RequestPainting(QObject* requester, std::function<void()> prepare) {
    const bool waiting = std::any_of(FPreparations.begin(), FPreparations.end(),
                                     [requester](const Preparation& p) { return p.requester == requester; });
    if (!waiting)
        FPreparations.push_back({requester, std::move(prepare)});
    if (FRequested)
        return;
    FRequested = true;
    QCoreApplication::postEvent(FWindow, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

void FramePacer::RunPreparations() {
    FRequested = false;
    // A preparation may ask again (for the next painting): it then finds a list of its own.
    std::vector<Preparation> due;
    due.swap(FPreparations);
    for (Preparation& preparation : due)
        if (preparation.requester)
            preparation.prepare();
}
