// The main window: the toolbar, the black band shown under the game area in full screen, and
// the 49 cell canvases through which every pointer event of the game arrives.
#pragma once

#include <array>

#include "framework/Controls.h"
#include "framework/Graphics.h"
#include "framework/Window.h"
#include "mainwindow/Toolbar1.h"

class Fenster1 : public fw::Window {
public:
    // The one main window: the open one, or a new one (built, visible at size 1). The framework
    // owns it; it stays open for the whole run.
    static Fenster1& Instance();

    // --- controls, in creation order --------------------------------------------------------
    Toolbar1& Toolbar11() const;
    fw::Rectangle& BgRectangle() const;  // full-screen band
    // The canvas "ZentroSpalte<column><row>": column 1..7 from the left, row 1..7 from the bottom
    // (row 7 is the strip above the column). Throws std::out_of_range outside the board.
    fw::Canvas& ZentroSpalte(int column, int row) const;

    // --- toolbar ------------------------------------------------------------------------------
    // Carries out the clicked item's command, chosen by its name (ignoring case).
    void Toolbar11_Action(Toolbar1& toolbar, fw::ToolbarButton& item);
    void Toolbar11_Open(Toolbar1& toolbar);

    // --- board routines -----------------------------------------------------------------------
    // Previews ("BlauX", "RotX") in rows 1..6 of App.ZentroFeld become stones, uncounted
    // (engine::PreviewsToStones); redraws the window at once and repaints all cells.
    void SucheSteinemitX();
    // Writes "Empty" into columns 1..7 x rows 1..7 of App.ZentroFeld (engine::ClearBoard) and
    // repaints all cells.
    void Spielfeldleeren();
    // Puts App.Wndwsize (0 is taken as 1 and stored) into effect: window Top, Width, Height and
    // the reference cells, then SetWndwSizeCont. Any other value sets neither, but the other
    // cells are still laid out from the reference cells.
    void SetWndwSize();
    // Copies the reference cells' geometry to every other cell.
    void SetWndwSizeCont();
    // Moves the window left as far as needed for all of it to lie on the screen's free area;
    // its top stays. Does nothing in full screen.
    void KeepOnScreen();
    // Full screen: the band across the whole width, right under the game area of the size.
    void PlaceBand();
    // Repaints the cell of `column` (1..7) in row App.ZentroNewFeld when that row is 1..6.
    void SpalteNeuMethod(int column);
    // Repaints the 42 cells of rows 1..6 (never the strips).
    void SpalteAlleNeuMethod();

    // --- window events ------------------------------------------------------------------------
    // Full screen: shows the band under the game area; otherwise hides it, restores the
    // window's Top and height through App.SetWndwHeight and keeps the window on the screen.
    void Event_Resized() override;
    void Event_ScaleFactorChanged() override;
    // Backdrop (or a cleared window for background choice 0), then the grid.
    void Event_Paint(fw::Graphics& g) override;

protected:
    // The window has no close button; a close the window manager still sends quits the program.
    bool Event_CancelClose() override;

private:
    Fenster1();
    void Layout();
    void CreateControls();
    void CreateZentroSpalte(int column, int row);

    // Filled by CreateControls; the window owns the controls.
    Toolbar1* toolbar_ = nullptr;
    fw::Rectangle* bgRectangle_ = nullptr;
    std::array<std::array<fw::Canvas*, 7>, 7> cells_{};  // [column-1][row-1]
};
