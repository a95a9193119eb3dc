/*
 * Mirrors the track bar's properties onto a QSlider. Each setter stores its field, and PushRange
 * copies every field to the slider, so a setter can never leave the widget stale. The Position,
 * Min and Max setters go through ClampAndReport, which fires OnChange only when the clamped
 * position differs from the one before the call. Reports from the learner arrive through
 * LearnerMoved, which fires OnChange on every report.
 */
#include "platform/TTrackBar.h"

#include <QSlider>

#include <algorithm>

TTrackBar::TTrackBar(TComponent* Owner) : TWinControl(Owner) {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setFocusPolicy(Qt::StrongFocus);
    slider->setTracking(true);
    QObject::connect(slider, &QSlider::valueChanged, [this](int value) { LearnerMoved(value); });
    // A key or click that leaves the thumb where it stands (Right at Max) is still a change report; the
    // slider itself reports only moves.
    QObject::connect(slider, &QSlider::actionTriggered, [this, slider](int action) {
        // The action has run, yet the thumb sits where the value already is, so no valueChanged
        // will follow. When the thumb does move, valueChanged reports it instead.
        if (action != QAbstractSlider::SliderNoAction && slider->sliderPosition() == slider->value())
            LearnerMoved(slider->value());
    });
    AttachWindowedWidget(slider);
    SetBounds(0, 0, 150, 45);
    PushRange();
}

void TTrackBar::PushRange() {
    auto* slider = static_cast<QSlider*>(Widget());
    // Signals are blocked so that the slider's own clamping in setRange or setValue does not come
    // back through LearnerMoved. The earlier blocking state is restored afterwards.
    const bool blocked = slider->blockSignals(true);
    slider->setRange(FMin, FMax);
    slider->setValue(FPosition);
    slider->setPageStep(FPageSize);
    slider->setSingleStep(FLineSize);
    slider->setTickInterval(FFrequency);
    slider->setOrientation(FOrientation == TTrackBarOrientation::trHorizontal ? Qt::Horizontal : Qt::Vertical);
    QSlider::TickPosition ticks = QSlider::NoTicks;
    if (FTickStyle != TTickStyle::tsNone) {
        switch (FTickMarks) {
        case TTickMark::tmBottomRight: ticks = QSlider::TicksBelow; break;
        case TTickMark::tmTopLeft: ticks = QSlider::TicksAbove; break;
        case TTickMark::tmBoth: ticks = QSlider::TicksBothSides; break;
        }
    }
    slider->setTickPosition(ticks);
    slider->blockSignals(blocked);
}

void TTrackBar::Changed() {
    if (FOnChange)
        Fire([this] { FOnChange(this); });
}

// For example, lowering Max from 10 to 5 with the position at 8 stores 5 and fires OnChange. With
// the position at 3, nothing fires.
void TTrackBar::ClampAndReport(int previous) {
    FPosition = std::clamp(FPosition, FMin, FMax);
    PushRange();
    if (FPosition != previous)
        Changed();
}

void TTrackBar::SetMin(int value) {
    if (value > FMax)
        return;
    const int previous = FPosition;
    FMin = value;
    ClampAndReport(previous);
}

void TTrackBar::SetMax(int value) {
    if (value < FMin)
        return;
    const int previous = FPosition;
    FMax = value;
    ClampAndReport(previous);
}

void TTrackBar::SetPosition(int value) {
    const int previous = FPosition;
    FPosition = value;
    ClampAndReport(previous);
}

void TTrackBar::SetFrequency(int value) {
    FFrequency = value;
    PushRange();
}

void TTrackBar::SetPageSize(int value) {
    FPageSize = value;
    PushRange();
}

void TTrackBar::SetLineSize(int value) {
    FLineSize = value;
    PushRange();
}

void TTrackBar::SetOrientation(TTrackBarOrientation value) {
    FOrientation = value;
    PushRange();
}

void TTrackBar::SetTickMarks(TTickMark value) {
    FTickMarks = value;
    PushRange();
}

void TTrackBar::SetTickStyle(TTickStyle value) {
    FTickStyle = value;
    PushRange();
}

void TTrackBar::LearnerMoved(int position) {
    FPosition = std::clamp(position, FMin, FMax);
    Changed();
}
