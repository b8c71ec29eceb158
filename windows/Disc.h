// The stone disc shared by the status and winner windows.
#pragma once

#include "framework/Graphics.h"

namespace discs {

inline constexpr fw::Color Blue{0x6666CC};      // a blue stone
inline constexpr fw::Color Red{0xFF3300};       // a red stone
inline constexpr fw::Color PaleBlue{0xCCCCFF};  // blue to move
inline constexpr fw::Color PaleRed{0xFFCCCC};   // red to move

// A solid disc over the whole w x h area: an oval outline whose pen is half the width.
inline void Paint(fw::Graphics& g, int w, int h, fw::Color colour) {
    g.DrawingColor = colour;
    g.PenSize = w / 2.0;
    g.DrawOval(0, 0, w, h);
}

}  // namespace discs
