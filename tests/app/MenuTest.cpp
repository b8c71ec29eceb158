// The menu bar, its commands and menu enabling.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <cstdlib>
#include <iostream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "AppFixture.h"
#include "app/Menu.h"
#include "framework/Menu.h"
#include "framework/Testing.h"
#include "mainwindow/Fenster1.h"
#include "resources/Pictures.h"
#include "tests/support/WidgetProbe.h"
#include "windows/AboutWindow.h"
#include "windows/DataWindow.h"
#include "windows/Gewinnerfenster.h"
#include "windows/PrefsWindow.h"
#include "windows/StatusWindow.h"

using namespace apptest;

namespace {

// Looks the item up by name and, for numbered items, by index; -1 is the default for items without
// one. An unknown name throws with that name in the text, so the test fails with a readable reason
// instead of following a null pointer.
fw::MenuItem& Item(const char* name, int index = -1) {
    fw::MenuItem* item = Menu::Instance().Find(name, index);
    if (!item) throw std::runtime_error(std::string("no menu item ") + name);
    return *item;
}

// "Name", "Name(index)" or "-" for a separator, with its text and shortcut; " auto" marks an
// auto-enabled menu or item.
std::string Describe(const fw::MenuItem& item) {
    // A separator has no name of its own, so it is shown as "-".
    std::string text = item.ItemKind() == fw::MenuItem::Kind::Separator ? "-" : item.Name();
    // Only numbered items get an index suffix, e.g. "WndwsizeMenuitem(2)" or "SelectBgPict(0)".
    if (item.Index() >= 0) text += "(" + std::to_string(item.Index()) + ")";
    // The shortcut is appended even when it is empty, which leaves a trailing space: "EditClear
    // '&Delete' ". The expected strings keep that space.
    if (item.ItemKind() != fw::MenuItem::Kind::Separator) text += " '" + item.Text() + "' " + item.Shortcut();
    // With an empty shortcut this gives two spaces before "auto", as in "ViewMenu '&View'  auto".
    if (item.AutoEnabled()) text += " auto";
    return text;
}

// The bar lives for the whole process, and menu enabling cuts the Window menu's "Preferences..."
// short: the items are checked as enabling leaves them, whatever ran before. The open event
// sets the titles for the fixture's wide screen; an earlier test may have left short ones.
TEST_F(AppTest, MenuBarHoldsSixMenusWithTheirItems) {
    Open();
    ASSERT_EQ(app().GetMenuBar(), &Menu::Instance());
    // Enabling runs before the bar is read, so the expected rows show the items as enabling leaves
    // them.
    app().EnableMenuItems();
    // There is one row per menu, in bar order. Each row starts with the menu's own description,
    // followed by its children in order, separators included.
    const std::vector<std::vector<std::string>> expected = {
        {"FileMenu '&File' ", "NewGame 'New Game' Cmd+N", "-", "FileQuit 'Quit' Cmd+Q auto"},
        {"EditMenu '&Edit' ", "EditUndo '&Undo' Cmd+Z", "-", "EditCut '&Cut' Cmd+X", "EditCopy '&Copy' Cmd+C",
         "EditPaste '&Paste' Cmd+V", "EditClear '&Delete' ", "-", "EditPreferences 'Preferences...' Cmd+,"},
        {"ViewMenu '&View'  auto", "WndwsizeMenuitem(1) 'Small window' Cmd+1 auto",
         "WndwsizeMenuitem(2) 'Middle size' Cmd+2 auto", "WndwsizeMenuitem(3) 'Large window' Cmd+3 auto"},
        {"BackgroundMenuitem 'Background'  auto", "SelectBgPict(0) 'No Picture' Cmd+0 auto",
         "SelectBgPict(1) 'Winter Lake' Cmd+Option+1 auto", "SelectBgPict(2) 'Meadow' Cmd+Option+2 auto"},
        {"WndwMenu 'Window'  auto", "WndwMainItem 'Main window'  auto", "WndwAboutItem 'About 'Plumdrop''  auto",
         "WndwWinnerItem 'And the winner is...'  auto", "WndwStatusItem 'Number of figures on board'  auto",
         "WndwDataItem 'Data window'  auto", "WndwPrefsItem 'Preferences'  auto"},
        {"Helpmenu '&Help' ", "HelpmenuItem 'Plumdrop Help' Cmd+? auto", "AboutKvt 'About 'Plumdrop'' "},
    };
    const fw::MenuBar& bar = Menu::Instance();
    ASSERT_EQ(bar.Count(), 6);
    for (int m = 0; m < 6; ++m) {
        const fw::MenuItem& menu = bar.Menu(m);
        std::vector<std::string> seen = {Describe(menu)};
        for (int i = 0; i < menu.Count(); ++i) seen.push_back(Describe(menu.Child(i)));
        EXPECT_EQ(seen, expected[m]);
    }
    // These three items are told apart by kind, not by name or place in the menu.
    EXPECT_EQ(Item("FileQuit").ItemKind(), fw::MenuItem::Kind::Quit);
    EXPECT_EQ(Item("EditPreferences").ItemKind(), fw::MenuItem::Kind::Preferences);
    EXPECT_EQ(Item("AboutKvt").ItemKind(), fw::MenuItem::Kind::ApplicationMenu);
    // Window sizes are numbered 1 to 3, so index 0 finds nothing. Background pictures, by
    // contrast, start at 0.
    EXPECT_EQ(Menu::Instance().Find("WndwsizeMenuitem", 0), nullptr);
    // Instance hands back the same bar on every call.
    EXPECT_EQ(&Menu::Instance(), &Menu::Instance());
}

// Builds the bar in German and answers whether the Window menu's items are translated except
// "Data window", which reads the same in every language.
bool WindowMenuBuiltInGermanKeepsDataWindow() {
    // The language must be set before the bar is first built in this process, or the items keep
    // the texts they were built with.
    fw::testing::SetSystemLanguage("de");
    const std::vector<std::pair<const char*, std::string>> expected = {
        {"WndwMainItem", "Hauptfenster"}, {"WndwDataItem", "Data window"}, {"WndwPrefsItem", "Einstellungen..."}};
    bool same = true;
    // Every pair is checked even after a mismatch, and each mismatch is written to standard error.
    // A failing exit code then explains all differences at once.
    for (const auto& [name, text] : expected) {
        const std::string seen = Item(name).Text();
        if (seen != text) std::cerr << name << " reads '" << seen << "', not '" << text << "'\n";
        same = same && seen == text;
    }
    return same;
}

// In a process of its own, so that the bar is built there, in the language set.
TEST(MenuBuiltInGerman, TranslatesTheWindowMenuButTheDataWindowItem) {
    // The "threadsafe" style runs the child by starting the test binary again, so the bar is built
    // fresh in the child rather than inherited from the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only when all three texts match. The empty pattern leaves its
    // standard error unchecked.
    EXPECT_EXIT(std::exit(WindowMenuBuiltInGermanKeepsDataWindow() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(AppTest, TwelveCommandsAreBoundByItemName) {
    // Handlers are looked at right after start, without the open event.
    PlumdropApp& a = Start();
    for (const char* name : {"AboutKvt", "EditPreferences", "HelpmenuItem", "NewGame", "WndwsizeMenuitem",
                             "SelectBgPict", "WndwAboutItem", "WndwDataItem", "WndwMainItem", "WndwPrefsItem",
                             "WndwStatusItem", "WndwWinnerItem"}) {
        EXPECT_TRUE(a.HasMenuHandler(name)) << name;
    }
    // These six items have no handler bound by name.
    for (const char* name : {"FileQuit", "EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"}) {
        EXPECT_FALSE(a.HasMenuHandler(name)) << name;
    }
}

// What the main window's menu bar shows once menu enabling has run: caption, keys, and whether
// an icon stands beside the item; hidden items left out.
TEST_F(AppTest, MenusShowKeysAndIconsAsAPlayerSeesThem) {
    // At 1280 wide the Background menu still has its short title; see the width cases below.
    Screen(1280, 700);
    PlumdropApp& a = Open();
    a.EnableMenuItems();
    QWidget* window = WidgetOf(Fenster1::Instance());
    ASSERT_NE(window, nullptr);
    // This is the Qt menu bar the player actually sees, found inside the main window's widget
    // rather than through the app's own menu model.
    auto* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);

    std::vector<std::string> seen;
    for (QAction* top : bar->actions()) {
        ASSERT_NE(top->menu(), nullptr);
        std::string line = top->text().toStdString() + ":";
        for (QAction* action : top->menu()->actions()) {
            // Hidden actions are skipped, so the Window menu line lists only the items of open
            // windows.
            if (!action->isVisible()) continue;
            if (action->isSeparator()) {
                line += " |";
                continue;
            }
            std::string entry = action->text().toStdString();
            if (!action->shortcut().isEmpty()) {
                // PortableText writes the shortcut in Qt's portable form. The expected lines show
                // the model's Cmd as Ctrl and Option as Alt, e.g. "Cmd+Option+1" becomes
                // "Ctrl+Alt+1".
                entry += " " + action->shortcut().toString(QKeySequence::PortableText).toStdString();
            }
            // In the expected lines only the background picture items carry icons.
            if (!action->icon().isNull()) entry += " [icon]";
            line += " " + entry + ";";
        }
        seen.push_back(line);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "&File: New Game Ctrl+N; | Quit Ctrl+Q;",
                        "&Edit: &Undo Ctrl+Z; | &Cut Ctrl+X; &Copy Ctrl+C; &Paste Ctrl+V; &Delete; | "
                        "Preferences... Ctrl+,;",
                        "&View: Small window Ctrl+1; Middle size Ctrl+2; Large window Ctrl+3;",
                        "Backgr.: No Picture Ctrl+0 [icon]; Winter Lake Ctrl+Alt+1 [icon]; Meadow Ctrl+Alt+2 [icon];",
                        "Window: Main window; Data window;",
                        "&Help: Plumdrop Help Ctrl+?; About 'Plumdrop';",
                    }));
}

// --- menu titles by screen width ----------------------------------------------------------------

struct TitlesCase {
    int width;
    const char* background;
};

// This makes the case show up by width in test output instead of as raw bytes.
void PrintTo(const TitlesCase& c, std::ostream* os) { *os << "width " << c.width; }

class MenuTitlesTest : public AppTest, public ::testing::WithParamInterface<TitlesCase> {};

// The Background title is shortened up to 1280 wide and full from 1281. The Edit and View titles
// are the same at every width.
TEST_P(MenuTitlesTest, ShortTitlesUpTo1280Wide) {
    Screen(GetParam().width, 700);
    Open();
    EXPECT_EQ(Item("BackgroundMenuitem").Text(), GetParam().background);
    EXPECT_EQ(Item("EditMenu").Text(), "&Edit");
    EXPECT_EQ(Item("ViewMenu").Text(), "&View");
}

// The generator names each case by its width, e.g. "Width1281".
INSTANTIATE_TEST_SUITE_P(Widths, MenuTitlesTest,
                         ::testing::Values(TitlesCase{1024, "Backgr."}, TitlesCase{1280, "Backgr."},
                                           TitlesCase{1281, "Background"}, TitlesCase{1920, "Background"}),
                         [](const auto& info) { return "Width" + std::to_string(info.param.width); });

// --- the View menu: sizes that fit and the current size ----------------------------------------

struct ViewCase {
    int width;
    int height;
    int64_t wndwsize;
    // Index 0 is size 1, so the expectation for size s is enabled[s - 1].
    std::array<bool, 3> enabled;  // sizes 1, 2, 3
};

void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << ", size " << c.wndwsize;
}

class ViewMenuTest : public AppTest, public ::testing::WithParamInterface<ViewCase> {};

// The screen is set after the open event and before enabling. The expectations therefore follow
// the screen at the moment of enabling.
TEST_P(ViewMenuTest, SizesThatDoNotFitAndTheCurrentOneAreDisabled) {
    const ViewCase& c = GetParam();
    PlumdropApp& a = Open();
    Screen(c.width, c.height);
    // The current size is disabled even when it fits.
    a.Wndwsize = c.wndwsize;
    a.EnableMenuItems();
    for (int size = 1; size <= 3; ++size) {
        EXPECT_EQ(Item("WndwsizeMenuitem", size).Enabled(), c.enabled[size - 1]) << "size " << size;
    }
    for (const char* name : {"AboutKvt", "EditPreferences", "NewGame"}) EXPECT_TRUE(Item(name).Enabled()) << name;
    // The background pictures, About, Preferences and New Game stay enabled on every screen and at
    // every size.
    for (int index = 0; index <= 2; ++index) EXPECT_TRUE(Item("SelectBgPict", index).Enabled());
}

// Worked cases: at 2000x1300 with size 2, all sizes fit and only the current one, 2, is off. At
// 1366x900 with size 1, size 2 fits and 3 does not, giving {false, true, false}. At 1366x768 size
// 2 no longer fits either. Size 0 is no item's index, so nothing is current and all three are on.
INSTANTIATE_TEST_SUITE_P(Screens, ViewMenuTest,
                         ::testing::Values(ViewCase{2000, 1300, 2, {true, false, true}},
                                           ViewCase{1024, 700, 1, {false, false, false}},
                                           ViewCase{2000, 1300, 0, {true, true, true}},
                                           ViewCase{1366, 900, 1, {false, true, false}},
                                           ViewCase{1366, 768, 1, {false, false, false}},
                                           ViewCase{1920, 1080, 1, {false, true, false}},
                                           ViewCase{1041, 658, 1, {false, false, false}},
                                           ViewCase{2000, 900, 3, {true, true, false}},
                                           ViewCase{1561, 988, 3, {true, true, false}}),
                         [](const auto& info) {
                             // Case names look like "Screen2000x1300Size2".
                             return "Screen" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "Size" + std::to_string(info.param.wndwsize);
                         });

TEST_F(AppTest, ShortcutsOfDisabledSizesDoNothing) {
    // On a 1024x700 screen only size 1 fits, so sizes 2 and 3 are disabled, and size 1 is current
    // as well.
    Screen(1024, 700);
    PlumdropApp& a = Open();
    Fenster1& main = Fenster1::Instance();

    // Neither the direct trigger nor the three shortcuts change the size. Ctrl+1 is disabled too,
    // because 1 is the current size.
    EXPECT_FALSE(Item("WndwsizeMenuitem", 2).Trigger());
    PressKey(main, Qt::Key_2, Qt::ControlModifier);
    PressKey(main, Qt::Key_3, Qt::ControlModifier);
    PressKey(main, Qt::Key_1, Qt::ControlModifier);
    // Events are processed so the queued key presses are handled before the size is checked.
    fw::testing::ProcessEvents();
    EXPECT_EQ(a.Wndwsize, 1);
    // Size 1 leaves the main window 520 wide; size 2, in the next test, makes it 1036.
    EXPECT_EQ(main.Width(), 520);
}

TEST_F(AppTest, ShortcutsReachTheCommands) {
    PlumdropApp& a = Open();
    Fenster1& main = Fenster1::Instance();

    PressKey(main, Qt::Key_2, Qt::ControlModifier);
    fw::testing::ProcessEvents();
    EXPECT_EQ(a.Wndwsize, 2);
    EXPECT_EQ(main.Width(), 1036);

    // Ctrl+Alt+1 matches the Winter Lake shortcut (Cmd+Option+1), not Ctrl+1 for size 1. Only
    // Prefs[0], the selected background, changes.
    PressKey(main, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);  // the winter lake, not a size
    fw::testing::ProcessEvents();
    EXPECT_EQ(a.Prefs[0], 1);
    EXPECT_EQ(a.Wndwsize, 2);
    EXPECT_EQ(main.Backdrop(), SeeimWinter1040());

    // Ctrl+0 picks "No Picture": Prefs[0] goes back to 0 and the backdrop turns white.
    PressKey(main, Qt::Key_0, Qt::ControlModifier);
    fw::testing::ProcessEvents();
    EXPECT_EQ(a.Prefs[0], 0);
    EXPECT_EQ(main.Backdrop(), WhiteBackground());
}

// --- the Window menu -----------------------------------------------------------------------------

std::vector<std::string> WindowMenuShown() {
    std::vector<std::string> shown;
    for (const char* name :
         {"WndwMainItem", "WndwAboutItem", "WndwWinnerItem", "WndwStatusItem", "WndwDataItem", "WndwPrefsItem"}) {
        const fw::MenuItem& item = Item(name);
        // An item of this menu is shown exactly when it is enabled. A mismatch for any item fails
        // here with that item's name.
        EXPECT_EQ(item.Visible(), item.Enabled()) << name;
        // Names are collected in menu order, so comparisons with whole vectors also check the
        // order.
        if (item.Visible()) shown.push_back(name);
    }
    return shown;
}

// The data window's item is offered whether or not its window is open: it is the way to open it.
TEST_F(AppTest, WindowMenuListsOnlyOpenWindows) {
    PlumdropApp& a = Open();
    a.EnableMenuItems();
    // Right after the open, only the main and data windows' items are listed.
    EXPECT_EQ(WindowMenuShown(), (std::vector<std::string>{"WndwMainItem", "WndwDataItem"}));
    // The Window menu's item and the Edit menu's item are separate items: the first reads
    // "Preferences" without dots, the second "Preferences...".
    EXPECT_EQ(Item("WndwPrefsItem").Text(), "Preferences");
    EXPECT_EQ(Item("EditPreferences").Text(), "Preferences...");

    // Asking for the instance opens the window, and the next enabling lists it.
    StatusWindow::Instance();
    Gewinnerfenster::Instance();
    a.EnableMenuItems();
    EXPECT_EQ(WindowMenuShown(),
              (std::vector<std::string>{"WndwMainItem", "WndwWinnerItem", "WndwStatusItem", "WndwDataItem"}));

    // After the status window is closed its item disappears, while the about window just opened is
    // added.
    StatusWindow::Instance().Close();
    AboutWindow::Instance();
    a.EnableMenuItems();
    EXPECT_EQ(WindowMenuShown(),
              (std::vector<std::string>{"WndwMainItem", "WndwAboutItem", "WndwWinnerItem", "WndwDataItem"}));
}

// Windows are known by their titles alone; letter case aside.
TEST_F(AppTest, WindowMenuKnowsWindowsByTitleIgnoringCase) {
    PlumdropApp& a = Open();
    DataWindow& data = DataWindow::Instance();
    // The title differs from "Data window" only in letter case, and the window still counts as the
    // data window.
    data.SetTitle("DATA window");
    PrefsWindow* prefs = &PrefsWindow::Instance();
    auto* other = new fw::Window;
    // This title starts with the game's name but matches no item of the menu, so it shows nothing.
    other->SetTitle("Plumdrop Prefs");  // the game's name, then more: no window of the menu
    other->Show();
    a.EnableMenuItems();
    EXPECT_EQ(WindowMenuShown(), (std::vector<std::string>{"WndwMainItem", "WndwDataItem", "WndwPrefsItem"}));

    // The item brings the existing data window to the front. The count stays at four (main, data,
    // prefs and the other window), so no second data window is made.
    EXPECT_FALSE(Item("WndwDataItem").Trigger());
    EXPECT_EQ(fw::WindowAt(0), &data);
    EXPECT_EQ(fw::WindowCount(), 4);  // brought forward, not opened again
    EXPECT_FALSE(Item("WndwPrefsItem").Trigger());
    EXPECT_EQ(fw::WindowAt(0), prefs);
}

TEST_F(AppTest, WindowMenuBringsTheWindowForward) {
    PlumdropApp& a = Open();
    StatusWindow& status = StatusWindow::Instance();
    Fenster1::Instance().Show();
    ASSERT_EQ(fw::WindowAt(0), &Fenster1::Instance());

    // The action can also be called directly, with the same effect as the item.
    EXPECT_FALSE(a.WndwStatusItem_Action());
    EXPECT_EQ(fw::WindowAt(0), &status);

    // The main window goes back to its place and size.
    Fenster1& main = Fenster1::Instance();
    // The main window is moved and resized first, so the command's return to its place and size
    // can be seen.
    main.SetTop(300);
    main.SetWidth(700);
    main.SetHeight(400);
    EXPECT_FALSE(Item("WndwMainItem").Trigger());
    // The item restores top 103 and 520 by 329, the values the other tests show for size 1.
    EXPECT_EQ(main.Top(), 103);
    EXPECT_EQ(main.Width(), 520);
    EXPECT_EQ(main.Height(), 329);
}

// Except the data window's: nothing else opens that window.
TEST_F(AppTest, WindowCommandsWithoutTheirWindowOpenNothing) {
    PlumdropApp& a = Open();
    const int before = fw::WindowCount();
    // With their windows closed, these four commands open nothing and the window count stays as
    // before.
    a.WndwStatusItem_Action();
    a.WndwWinnerItem_Action();
    a.WndwAboutItem_Action();
    a.WndwPrefsItem_Action();
    EXPECT_EQ(fw::WindowCount(), before);
    EXPECT_EQ(fw::FindOpenWindow<StatusWindow>(), nullptr);
    EXPECT_EQ(fw::FindOpenWindow<AboutWindow>(), nullptr);

    // The data item opens the data window, visible and in front, as exactly one more window.
    EXPECT_FALSE(Item("WndwDataItem").Trigger());
    DataWindow* data = fw::FindOpenWindow<DataWindow>();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->Visible());
    EXPECT_EQ(fw::WindowAt(0), data);
    EXPECT_EQ(fw::WindowCount(), before + 1);
    // A second call finds the open data window and adds none.
    a.WndwDataItem_Action();
    EXPECT_EQ(fw::WindowCount(), before + 1);
}

// --- the other commands --------------------------------------------------------------------------

TEST_F(AppTest, NewGameCommandStartsAFreshGame) {
    PlumdropApp& a = Open();
    // State unlike a fresh game is set first, so the reset of each field is visible.
    a.RundeFertig = true;
    a.ZentroDran = "";
    a.Anzahl = {3, 3};
    EXPECT_FALSE(Item("NewGame").Trigger());
    EXPECT_FALSE(a.RundeFertig);
    EXPECT_EQ(a.ZentroDran, "Blau");
    // Both counts are back to zero and "Blau" moves first.
    EXPECT_EQ(a.Anzahl, (std::array<int64_t, 2>{0, 0}));
}

TEST_F(AppTest, HelpCommandOpensTheHelpPage) {
    Open();
    // The Trigger result here is whatever the desktop answers for the open.
    EXPECT_TRUE(Item("HelpmenuItem").Trigger());  // the desktop's answer
    ASSERT_EQ(fw::testing::DesktopOpens().size(), 1u);
    const std::string page = fw::testing::DesktopOpens()[0];
    EXPECT_EQ(page, PlumdropApp::HelpPagePath());
    EXPECT_NE(ReadFile(page).find("<title>Plumdrop Help</title>"), std::string::npos) << page;
    // A successful open shows no modal dialog.
    EXPECT_EQ(fw::testing::ModalLog(), std::vector<std::string>{});
}

// Where no program on the desktop opens the page, a message says so and names the page, in the
// player's language, and the command does not claim success.
TEST_F(AppTest, HelpCommandNamesThePageWhenTheDesktopCannotOpenIt) {
    Open();
    const std::string page = PlumdropApp::HelpPagePath();
    const std::vector<std::pair<std::string, std::string>> languages = {
        {"en", "The help page could not be opened. You can open it in a web browser:"},
        {"de", "Die Hilfeseite konnte nicht geöffnet werden. Sie können sie in einem Webbrowser öffnen:"}};
    for (const auto& [language, text] : languages) {
        SCOPED_TRACE(language);
        fw::testing::SetSystemLanguage(language);
        // As the expectations below show, the desktop is set up here to record opens and to fail
        // the open at once.
        fw::testing::RecordDesktopOpens(true, false);
        // The log is cleared on each pass, so Messages holds only that language's message.
        fw::testing::ClearModalLog();
        EXPECT_FALSE(Item("HelpmenuItem").Trigger());
        EXPECT_EQ(fw::testing::DesktopOpens(), std::vector<std::string>{page});
        // The message is the translated text, a blank line, and then the page's path.
        EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{text + "\n\n" + page});
    }
    // The opener started, and only then found no program for the page.
    fw::testing::SetSystemLanguage("en");
    // The opener starts and only fails afterwards. The command reports success, and the message
    // only appears once the pending events have run.
    fw::testing::RecordDesktopOpens(true, true, true);
    fw::testing::ClearModalLog();
    EXPECT_TRUE(Item("HelpmenuItem").Trigger());
    EXPECT_TRUE(fw::testing::Messages().empty());
    fw::testing::ProcessEvents();
    // The late message is the English one, since the language was set back to English just before.
    EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{languages[0].second + "\n\n" + page});
    fw::testing::RecordDesktopOpens(false);
}

}  // namespace
