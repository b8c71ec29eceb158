// The preferences window's toolbar: one toggle item per page.
#pragma once

#include <memory>
#include <string>

#include "framework/Controls.h"

class ToolbarPrefs : public fw::Toolbar {
public:
    // Builds the three toggles, left to right, all enabled, without tooltips, none pressed.
    ToolbarPrefs(fw::Window& window, std::string name, int index);

    // Named "ToolitemGameSettings", "ToolitemWndwSize" and "ToolItemBgPict"; the window tells a
    // click by the name.
    std::shared_ptr<fw::ToolbarButton> ToolitemGameSettings;  // page 0: game settings
    std::shared_ptr<fw::ToolbarButton> ToolitemWndwSize;      // page 1: window size
    std::shared_ptr<fw::ToolbarButton> ToolItemBgPict;        // page 2: background picture
};
