// What the game engine needs of the windows it drives. The main window and the status window
// implement these; the application wires them into App at start-up. Every call reaches its
// window anew through the window's accessor (a closed status window opens again).
#pragma once

#include <string>

class BoardDisplay {
public:
    virtual ~BoardDisplay() = default;
    virtual void Spielfeldleeren() = 0;   // every cell of columns 1-7, rows 1-7 "Empty", repaint all
    virtual void SucheSteinemitX() = 0;   // previews become stones; immediate redraw, repaint all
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
