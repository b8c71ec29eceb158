// Start-up in its fixed order, the application events, and quitting by closing the main window.
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QTimer>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/FileTypes.h"
#include "app/Menu.h"
#include "framework/Controls.h"
#include "framework/Files.h"
#include "framework/Testing.h"
#include "mainwindow/Fenster1.h"
#include "resources/Pictures.h"
#include "tests/support/WidgetProbe.h"
#include "windows/StatusWindow.h"

using namespace apptest;

namespace {

// Builds the "a,b,c" form used in the trace lines so whole lines compare as plain strings; {1,0,0}
// gives "1,0,0".
std::string Join(const std::array<int64_t, 3>& v) {
    return std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + std::to_string(v[2]);
}

// Returns "no window" when no Fenster1 is open and "none" when the open one has no backdrop, so a
// trace line can be built at any step.
std::string BackdropName() {
    Fenster1* main = fw::FindOpenWindow<Fenster1>();
    if (!main) return "no window";
    return main->Backdrop() ? main->Backdrop()->Name() : "none";
}

// Notes the state of the game at each step of the open event that the program lets us see.
class TracingApp : public PlumdropApp {
public:
    // Each override appends its line before calling the base, so the entries come in call order
    // and each one shows the state as that step begins.
    std::vector<std::string> trace;

    // Pointing Board at the member display sends the new-game clear through TracingBoard; the
    // display is a member, so it lives exactly as long as the app.
    TracingApp() { Board = &tracingBoard; }

    void WndwSizeAvailableMethod() override {
        trace.push_back("sizes: Wndwsize=" + std::to_string(Wndwsize) + " prefs=" + Join(Prefs) +
                        " background menu=" + Menu::Instance().Find("BackgroundMenuitem")->Text() +
                        " main window=" + (fw::FindOpenWindow<Fenster1>() ? "open" : "none"));
        PlumdropApp::WndwSizeAvailableMethod();
    }
    void ZeigeHintergrundbild() override {
        Fenster1* main = fw::FindOpenWindow<Fenster1>();
        trace.push_back("background: Wndwsize=" + std::to_string(Wndwsize) + " prefs=" + Join(Prefs) +
                        " main window height=" + (main ? std::to_string(main->Height()) : "none") +
                        " active=" + std::to_string(ProgrammIstAktiv) + " turn=" + ZentroDran);
        PlumdropApp::ZeigeHintergrundbild();
    }

private:
    // Logs the new-game clear of the board with the activity flag and backdrop at that moment,
    // then clears as usual.
    struct TracingBoard : Fenster1Display {
        explicit TracingBoard(TracingApp* a) : app(a) {}
        TracingApp* app;
        void Spielfeldleeren() override {
            app->trace.push_back("new game: active=" + std::to_string(app->ProgrammIstAktiv) +
                                 " backdrop=" + BackdropName());
            Fenster1Display::Spielfeldleeren();
        }
    };
    // Holds a pointer back to the owning app so the override can reach its trace and flags.
    TracingBoard tracingBoard{this};
};

// The trace shows prefs still 0,0,0 at the sizes step and 1,0,0 by the background step, so the
// file is read between them; the window already has size 2's height 658 there, and the game is
// active only by the new-game step.
TEST_F(AppTest, OpenEventRunsItsStepsInOrder) {
    Screen(1280, 1000);  // short menu titles; size 2 fits, size 3 does not
    WriteFile(CurrentPrefs(), "1\n1\n0\n0\n2\n0\n12\n");
    TracingApp& a = Open<TracingApp>();
    EXPECT_EQ(a.trace,
              (std::vector<std::string>{
                  "sizes: Wndwsize=1 prefs=0,0,0 background menu=Backgr. main window=none",
                  "background: Wndwsize=2 prefs=1,0,0 main window height=658 active=0 turn=",
                  "new game: active=1 backdrop=SeeimWinter1040",
              }));
    // After the open event, blue has the first turn.
    EXPECT_EQ(a.ZentroDran, "Blau");
}

TEST_F(AppTest, FirstStartWithoutAFile) {
    // With no preference file, defaults apply: prefs {2,1,0}, size 1 at width 520 with the
    // Wiese520 backdrop, and no status window.
    PlumdropApp& a = Open();
    EXPECT_EQ(a.Prefs, (std::array<int64_t, 3>{2, 1, 0}));
    EXPECT_EQ(a.Wndwsize, 1);
    EXPECT_TRUE(a.ProgrammIstAktiv);
    Fenster1& main = Fenster1::Instance();
    EXPECT_EQ(main.Title(), "Plumdrop");
    EXPECT_EQ(main.GetMenuBar(), &Menu::Instance());
    EXPECT_EQ(main.Backdrop(), Wiese520());
    EXPECT_EQ(main.Width(), 520);
    EXPECT_EQ(fw::FindOpenWindow<StatusWindow>(), nullptr);
}

TEST_F(AppTest, StatusWindowSettingOpensItWithTheFirstGame) {
    WriteFile(CurrentPrefs(), "1\n2\n1\n1\n1\n0\n12\n");
    Open();
    StatusWindow* status = fw::FindOpenWindow<StatusWindow>();
    ASSERT_NE(status, nullptr);
    // Both counts read "0x" because the status window opens with the first game, before any stone.
    EXPECT_EQ(status->StatusText(0).Text(), "0x");
    EXPECT_EQ(status->StatusText(1).Text(), "0x");
    EXPECT_EQ(status->StatusText(2).Text(), "Blue's Turn");
    EXPECT_TRUE(Fenster1::Instance().Toolbar11().StatusButton->Pressed());
}

TEST_F(AppTest, EarlyStartUpRegistersTheTypeAndInstallsVersionAndMenuBar) {
    // The file type is checked before Start, so it is registered in early start-up, and it is the
    // only one.
    FileTypes::FileType* type = FileTypes::PrefsFile();
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(FileTypes::AllFileTypes().size(), 1u);
    EXPECT_EQ(FileTypes::AllFileTypes()[0].get(), type);
    EXPECT_EQ(type->Name, "Orvanel 'Plumdrop' Preferences File");
    EXPECT_EQ(type->Extensions, ".ztb_prefs");
    EXPECT_EQ(type->MacType, "ztb_prefs");
    EXPECT_EQ(type->MacCreator, "ZtbA");
    EXPECT_EQ(type->ConformsTo, "public.data, public.content");
    EXPECT_EQ(type->Identifier, "com.orvanel.plumdrop.prefs");

    // Start installs the app instance, the menu bar and the version, but opens no window and
    // leaves Wndwsize at 0.
    PlumdropApp& a = Start();
    EXPECT_EQ(&App::Instance(), &a);
    EXPECT_EQ(a.GetMenuBar(), &Menu::Instance());
    EXPECT_EQ(QCoreApplication::applicationVersion().toStdString(), "11.0");
    // Nothing of the game's own start has run yet.
    EXPECT_EQ(fw::WindowCount(), 0);
    EXPECT_EQ(a.Wndwsize, 0);
}

TEST_F(AppTest, ActivationGatesTheBoard) {
    PlumdropApp& a = Open();
    // Deactivate and activate toggle the flag that gates the board.
    a.Event_Deactivate();
    EXPECT_FALSE(a.ProgrammIstAktiv);
    a.Event_Activate();
    EXPECT_TRUE(a.ProgrammIstAktiv);
}

// Counts close events before passing them on, so a test can show a quit path runs the close event
// exactly once.
class CountingApp : public PlumdropApp {
public:
    int closeEvents = 0;
    void Event_Close() override {
        ++closeEvents;
        PlumdropApp::Event_Close();
    }
};

// The main window appears once, at the size read from the preference file: the window manager
// never sees the size it was built with, so no late answer to it can come.
TEST_F(AppTest, TheMainWindowFirstAppearsAtTheSavedSize) {
    // Keeps the size of the first Show of a top-level "Plumdrop" window only; once the size is
    // valid, later shows are ignored, and returning false lets every event through.
    struct FirstShow : QObject {
        QSize size;
        bool eventFilter(QObject* o, QEvent* e) override {
            auto* widget = qobject_cast<QWidget*>(o);
            if (e->type() == QEvent::Show && widget && widget->isWindow() && widget->windowTitle() == "Plumdrop" &&
                !size.isValid())
                size = widget->size();
            return false;
        }
    } firstShow;
    // A 2560x1600 screen leaves room for size 3, whose width is 1560.
    Screen(2560, 1600);
    WriteFile(CurrentPrefs(), "1\n1\n0\n0\n3\n0\n12\n");
    PlumdropApp& a = Start();
    // Installed after Start but before Run, so the main window's first show, which happens inside
    // Run, is seen.
    qApp->installEventFilter(&firstShow);
    // Fires once the loop is running and quits from inside it, so Run returns.
    QTimer::singleShot(0, [&] { a.Quit(); });
    EXPECT_EQ(a.Run(), 0);
    qApp->removeEventFilter(&firstShow);
    // A first-show width of 1560 means the window was never shown at the width it was built with.
    EXPECT_EQ(firstShow.size.width(), 1560);
    EXPECT_TRUE(Fenster1::Instance().Visible());
    EXPECT_EQ(Fenster1::Instance().Width(), 1560);
}

TEST_F(AppTest, ClosingTheMainWindowQuitsThroughTheNormalPath) {
    CountingApp& a = Start<CountingApp>();
    bool closed = false;
    // Closes by the window manager's path from inside the running loop and keeps whether the close
    // went through.
    QTimer::singleShot(0, [&] { closed = CloseLikeTheWindowManager(Fenster1::Instance()); });
    QTimer safety;
    // If quitting hangs, the safety timer exits with 1 after ten seconds, so the Run check fails
    // instead of blocking the suite.
    safety.callOnTimeout([] { QCoreApplication::exit(1); });
    safety.start(10000);

    EXPECT_EQ(a.Run(), 0);
    EXPECT_TRUE(closed);
    EXPECT_EQ(a.closeEvents, 1);
    // The close path writes the preference file with the session's settings.
    EXPECT_EQ(ReadFile(CurrentPrefs()), "1\n2\n1\n0\n1\n0\n12\n");
}

TEST_F(AppTest, QuitCommandRunsTheCloseEventOnce) {
    CountingApp& a = Start<CountingApp>();
    // The Quit menu item is triggered inside the loop, the same way a user would choose it.
    QTimer::singleShot(0, [&] { Menu::Instance().Find("FileQuit")->Trigger(); });
    QTimer safety;
    safety.callOnTimeout([] { QCoreApplication::exit(1); });
    safety.start(10000);

    EXPECT_EQ(a.Run(), 0);
    EXPECT_EQ(a.closeEvents, 1);
    // Quitting by command also leaves a preference file behind.
    EXPECT_TRUE(Exists(CurrentPrefs()));
}

}  // namespace
