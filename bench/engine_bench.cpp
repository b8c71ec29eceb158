// One computer reply: pattern search, random fallback, placement, four detection and both
// repair passes, without any window (nothing is painted).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>

#include "engine/App.h"
#include "framework/Application.h"
#include "resources/Program.h"
#include "framework/Testing.h"

namespace {

// Rows from the top (row 6) down: '.' "Empty", 'B' "Blau", 'R' "Rot".
using Drawing = std::array<const char*, 6>;

struct Position {
    engine::BoardArray board{};
    engine::ColumnHeights heights{};
    std::array<int64_t, 2> counts{};
};

Position Make(const Drawing& rows) {
    Position p;
    engine::ClearBoard(p.board);
    for (int i = 0; i < 6; ++i) {
        for (int c = 1; c <= 7; ++c) {
            const char v = rows[i][c - 1];
            if (v == '.') continue;
            p.board[c][6 - i] = v == 'B' ? CellValue::Blau : CellValue::Rot;
            p.heights[c] += 1;
            p.counts[v == 'B' ? 0 : 1] += 1;
        }
    }
    return p;
}

// Red to move in each; the reply is undone before the next one.
const Drawing kNoPattern = {".......", ".......", "...R...", "..BB...", "..RBR..", ".BRBRB."};
const Drawing kBlock = {".......", ".......", ".......", "...R...", "..RB...", ".BBB.R."};
const Drawing kRedWins = {".......", ".......", ".......", "R......", "R.B....", "RBB...."};

// `column`: the column the search must answer; 0: none, the column is drawn.
void ComputerReply(benchmark::State& state, const Drawing& rows, int64_t column) {
    const Position start = Make(rows);
    App app;
    app.ProgrammIstAktiv = true;
    app.Prefs = {2, 1, 0};
    fw::testing::SetRandomSeed(1);
    const auto reply = [&] {
        app.ZentroFeld = start.board;
        app.Hoehe = start.heights;
        app.Anzahl = start.counts;
        app.ZentroDran = CellValue::Rot;
        app.Computersetzt();
    };
    app.rr.reset();
    reply();
    if (column == 0 ? !app.rr.has_value() : app.DieseSpalte != column)
        state.SkipWithError("the position does not give the reply it is named after");
    for (auto _ : state) {
        reply();
        benchmark::DoNotOptimize(app.DieseSpalte);
    }
}
BENCHMARK_CAPTURE(ComputerReply, random_column, kNoPattern, 0);
BENCHMARK_CAPTURE(ComputerReply, pattern_block, kBlock, 1);
BENCHMARK_CAPTURE(ComputerReply, red_wins_and_new_game, kRedWins, 1);

// What the loop above spends on setting the position up again.
void RestorePositionOnly(benchmark::State& state) {
    const Position start = Make(kNoPattern);
    App app;
    for (auto _ : state) {
        app.ZentroFeld = start.board;
        app.Hoehe = start.heights;
        app.Anzahl = start.counts;
        app.ZentroDran = CellValue::Rot;
        benchmark::DoNotOptimize(app.ZentroFeld);
    }
}
BENCHMARK(RestorePositionOnly);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    fw::Init(argc, argv, PlumdropProgram());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
