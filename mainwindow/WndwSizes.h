// Geometry of the main window's three sizes: the window, the reference cells of the board and
// the grid painted behind it. One table row per size; SetWndwSize, SetWndwSizeCont, the
// creation of the cells and the paint event all read it.
#pragma once

#include <array>
#include <cstdint>

struct WndwGeometry {
    // The window: Top on the screen, content Width x Height.
    int windowTop;
    int windowWidth;
    int windowHeight;

    // Reference cells. Column c (1..7) has the Left columnLeft[c-1] (ZentroSpalte11 .. 71);
    // row r (1..7) has the Top rowTop[r-1] (ZentroSpalte11 .. 17, row 7 is the strip).
    std::array<int, 7> columnLeft;
    std::array<int, 7> rowTop;
    int cellWidth;    // every cell, strips included (ZentroSpalte11)
    int cellHeight;   // cells of rows 1..6 (ZentroSpalte11)
    int stripHeight;  // strips of row 7 (ZentroSpalte17)

    // Grid behind the board: a base line under row 1, then eight separators from left to right
    // at x = separatorFirstX + separatorStep * k while x <= separatorBound.
    double basePen;
    int baseX1;
    int baseX2;
    int baseY;
    double separatorPen;
    bool separatorsAsLines;  // lines (x, separatorTop) -> (x, separatorTop + separatorHeight);
                             // otherwise rectangle outlines x, separatorTop, separatorWidth, separatorHeight
    int separatorFirstX;
    int separatorStep;
    int separatorBound;
    int separatorTop;
    int separatorWidth;
    int separatorHeight;
};

// Sizes 1 (small), 2 (middle) and 3 (large), in that order.
inline constexpr std::array<WndwGeometry, 3> kWndwGeometry{{
    {103, 520, 329,
     {69, 124, 179, 234, 289, 344, 399},
     {258, 214, 170, 126, 82, 38, 6},
     45, 42, 30,
     5.0, 63, 445, 301,
     2.0, false, 63, 55, 448, 20, 2, 283},
    // Size 2 is 1036 wide and its column pitch is uneven (111, 110, 110, 109, 111, 110); the
    // grid keeps a fixed pitch of 110 and its loop bound (912) is no separator position.
    {103, 1036, 658,
     {137, 248, 358, 468, 577, 688, 798},
     {510, 422, 334, 246, 158, 70, 6},
     90, 84, 60,
     10.0, 126, 891, 602,
     2.0, false, 126, 110, 912, 40, 4, 565},
    // Size 3 keeps the strip at 60 high; its separators are lines with pen 6.
    {103, 1560, 987,
     {205, 371, 535, 701, 865, 1030, 1195},
     {769, 631, 493, 355, 217, 79, 6},
     135, 126, 60,
     10.0, 190, 1334, 903,
     6.0, true, 190, 164, 1338, 60, 0, 840},
}};

// The geometry of window size 1..3; nullptr for any other value.
inline const WndwGeometry* FindWndwGeometry(int64_t wndwsize) {
    if (wndwsize < 1 || wndwsize > 3) return nullptr;
    return &kWndwGeometry[static_cast<size_t>(wndwsize - 1)];
}
