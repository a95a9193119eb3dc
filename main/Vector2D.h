#pragma once
// A pair of doubles: a position or a displacement in pixels, y downwards. A plain value.

#include <cmath>

struct TVector2D {
    double X = 0;
    double Y = 0;

    TVector2D() = default;
    TVector2D(double x, double y) : X(x), Y(y) {}

    double Length() const { return std::sqrt(X * X + Y * Y); }

    friend TVector2D operator-(const TVector2D& a, const TVector2D& b) { return TVector2D(a.X - b.X, a.Y - b.Y); }
    friend TVector2D operator*(double s, const TVector2D& v) { return TVector2D(s * v.X, s * v.Y); }
    friend bool operator==(const TVector2D&, const TVector2D&) = default;
};
