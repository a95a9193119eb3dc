// The blue body's inputs: radius, period or speed, and the switch between period and speed mode.

#include "main/Main.h"
#include "main/Truncate.h"

void TfrmMain::trbPolomerChange(TObject*) {
    // Radius1 is kept in pixels at 0.2 per slider step and shown in metres at 0.05 per pixel.
    // Example: position 200 gives 40 px, shown as 2.00.
    Radius1 = trbPolomer->Position() * 200 * 0.001;
    txtR1->SetText(Format("%1.2f", {Radius1 * 10 * 0.005}));
    // In speed mode the period slider holds speed in tenths of m/s. A new radius therefore keeps
    // the speed and changes Omega1, while in period mode Omega1 stays and only the speed label
    // changes.
    if (cmbVyber->ItemIndex() != 0) {
        const double OldOmega1 = Omega1;
        const double v = trbPerioda->Position() * 0.1;
        txtT1->SetText(Format("%1.1f", {v}));
        // A zero radius cannot turn a speed into an angular velocity, so the body is treated as at
        // rest.
        if (Radius1 > 0)
            Omega1 = v / (Radius1 * 10 * 0.005);
        else
            Omega1 = 0;
        lblOmega1->SetCaption(Format("%1.1f rad/s", {RoundTenth(Omega1)}));
        if (Omega1 != 0)
            lblV1->SetCaption(Format("%1.1f s", {RoundTenth(6.28 / Omega1)}));
        else
            lblV1->SetCaption("Těleso v klidu");
        // The phase is shifted so the angle at the current SimTime stays the same under the new
        // Omega1, and the marker does not jump.
        RetimeBody1(OldOmega1);
    } else {
        lblV1->SetCaption(Format("%1.1f m/s", {RoundTenth(Radius1 * 10 * 0.005 * Omega1)}));
    }
    ShowAcceleration1();
    DrawScene();
}

void TfrmMain::trbPeriodaChange(TObject*) {
    const double OldOmega1 = Omega1;
    if (cmbVyber->ItemIndex() != 0) {
        const double v = trbPerioda->Position() * 0.1;
        txtT1->SetText(Format("%1.1f", {v}));
        if (Radius1 > 0)
            Omega1 = v / (Radius1 * 10 * 0.005);
        else
            Omega1 = 0;
        // Rounded like every other label, so the same state reads the same whichever handler wrote it.
        lblOmega1->SetCaption(Format("%1.1f rad/s", {RoundTenth(Omega1)}));
        if (Omega1 != 0)
            lblV1->SetCaption(Format("%1.1f s", {RoundTenth(6.28 / Omega1)}));
        else
            lblV1->SetCaption("Těleso v klidu");
    } else {
        // In period mode the position is in hundredths of a second. Example: 200 gives 2.00 s, and
        // Omega1 = 6.28 / 2 = 3.14.
        const double T = trbPerioda->Position() * 0.01;
        txtT1->SetText(Format("%1.2f", {T}));
        Omega1 = 6.28 / T;
        lblOmega1->SetCaption(Format("%1.1f rad/s", {RoundTenth(Omega1)}));
        lblV1->SetCaption(Format("%1.1f m/s", {RoundTenth(Radius1 * 10 * 0.005 * Omega1)}));
    }
    // Omega1 may change in either mode, so the phase is always carried over.
    RetimeBody1(OldOmega1);
    ShowAcceleration1();
}

void TfrmMain::cmbVyberChange(TObject* Sender) {
    const bool speedMode = cmbVyber->ItemIndex() != 0;
    lblPerRych->SetCaption(speedMode ? "Obvodová rychlost" : "Perioda");
    lblPerRychJedn->SetCaption(speedMode ? "m/s" : "s");
    lblRychPer->SetCaption(speedMode ? "Perioda" : "Obvodová rychlost");

    trbPerioda->SetMax(1000);
    trbPerioda->SetMin(speedMode ? 0 : 60);
    trbPerioda->SetFrequency(100);

    std::int32_t p;
    // This converts the current motion into the new slider unit. Speed mode: 3.14 × 40 × 0.5 =
    // 62.8, truncated to 62 (6.2 m/s). Period mode: 6.28 / 3.14 × 100 = 200 (2.00 s).
    if (speedMode)
        p = Trunc(Omega1 * Radius1 * 100 * 0.005);
    else if (Omega1 != 0)
        p = Trunc(6.28 / Omega1 * 100);
    else
        // A body at rest has no period to carry over: it gets the longest period there is.
        p = trbPerioda->Max();
    trbPerioda->SetPosition(p);
    // Omega1 is recomputed from the truncated position, so it can drift slightly from its value
    // before the switch.
    trbPeriodaChange(Sender);
}
