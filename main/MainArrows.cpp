// Velocity and centripetal-acceleration arrows of both bodies.

#include "main/ArrowHead.h"
#include "main/Main.h"
#include "main/Truncate.h"

#include <array>

namespace {
// TColor keeps red in the low byte, so 87 + 118 · 256 + 221 · 65536 = 14513751.
constexpr TColor Body1ArrowColor = 14513751; // 87, 118, 221
constexpr TColor Body2ArrowColor = 6579455;  // 255, 100, 100
} // namespace

double TfrmMain::Abs(double x) { return x >= 0 ? x : -x; }

// Acceleration arrows are drawn first, so where the two kinds overlap, the velocity arrows lie on
// top.
void TfrmMain::DrawArrows(TCanvas* canvas) {
    if (chbA->Checked()) {
        DrawAccelerationArrow(canvas, X1, Y1, Radius1, Omega1, Body1ArrowColor);
        DrawAccelerationArrow(canvas, X2, Y2, Radius2, Omega2, Body2ArrowColor);
    }
    if (chbV->Checked()) {
        DrawVelocityArrow(canvas, X1, Y1, Radius1, Omega1, PrevPos1, Body1ArrowColor);
        DrawVelocityArrow(canvas, X2, Y2, Radius2, Omega2, PrevPos2, Body2ArrowColor);
    }
}

void TfrmMain::DrawAccelerationArrow(TCanvas* canvas, double X, double Y, double R, double Omega, TColor color) {
    // The arrow points from the body toward the origin and is a · 0.3 px long. With Omega 2 and R
    // 100, a = 4 · 100 · 0.05 = 20, which gives 6 px. A body at the origin gets no arrow.
    const double a = Omega * Omega * R * 10 * 0.005;
    TVector2D u(-X, -Y);
    if (u.Length() > 0) {
        u = ((1 / u.Length()) * a * static_cast<double>(0.3f)) * u;
        canvas->Pen()->SetColor(color);
        const TPoint start(Trunc(OriginX + X), Trunc(OriginY + Y));
        const TPoint tip(Trunc(OriginX + X + u.X), Trunc(OriginY + Y + u.Y));
        DrawArrow(canvas, start, tip);
    }
}

void TfrmMain::DrawVelocityArrow(TCanvas* canvas, double X, double Y, double R, double Omega, const TVector2D& P,
                                 TColor color) {
    // The direction runs from PrevPos to the current position, and the length is 4 · v px. With R
    // 100 and Omega 2, v = 10, which gives 40 px. A body that has not moved since PrevPos gets no
    // arrow.
    const double v = R * 10 * 0.005 * Omega;
    TVector2D d = TVector2D(X, Y) - P;
    if (d.Length() > 0) {
        d = ((1 / d.Length()) * 200 * 0.1 * v * static_cast<double>(0.2f)) * d;
        canvas->Pen()->SetColor(color);
        const TPoint start(Trunc(OriginX + X), Trunc(OriginY + Y));
        const TPoint tip(Trunc(OriginX + X + d.X), Trunc(OriginY + Y + d.Y));
        DrawArrow(canvas, start, tip);
    }
}

void TfrmMain::DrawArrow(TCanvas* canvas, TPoint start, TPoint tip) {
    canvas->Pen()->SetWidth(2);
    canvas->MoveTo(start.x, start.y);
    canvas->LineTo(tip.x, tip.y);
    // The pen is cleared so that the head is drawn without an outline, in black whatever the
    // shaft's colour; the solid pen is restored afterwards for the next shaft.
    canvas->Pen()->SetStyle(psClear);
    const std::array<TPoint, 3> corners = ArrowHeadCorners(start, tip);
    canvas->Brush()->SetColor(clBlack);
    canvas->Polygon(corners.data(), 2);
    canvas->Pen()->SetStyle(psSolid);
}
