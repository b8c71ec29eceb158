// What the board cells put on the screen, read back from the window's pixels.
#include <optional>

#include "BoardFixture.h"
#include "framework/Testing.h"

namespace boardtest {
namespace {

constexpr uint32_t kBlack = 0x000000;  // the colour a fresh paint context brings

struct PaintCase {
    const char* value;
    bool marked;
    bool wiefaerben;
    std::optional<uint32_t> disc;  // nullopt: the empty-cell picture
};

const PaintCase kPaintCases[] = {
    {"Blau", false, false, 0x6666CC},
    {"BlauX", false, false, 0x9999FF},
    {"Rot", false, false, 0xFF3300},
    {"RotX", false, false, 0xFF9966},
    {"Empty", false, false, std::nullopt},
    {"", false, false, kBlack},  // a value of none of the five keeps the context's colour
    // A mark colours stones only: a preview keeps its pale colour, the empty cell its picture.
    {"Blau", true, true, 0x0033FF},
    {"Rot", true, true, 0x0033FF},
    {"BlauX", true, true, 0x9999FF},
    {"RotX", true, true, 0xFF9966},
    {"", true, true, kBlack},
    {"Empty", true, true, std::nullopt},
    {"Rot", true, false, 0x990000},
    {"blau", true, false, 0x990000},
    {"BlauX", true, false, 0x9999FF},
    {"rotx", true, false, 0xFF9966},
    {"Empty", true, false, std::nullopt},
    {"rot", false, false, 0xFF3300},  // values compare without regard to case
    {"EMPTY", false, false, std::nullopt},
};

TEST_F(BoardCells, EachCellValuePaintsItsColourOrTheEmptyCellPicture) {
    const QImage picture = GrabControl(window->Reference());
    bool pictureShows = false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            pictureShows |= (picture.pixel(x, y) & 0xFFFFFF) != kWindowColour;
    ASSERT_TRUE(pictureShows) << "the empty-cell picture draws nothing";

    int i = 0;
    for (const PaintCase& c : kPaintCases) {
        const int column = 1 + i % 7, row = 1 + i % 6;
        ++i;
        SCOPED_TRACE(std::string("'") + c.value + "' marked " + std::to_string(c.marked) +
                     " blue four " + std::to_string(c.wiefaerben) + " in cell " +
                     std::to_string(column) + std::to_string(row));
        app->ZentroFeld[column][row] = c.value;
        app->Einfaerben[column][row] = c.marked;
        app->Wiefaerben = c.wiefaerben;
        window->SpalteAlleNeu();
        const QImage cell = GrabControl(window->Cell(column, row));
        if (c.disc)
            EXPECT_TRUE(IsSolidDisc(cell, *c.disc));
        else
            EXPECT_TRUE(SameImage(cell, picture));
        app->ZentroFeld[column][row] = CellValue::Empty;
        app->Einfaerben[column][row] = false;
    }
}

// The disc grows with the cell; the picture is drawn at its own size, never stretched.
TEST_F(BoardCells, LargerCellsPaintAWholeDiscAndTheUnscaledPicture) {
    window->SetWidth(700);
    window->SetHeight(400);
    fw::Canvas& cell = window->Cell(7, 6);
    fw::Canvas& reference = window->Reference();
    for (auto [w, h] : {std::pair{90, 84}, std::pair{135, 126}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        cell.SetBounds(540, 5, w, h);
        reference.SetBounds(540, 5 + 130, w, h);
        app->ZentroFeld[7][6] = CellValue::Empty;
        window->SpalteAlleNeu();
        EXPECT_TRUE(SameImage(GrabControl(cell), GrabControl(reference)));
        app->ZentroFeld[7][6] = CellValue::Rot;
        window->SpalteAlleNeu();
        EXPECT_TRUE(IsSolidDisc(GrabControl(cell), 0xFF3300));
    }
}

// Pointing at a column shows the preview where the stone would land, in the light colour of
// the player to move; leaving brings the empty cell back. The strip paints nothing.
TEST_F(BoardCells, TheHoverPreviewShowsOnTheScreen) {
    const QImage picture = GrabControl(window->Reference());
    window->MoveTo(3, 7);
    EXPECT_TRUE(IsSolidDisc(GrabControl(window->Cell(3, 1)), 0x9999FF));
    const QImage strip = GrabControl(window->Cell(3, 7));
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            ASSERT_EQ(strip.pixel(x, y) & 0xFFFFFF, kWindowColour) << x << "," << y;

    window->Click(3, 7);
    window->MoveOff();
    EXPECT_TRUE(IsSolidDisc(GrabControl(window->Cell(3, 1)), 0x6666CC));
    window->MoveTo(3, 4);
    EXPECT_TRUE(IsSolidDisc(GrabControl(window->Cell(3, 2)), 0xFF9966));
    window->MoveOff();
    EXPECT_TRUE(SameImage(GrabControl(window->Cell(3, 2)), picture));
}

}  // namespace
}  // namespace boardtest
