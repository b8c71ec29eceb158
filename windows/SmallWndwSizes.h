// Geometry of the status and winner windows, in points: each number stands here once, and both
// the building of a window and the layout it applies again when it opens read it.
#pragma once

#include <array>

struct Bounds {
    int left;
    int top;
    int width;
    int height;
};

struct StatusWndwGeometry {
    int width;
    int height;
    int minimumWidth;
    int minimumHeight;
    int maximumWidth;
    int maximumHeight;
    std::array<Bounds, 3> disc;  // StatusCanvas0 (blue), 1 (red), 2 (to move)
    std::array<Bounds, 3> text;  // StatusText(0) blue count, (1) red count, (2) whose turn
    double textSize;
};

inline constexpr StatusWndwGeometry kStatusWndw{
    230, 200, 230, 200, 300, 500,
    {{{25, 14, 45, 42}, {25, 73, 45, 42}, {25, 132, 45, 42}}},
    {{{82, 19, 91, 42}, {82, 78, 91, 42}, {82, 138, 148, 42}}},
    12,
};

struct WinnerWndwGeometry {
    int width;
    int height;
    int minimumWidth;
    int minimumHeight;
    int maximumWidth;
    int maximumHeight;
    Bounds disc;    // Canvas1
    Bounds text;    // StaticText1
    double textSize;
    Bounds button;  // PushButton1
};

inline constexpr WinnerWndwGeometry kWinnerWndw{
    393, 109, 64, 64, 32000, 32000,
    {20, 14, 45, 42},
    {72, 14, 301, 35},
    18,
    {304, 68, 69, 20},
};
