// The board routines: clearing, preview conversion and the cell repaints they ask for.
#include <set>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "framework/Testing.h"

namespace {

// Records which cell canvases paint, by wrapping each canvas's own paint handler (and giving
// the strips one for the time of the test, so that a repaint of a strip would show).
class PaintLog {
public:
    explicit PaintLog(Fenster1& fenster) : fenster_(fenster) {
        for (int column = 1; column <= 7; ++column) {
            for (int row = 1; row <= 7; ++row) {
                fw::Canvas& cell = fenster.ZentroSpalte(column, row);
                saved_.push_back(cell.Paint);
                auto original = cell.Paint;
                const std::string name = std::to_string(column) + std::to_string(row);
                cell.Paint = [this, original, name](fw::Canvas& canvas, fw::Graphics& g) {
                    painted.insert(name);
                    if (original) original(canvas, g);
                };
            }
        }
    }
    ~PaintLog() {
        size_t i = 0;
        for (int column = 1; column <= 7; ++column) {
            for (int row = 1; row <= 7; ++row) fenster_.ZentroSpalte(column, row).Paint = saved_[i++];
        }
    }
    // Paints everything pending, then starts recording afresh.
    void Flush() {
        fw::testing::ProcessEvents();
        painted.clear();
    }
    std::set<std::string> painted;  // "53" for ZentroSpalte53

private:
    Fenster1& fenster_;
    std::vector<std::function<void(fw::Canvas&, fw::Graphics&)>> saved_;
};

std::set<std::string> BoardCells() {
    std::set<std::string> cells;
    for (int column = 1; column <= 7; ++column) {
        for (int row = 1; row <= 6; ++row) cells.insert(std::to_string(column) + std::to_string(row));
    }
    return cells;
}

using BoardRoutinesTest = MainWindowTest;

}  // namespace

TEST_F(BoardRoutinesTest, ClearingWritesEmptyIntoAllFortyNineCellsAndNothingElse) {
    App& a = app();
    for (int column = 0; column <= 8; ++column) {
        for (int row = 0; row <= 8; ++row) a.ZentroFeld[column][row] = "Rot";
    }
    a.ZentroFeld[3][2] = "BlauX";
    a.ZentroFeld[5][7] = "";
    a.Einfaerben[2][2] = true;
    a.Hoehe = {0, 6, 6, 6, 6, 6, 6, 6};
    a.Anzahl = {21, 21};
    a.ZentroDran = "Rot";
    a.ZentroNewFeld = 4;
    a.DieseSpalte = 6;

    fenster().Spielfeldleeren();

    for (int column = 0; column <= 8; ++column) {
        for (int row = 0; row <= 8; ++row) {
            const bool inside = column >= 1 && column <= 7 && row >= 1 && row <= 7;
            EXPECT_EQ(a.ZentroFeld[column][row], inside ? "Empty" : "Rot") << column << "," << row;
        }
    }
    EXPECT_TRUE(a.Einfaerben[2][2]);
    EXPECT_EQ(a.Hoehe[3], 6);
    EXPECT_EQ(a.Anzahl[0], 21);
    EXPECT_EQ(a.Anzahl[1], 21);
    EXPECT_EQ(a.ZentroDran, "Rot");
    EXPECT_EQ(a.ZentroNewFeld, 4);
    EXPECT_EQ(a.DieseSpalte, 6);
}

// Previews of both colours, in one column and spelled in other capitals, all become stones;
// they are not counted and nothing else changes.
TEST_F(BoardRoutinesTest, PreviewsBecomeStonesWithoutCounting) {
    App& a = app();
    a.ZentroFeld[1][1] = "Blau";
    a.ZentroFeld[3][1] = "Rot";
    a.ZentroFeld[3][2] = "BlauX";
    a.ZentroFeld[5][6] = "RotX";
    a.ZentroFeld[7][1] = "rotx";
    a.ZentroFeld[7][2] = "BLAUX";
    a.ZentroFeld[2][7] = "BlauX";  // the strips are not converted
    a.ZentroFeld[0][1] = "RotX";   // nor anything outside the board
    a.ZentroFeld[8][3] = "BlauX";
    a.ZentroFeld[4][0] = "RotX";
    a.Anzahl = {1, 1};
    a.Hoehe = {0, 1, 0, 1, 0, 0, 0, 0};
    auto before = a.ZentroFeld;

    fenster().SucheSteinemitX();

    before[3][2] = "Blau";
    before[5][6] = "Rot";
    before[7][1] = "Rot";
    before[7][2] = "Blau";
    EXPECT_EQ(a.ZentroFeld, before);
    EXPECT_EQ(a.Anzahl[0], 1);
    EXPECT_EQ(a.Anzahl[1], 1);
    EXPECT_EQ(a.Hoehe, (std::array<int64_t, 8>{0, 1, 0, 1, 0, 0, 0, 0}));
}

TEST_F(BoardRoutinesTest, WholeBoardRoutinesRepaintTheFortyTwoCells) {
    PaintLog log(fenster());

    log.Flush();
    fenster().SpalteAlleNeuMethod();
    fw::testing::ProcessEvents();
    EXPECT_EQ(log.painted, BoardCells());

    log.Flush();
    fenster().Spielfeldleeren();
    fw::testing::ProcessEvents();
    EXPECT_EQ(log.painted, BoardCells());

    log.Flush();
    app().Board->SpalteAlleNeu();
    fw::testing::ProcessEvents();
    EXPECT_EQ(log.painted, BoardCells());

    // The preview conversion redraws at once, before the event loop runs again.
    log.Flush();
    fenster().SucheSteinemitX();
    EXPECT_TRUE(log.painted.count("11"));
}

// A column routine repaints the one cell of its column in row ZentroNewFeld, only for rows 1..6.
TEST_F(BoardRoutinesTest, ColumnRoutineRepaintsTheLandingCellOnly) {
    PaintLog log(fenster());
    for (int column = 1; column <= 7; ++column) {
        for (int64_t row : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 100}) {
            log.Flush();
            app().ZentroNewFeld = row;
            app().DieseSpalte = 8 - column;  // not consulted
            app().Board->SpalteNeu(column);
            fw::testing::ProcessEvents();
            std::set<std::string> expected;
            if (row >= 1 && row <= 6) expected.insert(std::to_string(column) + std::to_string(row));
            EXPECT_EQ(log.painted, expected) << "column " << column << ", row " << row;
        }
    }
}
