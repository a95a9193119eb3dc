// Quantities as label texts.

#include "main/Main.h"

#include <cmath>

double TfrmMain::RoundTenth(double X) {
    // The sum is brought to double before the floor; halves go up.
    const double shifted = X * 10 + 0.5;
    return std::floor(shifted) * 0.1;
}

void TfrmMain::ShowAcceleration1() {
    const double a1 = Omega1 * Omega1 * Radius1 * 10 * 0.005;
    lblA1->SetCaption(Format("%1.1f m/s", {RoundTenth(a1)}));
    lblA1index->SetLeft(lblA1->Left() + lblA1->Width());
}
