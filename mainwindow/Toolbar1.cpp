/*
 * Builds the main window's toolbar items in display order. Each item's name is the one
 * Fenster1::Toolbar11_Action matches, ignoring case, to pick its command, and each caption comes
 * from a text module.
 */
#include "mainwindow/Toolbar1.h"

#include "resources/Languages.h"
#include "resources/Pictures.h"
#include "resources/Sprachmodul.h"

using Style = fw::ToolbarButton::Style;

Toolbar1::Toolbar1(fw::Window& window, std::string name, int index)
    : fw::Toolbar(window, std::move(name), index) {
    NewGameButton = AddItem("NewGameButton", Languages::FileNewText(""), Style::PushButton, appicon32bw());
    // The separator's caption is never shown nor read.
    ToolItem1 = AddItem("ToolItem1", "Ohne Titel", Style::Separator, nullptr);
    // Starts with the show text and released, matching a status window that is off;
    // Fenster1Display::SetStatusButton changes both together later.
    StatusButton = AddItem("StatusButton", Sprachmodul::PrefsShowStatusText(""), Style::ToggleButton,
                           ToolbarStatus());
    TiPrefs = AddItem("TiPrefs", Languages::EditPrefsText(""), Style::PushButton, ToolbarPref9());
    TiHelp = AddItem("TiHelp", Sprachmodul::HelpmenuText(""), Style::PushButton, ToolbarHelp());
}
