#pragma once
// A slider over a whole-number range.
//
// Setting Position, Min or Max stores the value and clamps the position into [Min, Max]. A new Min is
// taken only if it is not above Max, a new Max only if it is not below Min; otherwise the assignment
// does nothing. OnChange runs inside the assignment, before it returns, if and only if the stored
// position changed. A move by the learner (mouse or keys) runs OnChange on every change report, also
// when the thumb stays where it was (a key pressed at the end of the range).
// Frequency only spaces the tick marks.

#include "platform/Controls.h"

enum class TTrackBarOrientation { trHorizontal, trVertical };
enum class TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum class TTickStyle { tsNone, tsAuto, tsManual };

class TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TComponent* Owner);
    String ClassName() const override { return "TTrackBar"; }

    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Position() const { return FPosition; }
    void SetPosition(int value);
    int Frequency() const { return FFrequency; }
    void SetFrequency(int value);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int value);
    int LineSize() const { return FLineSize; }
    void SetLineSize(int value);
    TTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackBarOrientation value);
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark value);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle value);
    int SelStart() const { return FSelStart; }
    void SetSelStart(int value) { FSelStart = value; }
    int SelEnd() const { return FSelEnd; }
    void SetSelEnd(int value) { FSelEnd = value; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }

    // Layer internals: a change report from the widget (the learner moved the thumb).
    void LearnerMoved(int position);

private:
    void ClampAndReport(int previous);
    void PushRange();
    void Changed();

    int FMin = 0;
    int FMax = 10;
    int FPosition = 0;
    int FFrequency = 1;
    int FPageSize = 2;
    int FLineSize = 1;
    TTrackBarOrientation FOrientation = TTrackBarOrientation::trHorizontal;
    TTickMark FTickMarks = TTickMark::tmBottomRight;
    TTickStyle FTickStyle = TTickStyle::tsAuto;
    int FSelStart = 0;
    int FSelEnd = 0;
    TNotifyEvent FOnChange;
};
