// Gewinnerfenster ("winner window"): the winner's stone as a disc, a line naming the winner
// and an OK button. The application shows it modally within the main window; the engine's new
// game waits until it has been closed.
#pragma once

#include <vector>

#include "framework/Window.h"

class Gewinnerfenster : public fw::Window {
public:
    // The open winner window, or a new one. A new window is shown at once.
    static Gewinnerfenster& Instance();

    fw::Canvas& Canvas1() const { return *canvas1_; }          // the winner's disc
    fw::Label& StaticText1() const { return *staticText1_; }   // who won
    fw::PushButton& PushButton1() const { return *pushButton1_; }  // "OK"

    // A cell of `main`, in points on its content area.
    struct CellBox {
        int left, top, width, height;
    };
    // Places the window where none of `cells` lies under it: below, beside or above `main` where
    // the screen's free area has room, else over a part of `main` clear of them. Where there is
    // no such place, or no cell, the place stays the window manager's.
    void PlaceClearOf(const fw::Window& main, const std::vector<CellBox>& cells);

protected:
    void Event_Open() override;
    void Event_ScaleFactorChanged() override;

private:
    Gewinnerfenster();
    void Layout();
    void CreateControls();

    void Canvas1_Paint(fw::Canvas& canvas, fw::Graphics& g);
    void PushButton1_Action(fw::PushButton& button);

    fw::Canvas* canvas1_ = nullptr;
    fw::Label* staticText1_ = nullptr;
    fw::PushButton* pushButton1_ = nullptr;
};
