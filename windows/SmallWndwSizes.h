// Geometry of the small windows, in points: each number stands here once, and both the building
// of a window and the layout it applies again when it opens read it.
#pragma once

#include <array>

#include "framework/Window.h"

// A window's content size, the limits that bind the user, and its title-bar buttons. None of
// these windows goes full screen.
struct WndwFrame {
    int width;
    int height;
    int minimumWidth;
    int minimumHeight;
    int maximumWidth;
    int maximumHeight;
    bool closeButton;
    bool minimizeButton;
    bool maximizeButton;
    bool resizeable;
};

inline void ApplyFrame(fw::Window& window, const WndwFrame& frame) {
    window.SetWidth(frame.width);
    window.SetHeight(frame.height);
    window.SetMinimumSize(frame.minimumWidth, frame.minimumHeight);
    window.SetMaximumSize(frame.maximumWidth, frame.maximumHeight);
    window.SetHasCloseButton(frame.closeButton);
    window.SetHasMinimizeButton(frame.minimizeButton);
    window.SetHasMaximizeButton(frame.maximizeButton);
    window.SetHasFullScreenButton(false);
    window.SetResizeable(frame.resizeable);
}

inline constexpr WndwFrame kAboutWndw{424, 204, 64, 64, 32000, 32000, true, false, false, false};
inline constexpr WndwFrame kDataWndw{300, 300, 64, 64, 32000, 32000, true, true, false, true};
inline constexpr WndwFrame kDmgWndw{539, 184, 539, 184, 539, 184, true, false, false, false};
// The size from which the controls' edge locks are measured; the Open event gives the window
// the size of its page at once.
inline constexpr WndwFrame kPrefsWndw{510, 336, 354, 128, 460, 336, true, true, true, true};

struct Bounds {
    int left;
    int top;
    int width;
    int height;
};

struct StatusWndwGeometry {
    WndwFrame frame;
    std::array<Bounds, 3> disc;  // StatusCanvas0 (blue), 1 (red), 2 (to move)
    std::array<Bounds, 3> text;  // StatusText(0) blue count, (1) red count, (2) whose turn
    double textSize;
};

inline constexpr StatusWndwGeometry kStatusWndw{
    {230, 200, 230, 200, 300, 500, true, false, false, false},
    {{{25, 14, 45, 42}, {25, 73, 45, 42}, {25, 132, 45, 42}}},
    {{{82, 19, 91, 42}, {82, 78, 91, 42}, {82, 138, 148, 42}}},
    12,
};

struct WinnerWndwGeometry {
    WndwFrame frame;
    Bounds disc;    // Canvas1
    Bounds text;    // StaticText1
    double textSize;
    Bounds button;  // PushButton1
};

inline constexpr WinnerWndwGeometry kWinnerWndw{
    {393, 109, 64, 64, 32000, 32000, true, false, false, false},
    {20, 14, 45, 42},
    {72, 14, 301, 35},
    18,
    {304, 68, 69, 20},
};
