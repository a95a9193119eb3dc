/*
 * Drives OnTimer from a QTimer: each setter and Loaded call Update, which stops the timer and
 * restarts it only when it is enabled, has a nonzero interval and a handler, and is not loading.
 */
#include "platform/TTimer.h"
#include "platform/private/Dispatch.h"

#include <QTimer>

#include <algorithm>

TTimer::TTimer(TComponent* Owner) : TComponent(Owner), FTimer(std::make_unique<QTimer>()) {
    FTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(FTimer.get(), &QTimer::timeout, [this] { Tick(); });
}

TTimer::~TTimer() {
    BeginDestroy();
    FTimer->stop();
}

void TTimer::Update() {
    FTimer->stop();
    if (FEnabled && FInterval > 0 && FOnTimer && !Loading()) {
        // QTimer takes an int, so the interval is kept between 10 and 0x7FFFFFFF; an interval of
        // 5, for example, runs at 10.
        FTimer->setInterval(static_cast<int>(std::clamp(FInterval, 10u, 0x7FFFFFFFu)));
        FTimer->start();
    }
}

void TTimer::SetEnabled(bool value) {
    if (FEnabled == value)
        return;
    FEnabled = value;
    Update();
}

void TTimer::SetInterval(unsigned value) {
    if (FInterval == value)
        return;
    FInterval = value;
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent value) {
    FOnTimer = std::move(value);
    Update();
}

void TTimer::Loaded() { Update(); }

void TTimer::Tick() {
    // A tick is dropped while this timer or any of its owners is loading or being destroyed.
    for (const TComponent* c = this; c; c = c->Owner())
        if (c->Loading() || c->Destroying())
            return;
    if (FOnTimer && !ApplicationShuttingDown())
        DispatchGuarded([this] { FOnTimer(this); });
}
