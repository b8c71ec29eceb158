// Which of Qt's platforms the program asks for: X11 first, then Wayland, unless the player chose.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/QtSide.h"

namespace {

struct PlatformCase {
    const char* what;
    std::optional<std::string> variable;  // QT_QPA_PLATFORM; nullopt: unset
    std::vector<std::string> arguments;
    std::vector<std::string> handedToQt;
};

TEST(QtArguments, XcbThenWaylandUnlessThePlayerChoseAPlatform) {
    const std::vector<std::string> ours = {"plumdrop", "-platform", "xcb;wayland"};
    const PlatformCase cases[] = {
        {"nothing chosen", std::nullopt, {"plumdrop"}, ours},
        {"an empty variable", "", {"plumdrop"}, ours},
        {"the player's own arguments follow", std::nullopt, {"plumdrop", "-reverse", "file"},
         {"plumdrop", "-platform", "xcb;wayland", "-reverse", "file"}},
        {"the variable", "wayland", {"plumdrop"}, {"plumdrop"}},
        {"an argument", std::nullopt, {"plumdrop", "-platform", "wayland"}, {"plumdrop", "-platform", "wayland"}},
        {"an argument with two dashes", "", {"plumdrop", "--platform", "offscreen"},
         {"plumdrop", "--platform", "offscreen"}},
        // Qt passes over an option without its value, and so does the choice.
        {"an argument without a value", std::nullopt, {"plumdrop", "-platform"},
         {"plumdrop", "-platform", "xcb;wayland", "-platform"}},
        {"a file named like the option", std::nullopt, {"plumdrop", "platform"},
         {"plumdrop", "-platform", "xcb;wayland", "platform"}},
    };
    for (const PlatformCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> strings = c.arguments;
        std::vector<char*> argv;
        for (std::string& s : strings) argv.push_back(s.data());
        argv.push_back(nullptr);
        const std::vector<char*> handed =
            fw::detail::QtArguments(c.variable ? c.variable->c_str() : nullptr, int(strings.size()), argv.data());
        ASSERT_FALSE(handed.empty());
        EXPECT_EQ(handed.back(), nullptr);
        EXPECT_EQ(std::vector<std::string>(handed.begin(), handed.end() - 1), c.handedToQt);
    }
}

}  // namespace
