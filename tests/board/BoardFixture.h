// A fresh application object and a fresh board window for every test, with the pointer resting
// outside the board, a new game begun and the board active.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QImage>

#include "BoardTestWindow.h"
#include "engine/App.h"
#include "tests/support/WidgetProbe.h"

namespace boardtest {

// The application object of the tests: the winner window is answered at once, after the test
// has had its look at the board while the window would be open.
class TestApp : public App {
public:
    int winnerWindows = 0;
    std::function<void()> whileWinnerWindowOpen;
    void ShowGewinnerfenster() override {
        ++winnerWindows;
        if (whileWinnerWindowOpen) whileWinnerWindowOpen();
    }
};

class BoardCells : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& F(int column, int row) const { return app->CellAt(column, row); }
    void Put(int column, int row, const std::string& value) { app->SetCell(column, row, value); }
    int Count(const std::string& value) const;  // cells of columns 1-7, rows 1-6 holding value

    // One move: the pointer into cell (column, row), a click there, the pointer off the board.
    void Play(int column, int row = 3);
    // A move for each digit of `columns` (the column number), pointing at changing rows.
    void PlayAll(const std::string& columns);

    // The counts, heights and board agree; no stone floats; nothing lies outside the board.
    ::testing::AssertionResult Consistent() const;

    std::unique_ptr<TestApp> app;
    BoardTestWindow* window = nullptr;  // owned by the framework once open
};

// Every pixel well inside the oval inscribed in the image has exactly `colour`, and the
// corners outside it show the window.
::testing::AssertionResult IsSolidDisc(const QImage& image, uint32_t colour);
// Same size and the same pixels.
::testing::AssertionResult SameImage(const QImage& a, const QImage& b);

}  // namespace boardtest
