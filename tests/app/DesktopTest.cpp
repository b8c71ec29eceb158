// The program on a desktop: the main window's place through size changes and full screen, the
// windows above the main window and their owner, and the program's name on its messages.
#include <functional>
#include <string>
#include <vector>

#include <QWidget>
#include <QWindow>

#include "AppFixture.h"
#include "framework/Testing.h"
#include "mainwindow/Fenster1.h"
#include "resources/DmgWndwModule.h"
#include "resources/Languages.h"
#include "resources/Sprachmodul.h"
#include "tests/support/WidgetProbe.h"
#include "windows/DataWindow.h"
#include "windows/DmgWndw.h"
#include "windows/StatusWindow.h"

namespace {

// Where the main window's own area (inside any frame, where the menu bar begins) stands on
// the screen.
int AreaTop(const Fenster1& main) {
    const QWidget* widget = WidgetOf(main);
    return widget ? widget->geometry().top() : -1;
}

TEST_F(AppTest, TheWindowStaysAtItsTopThroughSizeChangesAndFullScreen) {
    Screen(2560, 1400);
    PlumdropApp& a = Open();
    Fenster1& main = Fenster1::Instance();
    fw::testing::ProcessEvents();
    const QWidget* widget = WidgetOf(main);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(AreaTop(main), 103);
    EXPECT_EQ(main.Top(), 103);

    struct Step {
        const char* what;
        int key;  // Ctrl+key, or 0 for a round through full screen
        int height;
    };
    const Step steps[] = {{"Ctrl+1", Qt::Key_1, 329}, {"Ctrl+2", Qt::Key_2, 658}, {"Ctrl+1", Qt::Key_1, 329},
                          {"Ctrl+3", Qt::Key_3, 987}, {"full screen and back", 0, 987}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.key) {
            // Ctrl+1 is the current size and disabled; the menu command still applies it.
            if (s.key == Qt::Key_1 && a.Wndwsize == 1)
                a.WndwsizeMenuitem_Action(1);
            else
                PressKey(main, Qt::Key(s.key), Qt::ControlModifier);
        } else {
            main.SetFullScreen(true);
            fw::testing::ProcessEvents();
            main.SetFullScreen(false);
        }
        fw::testing::ProcessEvents();
        EXPECT_EQ(main.Height(), s.height);
        EXPECT_EQ(AreaTop(main), 103);
        EXPECT_EQ(main.Top(), 103);
        // The frame, where one is drawn, lies above that top, never below it.
        EXPECT_LE(widget->frameGeometry().top(), 103);
    }
}

// A larger size grows to the right; a window near the right edge moves left just enough to
// stay on the screen, and its top stays where it was.
TEST_F(AppTest, ALargerSizeKeepsTheWholeWindowOnTheScreen) {
    Screen(1920, 1300);
    PlumdropApp& a = Open();
    Fenster1& main = Fenster1::Instance();
    fw::testing::ProcessEvents();
    struct Case {
        int left;
        int64_t size;
        int leftAfter;
    };
    const std::vector<Case> cases = {
        {1000, 3, 1920 - 1560},  // would end at 2560: its frame's right edge goes to the screen's
        {300, 3, 300},           // fits where it stands: not moved
        {1500, 2, 1920 - 1036},
        {1300, 1, 1300},         // the small size fits at 1300
    };
    const int frameRight = main.FrameMargins().right;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        a.WndwsizeMenuitem_Action(1);
        main.SetLeft(c.left);
        fw::testing::ProcessEvents();
        a.WndwsizeMenuitem_Action(c.size);
        fw::testing::ProcessEvents();
        EXPECT_EQ(main.Left(), c.left == c.leftAfter ? c.left : c.leftAfter - frameRight);
        EXPECT_EQ(main.Top(), 103);
    }
}

// A size chosen in full screen takes the band along at once; leaving full screen puts the window
// back where it stood, moved left only as far as the new size needs to stay on the screen.
TEST_F(AppTest, ASizeChosenInFullScreenTakesTheBandAlongAndTheWindowComesBackWhereItStood) {
    Screen(1920, 1200);
    PlumdropApp& a = Open();
    Fenster1& main = Fenster1::Instance();
    fw::Rectangle& band = main.BgRectangle();
    fw::testing::ProcessEvents();
    struct Case {
        int left;
        int leftAfter;
    };
    const int frameRight = main.FrameMargins().right;
    for (const Case& c : {Case{300, 300}, Case{1200, 1920 - 1036 - frameRight}}) {
        SCOPED_TRACE(c.left);
        a.WndwsizeMenuitem_Action(1);
        main.SetLeft(c.left);
        main.SetFullScreen(true);
        fw::testing::ProcessEvents();
        PressKey(main, Qt::Key_2, Qt::ControlModifier);
        EXPECT_TRUE(main.FullScreen());
        EXPECT_EQ(std::vector<int>({band.Left(), band.Top(), band.Width()}), std::vector<int>({0, 658, main.Width()}));
        EXPECT_TRUE(band.Visible());

        main.SetFullScreen(false);
        fw::testing::ProcessEvents();
        EXPECT_FALSE(band.Visible());
        EXPECT_EQ(std::vector<int>({main.Left(), main.Top(), main.Width(), main.Height()}),
                  std::vector<int>({c.leftAfter, 103, 1036, 658}));
    }
}

TEST_F(AppTest, TheStatusWindowStaysAboveTheMainWindowWithoutTakingTheFocus) {
    PlumdropApp& a = Open();
    Fenster1& main = Fenster1::Instance();
    a.Prefs[2] = 1;
    a.StatusAktualisieren();  // opens it
    fw::testing::ProcessEvents();
    const QWidget* status = WidgetOf(StatusWindow::Instance());
    const QWidget* mainWidget = WidgetOf(main);
    ASSERT_NE(status, nullptr);
    ASSERT_NE(mainWidget, nullptr);
    // A tool window whose transient parent is the main window: window managers keep it above.
    ASSERT_NE(status->windowHandle(), nullptr);
    EXPECT_EQ(status->windowHandle()->transientParent(), mainWidget->windowHandle());
    EXPECT_EQ(status->windowType(), Qt::Tool);
    // Shown without being activated (the offscreen platform activates every window anyway).
    EXPECT_TRUE(status->testAttribute(Qt::WA_ShowWithoutActivating));

    // A new status window after a size change belongs to the main window just the same.
    a.WndwsizeMenuitem_Action(2);
    a.StatusAktualisieren();
    fw::testing::ProcessEvents();
    const QWidget* again = WidgetOf(StatusWindow::Instance());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->windowHandle()->transientParent(), mainWidget->windowHandle());
}

// Every window the program shows above its main window names the main window as its owner, its
// transient parent (WM_TRANSIENT_FOR on X11, set_parent on Wayland), as it is mapped: a Wayland
// compositor learns of the owner only then, and one that knows none puts a window that blocks
// the game apart from it. A message belongs to the modal window it comes over.
TEST_F(AppTest, EveryWindowAboveTheMainWindowIsOwnedByIt) {
    PlumdropApp& a = Open();
    fw::testing::ProcessEvents();
    const std::string main = Fenster1::Instance().Title();
    const auto closeAllButMain = [] {
        for (int i = fw::WindowCount() - 1; i >= 0; --i)
            if (fw::Window* w = fw::WindowAt(i); w && !dynamic_cast<Fenster1*>(w)) w->Close();
        fw::testing::ProcessEvents();
    };
    struct Case {
        std::string title;
        std::function<void()> show;
    };
    const Case cases[] = {
        {Sprachmodul::PrefsTitleText(""), [&] { a.EditPreferences_Action(); }},
        {Languages::AppleAboutText(""), [&] { a.AboutKvt_Action(); }},
        {DmgWndwModule::DmgWndwTitleText(""), [] { DmgWndw::Instance().ShowModal(); }},
        {Sprachmodul::Statusfenstertitel(""),
         [&] {
             a.Prefs[2] = 1;
             a.StatusAktualisieren();
         }},
        {DataWindow::kTitle, [&] { a.WndwDataItem_Action(); }},
        {Sprachmodul::GewinnerTitel(""),
         [&] {
             a.WerGewann = true;
             a.ShowGewinnerfenster();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        MappingLog log(c.title);
        c.show();
        fw::testing::ProcessEvents();
        ASSERT_FALSE(log.entries.empty());
        EXPECT_TRUE(log.entries[0].mapped);
        EXPECT_EQ(log.entries[0].ownerTitle, main);
        closeAllButMain();
    }

    std::vector<std::string> messageOwners;
    fw::testing::SetModalHandler([&](fw::testing::ModalEvent& e) {
        if (e.kind == fw::testing::ModalEvent::Kind::Message) messageOwners.push_back(MessageOwnerTitle());
    });
    a.ShowGameRulesMethod();
    a.EditPreferences_Action();
    a.ShowGameRulesMethod();  // over the preferences, which block the main window
    EXPECT_EQ(messageOwners, (std::vector<std::string>{main, Sprachmodul::PrefsTitleText("")}));
    closeAllButMain();
}

TEST_F(AppTest, MessagesCarryTheProgramsName) {
    PlumdropApp& a = Open();
    std::vector<std::string> titles;
    fw::testing::SetModalHandler([&](fw::testing::ModalEvent& e) {
        if (e.kind == fw::testing::ModalEvent::Kind::Message) titles.push_back(e.title);
    });
    a.Anzahl = {21, 21};  // the draw
    a.StatusAktualisieren();
    a.ShowGameRulesMethod();
    EXPECT_EQ(titles, (std::vector<std::string>{"Plumdrop", "Plumdrop"}));
}

}  // namespace
