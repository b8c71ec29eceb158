// The display interfaces: what the game engine needs of the windows it drives. The main window
// and the status window implement them; the application wires them into App at start-up. Every
// call reaches its window anew through the window's accessor (a closed status window opens again).
#pragma once

#include <string>

class BoardDisplay {
public:
    virtual ~BoardDisplay() = default;
    // The board steps of a new game and of the computer's move. The engine leaves the step to
    // the display it has (and runs it itself only without one), so each must carry it out:
    // engine::ClearBoard on App.ZentroFeld, then repaint all.
    virtual void Spielfeldleeren() = 0;
    // engine::PreviewsToStones on App.ZentroFeld, then an immediate redraw and repaint all.
    virtual void SucheSteinemitX() = 0;
    virtual void SpalteNeu(int column) = 0;  // repaint cell (column, App.ZentroNewFeld) when 1..6
    virtual void SpalteAlleNeu() = 0;     // repaint the 42 board cells
    virtual void Refresh() = 0;           // redraw the main window at once
    // The toolbar's status toggle: shown = hide caption + pressed, else show caption + released.
    virtual void SetStatusButton(bool shown) = 0;
};

class StatusDisplay {
public:
    virtual ~StatusDisplay() = default;
    // Label i of the status window (0 blue count, 1 red count, 2 whose turn); opens the window.
    virtual void SetStatusText(int i, const std::string& text) = 0;
    // Repaint the disc of the player to move; opens the window.
    virtual void InvalidateTurnDisc() = 0;
};
