/*
 * Builds the three toggle items in page order, each with a localized caption and icon.
 * ToolbarPrefs1_Action matches clicks against these exact names, so a renamed item would show no
 * page.
 */
#include "windows/ToolbarPrefs.h"

#include "resources/Pictures.h"
#include "resources/Sprachmodul.h"

using Style = fw::ToolbarButton::Style;

ToolbarPrefs::ToolbarPrefs(fw::Window& window, std::string name, int index)
    : fw::Toolbar(window, std::move(name), index) {
    ToolitemGameSettings =
        AddItem("ToolitemGameSettings", Sprachmodul::GamePrefsText(""), Style::ToggleButton, appicon32());
    ToolitemWndwSize =
        AddItem("ToolitemWndwSize", Sprachmodul::PrefsWndwText(""), Style::ToggleButton, WndwSizeMenupict());
    ToolItemBgPict =
        AddItem("ToolItemBgPict", Sprachmodul::PrefsBgPictText(""), Style::ToggleButton, ToolbarBgPict());
}
