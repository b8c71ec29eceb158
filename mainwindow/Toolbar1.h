// The main window's toolbar: new game, a separator, the status toggle, preferences, game rules.
#pragma once

#include <memory>
#include <string>

#include "framework/Controls.h"

class Toolbar1 : public fw::Toolbar {
public:
    // Builds the five items, left to right, all enabled, without tooltips, none pressed.
    Toolbar1(fw::Window& window, std::string name, int index);

    std::shared_ptr<fw::ToolbarButton> NewGameButton;  // starts a new game
    std::shared_ptr<fw::ToolbarButton> ToolItem1;      // separator
    // Toggle whose caption is its state: the show text while the status window is off, the
    // hide text (and pressed) while it is on.
    std::shared_ptr<fw::ToolbarButton> StatusButton;
    std::shared_ptr<fw::ToolbarButton> TiPrefs;  // preferences window
    std::shared_ptr<fw::ToolbarButton> TiHelp;   // game rules message
};
