#include "engine/BoardLogic.h"

#include <algorithm>

#include "framework/Core.h"

namespace engine {

bool Gleich(const std::string& a, const std::string& b) {
    // Case folding keeps ASCII lengths, so unequal sizes never match; most values are written
    // exactly, so the plain comparison settles nearly every call.
    return a.size() == b.size() && (a == b || fw::EqualsIgnoreCase(a, b));
}

namespace {

// What a cell holds, classified once per scan so the scans compare bytes, not strings.
enum class Kind : uint8_t { Other, Empty, Blau, Rot, BlauX, RotX };

Kind Classify(const std::string& v) {
    switch (v.size()) {
    case 3:
        return Gleich(v, Zelle::Rot) ? Kind::Rot : Kind::Other;
    case 4:
        if (Gleich(v, Zelle::Blau)) return Kind::Blau;
        return Gleich(v, Zelle::RotX) ? Kind::RotX : Kind::Other;
    case 5:
        if (Gleich(v, Zelle::Empty)) return Kind::Empty;
        return Gleich(v, Zelle::BlauX) ? Kind::BlauX : Kind::Other;
    default:
        return Kind::Other;
    }
}

struct Grid {
    std::array<std::array<Kind, 9>, 9> k{};

    explicit Grid(const Brett& b) {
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

// Index 1..11 as the game numbers them.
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
        // Red looks below the gap's neighbour row, blue above: the rule as the game has it.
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

int LowestEmptyRow(const Brett& b, int64_t column) {
    if (column < 1 || column > 7) return 0;
    for (int r = 1; r <= 6; ++r)
        if (Gleich(b[column][r], Zelle::Empty)) return r;
    return 0;
}

int PatternColumn(const Brett& board) {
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
                fw::YieldToFramework();
            }
            fw::YieldToFramework();
        }
    }
    return candidate;
}

std::optional<Four> LastFour(const Brett& board) {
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
                    f.blau = x == Kind::Blau;
                    for (int k = 0; k < 4; ++k) f.cells[k] = {a + s.dc * k, b + s.dr * k};
                    last = f;
                }
                fw::YieldToFramework();
            }
            fw::YieldToFramework();
        }
    }
    return last;
}

void ClearBoard(Brett& b) {
    for (int c = 1; c <= 7; ++c) {
        for (int r = 1; r <= 7; ++r) {
            b[c][r] = Zelle::Empty;
            fw::YieldToFramework();
        }
        fw::YieldToFramework();
    }
}

void PreviewsToStones(Brett& b) {
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c)
            if (Gleich(b[c][r], Zelle::BlauX)) b[c][r] = Zelle::Blau;
        for (int c = 1; c <= 7; ++c)
            if (Gleich(b[c][r], Zelle::RotX)) b[c][r] = Zelle::Rot;
        fw::YieldToFramework();
    }
}

void DropFloatingOnce(Brett& b, Hoehen& hoehe) {
    for (int c = 1; c <= 7; ++c) {
        for (int r = 2; r <= 6; ++r) {
            if (!Gleich(b[c][r], Zelle::Empty) && Gleich(b[c][r - 1], Zelle::Empty)) {
                b[c][r - 1] = std::move(b[c][r]);
                b[c][r] = Zelle::Empty;
                hoehe[c] = std::max<int64_t>(0, hoehe[c] - 1);
            }
            fw::YieldToFramework();
        }
        fw::YieldToFramework();
    }
}

}  // namespace engine
