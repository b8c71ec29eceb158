// A game through the engine's own operations: new game, stones, status, draw, the computer's
// reply and the repair pass.
#include "EngineTestSupport.h"

namespace enginetest {
namespace {

// 42 stones, blue first, no four at any time.
const std::string kDrawGame = "527321255352474421577234343376616576661141";
// The same game whose 42nd stone, red's, completes a four.
const std::string kLastStoneWins = "527321255352474421577234343376616576661114";

const Drawing kEmpty = {".......", ".......", ".......", ".......", ".......", "......."};
// Every column but 4 full, and no three of a colour on any line through column 4.
const Drawing kSixFull = {"RRB.RRB", "BRR.BRR", "RBB.RBB", "BBR.BRR", "RRB.RBB", "BBR.RBR"};

TEST(AppInstance, IsTheApplicationObjectWhileItLives) {
    EXPECT_THROW(App::Instance(), fw::NilObjectException);
    {
        App app;
        EXPECT_EQ(&App::Instance(), &app);
        // Before the first new game every entry and the turn are empty.
        EXPECT_EQ(app.ZentroFeld[4][3], "");
        EXPECT_EQ(app.ZentroDran, "");
        EXPECT_EQ(app.Anzahl, (std::array<int64_t, 2>{0, 0}));
    }
    EXPECT_THROW(App::Instance(), fw::NilObjectException);
}

TEST_F(EngineTest, NewGameEmptiesTheBoardAndStripAndShowsTheStatus) {
    Load({"RB.....", "BR.....", "RB.....", "BR.....", "RB.....", "BR....."}, CellValue::Rot);
    app->ZentroNewFeld = 5;
    app->Einfaerben[2][3] = true;
    app->NeuesZentrobel();

    EXPECT_EQ(app->ZentroFeld, Drawn(kEmpty));
    EXPECT_EQ(app->ZentroFeld[3][7], CellValue::Empty);
    EXPECT_EQ(app->ZentroFeld[3][0], "");
    EXPECT_EQ(app->ZentroFeld[8][3], "");
    EXPECT_EQ(app->Hoehe, (engine::ColumnHeights{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(app->ZentroDran, CellValue::Blau);
    EXPECT_EQ(app->ZentroNewFeld, 0);
    EXPECT_TRUE(app->Einfaerben[2][3]) << "marks stay until the next detection";
    EXPECT_EQ(events.log, (std::vector<std::string>{
                              "Spielfeldleeren", "StatusText 0 0x", "StatusText 1 0x",
                              "StatusText 2 Blue's Turn", "StatusButton hide+pressed", "TurnDisc"}));
}

TEST_F(EngineTest, StatusWindowOffShowsNothingButStillTestsForTheDraw) {
    app->Prefs[2] = 0;
    app->NeuesZentrobel();
    EXPECT_EQ(events.log, (std::vector<std::string>{"Spielfeldleeren"}));
    Play(kDrawGame);
    EXPECT_EQ(events.Count("StatusButton hide+pressed"), 0);
    EXPECT_EQ(status->labels, (std::array<std::string, 3>{}));
    EXPECT_EQ(Messages(), std::vector<std::string>{kDrawMessage});
}

TEST_F(EngineTest, StatusFollowsEveryStone) {
    app->NeuesZentrobel();
    Play("4");
    EXPECT_EQ(status->labels, (std::array<std::string, 3>{"1x", "0x", "Red's Turn"}));
    Play("4");
    EXPECT_EQ(status->labels, (std::array<std::string, 3>{"1x", "1x", "Blue's Turn"}));
    EXPECT_EQ(events.Count("StatusButton hide+pressed"), 3);
}

TEST_F(EngineTest, FullGameEndsInTheDrawMessageWithNobodyToMove) {
    app->NeuesZentrobel();
    Play(kDrawGame.substr(0, 41));
    EXPECT_TRUE(Messages().empty());
    events.log.clear();
    Play(kDrawGame.substr(41));

    // The 42nd stone is red's: the labels show 21x, 21x and blue's turn, then the message.
    EXPECT_EQ(events.log, (std::vector<std::string>{
                              "SpalteNeu 1,6", "StatusText 0 21x", "StatusText 1 21x",
                              "StatusText 2 Blue's Turn", "StatusButton hide+pressed", "TurnDisc",
                              "message " + kDrawMessage, "SpalteAlleNeu"}));
    EXPECT_EQ(app->ZentroDran, "");
    EXPECT_EQ(app->Anzahl, (std::array<int64_t, 2>{21, 21}));
    EXPECT_EQ(app->winners, 0);

    // A further click places nothing; a status update from elsewhere repeats the message.
    const engine::BoardArray full = app->ZentroFeld;
    events.log.clear();
    Click();
    EXPECT_EQ(app->ZentroFeld, full);
    EXPECT_TRUE(Messages().empty());
    app->ZentroDran = CellValue::Blau;
    app->StatusAktualisieren();
    EXPECT_EQ(Messages(), std::vector<std::string>{kDrawMessage});
    EXPECT_EQ(app->ZentroDran, "");

    // A new game starts over.
    app->NeuesZentrobel();
    EXPECT_EQ(app->ZentroDran, CellValue::Blau);
    EXPECT_EQ(app->ZentroFeld, Drawn(kEmpty));
}

TEST_F(EngineTest, FortySecondStoneThatWinsShowsTheDrawMessageFirst) {
    app->NeuesZentrobel();
    Play(kLastStoneWins.substr(0, 41));
    EXPECT_EQ(app->winners, 0);
    events.log.clear();
    Play(kLastStoneWins.substr(41));

    ASSERT_EQ(events.Count("message " + kDrawMessage), 1);
    ASSERT_EQ(events.Count("winner Rot turn="), 1);
    EXPECT_LT(events.At("message " + kDrawMessage), events.At("winner Rot turn="));
    EXPECT_EQ(app->ZentroDran, CellValue::Blau) << "the win starts a new game";
    EXPECT_EQ(app->ZentroFeld, Drawn(kEmpty));
}

// A click outside the state of a previewed landing cell changes nothing and shows nothing.
TEST_F(EngineTest, HumanStoneNeedsThePreviewOfThePlayerToMove) {
    struct Case {
        const char* name;
        int64_t column, row;
        const char* cell;  // written into (column, row) when it is on the board
        std::string dran;
    };
    const Case cases[] = {
        {"NoColumn", 0, 1, nullptr, CellValue::Blau},
        {"ColumnEight", 8, 1, nullptr, CellValue::Blau},
        {"FullColumn", 3, 0, nullptr, CellValue::Blau},
        {"Strip", 3, 7, nullptr, CellValue::Blau},
        {"RowEight", 3, 8, nullptr, CellValue::Blau},
        {"NoPreview", 2, 1, "Empty", CellValue::Blau},
        {"OtherColoursPreview", 2, 1, "RotX", CellValue::Blau},
        {"StoneAlreadySet", 1, 1, "Blau", CellValue::Rot},
        {"NobodyToMove", 2, 1, "BlauX", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load({".......", ".......", ".......", ".......", ".......", "B......"}, c.dran);
        if (c.cell && engine::OnBoard(c.column, c.row)) app->ZentroFeld[c.column][c.row] = c.cell;
        app->DieseSpalte = c.column;
        app->ZentroNewFeld = c.row;
        const engine::BoardArray board = app->ZentroFeld;
        const engine::ColumnHeights heights = app->Hoehe;
        const auto counts = app->Anzahl;
        events.log.clear();

        app->SpielsteinsetzenPlayer();

        EXPECT_EQ(app->ZentroFeld, board);
        EXPECT_EQ(app->Hoehe, heights);
        EXPECT_EQ(app->Anzahl, counts);
        EXPECT_EQ(app->ZentroDran, c.dran);
        EXPECT_TRUE(events.log.empty());
    }
}

TEST_F(EngineTest, HumanStoneOnItsPreviewIgnoresLetterCase) {
    app->NeuesZentrobel();
    app->ZentroDran = "ROT";
    app->ZentroFeld[2][1] = "rotx";
    app->DieseSpalte = 2;
    app->ZentroNewFeld = 1;
    app->SpielsteinsetzenPlayer();
    EXPECT_EQ(app->ZentroFeld[2][1], CellValue::Rot);
    EXPECT_EQ(app->ZentroDran, CellValue::Blau);
    EXPECT_EQ(app->Anzahl, (std::array<int64_t, 2>{0, 1}));
    EXPECT_EQ(app->Hoehe[2], 1);
}

// Every column, 6 and 7 included, repaints its landing cell.
TEST_F(EngineTest, EveryColumnRepaintsItsNewStone) {
    for (int column = 1; column <= 7; ++column) {
        app->NeuesZentrobel();
        Play(std::string(3, char('0' + column)));
        EXPECT_EQ(events.Count("SpalteNeu " + std::to_string(column) + ",3"), 1) << column;
    }
}

TEST_F(EngineTest, ComputerAnswersAtOnceWithTheFullSequence) {
    fw::testing::SetRandomSeed(7);
    app->Prefs[1] = 1;
    app->NeuesZentrobel();
    Enter(4);
    events.log.clear();
    Click();
    ASSERT_EQ(app->Anzahl, (std::array<int64_t, 2>{1, 1}));
    EXPECT_EQ(app->ZentroDran, CellValue::Blau);
    EXPECT_TRUE(app->rr.has_value());
    EXPECT_EQ(app->Hoehe[0], 6);
    const int64_t c = app->DieseSpalte;
    ASSERT_GE(c, 1);
    ASSERT_LE(c, 7);
    const int64_t row = c == 4 ? 2 : 1;
    EXPECT_EQ(app->ZentroNewFeld, row);
    EXPECT_EQ(app->ZentroFeld[c][row], CellValue::Rot);
    const std::string cell = "SpalteNeu " + std::to_string(c) + "," + std::to_string(row);
    EXPECT_EQ(events.log,
              (std::vector<std::string>{
                  // the human's stone and its detection
                  "SpalteNeu 4,1", "StatusText 0 1x", "StatusText 1 0x", "StatusText 2 Red's Turn",
                  "StatusButton hide+pressed", "TurnDisc", "SpalteAlleNeu",
                  // the computer's move
                  "SpalteAlleNeu", "SucheSteinemitX", cell, "StatusText 0 1x", "StatusText 1 1x",
                  "StatusText 2 Blue's Turn", "StatusButton hide+pressed", "TurnDisc", "Refresh",
                  "SpalteAlleNeu", "Refresh", "SpalteAlleNeu", "SpalteAlleNeu"}));
}

// The computer's 42nd stone: the draw message comes while the stone is set, before the
// refresh; a four it completes is announced after that and starts a new game.
TEST_F(EngineTest, ComputersFortySecondStoneShowsTheDrawMessageBeforeTheRefresh) {
    for (const bool wins : {false, true}) {
        SCOPED_TRACE(wins ? "last stone wins" : "draw");
        const std::string& game = wins ? kLastStoneWins : kDrawGame;
        app->NeuesZentrobel();
        Play(game.substr(0, 41));
        ASSERT_EQ(app->ZentroDran, CellValue::Rot);
        events.log.clear();

        app->Computersetzt();

        ASSERT_EQ(Messages(), std::vector<std::string>{kDrawMessage});
        EXPECT_LT(events.At("message " + kDrawMessage), events.At("Refresh"));
        EXPECT_EQ(events.Count("winner Rot turn="), wins ? 1 : 0);
        if (wins) {
            EXPECT_LT(events.At("Refresh"), events.At("winner Rot turn="));
            EXPECT_EQ(app->ZentroDran, CellValue::Blau);
            EXPECT_EQ(app->ZentroFeld, Drawn(kEmpty));
        } else {
            EXPECT_EQ(app->ZentroDran, "");
            EXPECT_EQ(app->Anzahl, (std::array<int64_t, 2>{21, 21}));
        }
    }
}

// Blue's four ends the game before the computer's turn: the computer places nothing and blue
// begins the new game.
TEST_F(EngineTest, BluesWinningClickLeavesTheComputerNothingToPlace) {
    app->Prefs[1] = 1;
    Load({".......", ".......", ".......", ".......", "RRR....", "BBB...."}, CellValue::Blau);
    Enter(4);
    events.log.clear();
    Click();
    EXPECT_EQ(events.Count("winner Blau turn="), 1);
    EXPECT_EQ(events.Count("SucheSteinemitX"), 0);
    EXPECT_EQ(app->ZentroFeld, Drawn(kEmpty));
    EXPECT_EQ(app->ZentroDran, CellValue::Blau);
    EXPECT_EQ(app->Anzahl, (std::array<int64_t, 2>{0, 0}));
    ASSERT_GE(events.log.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(events.log.end() - 5, events.log.end()),
              (std::vector<std::string>{"TurnDisc", "SpalteAlleNeu", "Refresh", "SpalteAlleNeu",
                                        "SpalteAlleNeu"}))
        << "the new game's status, then only the refreshes and the repair passes";
}

TEST_F(EngineTest, ComputerCompletesItsFourAndTheNewGameFollows) {
    app->Prefs[1] = 1;
    Load({".......", ".......", ".......", "R......", "R......", "RBB...."}, CellValue::Rot);
    app->Computersetzt();
    EXPECT_EQ(events.Count("winner Rot turn="), 1);
    EXPECT_TRUE(app->Einfaerben[1][4]);
    EXPECT_EQ(app->ZentroFeld, Drawn(kEmpty));
    EXPECT_EQ(app->ZentroDran, CellValue::Blau);
}

TEST_F(EngineTest, ComputerPlacesNothingUnlessRedIsToMove) {
    for (const std::string& dran : {CellValue::Blau, std::string()}) {
        for (bool rundeFertig : {false, true}) {
            Load({".......", ".......", ".......", ".......", ".......", "B......"}, dran);
            if (rundeFertig) app->ZentroDran = CellValue::Rot;
            app->RundeFertig = rundeFertig;
            const engine::BoardArray board = app->ZentroFeld;
            events.log.clear();
            app->Computersetzt();
            EXPECT_EQ(app->ZentroFeld, board);
            EXPECT_EQ(events.log, (std::vector<std::string>{"SpalteAlleNeu", "Refresh",
                                                            "SpalteAlleNeu", "SpalteAlleNeu"}));
        }
    }
}

// With six columns full, the one column with room takes the stone, whatever the draw.
TEST_F(EngineTest, RandomDrawTakesOnlyColumnsWithRoom) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        fw::testing::SetRandomSeed(seed);
        Load(kSixFull, CellValue::Rot);
        const int64_t red = app->Anzahl[1];
        app->rr.reset();
        app->Computersetzt();
        EXPECT_TRUE(app->rr.has_value()) << "no pattern matches: the column is drawn";
        EXPECT_EQ(app->DieseSpalte, 4);
        EXPECT_EQ(app->ZentroFeld[4][1], CellValue::Rot);
        EXPECT_EQ(app->Anzahl[1], red + 1);
    }
}

// A column the search answers whose height says full is given up for the draw; the stone
// lands in the lowest free cell of the column drawn, whatever the heights say.
TEST_F(EngineTest, ComputerStoneLandsInTheLowestFreeCell) {
    Load(kSixFull, CellValue::Rot);
    app->Hoehe[4] = 6;  // stale: the column is empty
    app->Computersetzt();
    EXPECT_EQ(app->ZentroFeld[4][1], CellValue::Rot);
    EXPECT_EQ(app->ZentroFeld[4][7], CellValue::Empty);
    EXPECT_EQ(app->Hoehe[4], 6);

    Load({".......", ".......", ".......", ".......", ".......", "..B.BB."}, CellValue::Rot);
    app->Hoehe[4] = 6;  // the search answers column 4 (blocking row 1) and gives it up
    app->DieseSpalte = 0;
    app->DreiSuchenMethode();
    EXPECT_EQ(app->DieseSpalte, 0);
    fw::testing::SetRandomSeed(3);
    app->Computersetzt();
    EXPECT_EQ(app->Anzahl[1], 1);
    const int64_t c = app->DieseSpalte;
    ASSERT_GE(c, 1);
    EXPECT_EQ(app->ZentroFeld[c][StonesPerColumn(app->ZentroFeld)[c]], CellValue::Rot);
}

TEST_F(EngineTest, NoColumnWithRoomPlacesNothing) {
    app->NeuesZentrobel();
    Play(kDrawGame);
    const engine::BoardArray full = app->ZentroFeld;
    app->ZentroDran = CellValue::Rot;
    app->DieseSpalte = 0;
    events.log.clear();
    app->Computersetzt();
    EXPECT_EQ(app->ZentroFeld, full);
    EXPECT_EQ(app->DieseSpalte, 0);
    EXPECT_FALSE(app->rr.has_value());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(app->ZentroDran, CellValue::Rot);
}

// The computer turns a leftover preview into a stone before it places its own.
TEST_F(EngineTest, ComputerTurnsPreviewsIntoStones) {
    Load({".......", ".......", ".......", ".......", ".......", "B.....b"}, CellValue::Rot);
    app->Computersetzt();
    EXPECT_EQ(app->ZentroFeld[7][1], CellValue::Blau);
}

TEST_F(EngineTest, RepairPassDropsFloatingStonesOneRowPerPass) {
    Load({".......", ".......", ".R.....", ".......", ".......", "......."}, CellValue::Blau);
    app->Hoehe[2] = 4;
    app->Computersetzt();  // blue to move: nothing placed, two passes
    EXPECT_EQ(app->ZentroFeld[2][2], CellValue::Rot);
    EXPECT_EQ(app->Hoehe[2], 2);
    app->Computersetzt();
    EXPECT_EQ(app->ZentroFeld[2][1], CellValue::Rot);
    EXPECT_EQ(app->Hoehe[2], 1);

    // A floating group sinks as a whole; heights never go below 0.
    Load({".......", ".......", "..B....", "..R....", ".......", "......."}, CellValue::Blau);
    app->Hoehe[3] = 0;
    app->SucheLuecke();
    EXPECT_EQ(app->ZentroFeld, Drawn({".......", ".......", ".......", "..B....", "..R....",
                                      "......."}));
    EXPECT_EQ(app->Hoehe[3], 0);
}

TEST_F(EngineTest, RepairPassDoesNothingWhileTheBoardIsInactive) {
    Load({".......", ".......", ".R.....", ".......", ".......", "......."}, CellValue::Blau);
    app->ProgrammIstAktiv = false;
    const engine::BoardArray board = app->ZentroFeld;
    app->SucheLuecke();
    EXPECT_EQ(app->ZentroFeld, board);
    EXPECT_TRUE(events.log.empty());
}

// Writes reach the 42 playing cells, and the strip with "Empty" only; every other entry keeps
// "", and reads beyond the array see "".
TEST_F(EngineTest, BoardAccessStaysOnTheBoard) {
    struct Case {
        int64_t column, row;
        const std::string& value;
        bool written;
    };
    const Case cases[] = {
        {5, 2, CellValue::RotX, true},   {1, 6, CellValue::Blau, true},   {7, 1, CellValue::Rot, true},
        {3, 7, CellValue::Empty, true},  {3, 7, CellValue::Rot, false},   {6, 7, CellValue::BlauX, false},
        {4, 0, CellValue::Empty, false}, {8, 3, CellValue::Empty, false}, {0, 5, CellValue::Blau, false},
        {2, 8, CellValue::Empty, false}, {0, 0, CellValue::BlauX, false}, {-1, 3, CellValue::Rot, false},
        {9, 1, CellValue::Rot, false},   {4, 100, CellValue::Rot, false}, {3, -8, CellValue::Empty, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("(" + std::to_string(c.column) + "," + std::to_string(c.row) + ") " + c.value);
        app->ZentroFeld = engine::BoardArray{};  // every entry "", as before the first game
        app->SetCell(c.column, c.row, c.value);
        EXPECT_EQ(app->CellAt(c.column, c.row), c.written ? c.value : "");
        int changed = 0;
        for (const auto& column : app->ZentroFeld)
            for (const std::string& v : column) changed += !v.empty();
        EXPECT_EQ(changed, c.written ? 1 : 0);
    }
}

}  // namespace
}  // namespace enginetest
