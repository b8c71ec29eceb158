// Menus: shortcut texts, commands bound by item name, and enabling before menus and shortcuts.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

#include <stdexcept>

#include "framework/Application.h"
#include "framework/Menu.h"
#include "framework/QtSide.h"
#include "framework/Testing.h"
#include "framework/Window.h"
#include "tests/support/WidgetProbe.h"

namespace {

TEST(MenuShortcuts, CmdIsCtrlAndOptionIsAlt) {
    const std::pair<const char*, const char*> cases[] = {
        {"Cmd+N", "Ctrl+N"},         {"Cmd+Option+1", "Ctrl+Alt+1"}, {"Cmd+0", "Ctrl+0"},
        {"Cmd+,", "Ctrl+,"},         {"Cmd+?", "Ctrl+?"},            {"Cmd+Shift+Z", "Ctrl+Shift+Z"},
        {"Option+Cmd+2", "Alt+Ctrl+2"}, {"Q", "Ctrl+Q"},             {"", ""},
    };
    for (const auto& [given, qt] : cases) {
        EXPECT_EQ(fw::detail::ShortcutToQt(given).toStdString(), qt) << given;
        fw::MenuItem item("Item");
        item.SetShortcut(given);
        EXPECT_EQ(item.Shortcut(), given);  // reads back as set
        EXPECT_EQ(item.impl().action->shortcut(), QKeySequence(QString::fromLatin1(qt))) << given;
    }
}

// On a German desktop Qt's own texts are German too: key names in the menus read "Strg+Z",
// standard buttons "Abbrechen"; the shortcuts themselves are the same keys.
TEST(MenuShortcuts, KeyNamesFollowTheSystemLanguage) {
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm"))
        GTEST_SKIP() << "Qt's German translation is not installed";
    struct Case {
        const char* language;
        const char* undo;
        const char* cancel;
    };
    for (const Case& c : {Case{"de", "Strg+Z", "Abbrechen"}, Case{"en", "Ctrl+Z", "Cancel"}}) {
        SCOPED_TRACE(c.language);
        fw::testing::SetSystemLanguage(c.language);
        fw::MenuItem item("Undo");
        item.SetShortcut("Cmd+Z");
        QAction* action = item.impl().action;
        EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        EXPECT_EQ(action->shortcut().toString(QKeySequence::NativeText).toStdString(), c.undo);
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove('&').toStdString(), c.cancel);
    }
    fw::testing::SetSystemLanguage("");
}

// An application whose enabling event disables "Lake" while `lakeAllowed` is false.
class MenuApp : public fw::Application {
public:
    bool lakeAllowed = true;
    int enablings = 0;
    int closes = 0;

protected:
    void Event_EnableMenuItems() override {
        ++enablings;
        if (auto* lake = GetMenuBar()->Find("SelectBgPict", 1)) lake->SetEnabled(lakeAllowed);
    }
    void Event_Close() override { ++closes; }
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::testing::TakeCaughtErrors();
        fw::testing::ClearModalLog();
        auto& file = bar.Append(std::make_unique<fw::MenuItem>("FileMenu"));
        file.SetText("&File");
        file.SetAutoEnabled(false);
        newGame = &file.Append(std::make_unique<fw::MenuItem>("NewGame"));
        newGame->SetText("New Game");
        newGame->SetShortcut("Cmd+N");
        file.Append(std::make_unique<fw::MenuItem>("UntitledMenu2", fw::MenuItem::Kind::Separator)).SetText("-");
        quit = &file.Append(std::make_unique<fw::MenuItem>("FileQuit", fw::MenuItem::Kind::Quit));
        quit->SetText("Quit");
        auto& bg = bar.Append(std::make_unique<fw::MenuItem>("BackgroundMenuitem"));
        bg.SetText("Background");
        for (int i = 0; i < 3; ++i) {
            auto& item = bg.Append(std::make_unique<fw::MenuItem>("SelectBgPict", fw::MenuItem::Kind::Normal, i));
            item.SetText("Picture " + std::to_string(i));
            item.SetShortcut(i == 0 ? "Cmd+0" : "Cmd+Option+" + std::to_string(i));
        }
        unbound = &bg.Append(std::make_unique<fw::MenuItem>("Unbound"));
        app.SetMenuBar(&bar);
        app.AddMenuHandler("selectbgpict", [this](fw::MenuItem& item) {
            chosen.push_back(item.Index());
            return true;
        });
        app.AddMenuHandler("NewGame", [](fw::MenuItem&) -> bool { throw std::runtime_error("no new game"); });
    }
    void TearDown() override {
        while (fw::WindowCount() > 0) fw::WindowAt(0)->Close();
        fw::testing::ProcessEvents();
    }

    fw::MenuBar bar;
    MenuApp app;
    fw::MenuItem* newGame = nullptr;
    fw::MenuItem* quit = nullptr;
    fw::MenuItem* unbound = nullptr;
    std::vector<int> chosen;
};

TEST_F(MenuTest, CommandsFindTheirHandlerByNameAndDisabledItemsDoNothing) {
    EXPECT_EQ(fw::Application::Current(), &app);
    EXPECT_EQ(bar.Find("selectBGpict", 2)->Text(), "Picture 2");
    EXPECT_EQ(bar.Find("SelectBgPict", 5), nullptr);
    EXPECT_TRUE(bar.Find("SelectBgPict", 1)->Trigger());
    app.lakeAllowed = false;
    EXPECT_FALSE(bar.Find("SelectBgPict", 1)->Trigger());
    EXPECT_TRUE(bar.Find("SelectBgPict", 2)->Trigger());
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    EXPECT_EQ(app.enablings, 3);

    // Auto-enabled items without a command are disabled; the quit item is always available.
    app.EnableMenuItems();
    EXPECT_FALSE(unbound->Enabled());
    EXPECT_TRUE(quit->Enabled());
    EXPECT_TRUE(bar.Find("BackgroundMenuitem")->Enabled());  // a menu is no command
    // An item that is not auto-enabled waits for the enabling event, even with a command.
    bar.Find("SelectBgPict", 2)->SetAutoEnabled(false);
    app.EnableMenuItems();
    EXPECT_FALSE(bar.Find("SelectBgPict", 2)->Enabled());
    EXPECT_FALSE(bar.Find("SelectBgPict", 2)->Trigger());
    bar.Find("SelectBgPict", 2)->SetAutoEnabled(true);
    // A separator shows as a line, never as its "-" marker.
    EXPECT_TRUE(bar.Find("UntitledMenu2")->impl().action->isSeparator());
    EXPECT_TRUE(bar.Find("UntitledMenu2")->impl().action->text().isEmpty());

    // A throwing command is caught and reported.
    EXPECT_FALSE(newGame->Trigger());
    EXPECT_EQ(fw::testing::TakeCaughtErrors(), std::vector<std::string>{"no new game"});

    // The quit item without a command of its own quits: the close event runs once.
    quit->Trigger();
    quit->Trigger();
    EXPECT_EQ(app.closes, 1);
}

TEST_F(MenuTest, ShortcutsRunEnablingFirstSoADisabledItemCannotBeReached) {
    auto* w = new fw::Window;
    w->SetMenuBar(&bar);
    w->SetTitle("Menus");
    w->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->impl().main));
    fw::testing::ProcessEvents();

    PressKey(*w, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(chosen, std::vector<int>{1});
    app.lakeAllowed = false;  // takes effect only through the enabling event
    EXPECT_TRUE(bar.Find("SelectBgPict", 1)->Enabled());
    PressKey(*w, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(chosen, std::vector<int>{1});
    PressKey(*w, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(chosen, (std::vector<int>{1, 0}));
    app.lakeAllowed = true;
    PressKey(*w, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(chosen, (std::vector<int>{1, 0, 1}));

    // A held key repeats the shortcut; each repeat asks the enabling first.
    app.AddMenuHandler("selectbgpict", [this](fw::MenuItem& item) {
        chosen.push_back(item.Index());
        app.lakeAllowed = false;  // as a command does that makes its own item unavailable
        return true;
    });
    chosen.clear();
    QWidget* top = WidgetOf(*w);
    const auto mods = Qt::ControlModifier | Qt::AltModifier;
    QTest::simulateEvent(top, true, Qt::Key_1, mods, QStringLiteral("1"), false);
    QTest::simulateEvent(top, true, Qt::Key_1, mods, QStringLiteral("1"), true);
    QTest::simulateEvent(top, false, Qt::Key_1, mods, QStringLiteral("1"), false);
    EXPECT_EQ(chosen, std::vector<int>{1});
    app.lakeAllowed = true;

    // A command reached through its shortcut that throws is reported, and the next one runs.
    fw::testing::TakeCaughtErrors();
    PressKey(*w, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(fw::testing::TakeCaughtErrors(), std::vector<std::string>{"no new game"});
    PressKey(*w, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(chosen, (std::vector<int>{1, 0}));

    // Opening a menu runs the enabling first.
    const int before = app.enablings;
    app.lakeAllowed = false;
    QMenu* menu = bar.Find("BackgroundMenuitem")->impl().menu;
    menu->popup(QPoint(0, 0));
    EXPECT_EQ(app.enablings, before + 1);
    EXPECT_FALSE(bar.Find("SelectBgPict", 1)->Enabled());
    EXPECT_FALSE(menu->actions().at(1)->isEnabled());
    menu->hide();

    // A command may answer that it did not handle the command.
    bool ran = false;
    app.AddMenuHandler("Unbound", [&ran](fw::MenuItem&) { return !(ran = true); });
    unbound->SetEnabled(true);
    unbound->impl().action->trigger();
    EXPECT_TRUE(ran);
    EXPECT_EQ(fw::testing::TakeCaughtErrors(), std::vector<std::string>{});

    // The window's menu bar follows the model when a menu is added later.
    auto& help = bar.Append(std::make_unique<fw::MenuItem>("Helpmenu"));
    help.SetText("&Help");
    EXPECT_EQ(w->impl().qtMenuBar->actions().size(), 3);
}

}  // namespace

namespace {

// A start that fails before any window exists ends the run and saves nothing.
TEST(ApplicationRun, AnOpenThatFailsWithNoWindowEndsTheRunWithoutTheCloseEvent) {
    struct FailingApp : fw::Application {
        int closes = 0;
        void Event_Open() override { throw std::runtime_error("no main window"); }
        void Event_Close() override { ++closes; }
    } app;
    fw::testing::ClearModalLog();
    EXPECT_EQ(app.Run(), 1);
    EXPECT_EQ(app.closes, 0);
    EXPECT_EQ(fw::testing::TakeCaughtErrors(), std::vector<std::string>{"no main window"});
}

}  // namespace
