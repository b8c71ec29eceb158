// Thousands of games with random pointer moves: the game state stays whole after every step.
#include <random>

#include "EngineTestSupport.h"

namespace enginetest {
namespace {

// What must hold after every step of a game.
void ExpectWhole(const App& app) {
    // Stones are counted here to check against the Anzahl counters below.
    int blau = 0, rot = 0;
    // Indices 0 to 8 take in the border. Row 7 above columns 1 to 7 must hold CellValue::Empty,
    // and every other cell off the board must equal the literal empty text.
    for (int c = 0; c <= 8; ++c) {
        for (int r = 0; r <= 8; ++r) {
            const std::string& v = app.ZentroFeld[c][r];
            if (engine::OnBoard(c, r)) {
                blau += v == CellValue::Blau;
                rot += v == CellValue::Rot;
                ASSERT_TRUE(v == CellValue::Blau || v == CellValue::Rot || v == CellValue::Empty)
                    << "(" << c << "," << r << ") holds " << v;
            } else if (r == 7 && c >= 1 && c <= 7) {
                ASSERT_EQ(v, CellValue::Empty) << "strip of column " << c;
            } else {
                ASSERT_EQ(v, "") << "(" << c << "," << r << ") lies outside the board";
            }
        }
    }
    // Anzahl[0] must match the blue count and Anzahl[1] the red count.
    ASSERT_EQ(app.Anzahl[0], blau);
    ASSERT_EQ(app.Anzahl[1], rot);
    ASSERT_TRUE(blau == rot || blau == rot + 1) << "blue begins, the turns alternate";
    // Each height lies in 0 to 6, and stones fill exactly rows 1 to h, with no gap and none
    // floating above.
    for (int c = 1; c <= 7; ++c) {
        const int64_t h = app.Hoehe[c];
        ASSERT_GE(h, 0);
        ASSERT_LE(h, 6);
        for (int r = 1; r <= 6; ++r)
            ASSERT_EQ(IsStone(app.ZentroFeld[c][r]), r <= h)
                << "column " << c << " of height " << h << ", row " << r;
    }
    // Both values stay in 0 to 7 after every step.
    ASSERT_GE(app.DieseSpalte, 0);
    ASSERT_LE(app.DieseSpalte, 7);
    ASSERT_GE(app.ZentroNewFeld, 0);
    ASSERT_LE(app.ZentroNewFeld, 7);
    // Either no cell is marked or exactly four are.
    int marks = 0;
    for (const auto& column : app.Einfaerben)
        for (bool m : column) marks += m;
    ASSERT_TRUE(marks == 0 || marks == 4);
    ASSERT_EQ(app.ZentroDran.empty(), blau + rot == 42) << "nobody to move exactly after a draw";
}

class RandomGames : public EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(RandomGames, KeepTheGameWhole) {
    // Parameter 1 plays against the computer; with 0, the pointer plays both colours.
    const bool computer = GetParam() == 1;
    // Fixed seeds repeat the same games each run. The pointer has its own generator, seeded 11 or
    // 12, so the two modes wander differently.
    fw::testing::SetRandomSeed(20260101);
    std::mt19937 pointer(computer ? 11 : 12);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(pointer); };
    app->Prefs[1] = computer ? 1 : 0;
    app->Board = nullptr;
    app->Status = nullptr;

    int games = 0, winsBlau = 0, winsRot = 0;
    app->NeuesZentrobel();
    // The loop ends after 3000 finished games. The step limit stops a run whose games never end.
    for (int steps = 0; games < 3000; ++steps) {
        ASSERT_LT(steps, 1000000) << "the games do not end";
        // Wander over a few cells first: each entry previews, each exit removes the preview.
        for (int i = pick(0, 2); i > 0; --i) {
            Enter(pick(1, 7));
            // This mirrors leaving a cell: if a landing row is set, its preview cell is cleared
            // and the column reset.
            if (app->ZentroNewFeld != 0) app->SetCell(app->DieseSpalte, app->ZentroNewFeld, CellValue::Empty);
            app->DieseSpalte = 0;
        }
        Enter(pick(1, 7));
        // Now and then a click that must not play: a second click on the same cell.
        const int clicks = pick(0, 9) == 0 ? 2 : 1;
        for (int k = 0; k < clicks; ++k) {
            // A rise in winners during this click means a game was won.
            const int winsBefore = app->winners;
            app->SpielsteinsetzenPlayer();
            ASSERT_NO_FATAL_FAILURE(ExpectWhole(*app));
            app->ViersuchenMethode();
            ASSERT_NO_FATAL_FAILURE(ExpectWhole(*app));
            // The computer answers right after the player's stone, so afterwards blue is to move,
            // or nobody is after a draw.
            if (app->Prefs[1] == 1) {
                app->Computersetzt();
                ASSERT_NO_FATAL_FAILURE(ExpectWhole(*app));
                ASSERT_TRUE(app->ZentroDran == CellValue::Blau || app->ZentroDran.empty())
                    << "the computer answers every blue stone";
            }
            if (app->winners != winsBefore) {
                ++games;
                (app->WerGewann ? winsBlau : winsRot) += 1;
            }
        }
        // An empty ZentroDran is only checked for after both clicks.
        if (app->ZentroDran.empty()) {  // a draw: start again as the menu does
            ++games;
            app->NeuesZentrobel();
        }
    }
    // Over 3000 random games each colour must win at least once.
    EXPECT_GT(winsBlau, 0);
    EXPECT_GT(winsRot, 0);
}

INSTANTIATE_TEST_SUITE_P(Computer, RandomGames, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace enginetest
