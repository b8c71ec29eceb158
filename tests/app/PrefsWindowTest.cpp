// The preferences window with the real application, main window and status window: its form,
// its pages, the working copy with OK, Cancel and the title-bar close, and the two choosers.
#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QPalette>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/Menu.h"
#include "engine/BoardLogic.h"
#include "framework/Menu.h"
#include "framework/Testing.h"
#include "mainwindow/Fenster1.h"
#include "resources/Pictures.h"
#include "tests/support/WidgetProbe.h"
#include "windows/PrefsWindow.h"
#include "windows/StatusWindow.h"

using namespace apptest;

namespace {

// The board with its preview values taken for empty cells.
engine::BoardArray Stones(engine::BoardArray board) {
    engine::ClearPreviews(board);
    return board;
}

uint32_t Rgb(fw::Color c) { return c.rgb; }

int OpenPrefsWindows() {
    int open = 0;
    for (int i = 0; i < fw::WindowCount(); ++i) open += dynamic_cast<PrefsWindow*>(fw::WindowAt(i)) != nullptr;
    return open;
}

std::string Bounds(const fw::Control& c) {
    return std::to_string(c.Left()) + " " + std::to_string(c.Top()) + " " + std::to_string(c.Width()) + " " +
           std::to_string(c.Height());
}

std::string Size(const fw::Window& w) { return std::to_string(w.Width()) + " x " + std::to_string(w.Height()); }

// "100": which of the three toolbar items are pressed, left to right.
std::string Pressed(const PrefsWindow& w) {
    const ToolbarPrefs& t = w.ToolbarPrefs1();
    std::string s;
    for (const auto& item : {t.ToolitemGameSettings, t.ToolitemWndwSize, t.ToolItemBgPict})
        s += item->Pressed() ? "1" : "0";
    return s;
}

class PrefsWindowTest : public AppTest {
protected:
    // The window as the toolbar's Preferences button opens it.
    PrefsWindow& OpenPrefs() {
        Fenster1& main = Fenster1::Instance();
        fw::testing::ProcessEvents();  // the application is active, as when a person clicks
        main.Toolbar11().Click(*main.Toolbar11().TiPrefs);
        PrefsWindow* w = fw::FindOpenWindow<PrefsWindow>();
        if (!w) throw std::runtime_error("the preferences window did not open");
        fw::testing::ProcessEvents();
        return *w;
    }
    // A toolbar click on the item of that name, as a person makes it.
    static void ClickItem(PrefsWindow& w, const std::string& name) {
        ToolbarPrefs& t = w.ToolbarPrefs1();
        for (int i = 0; i < t.Count(); ++i) {
            if (t.Item(i).Name == name) {
                t.Click(t.Item(i));
                fw::testing::ProcessEvents();
                return;
            }
        }
        ADD_FAILURE() << "no toolbar item " << name;
    }
    static bool PrefsOpen() { return fw::FindOpenWindow<PrefsWindow>() != nullptr; }
};

// --- form -------------------------------------------------------------------------------------------

TEST_F(PrefsWindowTest, OpensFromTheToolbarAndTheMenuAsDesigned) {
    PlumdropApp& a = Open();
    PrefsWindow& w = OpenPrefs();
    EXPECT_EQ(w.Title(), "Plumdrop Preferences");
    EXPECT_FALSE(a.ProgrammIstAktiv);

    const ToolbarPrefs& t = w.ToolbarPrefs1();
    ASSERT_EQ(t.Count(), 3);
    const std::vector<std::pair<std::string, std::string>> items = {
        {"ToolitemGameSettings", "Game settings"},
        {"ToolitemWndwSize", "Window size"},
        {"ToolItemBgPict", "Background Pict"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.Item(i).Name, items[size_t(i)].first);
        EXPECT_EQ(t.Item(i).Caption(), items[size_t(i)].second);
        EXPECT_EQ(t.Item(i).ButtonStyle(), fw::ToolbarButton::Style::ToggleButton);
        EXPECT_TRUE(t.Item(i).Enabled());
    }

    EXPECT_EQ(w.PrefsButton(0).Caption(), "OK");
    EXPECT_EQ(w.PrefsButton(1).Caption(), "Cancel");
    EXPECT_EQ(w.PrefCheckbox(1).Caption(), "Computer plays red color");
    EXPECT_EQ(w.PrefCheckbox(2).Caption(), "Show game status");
    EXPECT_EQ(w.Find("PrefCheckbox", 0), nullptr);
    EXPECT_THROW(w.PrefCheckbox(0), std::out_of_range);
    const char* captions[] = {"No Picture", "Winter Lake", "Meadow"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.PatternLabel(i).Text(), captions[i]);

    // Page 0 at its size; the controls keep the design's distances to the edges they are locked to.
    EXPECT_EQ(Size(w), "460 x 128");
    // Like the other secondary windows it carries no menu bar: the menus are the main window's.
    EXPECT_EQ(w.GetMenuBar(), nullptr);
    EXPECT_EQ(WidgetOf(w)->findChild<QMenuBar*>(), nullptr);
    EXPECT_EQ(Bounds(w.PrefsButton(0)), "371 88 69 20");
    EXPECT_EQ(Bounds(w.PrefsButton(1)), "290 88 69 20");
    EXPECT_EQ(Bounds(w.PagePanel1()), "0 0 460 87");
    EXPECT_EQ(Bounds(w.PrefCheckbox(1)), "20 13 420 20");
    EXPECT_EQ(Bounds(w.PrefCheckbox(2)), "20 45 420 20");
    EXPECT_EQ(Bounds(w.PatternCanvas(0)), "20 20 110 73");
    EXPECT_EQ(Bounds(w.PatternCanvas(1)), "142 20 110 73");
    EXPECT_EQ(Bounds(w.PatternCanvas(2)), "265 20 110 73");
    EXPECT_EQ(Bounds(w.PatternLabel(2)), "264 105 110 20");
    EXPECT_EQ(Bounds(w.WSizeCanvas()), "20 20 303 158");

    // Resized by hand: the buttons go with the corner, the panel and the boxes stretch.
    w.SetWidth(400);
    w.SetHeight(300);
    EXPECT_EQ(Bounds(w.PrefsButton(0)), "311 260 69 20");
    EXPECT_EQ(Bounds(w.PagePanel1()), "0 0 400 259");
    EXPECT_EQ(Bounds(w.PrefCheckbox(2)), "20 45 360 20");
    EXPECT_EQ(Bounds(w.WSizeCanvas()), "20 20 303 158");

    // The toolbar's button, the Edit menu and its shortcut all reach the one open window.
    EXPECT_FALSE(a.EditPreferences_Action());
    PressKey(Fenster1::Instance(), Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(OpenPrefsWindows(), 1);
}

TEST_F(PrefsWindowTest, TheShortcutOpensTheWindowAndTheWindowMenuListsItWhileOpen) {
    PlumdropApp& a = Open();
    PressKey(Fenster1::Instance(), Qt::Key_Comma, Qt::ControlModifier);
    ASSERT_TRUE(PrefsOpen());
    a.EnableMenuItems();
    fw::MenuItem* item = Menu::Instance().Find("WndwPrefsItem");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->Visible());
    EXPECT_TRUE(item->Enabled());
    EXPECT_FALSE(a.WndwPrefsItem_Action());
    EXPECT_EQ(fw::WindowAt(0), fw::FindOpenWindow<PrefsWindow>());

    fw::FindOpenWindow<PrefsWindow>()->PrefsButton(1).Push();
    fw::testing::ProcessEvents();
    EXPECT_FALSE(PrefsOpen());
    a.EnableMenuItems();
    EXPECT_FALSE(item->Visible());
    // Nothing opens from the Window menu when the window is closed.
    EXPECT_FALSE(a.WndwPrefsItem_Action());
    EXPECT_FALSE(PrefsOpen());
}

// The focus order puts "Show game status" before the box above it, then OK and Cancel.
TEST_F(PrefsWindowTest, TabGoesThroughTheBoxesInTheirTabOrder) {
    Open();
    PrefsWindow& w = OpenPrefs();
    QWidget* show = WidgetOf(w.PrefCheckbox(2));
    ASSERT_NE(show, nullptr);
    show->setFocus();
    std::vector<QWidget*> expected = {WidgetOf(w.PrefCheckbox(1)), WidgetOf(w.PrefsButton(0)),
                                      WidgetOf(w.PrefsButton(1)), show};
    for (QWidget* next : expected) {
        PressKey(w, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

// --- pages ------------------------------------------------------------------------------------------

struct PageCase {
    int64_t remembered;  // App.LastPrefsTbVar on opening
    bool size3Fits;
    std::string size;
    std::string pressed;
    int page;
};

TEST_F(PrefsWindowTest, OpensOnTheRememberedPageAtItsSize) {
    const std::vector<PageCase> cases = {
        {0, true, "460 x 128", "100", 0},  {1, true, "354 x 228", "010", 1},  {1, false, "354 x 193", "010", 1},
        {2, true, "398 x 185", "001", 2},  {2, false, "398 x 185", "001", 2}, {0, false, "460 x 128", "100", 0},
        // A page from an edited file shows the first page, pressed, and is forgotten.
        {-1, true, "460 x 128", "100", 0}, {7, false, "460 x 128", "100", 0},
    };
    PlumdropApp& a = Open();
    for (const PageCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.remembered) + (c.size3Fits ? " with size 3" : " without size 3"));
        if (c.size3Fits) Screen(2000, 1300);
        else Screen(1366, 768);
        a.LastPrefsTbVar = c.remembered;
        PrefsWindow& w = OpenPrefs();
        EXPECT_EQ(w.PagePanel1().SelectedPanelIndex(), c.page);
        EXPECT_EQ(Pressed(w), c.pressed);
        EXPECT_EQ(Size(w), c.size);
        EXPECT_EQ(a.LastPrefsTbVar, c.page);
        EXPECT_EQ(WidgetOf(w.WSizeCanvas())->isVisible(), c.page == 1);
        EXPECT_EQ(WidgetOf(w.PrefCheckbox(1))->isVisible(), c.page == 0);
        w.PrefsButton(1).Push();
        fw::testing::ProcessEvents();
    }
}

TEST_F(PrefsWindowTest, ToolbarClicksSwitchPagesAndRememberThePage) {
    PlumdropApp& a = Open();
    Screen(2000, 1300);  // room for the large size: the size page is at its tallest
    PrefsWindow& w = OpenPrefs();
    struct Step {
        std::string item;
        int page;
        std::string pressed;
        std::string size;
    };
    const std::vector<Step> steps = {
        {"ToolitemWndwSize", 1, "010", "354 x 228"},
        {"ToolitemWndwSize", 1, "010", "354 x 228"},  // the current item again: stays pressed, resized
        {"ToolItemBgPict", 2, "001", "398 x 185"},
        {"ToolitemGameSettings", 0, "100", "460 x 128"},
        {"ToolitemWndwSize", 1, "010", "354 x 228"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.item);
        w.SetWidth(420);  // a size set by hand; every click sets the page's size again
        w.SetHeight(300);
        ClickItem(w, s.item);
        EXPECT_EQ(w.PagePanel1().SelectedPanelIndex(), s.page);
        EXPECT_EQ(Pressed(w), s.pressed);
        EXPECT_EQ(Size(w), s.size);
        EXPECT_EQ(a.LastPrefsTbVar, s.page);
    }

    // Names compare without regard to case; a name of none of the pages keeps the page.
    fw::ToolbarButton lower;
    lower.Name = "toolitembgpict";
    w.ToolbarPrefs1_Action(w.ToolbarPrefs1(), lower);
    EXPECT_EQ(w.PagePanel1().SelectedPanelIndex(), 2);
    fw::ToolbarButton other;
    other.Name = "Other";
    w.SetHeight(300);
    w.ToolbarPrefs1_Action(w.ToolbarPrefs1(), other);
    EXPECT_EQ(w.PagePanel1().SelectedPanelIndex(), 2);
    EXPECT_EQ(Pressed(w), "001");
    EXPECT_EQ(Size(w), "398 x 185");

    // Cancel keeps the page: the next window opens on it.
    ClickItem(w, "ToolitemWndwSize");
    w.PrefsButton(1).Push();
    fw::testing::ProcessEvents();
    EXPECT_EQ(a.LastPrefsTbVar, 1);
    EXPECT_EQ(OpenPrefs().PagePanel1().SelectedPanelIndex(), 1);
}

// --- working copy -----------------------------------------------------------------------------------

enum class Finish { Ok, Return, Cancel, ReturnOnCancel, Escape, TitleBarClose };

struct FinishCase {
    Finish how;
    bool statusTicked;  // "Show game status" as the player leaves it
    std::array<int64_t, 3> prefs;
    int64_t wndwsize;
    std::string mainSize;
    fw::PicturePtr (*backdrop)();
    bool statusWindowOpen;
    bool statusButtonPressed;
    bool previewKept;  // the pointer's preview stone survives (nothing was applied)
};

// A game in progress with the status window on but closed by the player; in the preferences
// the player turns the computer off, picks the winter lake and the middle size, then leaves.
TEST_F(PrefsWindowTest, OkCancelAndTheTitleBarCloseKeepTheGame) {
    const std::vector<FinishCase> cases = {
        {Finish::Ok, true, {1, 0, 1}, 2, "1036 x 658", SeeimWinter1040, true, true, false},
        {Finish::Return, true, {1, 0, 1}, 2, "1036 x 658", SeeimWinter1040, true, true, false},
        {Finish::Ok, false, {1, 0, 0}, 2, "1036 x 658", SeeimWinter1040, false, false, false},
        {Finish::Cancel, false, {2, 1, 1}, 1, "520 x 329", Wiese520, true, true, false},
        {Finish::ReturnOnCancel, true, {2, 1, 1}, 1, "520 x 329", Wiese520, true, true, false},
        {Finish::Escape, true, {2, 1, 1}, 1, "520 x 329", Wiese520, true, true, false},
        {Finish::TitleBarClose, true, {2, 1, 1}, 1, "520 x 329", Wiese520, false, false, true},
    };
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(int(c.how));
        apptest::CloseAllWindows();
        PlumdropApp& a = Open();
        a.Prefs[2] = 1;
        a.StatusAktualisieren();
        a.Prefs[1] = 0;  // two people play the opening
        for (int column : {4, 4, 3, 5, 2, 2}) Play(a, column);
        a.Prefs[1] = 1;
        StatusWindow::Instance().Close();  // by the player: the setting stays on
        // Blue points at column 6; the pointer itself rests off the board, where the last case
        // may have left it over a cell, whose entry would take this preview to its own column.
        QCursor::setPos(WidgetOf(Fenster1::Instance())->mapToGlobal(QPoint(5, 5)));
        fw::testing::ProcessEvents();
        a.DieseSpalte = 6;
        a.ZentroNewFeld = 1;
        a.SetCell(6, 1, CellValue::BlauX);
        const auto board = a.ZentroFeld;
        const auto counts = a.Anzahl;
        const auto heights = a.Hoehe;
        Fenster1& main = Fenster1::Instance();
        ASSERT_FALSE(main.Toolbar11().StatusButton->Pressed());

        PrefsWindow& w = OpenPrefs();
        EXPECT_TRUE(w.PrefCheckbox(1).Value());
        EXPECT_TRUE(w.PrefCheckbox(2).Value());
        ClickAt(w, 30, 23);  // "Computer plays red color" off
        if (!c.statusTicked) ClickAt(w, 30, 55);
        ClickItem(w, "ToolItemBgPict");
        ClickAt(w, 142 + 55, 20 + 36);  // the winter lake
        ClickItem(w, "ToolitemWndwSize");
        ClickAt(w, 200, 60);  // the middle size
        EXPECT_EQ(w.NewPrefs, (std::array<int64_t, 3>{1, 0, c.statusTicked ? 1 : 0}));
        EXPECT_EQ(w.PrefsWndwSize, 2);
        // Nothing reaches the game before the window closes.
        EXPECT_EQ(a.Prefs, (std::array<int64_t, 3>{2, 1, 1}));
        EXPECT_EQ(a.Wndwsize, 1);

        switch (c.how) {
            case Finish::Ok: w.PrefsButton(0).Push(); break;
            case Finish::Return: PressKey(w, Qt::Key_Return); break;
            case Finish::Cancel: w.PrefsButton(1).Push(); break;
            case Finish::ReturnOnCancel:
                // Tab to Cancel, as a player does, then Return.
                for (int tabs = 0; tabs < 8 && QApplication::focusWidget() != WidgetOf(w.PrefsButton(1)); ++tabs)
                    PressKey(w, Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), WidgetOf(w.PrefsButton(1)));
                PressKey(w, Qt::Key_Return);
                break;
            case Finish::Escape: PressKey(w, Qt::Key_Escape); break;
            case Finish::TitleBarClose: ASSERT_TRUE(CloseLikeTheWindowManager(w)); break;
        }
        fw::testing::ProcessEvents();

        EXPECT_FALSE(PrefsOpen());
        EXPECT_TRUE(a.ProgrammIstAktiv);
        EXPECT_EQ(a.Prefs, c.prefs);
        EXPECT_EQ(a.Wndwsize, c.wndwsize);
        EXPECT_EQ(Size(main), c.mainSize);
        EXPECT_EQ(main.Backdrop(), c.backdrop());
        StatusWindow* status = fw::FindOpenWindow<StatusWindow>();
        EXPECT_EQ(status != nullptr, c.statusWindowOpen);
        if (status) {
            EXPECT_EQ(status->StatusText(0).Text(), "3x");
            EXPECT_EQ(status->StatusText(1).Text(), "3x");
            EXPECT_EQ(status->StatusText(2).Text(), "Blue's Turn");
        }
        EXPECT_EQ(main.Toolbar11().StatusButton->Pressed(), c.statusButtonPressed);
        EXPECT_EQ(main.Toolbar11().StatusButton->Caption(),
                  c.statusButtonPressed ? "Hide Game Status" : "Show game status");

        // Every stone, both counts, the heights and the turn are as before. (The pointer, left
        // over the board, may show a new preview once the board is active again.)
        EXPECT_EQ(Stones(a.ZentroFeld), Stones(board));
        EXPECT_EQ(a.ZentroFeld[6][1], c.previewKept ? CellValue::BlauX : CellValue::Empty);
        EXPECT_EQ(a.Anzahl, counts);
        EXPECT_EQ(a.Hoehe, heights);
        EXPECT_EQ(a.ZentroDran, "Blau");

        // The game goes on; the computer answers only where it still plays red.
        Play(a, 7);
        a.ViersuchenMethode();
        if (a.Prefs[1] == 1) a.Computersetzt();
        EXPECT_EQ(a.Anzahl[1], c.prefs[1] == 1 ? 4 : 3);
        EXPECT_EQ(a.Anzahl[0], 4);
    }
}

struct OpeningCase {
    std::array<int64_t, 3> prefs;
    int64_t wndwsize;
    bool size3Fits;
    std::array<int64_t, 3> newPrefs;
    int64_t prefsWndwSize;
    int64_t prefs0AfterOpening;  // App.Prefs(0) while the window is open
};

// Values from an edited preference file come into the working copy as valid ones, and OK then
// commits only those.
TEST_F(PrefsWindowTest, OpeningMakesTheWorkingCopyValid) {
    const std::vector<OpeningCase> cases = {
        {{2, 1, 0}, 1, true, {2, 1, 0}, 1, 2},
        {{0, 0, 1}, 3, true, {0, 0, 1}, 3, 0},
        {{3, 5, 1}, 2, true, {0, 0, 1}, 2, 0},
        {{-1, 1, 7}, 7, true, {0, 1, 0}, 1, 0},
        {{1, 1, 1}, 0, true, {1, 1, 1}, 1, 1},
        {{1, 1, 1}, -2, true, {1, 1, 1}, 1, 1},
        {{2, 0, 0}, 3, false, {2, 0, 0}, 1, 2},  // the large size does not fit this screen
    };
    PlumdropApp& a = Open();
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.prefs[0]) + " " + std::to_string(c.prefs[1]) + " " + std::to_string(c.prefs[2]) +
                     " size " + std::to_string(c.wndwsize));
        if (c.size3Fits) Screen(2000, 1300);
        else Screen(1366, 768);
        a.Prefs = c.prefs;
        a.Wndwsize = c.wndwsize;
        PrefsWindow& w = OpenPrefs();
        EXPECT_EQ(w.NewPrefs, c.newPrefs);
        EXPECT_EQ(w.PrefsWndwSize, c.prefsWndwSize);
        EXPECT_EQ(a.Prefs[0], c.prefs0AfterOpening);
        EXPECT_EQ(w.PrefCheckbox(1).Value(), c.newPrefs[1] == 1);
        EXPECT_EQ(w.PrefCheckbox(2).Value(), c.newPrefs[2] == 1);
        w.PrefsButton(0).Push();
        fw::testing::ProcessEvents();
        EXPECT_EQ(a.Prefs, c.newPrefs);
        EXPECT_EQ(a.Wndwsize, c.prefsWndwSize);
    }
}

// --- window-size chooser ----------------------------------------------------------------------------

struct BandCase {
    int x, y;  // the pointer in the window
    int chosenAllSizes, chosenWithout3, chosenOnly1;  // 0: nothing chosen
};

TEST_F(PrefsWindowTest, SizeChooserClickBandsOnWindowCoordinates) {
    const std::vector<BandCase> cases = {
        {21, 20, 1, 1, 1},     {182, 20, 1, 1, 1},    {182, 111, 1, 1, 1},   {182, 112, 2, 2, 0},
        {182, 133, 2, 2, 0},   {182, 134, 3, 0, 0},   {182, 167, 3, 0, 0},   {182, 168, 0, 0, 0},
        {183, 50, 0, 0, 0},    {183, 150, 0, 0, 0},   {184, 20, 2, 2, 0},    {235, 133, 2, 2, 0},
        {235, 134, 3, 0, 0},   {235, 167, 3, 0, 0},   {235, 168, 0, 0, 0},   {236, 100, 0, 0, 0},
        {237, 20, 3, 0, 0},    {237, 166, 3, 0, 0},   {237, 167, 0, 0, 0},   {306, 100, 3, 0, 0},
        {307, 100, 0, 0, 0},   {320, 30, 0, 0, 0},
    };
    struct ScreenCase {
        int width, height;
        int BandCase::*chosen;
    };
    PlumdropApp& a = Open();
    const std::vector<ScreenCase> screens = {{2000, 1300, &BandCase::chosenAllSizes},
                                          {1366, 900, &BandCase::chosenWithout3},
                                          {1024, 600, &BandCase::chosenOnly1}};
    for (const ScreenCase& s : screens) {
        Screen(s.width, s.height);
        a.LastPrefsTbVar = 1;
        PrefsWindow& w = OpenPrefs();
        for (const BandCase& c : cases) {
            SCOPED_TRACE(std::to_string(s.width) + ": " + std::to_string(c.x) + "," + std::to_string(c.y));
            // Below the page panel the chooser is cut off: the buttons have those points.
            if (c.y >= w.PagePanel1().Top() + w.PagePanel1().Height()) continue;
            w.PrefsWndwSize = 9;  // stays when nothing is chosen
            ClickAt(w, c.x, c.y);
            EXPECT_EQ(w.PrefsWndwSize, c.*s.chosen ? c.*s.chosen : 9);
        }
        w.PrefsButton(1).Push();
        fw::testing::ProcessEvents();
    }
}

// On the short size page (no room for the large size) the chooser reaches below the panel's
// bottom; the panel cuts it off there, so OK and Cancel take their clicks.
TEST_F(PrefsWindowTest, TheButtonsUnderTheSizeChooserTakeTheirClicks) {
    PlumdropApp& a = Open();
    Screen(1366, 768);
    for (int button : {0, 1}) {
        SCOPED_TRACE(button);
        a.LastPrefsTbVar = 1;
        PrefsWindow& w = OpenPrefs();
        ASSERT_EQ(w.Height(), 193);
        const fw::PushButton& b = w.PrefsButton(button);
        ASSERT_LT(b.Top(), w.WSizeCanvas().Top() + w.WSizeCanvas().Height());
        ClickAt(w, b.Left() + b.Width() / 2, b.Top() + b.Height() / 2);
        EXPECT_EQ(OpenPrefsWindows(), 0);
        EXPECT_TRUE(a.ProgrammIstAktiv);
    }
}

// --- painted pixels ---------------------------------------------------------------------------------

TEST_F(PrefsWindowTest, BackgroundPreviewsFrameTheChoiceInTheHighlightColour) {
    PlumdropApp& a = Open();
    a.LastPrefsTbVar = 2;
    PrefsWindow& w = OpenPrefs();
    for (int64_t choice : {2, 0, 1, 5}) {
        SCOPED_TRACE(choice);
        if (choice == 5) w.NewPrefs[0] = 5;  // no preview stands for it
        else ClickAt(w, w.PatternCanvas(int(choice)).Left() + 50, 50);
        EXPECT_EQ(w.NewPrefs[0], choice);
        for (int n = 0; n < 3; ++n) {
            const QImage preview = GrabControl(w.PatternCanvas(n));
            EXPECT_EQ(Pixel(preview, 2, 36), n == choice ? Rgb(fw::Color::HighlightColor()) : 0xCCCCCCu) << n;
            EXPECT_EQ(Pixel(preview, 0, 36), 0x000000u);
            EXPECT_EQ(Pixel(preview, 5, 36), 0x000000u);
        }
    }
    // The highlight colour is read at each paint.
    const QPalette before = QApplication::palette();
    QPalette changed = before;
    changed.setColor(QPalette::Highlight, QColor(0x12, 0xAB, 0x34));
    QApplication::setPalette(changed);
    w.PatternCanvasInvalidateMethod();
    ClickAt(w, w.PatternCanvas(1).Left() + 50, 50);
    EXPECT_EQ(Pixel(w.PatternCanvas(1), 2, 36), 0x12AB34u);
    QApplication::setPalette(before);
}

TEST_F(PrefsWindowTest, SizeChooserFramesTheChosenSizeAndFollowsTheAppearance) {
    PlumdropApp& a = Open();
    Screen(2000, 1300);
    a.LastPrefsTbVar = 1;
    a.Wndwsize = 2;
    const uint32_t highlight = Rgb(fw::Color::HighlightColor());
    // Canvas points on the left edge of each size's 3-point frame, and in the title bar of the
    // size-1 picture.
    const int x3 = 2, x2 = 6, x1 = 10, frameY = 100, size1Y = 50;
    {
        PrefsWindow& w = OpenPrefs();
        const QImage light = GrabControl(w.WSizeCanvas());
        EXPECT_EQ(Pixel(light, x3, frameY), 0xCCCCCCu);
        EXPECT_EQ(Pixel(light, x2, frameY), highlight);
        EXPECT_EQ(Pixel(light, x1, size1Y), 0xCCCCCCu);
        EXPECT_GT(QColor(Pixel(light, 60, 15)).lightness(), 128);

        ClickAt(w, 100, 50);  // size 1
        const QImage chosen1 = GrabControl(w.WSizeCanvas());
        EXPECT_EQ(Pixel(chosen1, x2, frameY), 0xCCCCCCu);
        EXPECT_EQ(Pixel(chosen1, x1, size1Y), highlight);

        fw::testing::SetDarkMode(true);
        w.WSizeCanvas().Invalidate(true);
        const QImage dark = GrabControl(w.WSizeCanvas());
        EXPECT_EQ(Pixel(dark, x3, frameY), 0x666666u);
        EXPECT_EQ(Pixel(dark, x2, frameY), 0x666666u);
        EXPECT_EQ(Pixel(dark, x1, size1Y), highlight);
        EXPECT_LT(QColor(Pixel(dark, 60, 15)).lightness(), 128);  // the dark picture set
        fw::testing::SetDarkMode(false);
        w.PrefsButton(1).Push();
        fw::testing::ProcessEvents();
    }
    // Without room for the large size, neither its picture nor its frames are drawn: the window
    // shows through.
    Screen(1366, 900);
    PrefsWindow& w = OpenPrefs();
    const QImage small = GrabControl(w.WSizeCanvas());
    const uint32_t window = Pixel(GrabContent(w), 340, 100);
    EXPECT_EQ(Pixel(small, x3, frameY), window);
    EXPECT_EQ(Pixel(small, 260, 120), window);
    EXPECT_EQ(Pixel(small, x2, frameY), highlight);
}

}  // namespace
