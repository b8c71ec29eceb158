// Which of Qt's platforms the program asks for: X11 first, then Wayland, unless the player chose;
// Wayland first where no X display is named.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/QtSide.h"

namespace {

// One case of the choice: QT_QPA_PLATFORM, DISPLAY and the command line in, and the arguments that
// should reach Qt out.
struct PlatformCase {
    const char* what;
    std::optional<std::string> variable;  // QT_QPA_PLATFORM; nullopt: unset
    std::optional<std::string> display;   // DISPLAY; nullopt: unset
    std::vector<std::string> arguments;
    // What QtArguments should hand on, without its closing null.
    std::vector<std::string> handedToQt;
};

TEST(QtArguments, XcbThenWaylandUnlessThePlayerChoseAPlatform) {
    // What is handed on when nothing is chosen and an X display is named: the added option goes
    // right after the program's name.
    const std::vector<std::string> ours = {"plumdrop", "-platform", "xcb;wayland"};
    // A non-empty DISPLAY; unset or empty, the order turns to "wayland;xcb". An empty
    // QT_QPA_PLATFORM counts as unset, while a non-empty one wins even with no display.
    const std::optional<std::string> x = ":0";
    const PlatformCase cases[] = {
        {"nothing chosen", std::nullopt, x, {"plumdrop"}, ours},
        {"an empty variable", "", x, {"plumdrop"}, ours},
        {"no X display", std::nullopt, std::nullopt, {"plumdrop"}, {"plumdrop", "-platform", "wayland;xcb"}},
        {"an empty X display", std::nullopt, "", {"plumdrop"}, {"plumdrop", "-platform", "wayland;xcb"}},
        {"the player's own arguments follow", std::nullopt, x, {"plumdrop", "-reverse", "file"},
         {"plumdrop", "-platform", "xcb;wayland", "-reverse", "file"}},
        {"the variable", "wayland", x, {"plumdrop"}, {"plumdrop"}},
        {"the variable, and no X display", "xcb", std::nullopt, {"plumdrop"}, {"plumdrop"}},
        {"an argument", std::nullopt, x, {"plumdrop", "-platform", "wayland"}, {"plumdrop", "-platform", "wayland"}},
        {"an argument with two dashes", "", x, {"plumdrop", "--platform", "offscreen"},
         {"plumdrop", "--platform", "offscreen"}},
        // Qt passes over an option without its value, and so does the choice.
        {"an argument without a value", std::nullopt, x, {"plumdrop", "-platform"},
         {"plumdrop", "-platform", "xcb;wayland", "-platform"}},
        {"a file named like the option", std::nullopt, x, {"plumdrop", "platform"},
         {"plumdrop", "-platform", "xcb;wayland", "platform"}},
    };
    for (const PlatformCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, so that argv can point into strings that live through the call; data() gives the
        // writable char* argv needs.
        std::vector<std::string> strings = c.arguments;
        std::vector<char*> argv;
        for (std::string& s : strings) argv.push_back(s.data());
        // argv ends with a null entry as main's does, while the count passed leaves it out.
        argv.push_back(nullptr);
        const std::vector<char*> handed =
            fw::detail::QtArguments(c.variable ? c.variable->c_str() : nullptr,
                                    c.display ? c.display->c_str() : nullptr, int(strings.size()), argv.data());
        ASSERT_FALSE(handed.empty());
        EXPECT_EQ(handed.back(), nullptr);
        // The null dropped, e.g. {"plumdrop"} must become {"plumdrop", "-platform",
        // "xcb;wayland"}.
        EXPECT_EQ(std::vector<std::string>(handed.begin(), handed.end() - 1), c.handedToQt);
    }
}

}  // namespace
