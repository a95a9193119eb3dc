// The animation clock: the tick, stop and restart, and the animation speed.

#include "main/Main.h"
#include "main/Truncate.h"

#include <cmath>

void TfrmMain::PlaceMarker(TControl* Control, std::int32_t X, std::int32_t Y) {
    // A saturated offset must not wrap round to the other side of the window.
    Control->SetLeft(Saturate(std::int64_t{X} + OriginX + imgPaint->Left() - Control->Width() / 2));
    Control->SetTop(Saturate(std::int64_t{Y} + OriginY + imgPaint->Top() - Control->Height() / 2));
}

void TfrmMain::RetimeBody1(double OldOmega1) { Phase1 = (OldOmega1 * SimTime + Phase1) - Omega1 * SimTime; }

void TfrmMain::tmrMainTimer(TObject*) {
    PrevPos1 = TVector2D(X1, Y1);
    PrevPos2 = TVector2D(X2, Y2);

    const double angle1 = SimTime * Omega1 + Phase1;
    const double angle2 = SimTime * Omega2 + Phase2;

    const double x1 = std::cos(angle1) * Radius1;
    const double y1 = std::sin(angle1) * Radius1;
    const double x2 = std::cos(angle2) * Radius2;
    const double y2 = std::sin(angle2) * Radius2;
    X1 = x1;
    Y1 = y1;
    X2 = x2;
    Y2 = y2;

    PlaceMarker(shpT1, Trunc(X1), Trunc(Y1));
    PlaceMarker(shpT2, Trunc(X2), Trunc(Y2));
    DrawScene();
    SimTime = SimTime + TimeStep;
}

void TfrmMain::btnPauzaClick(TObject*) {
    if (tmrMain->Enabled()) {
        tmrMain->SetEnabled(false);
        btnPauza->SetCaption("Spustit");
    } else {
        tmrMain->SetEnabled(true);
        btnPauza->SetCaption("Zastavit");
        SimTime = 0;
        Phase1 = 0;
        Phase2 = 0;
    }
}

void TfrmMain::trbRychlostChange(TObject*) {
    // The steps are decimal fractions held in single precision, widened to double.
    switch (trbRychlost->Position()) {
    case 0: TimeStep = static_cast<double>(0.001f); break;
    case 1: TimeStep = static_cast<double>(0.01f); break;
    case 2: TimeStep = static_cast<double>(0.1f); break;
    default: break;
    }
}
