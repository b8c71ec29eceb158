// The stones' colours (&hRRGGBB), one table for the board and the small windows, and the disc
// every stone is drawn as.
#pragma once

#include "framework/Graphics.h"

namespace stones {

struct Colours {
    fw::Color stone;    // a stone on the board, in the status window's count and the winner window
    fw::Color preview;  // the cell where the player's stone would land
    fw::Color four;     // the cells of a four the player has won
    fw::Color toMove;   // the status window's disc while the player is to move
};

inline constexpr Colours kBlue{fw::Color(0x6666CC), fw::Color(0x9999FF), fw::Color(0x0033FF), fw::Color(0xCCCCFF)};
inline constexpr Colours kRed{fw::Color(0xFF3300), fw::Color(0xFF9966), fw::Color(0x990000), fw::Color(0xFFCCCC)};

// A solid disc over the whole w x h area: an oval outline whose pen is half the width.
inline void PaintDisc(fw::Graphics& g, int w, int h, fw::Color colour) {
    g.DrawingColor = colour;
    g.PenSize = w / 2.0;
    g.DrawOval(0, 0, w, h);
}

}  // namespace stones
