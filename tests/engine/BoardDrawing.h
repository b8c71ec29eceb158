// A board drawn as six short strings, for the core's tests and the engine's. Plain C++.
#pragma once

#include <array>
#include <string>

#include "engine/CaseFolding.h"
#include "engine/BoardLogic.h"

namespace enginetest {

// Rows from the top (row 6) down to row 1: '.' "Empty", 'B' "Blau", 'R' "Rot", 'b' "BlauX",
// 'r' "RotX". The strip row 7 is "Empty"; everything outside holds "".
using Drawing = std::array<const char*, 6>;

inline engine::BoardArray Drawn(const Drawing& rows) {
    engine::BoardArray b{};
    engine::ClearBoard(b);
    for (int i = 0; i < 6; ++i) {
        const int row = 6 - i;
        for (int c = 1; c <= 7; ++c) {
            switch (rows[i][c - 1]) {
            case 'B': b[c][row] = CellValue::Blau; break;
            case 'R': b[c][row] = CellValue::Rot; break;
            case 'b': b[c][row] = CellValue::BlauX; break;
            case 'r': b[c][row] = CellValue::RotX; break;
            default: break;
            }
        }
    }
    return b;
}

inline bool IsStone(const std::string& v) {
    return engine::EqualsIgnoreCase(v, CellValue::Blau) || engine::EqualsIgnoreCase(v, CellValue::Rot);
}

// Stones per column, as a game without interruptions keeps them.
inline engine::ColumnHeights StonesPerColumn(const engine::BoardArray& b) {
    engine::ColumnHeights h{};
    for (int c = 1; c <= 7; ++c)
        for (int r = 1; r <= 6; ++r) h[c] += IsStone(b[c][r]) ? 1 : 0;
    return h;
}

}  // namespace enginetest
