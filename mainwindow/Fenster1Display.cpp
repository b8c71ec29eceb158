/*
 * Adapts the engine's BoardDisplay calls to the main window, each passed to the matching Fenster1
 * routine, with Refresh redrawing the window at once. A call made while no main window is open
 * builds one.
 */
#include "mainwindow/Fenster1Display.h"

#include "mainwindow/Fenster1.h"
#include "resources/Sprachmodul.h"

void Fenster1Display::Spielfeldleeren() { Fenster1::Instance().Spielfeldleeren(); }

void Fenster1Display::SucheSteinemitX() { Fenster1::Instance().SucheSteinemitX(); }

void Fenster1Display::SpalteNeu(int column) { Fenster1::Instance().SpalteNeuMethod(column); }

void Fenster1Display::SpalteAlleNeu() { Fenster1::Instance().SpalteAlleNeuMethod(); }

void Fenster1Display::Refresh() { Fenster1::Instance().Refresh(true); }

// Toolbar11_Action reads this caption back as the status state, so it must stay one of these two
// texts.
void Fenster1Display::SetStatusButton(bool shown) {
    fw::ToolbarButton& status = *Fenster1::Instance().Toolbar11().StatusButton;
    status.SetCaption(shown ? Sprachmodul::HideGameStatusText("") : Sprachmodul::PrefsShowStatusText(""));
    status.SetPressed(shown);
}
