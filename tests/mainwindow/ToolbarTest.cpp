// The main toolbar: its five items and the commands behind them.
#include <string>
#include <vector>

#include "engine/CaseFolding.h"
#include "MainWindowFixture.h"
#include "framework/Testing.h"
#include "resources/Languages.h"
#include "resources/Sprachmodul.h"

namespace {

using Style = fw::ToolbarButton::Style;
using ToolbarTest = MainWindowTest;

const std::string kShow = "Show game status";
const std::string kHide = "Hide Game Status";

fw::ToolbarButton& StatusButton() { return *Fenster1::Instance().Toolbar11().StatusButton; }

}  // namespace

TEST_F(ToolbarTest, FiveItemsLeftToRight) {
    Toolbar1& toolbar = fenster().Toolbar11();
    struct Item {
        std::shared_ptr<fw::ToolbarButton> member;
        const char* name;
        std::string caption;
        Style style;
    };
    const Item items[] = {
        {toolbar.NewGameButton, "NewGameButton", "New Game", Style::PushButton},
        {toolbar.ToolItem1, "ToolItem1", "Ohne Titel", Style::Separator},
        {toolbar.StatusButton, "StatusButton", kShow, Style::ToggleButton},
        {toolbar.TiPrefs, "TiPrefs", "Preferences...", Style::PushButton},
        {toolbar.TiHelp, "TiHelp", "&Help", Style::PushButton},
    };
    ASSERT_EQ(toolbar.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        const Item& expected = items[i];
        fw::ToolbarButton& item = toolbar.Item(i);
        EXPECT_EQ(&item, expected.member.get()) << expected.name;
        EXPECT_EQ(item.Name, expected.name);
        EXPECT_EQ(item.Caption(), expected.caption) << expected.name;
        EXPECT_EQ(item.ButtonStyle(), expected.style) << expected.name;
        EXPECT_TRUE(item.Enabled()) << expected.name;
        EXPECT_FALSE(item.Pressed()) << expected.name;
    }
    // The texts are the program's own English defaults here.
    EXPECT_EQ(kShow, Sprachmodul::PrefsShowStatusText(""));
    EXPECT_EQ(kHide, Sprachmodul::HideGameStatusText(""));
    EXPECT_EQ(items[0].caption, Languages::FileNewText(""));
    EXPECT_EQ(items[3].caption, Languages::EditPrefsText(""));
    EXPECT_EQ(items[4].caption, Sprachmodul::HelpmenuText(""));
}

// A click shows the status window, then sets the setting, then updates the status (which
// presses the button while a player is to move); a second click clears the setting first and
// then closes the window.
TEST_F(ToolbarTest, StatusToggleShowsAndHides) {
    Toolbar1& toolbar = fenster().Toolbar11();

    toolbar.Click(StatusButton());
    EXPECT_EQ(app().calls, (std::vector<std::string>{"ShowStatusWindow prefs2=0", "SetStatusButton 1"}));
    EXPECT_EQ(app().Prefs[2], 1);
    EXPECT_EQ(StatusButton().Caption(), kHide);
    EXPECT_TRUE(StatusButton().Pressed());

    app().calls.clear();
    toolbar.Click(StatusButton());
    EXPECT_EQ(app().calls, (std::vector<std::string>{"CloseStatusWindow prefs2=0", "SetStatusButton 0"}));
    EXPECT_EQ(app().Prefs[2], 0);
    EXPECT_EQ(StatusButton().Caption(), kShow);
    EXPECT_FALSE(StatusButton().Pressed());
}

// With nobody to move the status update leaves the button alone; the handler still shows the
// shown state.
TEST_F(ToolbarTest, StatusToggleWithNobodyToMoveStillEndsShown) {
    app().ZentroDran = "";
    fenster().Toolbar11().Click(StatusButton());
    EXPECT_EQ(app().calls, std::vector<std::string>{"ShowStatusWindow prefs2=0"});
    EXPECT_EQ(app().Prefs[2], 1);
    EXPECT_EQ(StatusButton().Caption(), kHide);
    EXPECT_TRUE(StatusButton().Pressed());
}

TEST_F(ToolbarTest, StatusCaptionIsComparedWithoutRegardToCase) {
    StatusButton().SetCaption("SHOW GAME STATUS");
    fenster().Toolbar11().Click(StatusButton());
    EXPECT_EQ(app().Prefs[2], 1);
    EXPECT_EQ(StatusButton().Caption(), kHide);

    StatusButton().SetCaption("hide game status");
    fenster().Toolbar11().Click(StatusButton());
    EXPECT_EQ(app().Prefs[2], 0);
    EXPECT_EQ(StatusButton().Caption(), kShow);
}

TEST_F(ToolbarTest, StatusCaptionMatchingNeitherTextDoesNothing) {
    for (bool pressed : {false, true}) {
        app().Prefs[2] = 1;
        StatusButton().SetCaption("Status");
        StatusButton().SetPressed(pressed);
        fenster().Toolbar11_Action(fenster().Toolbar11(), StatusButton());
        EXPECT_EQ(app().calls, std::vector<std::string>{});
        EXPECT_EQ(app().Prefs[2], 1);
        EXPECT_EQ(StatusButton().Caption(), "Status");
        EXPECT_EQ(StatusButton().Pressed(), pressed);
    }
}

// Items are told apart by name, ignoring case; the status toggle always works on the window's
// own status button.
TEST_F(ToolbarTest, ItemNamesChooseTheCommand) {
    struct Case {
        const char* name;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"TiPrefs", {"ShowPrefsWndw"}},
        {"TIPREFS", {"ShowPrefsWndw"}},
        {"TiHelp", {"ShowGameRulesMethod"}},
        {"tihelp", {"ShowGameRulesMethod"}},
        {"statusBUTTON", {"ShowStatusWindow prefs2=0", "SetStatusButton 1"}},
        {"ToolItem1", {}},
        {"Unknown", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        app().Prefs[2] = 0;
        app().Board->SetStatusButton(false);
        app().calls.clear();
        fw::ToolbarButton item;
        item.Name = c.name;
        fenster().Toolbar11_Action(fenster().Toolbar11(), item);
        EXPECT_EQ(app().calls, c.calls) << c.name;
        // Only the status command moves the window's status button.
        const bool toggled = engine::EqualsIgnoreCase(c.name, "StatusButton");
        EXPECT_EQ(StatusButton().Caption(), toggled ? kHide : kShow) << c.name;
    }
}

// The new-game button clears the end-of-game flag and starts a new game, also after a win.
TEST_F(ToolbarTest, NewGameButtonStartsANewGame) {
    for (const char* name : {"NewGameButton", "newgamebutton"}) {
        app().RundeFertig = true;
        app().ZentroDran = "";
        app().ZentroFeld[4][1] = "Rot";
        app().ZentroFeld[4][7] = "Rot";
        app().Anzahl = {3, 4};
        app().Hoehe[4] = 1;
        fw::ToolbarButton item;
        item.Name = name;
        fenster().Toolbar11_Action(fenster().Toolbar11(), item);
        EXPECT_FALSE(app().RundeFertig) << name;
        EXPECT_EQ(app().ZentroDran, "Blau") << name;
        EXPECT_EQ(app().ZentroFeld[4][1], "Empty") << name;
        EXPECT_EQ(app().ZentroFeld[4][7], "Empty") << name;
        EXPECT_EQ(app().Anzahl[0] + app().Anzahl[1], 0) << name;
        EXPECT_EQ(app().Hoehe[4], 0) << name;
    }
    // Through a real click on the button as well.
    app().RundeFertig = true;
    app().ZentroFeld[2][1] = "Blau";
    fenster().Toolbar11().Click(*fenster().Toolbar11().NewGameButton);
    EXPECT_FALSE(app().RundeFertig);
    EXPECT_EQ(app().ZentroFeld[2][1], "Empty");
}

// The engine's writer of the button sets caption and pressed state together.
TEST_F(ToolbarTest, BoardDisplaySetsCaptionAndPressedTogether) {
    app().Board->SetStatusButton(true);
    EXPECT_EQ(StatusButton().Caption(), kHide);
    EXPECT_TRUE(StatusButton().Pressed());
    app().Board->SetStatusButton(false);
    EXPECT_EQ(StatusButton().Caption(), kShow);
    EXPECT_FALSE(StatusButton().Pressed());
}
