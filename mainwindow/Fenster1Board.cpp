// Board routines of the main window: window sizes, cell layout, clearing, preview conversion
// and cell repaints.
#include <algorithm>

#include "engine/App.h"
#include "framework/System.h"
#include "mainwindow/Fenster1.h"
#include "mainwindow/WndwSizes.h"

void Fenster1::SucheSteinemitX() {
    engine::PreviewsToStones(App::Instance().ZentroFeld);
    Refresh(true);
    SpalteAlleNeuMethod();
}

void Fenster1::Spielfeldleeren() {
    engine::ClearBoard(App::Instance().ZentroFeld);
    SpalteAlleNeuMethod();
}

void Fenster1::SetWndwSize() {
    App& app = App::Instance();
    if (app.Wndwsize == 0) app.Wndwsize = 1;

    if (const WndwGeometry* size = FindWndwGeometry(app.Wndwsize)) {
        // The window first, then the reference cells; cell places are absolute.
        SetTop(size->windowTop);
        SetWidth(size->windowWidth);
        SetHeight(size->windowHeight);
        KeepOnScreen();
        // The full-screen window keeps its size, so no resize event moves the band.
        if (FullScreen() && HasFullScreenButton()) PlaceBand();

        fw::Canvas& cell11 = ZentroSpalte(1, 1);
        cell11.SetLeft(size->columnLeft[0]);
        cell11.SetTop(size->rowTop[0]);
        cell11.SetWidth(size->cellWidth);
        cell11.SetHeight(size->cellHeight);
        for (int row = 2; row <= 6; ++row) ZentroSpalte(1, row).SetTop(size->rowTop[row - 1]);
        ZentroSpalte(1, 7).SetTop(size->rowTop[6]);
        ZentroSpalte(1, 7).SetHeight(size->stripHeight);
        for (int column = 2; column <= 7; ++column) ZentroSpalte(column, 1).SetLeft(size->columnLeft[column - 1]);
    }
    SetWndwSizeCont();
}

// A larger size grows to the right of where the window stands, and a window that then runs off
// the screen hides part of the board: it moves left just as far as the whole window needs.
void Fenster1::KeepOnScreen() {
    // In full screen the window has the screen; it is kept on it once full screen ends.
    if (FullScreen()) return;
    const fw::Window::Margins frame = FrameMargins();
    const int overhang = Left() + Width() + frame.right - fw::Screen::AvailableRight();
    if (overhang > 0) SetLeft(std::max(frame.left, Left() - overhang));
}

void Fenster1::SetWndwSizeCont() {
    // Copies only: Left down each column from row 1, Top along each row from column 1, the
    // width from ZentroSpalte11, the height from ZentroSpalte11 (rows 1-6) or ZentroSpalte17.
    const fw::Canvas& cell11 = ZentroSpalte(1, 1);
    const fw::Canvas& cell17 = ZentroSpalte(1, 7);
    for (int column = 1; column <= 7; ++column) {
        for (int row = 1; row <= 7; ++row) {
            if (column == 1 && row == 1) continue;
            fw::Canvas& cell = ZentroSpalte(column, row);
            if (row != 1) cell.SetLeft(ZentroSpalte(column, 1).Left());
            if (column != 1) cell.SetTop(ZentroSpalte(1, row).Top());
            cell.SetWidth(cell11.Width());
            if (row <= 6) {
                cell.SetHeight(cell11.Height());
            } else if (column != 1) {
                cell.SetHeight(cell17.Height());
            }
        }
    }
}

void Fenster1::SpalteNeuMethod(int column) {
    const int64_t row = App::Instance().ZentroNewFeld;
    // Any other row names no cell; the strips are never repainted.
    if (!engine::OnBoard(column, row)) return;
    ZentroSpalte(column, static_cast<int>(row)).Invalidate(true);
}

void Fenster1::SpalteAlleNeuMethod() {
    for (int column = 1; column <= 7; ++column) {
        for (int row = 1; row <= 6; ++row) ZentroSpalte(column, row).Invalidate(true);
    }
}
