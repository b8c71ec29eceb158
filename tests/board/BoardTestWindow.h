// A small board window for the cell tests: 49 canvases hooked through board::HookCell, laid out
// as the main window lays them out at window size 1, plus a reference canvas that paints the
// empty-cell picture on its own. It is also the game's board display and records every repaint
// the game asks of it.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <QPoint>

#include "engine/App.h"
#include "engine/Displays.h"
#include "framework/Controls.h"
#include "framework/Window.h"

namespace boardtest {

// SpalteNeu(column) with App.ZentroNewFeld as it stood at the call.
struct SpalteNeuCall {
    int column;
    int64_t row;
    friend bool operator==(const SpalteNeuCall&, const SpalteNeuCall&) = default;
    friend std::ostream& operator<<(std::ostream& os, const SpalteNeuCall& c) {
        return os << "SpalteNeu(" << c.column << ") at row " << c.row;
    }
};

inline constexpr uint32_t kWindowColour = 0x2E8B57;  // the test window's plain background

// Left, top, width and height of cell (column, row) at window size 1.
int CellLeft(int column);
int CellTop(int row);
int CellHeight(int row);
inline constexpr int kCellWidth = 45;

class BoardTestWindow : public fw::Window, public BoardDisplay {
public:
    BoardTestWindow();

    fw::Canvas& Cell(int column, int row) const { return *cells_[column][row]; }
    fw::Canvas& Reference() const { return *reference_; }
    // Whether HookCell gave the cell a Paint handler.
    bool HookedPaint(int column, int row) const { return hookedPaint_[column][row]; }
    // Paint events that reached the cell since the last ClearRecords.
    int Paints(int column, int row) const { return paints_[column][row]; }

    // --- what the game asked of the board display ---
    std::vector<SpalteNeuCall> spalteNeu;
    int spalteAlleNeu = 0;
    void ClearRecords();

    // --- driving it with real pointer events ---
    void MoveTo(int column, int row);  // the pointer into the middle of the cell
    void MoveOff();                    // the pointer to a spot of the window outside every cell
    // An entry into the cell alone, with no move and no exit before it, as Qt sends one when a
    // modal window over the board closes.
    void Enter(int column, int row);
    void Click(int column, int row, QPoint at = QPoint(-1, -1));  // press and release
    // Two clicks into the middle of the cell whose presses lie `apart` milliseconds apart on the
    // events' clock (nothing waits), as the window system reports them. Within the desktop's
    // double-click interval Qt delivers press, release, double-click, release.
    void TwoClicks(int column, int row, int apart);

    // BoardDisplay
    void Spielfeldleeren() override;
    void SucheSteinemitX() override;
    void SpalteNeu(int column) override;
    void SpalteAlleNeu() override;
    void Refresh() override;
    void SetStatusButton(bool) override {}

private:
    std::array<std::array<fw::Canvas*, 8>, 8> cells_{};
    std::array<std::array<bool, 8>, 8> hookedPaint_{};
    std::array<std::array<int, 8>, 8> paints_{};
    fw::Canvas* reference_ = nullptr;
};

}  // namespace boardtest
