/*
 * Supplies the board tests' fixture and checks. SetUp wires a fresh TestApp to a fresh
 * BoardTestWindow, starts a two-player game, parks the pointer off the board and clears the modal
 * log and the window's records. Moves are made with real pointer events through the window.
 * Consistent cross-checks the stone counts, column heights and cells, and the image helpers
 * compare pixels.
 */
#include "BoardFixture.h"

#include <cmath>
#include <sstream>

#include "framework/Core.h"
#include "framework/Testing.h"

namespace boardtest {

// Fixing language and seed makes runs repeat; clearing the modal handler keeps one from an earlier
// test out of this one.
void BoardCells::SetUp() {
    fw::testing::SetSystemLanguage("en");
    fw::testing::SetRandomSeed(20240611);
    fw::testing::SetModalHandler(nullptr);
    app = std::make_unique<TestApp>();
    window = new BoardTestWindow;
    // Board is set before NeuesZentrobel so the new game clears this window.
    app->Board = window;
    app->Prefs[1] = 0;  // two people, unless a test lets the computer play
    app->ProgrammIstAktiv = true;
    app->NeuesZentrobel();
    // The pointer is parked and events processed before the records are cleared, so the paints and
    // modal entries of setup do not count in a test.
    window->MoveOff();
    fw::testing::ProcessEvents();
    fw::testing::ClearModalLog();
    window->ClearRecords();
}

// Board is nulled before Close so nothing calls into the closing window, and events run before the
// app is destroyed.
void BoardCells::TearDown() {
    window->MoveOff();
    app->Board = nullptr;
    window->Close();
    fw::testing::ProcessEvents();
    app.reset();
    // A handler that threw would have been caught at the event dispatch and the test gone on.
    const auto errors = fw::testing::TakeCaughtErrors();
    // The streamed message is built only when the check fails, so front() is never taken on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Scans the 42 playing cells; each match adds 1.
int BoardCells::Count(const std::string& value) const {
    int n = 0;
    for (int column = 1; column <= 7; ++column)
        for (int row = 1; row <= 6; ++row) n += F(column, row) == value;
    return n;
}

// Entering, clicking and leaving make each move see the whole pointer sequence, with the pointer
// ending off the board.
void BoardCells::Play(int column, int row) {
    window->MoveTo(column, row);
    window->Click(column, row);
    window->MoveOff();
}

// The row cycles 1 to 7 by digit index: "445" plays column 4 at rows 1 and 2, then column 5 at row
// 3, and the eighth digit is back at row 1.
void BoardCells::PlayAll(const std::string& columns) {
    int row = 0;
    for (char c : columns) {
        Play(c - '0', 1 + row % 7);
        ++row;
    }
}

::testing::AssertionResult BoardCells::Consistent() const {
    // Anzahl[0] must match the blue stones and Anzahl[1] the red ones.
    if (Count(CellValue::Blau) != app->Anzahl[0] || Count(CellValue::Rot) != app->Anzahl[1])
        return ::testing::AssertionFailure()
               << "counts " << app->Anzahl[0] << "/" << app->Anzahl[1] << " but "
               << Count(CellValue::Blau) << " blue and " << Count(CellValue::Rot) << " red stones";
    for (int column = 1; column <= 7; ++column) {
        // Rows 1 to the height hold stones and no row above does; a height of 3 means stones in
        // rows 1-3 and none in rows 4-6.
        const int64_t height = app->Hoehe[column];
        for (int row = 1; row <= 6; ++row) {
            const std::string& v = F(column, row);
            const bool stone = v == CellValue::Blau || v == CellValue::Rot;
            if (stone != (row <= height))
                return ::testing::AssertionFailure() << "column " << column << " height " << height
                                                     << " but row " << row << " holds '" << v << "'";
        }
        // Row 7 is the strip above the board and must stay empty.
        if (F(column, 7) != CellValue::Empty)
            return ::testing::AssertionFailure() << "strip row of column " << column << " holds '"
                                                 << F(column, 7) << "'";
    }
    // Indices 0 and 8 form a ring around the board; every cell of the ring, in both directions,
    // must hold an empty string.
    for (int i = 0; i <= 8; ++i) {
        for (int edge : {0, 8}) {
            if (!app->ZentroFeld[i][edge].empty() || !app->ZentroFeld[edge][i].empty())
                return ::testing::AssertionFailure() << "a value outside the board near " << i;
        }
    }
    return ::testing::AssertionSuccess();
}

namespace {
// Masks off alpha and prints lowercase hex without padding.
std::string Hex(QRgb rgb) {
    std::ostringstream os;
    os << std::hex << (rgb & 0xFFFFFF);
    return os.str();
}
}  // namespace

::testing::AssertionResult IsSolidDisc(const QImage& image, uint32_t colour) {
    // Each pixel centre is measured as a normalised distance from the image centre; inside 0.8 it
    // must be the colour, beyond 1.3 the window colour, and the band between is not checked. In a
    // 42-wide image, a=21, and pixel 0 gives nx≈-0.976.
    const double a = image.width() / 2.0, b = image.height() / 2.0;
    int inside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double nx = (x + 0.5 - a) / a, ny = (y + 0.5 - b) / b;
            const double d = nx * nx + ny * ny;
            const QRgb got = image.pixel(x, y) & 0xFFFFFF;
            if (d <= 0.8) {
                ++inside;
                if (got != colour)
                    return ::testing::AssertionFailure()
                           << "pixel " << x << "," << y << " inside the disc is " << Hex(got)
                           << ", not " << Hex(colour);
            } else if (d >= 1.3 && got != kWindowColour) {
                return ::testing::AssertionFailure() << "pixel " << x << "," << y
                                                     << " outside the disc is " << Hex(got);
            }
        }
    }
    // An image of zero size has no pixel inside, so it fails rather than passing empty.
    if (inside == 0) return ::testing::AssertionFailure() << "empty image";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameImage(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "sizes differ: " << a.width() << "x" << a.height()
                                             << " and " << b.width() << "x" << b.height();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << ": " << Hex(a.pixel(x, y)) << " vs "
                       << Hex(b.pixel(x, y));
    return ::testing::AssertionSuccess();
}

}  // namespace boardtest
