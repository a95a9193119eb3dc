/*
 * Plain pixel value types with member-wise equality and shorthand constructors.
 */
#pragma once
// Points and rectangles in pixels, as the class library and the system services use them.

struct TPoint {
    int x = 0;
    int y = 0;
    constexpr TPoint() = default;
    constexpr TPoint(int ax, int ay) : x(ax), y(ay) {}
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr TRect() = default;
    constexpr TRect(int left, int top, int right, int bottom) : Left(left), Top(top), Right(right), Bottom(bottom) {}
    // Width and Height are raw edge differences and are not normalised: Left 30 and Right 10 give
    // a Width of -20.
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// Takes edges, not a size: Rect(10, 20, 50, 80) has Width 40 and Height 60.
inline constexpr TRect Rect(int left, int top, int right, int bottom) { return TRect(left, top, right, bottom); }
inline constexpr TPoint Point(int x, int y) { return TPoint(x, y); }
