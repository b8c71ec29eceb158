#include "engine/BoardLogic.h"

#include <algorithm>

#include "engine/CaseFolding.h"

namespace engine {

namespace {

// What a cell holds, classified once per scan so the scans compare bytes, not strings.
enum class Kind : uint8_t { Other, Empty, Blau, Rot, BlauX, RotX };

Kind Classify(const std::string& v) {
    // Of all letters beyond ASCII only the Kelvin sign and the long s fold into ASCII (to k and
    // s), and no cell value holds either: the size in bytes tells which value it can be.
    switch (v.size()) {
    case 3:
        return EqualsIgnoreCase(v, CellValue::Rot) ? Kind::Rot : Kind::Other;
    case 4:
        if (EqualsIgnoreCase(v, CellValue::Blau)) return Kind::Blau;
        return EqualsIgnoreCase(v, CellValue::RotX) ? Kind::RotX : Kind::Other;
    case 5:
        if (EqualsIgnoreCase(v, CellValue::Empty)) return Kind::Empty;
        return EqualsIgnoreCase(v, CellValue::BlauX) ? Kind::BlauX : Kind::Other;
    default:
        return Kind::Other;
    }
}

struct Grid {
    std::array<std::array<Kind, 9>, 9> k{};

    explicit Grid(const BoardArray& b) {
        for (int c = 0; c <= 8; ++c)
            for (int r = 0; r <= 8; ++r) k[c][r] = Classify(b[c][r]);
    }
    // Anything beyond the array reads as no value at all.
    Kind At(int c, int r) const { return InArray(c, r) ? k[c][r] : Kind::Other; }
};

// --- pattern search -------------------------------------------------------------------------

struct Pattern {
    struct Cell {
        int dc, dr;
        bool gap;  // must hold "Empty"; otherwise a stone of the colour under test
    };
    std::array<Cell, 4> cells;  // in the order they are read
    int answer;                 // column offset of the gap
    bool extra;  // the down-right patterns also need an occupied cell beside the gap
};

// Patterns 1..11; entry 0 is none and fills the unused slots of kPatternScans.
constexpr std::array<Pattern, 12> kPatterns{{
    {},
    {{{{0, 0, false}, {0, 1, false}, {0, 2, false}, {0, 3, true}}}, 0, false},
    {{{{0, 0, false}, {1, 0, false}, {2, 0, false}, {3, 0, true}}}, 3, false},
    {{{{0, 0, false}, {1, 0, false}, {2, 0, true}, {3, 0, false}}}, 2, false},
    {{{{0, 0, false}, {1, 0, true}, {2, 0, false}, {3, 0, false}}}, 1, false},
    {{{{-1, 0, true}, {0, 0, false}, {1, 0, false}, {2, 0, false}}}, -1, false},
    {{{{0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 3, true}}}, 3, false},
    {{{{0, 0, false}, {1, 1, false}, {2, 2, true}, {3, 3, false}}}, 2, false},
    {{{{0, 0, false}, {1, 1, true}, {2, 2, false}, {3, 3, false}}}, 1, false},
    {{{{0, 0, false}, {1, -1, false}, {2, -2, false}, {3, -3, true}}}, 3, true},
    {{{{0, 0, false}, {1, -1, false}, {2, -2, true}, {3, -3, false}}}, 2, true},
    {{{{0, 0, false}, {1, -1, true}, {2, -2, false}, {3, -3, false}}}, 1, true},
}};

struct PatternScan {
    int aFrom, aTo;          // outer loop, upward
    int bFrom, bTo, bStep;   // inner loop
    std::array<int, 3> patterns;
    int count;
};

constexpr std::array<PatternScan, 5> kPatternScans{{
    {1, 7, 1, 3, +1, {1, 0, 0}, 1},    // vertical
    {1, 4, 1, 6, +1, {2, 3, 4}, 3},    // horizontal
    {2, 5, 1, 6, +1, {5, 0, 0}, 1},    // horizontal, gap on the left
    {1, 4, 1, 3, +1, {6, 7, 8}, 3},    // up-right
    {1, 4, 6, 3, -1, {9, 10, 11}, 3},  // down-right
}};

bool Matches(const Grid& g, const Pattern& p, int a, int b, Kind x) {
    for (const Pattern::Cell& cell : p.cells)
        if (g.At(a + cell.dc, b + cell.dr) != (cell.gap ? Kind::Empty : x)) return false;
    if (p.extra) {
        // The extra cell stands in column a + 3: two rows below b for red, two rows above for
        // blue. The colours differ here on purpose; the pattern search tests pin both.
        const int row = x == Kind::Rot ? b - 2 : b + 2;
        if (g.At(a + 3, row) == Kind::Empty) return false;
    }
    return true;
}

// --- line-of-four detection -----------------------------------------------------------------

struct FourScan {
    bool rowOuter;              // the row is the outer loop
    int oFrom, oTo, oStep;      // outer loop
    int iFrom, iTo, iStep;      // inner loop
    int dc, dr;                 // step from one cell of the line to the next
};

constexpr std::array<FourScan, 6> kFourScans{{
    {false, 1, 7, +1, 1, 3, +1, 0, 1},     // vertical
    {false, 1, 4, +1, 1, 6, +1, 1, 0},     // horizontal
    {false, 1, 5, +1, 1, 5, +1, 1, 1},     // up-right from the lower end
    {false, 7, 4, -1, 6, 4, -1, -1, -1},   // up-right from the upper end
    {true, 1, 6, +1, 1, 5, +1, 1, -1},     // down-right from the upper end
    {true, 7, 4, -1, 6, 4, -1, 1, -1},     // down-right again
}};

bool IsFour(const Grid& g, int a, int b, int dc, int dr, Kind x) {
    for (int k = 0; k < 4; ++k) {
        const int c = a + dc * k, r = b + dr * k;
        if (!OnBoard(c, r) || g.k[c][r] != x) return false;
    }
    return true;
}

bool InLoop(int v, int to, int step) { return step > 0 ? v <= to : v >= to; }

}  // namespace

bool IsPreview(const std::string& value) {
    return EqualsIgnoreCase(value, CellValue::BlauX) || EqualsIgnoreCase(value, CellValue::RotX);
}

const std::string* PreviewFor(const std::string& dran) {
    if (EqualsIgnoreCase(dran, CellValue::Blau)) return &CellValue::BlauX;
    if (EqualsIgnoreCase(dran, CellValue::Rot)) return &CellValue::RotX;
    return nullptr;
}

bool HoldsPreviewOf(const BoardArray& b, int64_t column, int64_t row, const std::string& dran) {
    const std::string* preview = PreviewFor(dran);
    return preview && OnBoard(column, row) && EqualsIgnoreCase(b[column][row], *preview);
}

int LowestEmptyRow(const BoardArray& b, int64_t column) {
    if (column < 1 || column > 7) return 0;
    for (int r = 1; r <= 6; ++r)
        if (EqualsIgnoreCase(b[column][r], CellValue::Empty)) return r;
    return 0;
}

int PatternColumn(const BoardArray& board) {
    const Grid g(board);
    int candidate = 0;
    for (const PatternScan& s : kPatternScans) {
        for (int a = s.aFrom; a <= s.aTo; ++a) {
            for (int b = s.bFrom; InLoop(b, s.bTo, s.bStep); b += s.bStep) {
                for (int i = 0; i < s.count; ++i) {
                    const Pattern& p = kPatterns[s.patterns[i]];
                    // Every match overwrites the one before: the last one decides.
                    if (Matches(g, p, a, b, Kind::Rot)) candidate = a + p.answer;
                    if (Matches(g, p, a, b, Kind::Blau)) candidate = a + p.answer;
                }
            }
        }
    }
    return candidate;
}

std::optional<Four> LastFour(const BoardArray& board) {
    const Grid g(board);
    std::optional<Four> last;
    for (const FourScan& s : kFourScans) {
        for (int o = s.oFrom; InLoop(o, s.oTo, s.oStep); o += s.oStep) {
            for (int i = s.iFrom; InLoop(i, s.iTo, s.iStep); i += s.iStep) {
                const int a = s.rowOuter ? i : o;
                const int b = s.rowOuter ? o : i;
                for (Kind x : {Kind::Rot, Kind::Blau}) {
                    if (!IsFour(g, a, b, s.dc, s.dr, x)) continue;
                    Four f;
                    f.blue = x == Kind::Blau;
                    for (int k = 0; k < 4; ++k) f.cells[k] = {a + s.dc * k, b + s.dr * k};
                    last = f;
                }
            }
        }
    }
    return last;
}

void ClearBoard(BoardArray& b) {
    for (int c = 1; c <= 7; ++c)
        for (int r = 1; r <= 7; ++r) b[c][r] = CellValue::Empty;
}

void PreviewsToStones(BoardArray& b) {
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c)
            if (EqualsIgnoreCase(b[c][r], CellValue::BlauX)) b[c][r] = CellValue::Blau;
        for (int c = 1; c <= 7; ++c)
            if (EqualsIgnoreCase(b[c][r], CellValue::RotX)) b[c][r] = CellValue::Rot;
    }
}

void ClearPreviews(BoardArray& b) {
    for (int c = 1; c <= 7; ++c)
        for (int r = 1; r <= 7; ++r)
            if (IsPreview(b[c][r])) b[c][r] = CellValue::Empty;
}

void DropFloatingOnce(BoardArray& b, ColumnHeights& heights) {
    for (int c = 1; c <= 7; ++c) {
        for (int r = 2; r <= 6; ++r) {
            if (!EqualsIgnoreCase(b[c][r], CellValue::Empty) && EqualsIgnoreCase(b[c][r - 1], CellValue::Empty)) {
                b[c][r - 1] = std::move(b[c][r]);
                b[c][r] = CellValue::Empty;
                heights[c] = std::max<int64_t>(0, heights[c] - 1);
            }
        }
    }
}

}  // namespace engine
