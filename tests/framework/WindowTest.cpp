// Windows, canvases and toolbars with real widgets and real events on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/Application.h"
#include "framework/Menu.h"
#include "framework/QtSide.h"
#include "framework/System.h"
#include "framework/Testing.h"
#include "framework/Window.h"
#include "tests/support/WidgetProbe.h"

// Sizes in failure messages as 520x329. (Found through QSize's own namespace, the global one.)
static void PrintTo(const QSize& size, std::ostream* os) { *os << size.width() << "x" << size.height(); }

namespace {

// A window that records its events; `alive` tells when the framework has deleted it.
class ProbeWindow : public fw::Window {
public:
    explicit ProbeWindow(bool* alive = nullptr) : alive_(alive) {
        if (alive_) *alive_ = true;
        SetTitle("Probe");
    }
    ~ProbeWindow() override {
        if (alive_) *alive_ = false;
    }
    std::vector<std::string> log;
    std::vector<std::pair<int, int>> sizes;  // content size seen by each resize event
    std::vector<bool> fullScreenSeen;
    int paints = 0;
    int closes = 0;
    bool cancelClose = false;
    int clampHeightTo = 0;  // a resize handler that sets the height itself, as the main window's does
    std::function<void(const std::string&)> onEvent;  // told "open", "paint", "resized"

protected:
    void Event_Open() override {
        log.push_back("open");
        Tell("open");
    }
    void Event_Close() override { ++closes; }
    bool Event_CancelClose() override { return cancelClose; }
    void Event_Paint(fw::Graphics&) override {
        ++paints;
        Tell("paint");
    }
    void Event_Resized() override {
        sizes.emplace_back(Width(), Height());
        fullScreenSeen.push_back(FullScreen());
        if (clampHeightTo > 0 && !FullScreen()) SetHeight(clampHeightTo);
        Tell("resized");
    }
    void Tell(const std::string& what) {
        if (onEvent) onEvent(what);
    }

private:
    bool* alive_;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::testing::SetModalHandler(nullptr);
        fw::testing::ForgetShownPaintErrors();  // a paint's error shown by an earlier test shows again
        fw::testing::ClearModalLog();
        fw::testing::TakeCaughtErrors();
    }
    void TearDown() override {
        while (fw::WindowCount() > 0) fw::WindowAt(0)->Close();
        fw::testing::ProcessEvents();
        fw::testing::SetModalHandler(nullptr);
    }
    static ProbeWindow* ShownWindow(int w = 200, int h = 100) {
        auto* win = new ProbeWindow;
        win->SetWidth(w);
        win->SetHeight(h);
        win->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(win->impl().main));
        fw::testing::ProcessEvents();
        return win;
    }
    static QWidget* Content(fw::Window& w) { return w.impl().content; }
    // Canvases A and B, 50 x 50, side by side at the top left, that record their entries and
    // exits ("enter A", "exit B").
    static std::array<fw::Canvas*, 2> AddTwoCanvases(ProbeWindow& w, std::vector<std::string>& events) {
        std::array<fw::Canvas*, 2> canvases{};
        for (int i = 0; i < 2; ++i) {
            auto& c = w.AddControl<fw::Canvas>(i == 0 ? "A" : "B");
            c.SetBounds(50 * i, 0, 50, 50);
            c.MouseEnter = [&events](fw::Canvas& c) { events.push_back("enter " + c.Name()); };
            c.MouseExit = [&events](fw::Canvas& c) { events.push_back("exit " + c.Name()); };
            canvases[size_t(i)] = &c;
        }
        return canvases;
    }
    static ProbeWindow* ShownLater(int w, int h) {
        auto* win = new ProbeWindow;
        win->SetWidth(w);
        win->SetHeight(h);
        win->Show();
        return win;
    }
};

TEST_F(WindowTest, PointerMovingBetweenCanvasesExitsBeforeItEnters) {
    ProbeWindow* w = ShownWindow();
    std::vector<std::string> events;
    for (fw::Canvas* c : AddTwoCanvases(*w, events)) {
        c->MouseDown = [&events](fw::Canvas& c, int x, int y) {
            events.push_back("down " + c.Name() + " " + std::to_string(x) + "," + std::to_string(y));
            return true;
        };
    }
    QTest::mouseMove(Content(*w), QPoint(150, 80));
    fw::testing::ProcessEvents();
    events.clear();
    QTest::mouseMove(Content(*w), QPoint(25, 25));
    QTest::mouseMove(Content(*w), QPoint(75, 25));
    QTest::mouseClick(w->Find("B")->impl().widget, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseMove(Content(*w), QPoint(150, 80));
    const std::vector<std::string> expected = {"enter A", "exit A", "enter B", "down B 10,20", "exit B"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(w->MouseX(), 150);
    EXPECT_EQ(w->MouseY(), 80);
}

// Every press raises MouseDown; the second press of a double-click, which Qt delivers as a
// double-click event, says so while its MouseDown runs, and only then.
TEST_F(WindowTest, TheSecondPressOfADoubleClickIsMarked) {
    ProbeWindow* w = ShownWindow();
    auto& c = w->AddControl<fw::Canvas>("C");
    c.SetBounds(0, 0, 50, 50);
    std::vector<bool> presses;
    c.MouseDown = [&presses](fw::Canvas& c, int, int) {
        presses.push_back(c.PressIsDoubleClick());
        return true;
    };
    fw::testing::ProcessEvents();
    QWindow* window = w->impl().main->windowHandle();
    const QPoint at = c.impl().widget->mapTo(w->impl().main, QPoint(20, 20));

    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    EXPECT_EQ(presses, (std::vector<bool>{false, true}));
    EXPECT_FALSE(c.PressIsDoubleClick());

    presses.clear();
    QTest::mouseClick(window, Qt::LeftButton, {}, at);  // the test clock puts them far apart
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    EXPECT_EQ(presses, (std::vector<bool>{false, false}));
}

// Qt's order when a message that a toolbar button opened closes by key with the pointer over a
// canvas: while the message closes, the window system tells the window the pointer is in it,
// over the canvas (here the modal seam does, in its place), and the canvas has its entry; then
// the button's release, which opened the message, takes back Qt's record of what the pointer is
// over, and Qt sends the exit to the button. The canvas still gets its exit, once, when the
// pointer leaves it, whichever way.
TEST_F(WindowTest, ACanvasEnteredAsAMessageClosesGetsItsExit) {
    struct Case {
        const char* way;
        std::function<void(QWindow*, QPoint button)> leave;
    };
    const Case cases[] = {
        {"out of the window",
         [](QWindow* window, QPoint) {
             QEvent exit(QEvent::Leave);
             QCoreApplication::sendEvent(window, &exit);
         }},
        {"onto the button",
         [](QWindow* window, QPoint button) { QTest::mouseMove(window, button + QPoint(2, 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        ProbeWindow* w = ShownWindow(200, 150);
        auto& bar = w->AddControl<fw::Toolbar>("Bar");
        bar.AddItem("Help", "Help", fw::ToolbarButton::Style::PushButton, nullptr);
        bar.Action = [](fw::Toolbar&, fw::ToolbarButton&) { fw::MessageBox("The rules"); };
        auto& canvas = w->AddControl<fw::Canvas>("C");
        canvas.SetBounds(50, 50, 50, 50);
        std::vector<std::string> events;
        canvas.MouseEnter = [&events](fw::Canvas&) { events.push_back("enter"); };
        canvas.MouseExit = [&events](fw::Canvas&) { events.push_back("exit"); };
        fw::testing::ProcessEvents();

        QWidget* top = w->impl().main;
        QWindow* window = top->windowHandle();
        auto* toolbar = static_cast<QToolBar*>(bar.impl().widget.data());
        QWidget* button = toolbar->widgetForAction(bar.Item(0).impl().action);
        const QPoint onButton = button->mapTo(top, button->rect().center());
        const QPoint onCanvas = canvas.impl().widget->mapTo(top, QPoint(25, 25));
        fw::testing::SetModalHandler([&](fw::testing::ModalEvent&) {
            QEnterEvent entry(onCanvas, onCanvas, window->mapToGlobal(QPointF(onCanvas)));
            QCoreApplication::sendEvent(window, &entry);
        });
        QTest::mouseMove(window, onButton);
        QTest::mouseClick(window, Qt::LeftButton, {}, onButton);
        ASSERT_EQ(events, std::vector<std::string>{"enter"});

        c.leave(window, onButton);
        EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
        QTest::mouseMove(window, QPoint(5, top->height() - 5));
        EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));

        fw::testing::SetModalHandler(nullptr);
        w->Close();
        fw::testing::ProcessEvents();
    }
}

// Entries as Qt may send them, with no exit before: the canvas entered before exits first, an
// entry repeated on the same canvas brings no exit, and Qt's late exit of a canvas that has
// already had its exit is not passed on.
TEST_F(WindowTest, AnEntryComesAfterTheExitOfTheCanvasEnteredBefore) {
    ProbeWindow* w = ShownWindow();
    std::vector<std::string> events;
    AddTwoCanvases(*w, events);
    fw::testing::ProcessEvents();
    auto send = [w](const char* name, QEvent::Type type) {
        QWidget* widget = w->Find(name)->impl().widget;
        if (type == QEvent::Enter) {
            QEnterEvent entry(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
            QCoreApplication::sendEvent(widget, &entry);
        } else {
            QEvent exit(type);
            QCoreApplication::sendEvent(widget, &exit);
        }
    };
    send("A", QEvent::Enter);
    send("B", QEvent::Enter);
    send("B", QEvent::Enter);
    send("A", QEvent::Leave);
    send("B", QEvent::Leave);
    EXPECT_EQ(events, (std::vector<std::string>{"enter A", "exit A", "enter B", "enter B", "exit B"}));
}

TEST_F(WindowTest, InvalidateDefersWhileRefreshPaintsAtOnce) {
    ProbeWindow* w = ShownWindow();
    auto& canvas = w->AddControl<fw::Canvas>("C");
    canvas.SetBounds(10, 10, 30, 30);
    int canvasPaints = 0;
    canvas.Paint = [&](fw::Canvas&, fw::Graphics&) { ++canvasPaints; };
    fw::testing::ProcessEvents();

    struct Step {
        const char* what;
        std::function<void()> act;
        int& counter;
    };
    const Step steps[] = {
        {"window", [&] { w->Invalidate(true); }, w->paints},
        {"canvas", [&] { canvas.Invalidate(true); }, canvasPaints},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.counter = 0;
        s.act();
        EXPECT_EQ(s.counter, 0) << "painted inside Invalidate";
        fw::testing::ProcessEvents();
        EXPECT_GE(s.counter, 1) << "not painted from the event loop";
    }
    w->paints = 0;
    w->Refresh(true);
    EXPECT_GE(w->paints, 1);
    canvasPaints = 0;
    canvas.Refresh(true);
    EXPECT_EQ(canvasPaints, 1);
}

TEST_F(WindowTest, ResizeEventFiresOnARealChangeOnlyAlsoBeyondTheMaximum) {
    auto* w = new ProbeWindow;
    w->SetMinimumSize(520, 329);
    w->SetMaximumSize(520, 329);
    w->SetResizeable(false);
    w->SetWidth(520);
    w->SetHeight(329);
    w->Show();
    fw::testing::ProcessEvents();
    struct Step {
        const char* what;
        std::function<void()> act;
        int events;  // new resize events
        int width, height;
    };
    const Step steps[] = {
        {"same width", [&] { w->SetWidth(520); }, 0, 520, 329},
        {"same height", [&] { w->SetHeight(329); }, 0, 520, 329},
        {"width past the maximum", [&] { w->SetWidth(1036); }, 1, 1036, 329},
        {"height past the maximum", [&] { w->SetHeight(658); }, 1, 1036, 658},
        {"again the same", [&] { w->SetHeight(658); }, 0, 1036, 658},
        {"large", [&] { w->SetWidth(1560); w->SetHeight(987); }, 2, 1560, 987},
        {"back to small", [&] { w->SetWidth(520); w->SetHeight(329); }, 2, 520, 329},
        {"top only", [&] { w->SetTop(103); }, 0, 520, 329},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        w->sizes.clear();
        s.act();
        fw::testing::ProcessEvents();
        EXPECT_EQ(int(w->sizes.size()), s.events);
        EXPECT_EQ(w->Width(), s.width);
        EXPECT_EQ(w->Height(), s.height);
        if (!w->sizes.empty()) {
            EXPECT_EQ(w->sizes.back(), std::make_pair(s.width, s.height));
        }
    }
    EXPECT_EQ(w->Top(), 103);
    // The system changing the size is reported too, once.
    w->sizes.clear();
    w->impl().main->setFixedSize(w->impl().main->size() + QSize(10, 0));
    fw::testing::ProcessEvents();
    EXPECT_EQ(w->sizes, (std::vector<std::pair<int, int>>{{530, 329}}));
}

// The window manager answers each size asked of it, and may answer an earlier one after the
// program has set the next: the size the program set last stands, and the game hears of no
// other. Only a size the user makes is kept and reported.
TEST_F(WindowTest, ALateAnswerOfTheWindowManagerLeavesTheSizeTheProgramSet) {
    for (bool resizeable : {false, true}) {
        SCOPED_TRACE(resizeable ? "resizeable" : "fixed");
        ProbeWindow* w = ShownWindow(520, 329);
        w->SetMinimumSize(520, 329);
        w->SetMaximumSize(520, 329);
        w->SetResizeable(resizeable);
        QWindow* handle = w->impl().main->windowHandle();
        const QSize chrome = w->impl().main->size() - QSize(520, 329);
        w->SetWidth(1036);
        w->SetHeight(658);
        fw::testing::ProcessEvents();
        w->sizes.clear();
        // The answers to the shown size and to the width alone come in last, from a busy window
        // manager a second late.
        fw::testing::LetTimePass(1000);
        for (QSize late : {QSize(520, 329), QSize(1036, 329)}) {
            handle->resize(late + chrome);
            fw::testing::ProcessEvents();
            EXPECT_EQ(std::make_pair(w->Width(), w->Height()), std::make_pair(1036, 658)) << late.width();
            EXPECT_EQ(w->impl().main->size(), QSize(1036, 658) + chrome);
        }
        EXPECT_TRUE(w->sizes.empty());
        if (resizeable) {
            // The user drags it.
            handle->resize(QSize(700, 500) + chrome);
            fw::testing::ProcessEvents();
            EXPECT_EQ(w->sizes, (std::vector<std::pair<int, int>>{{700, 500}}));
            EXPECT_EQ(std::make_pair(w->Width(), w->Height()), std::make_pair(700, 500));
        }
        w->Close();
        fw::testing::ProcessEvents();
    }
}

// Only the answers to the program's latest requests can still be on their way: a size it asked
// for before, which the user makes again later, is the user's.
TEST_F(WindowTest, ASizeTheProgramAskedForLongAgoIsTheUsersWhenTheUserMakesIt) {
    struct Case {
        const char* what;
        QSize user;     // the content size the user drags the window to
        bool nextPage;  // the program has just set another size (a page shown in its place)
    };
    const Case cases[] = {
        {"the size shown first", {520, 329}, false},
        {"the width set before the height", {1036, 329}, false},
        {"an earlier page, another one just shown", {520, 329}, true},
        {"the width of an earlier page, another one just shown", {1036, 329}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeWindow* w = ShownWindow(520, 329);
        const QSize chrome = w->impl().main->size() - QSize(520, 329);
        w->SetWidth(1036);
        w->SetHeight(658);
        fw::testing::ProcessEvents();
        fw::testing::LetTimePass(60000);
        if (c.nextPage) {
            w->SetWidth(800);
            w->SetHeight(500);
            fw::testing::ProcessEvents();
        }
        w->sizes.clear();
        w->impl().main->windowHandle()->resize(c.user + chrome);
        fw::testing::ProcessEvents();
        EXPECT_EQ(w->sizes, (std::vector<std::pair<int, int>>{{c.user.width(), c.user.height()}}));
        EXPECT_EQ(QSize(w->Width(), w->Height()), c.user);
        w->Close();
        fw::testing::ProcessEvents();
    }
}

// A window manager that keeps answering with an earlier size has it after four corrections in a
// row, also where each correction asks another outer size (the toolbar shown or hidden between
// its answers); the game hears of that size once.
TEST_F(WindowTest, AWindowManagerThatKeepsInsistingHasItsSizeAfterFourCorrections) {
    constexpr int kCorrections = 4;
    for (bool toolbarChanges : {false, true}) {
        SCOPED_TRACE(toolbarChanges ? "another outer size each time" : "the same outer size");
        ProbeWindow* w = ShownWindow(520, 329);
        auto& bar = w->AddControl<fw::Toolbar>("Bar");
        bar.AddItem("New", "New", fw::ToolbarButton::Style::PushButton, nullptr);
        fw::testing::ProcessEvents();
        QWidget* main = w->impl().main;
        const QSize insisted = main->size();
        w->SetWidth(1036);
        w->SetHeight(658);
        fw::testing::ProcessEvents();
        w->sizes.clear();
        std::vector<QSize> corrections;  // the outer sizes the window asked in reply
        for (int answer = 1; answer <= kCorrections; ++answer) {
            SCOPED_TRACE(answer);
            main->resize(insisted);  // the window manager's answer, as the window takes it in
            // The toolbar shown or hidden meanwhile: the correction lays it out.
            if (toolbarChanges) bar.SetVisible(answer % 2 == 0);
            fw::testing::ProcessEvents();
            EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(1036, 658));
            EXPECT_TRUE(w->sizes.empty());
            if (std::find(corrections.begin(), corrections.end(), main->size()) == corrections.end())
                corrections.push_back(main->size());
        }
        EXPECT_EQ(corrections.size(), toolbarChanges ? 2u : 1u);
        // The next answer stands.
        main->resize(insisted);
        fw::testing::ProcessEvents();
        EXPECT_EQ(main->size(), insisted);
        EXPECT_EQ(w->sizes, (std::vector<std::pair<int, int>>{{520, 329}}));
        EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(520, 329));
        w->Close();
        fw::testing::ProcessEvents();
    }
}

// Windows shown while the application's Open event runs appear once, when it has ended, at the
// size it gave them; a message that must appear meanwhile brings them up first, under it.
TEST_F(WindowTest, WindowsShownDuringTheOpenEventAppearAtTheSizeItGaveThem) {
    struct StartingApp : fw::Application {
        std::function<void()> open;
        void Event_Open() override { open(); }
    } app;
    ProbeWindow* first = nullptr;
    ProbeWindow* second = nullptr;
    std::vector<bool> shownAtMessage;
    fw::testing::SetModalHandler([&](fw::testing::ModalEvent&) {
        shownAtMessage = {first->impl().main->isVisible(), second->impl().main->isVisible()};
    });
    app.open = [&] {
        first = ShownLater(200, 100);
        first->SetWidth(400);
        EXPECT_TRUE(first->Visible());
        EXPECT_FALSE(first->impl().main->isVisible());
        app.Quit();
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(first->impl().main->isVisible());
    EXPECT_EQ(first->impl().main->width(), 400);

    app.open = [&] {
        second = ShownLater(200, 100);
        fw::MessageBox("at once");
        EXPECT_TRUE(second->impl().main->isVisible());
        app.Quit();
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(shownAtMessage, (std::vector<bool>{true, true}));
}

TEST_F(WindowTest, AResizeHandlerThatSetsTheHeightEndsAndFullScreenIsSeenFinal) {
    ProbeWindow* w = ShownWindow(300, 200);
    w->SetMaximumSize(300, 200);
    w->SetResizeable(false);
    w->clampHeightTo = 150;
    w->sizes.clear();
    w->SetHeight(400);
    EXPECT_EQ(w->Height(), 150);
    EXPECT_EQ(w->sizes, (std::vector<std::pair<int, int>>{{300, 400}, {300, 150}}));

    w->fullScreenSeen.clear();
    w->SetFullScreen(true);
    fw::testing::ProcessEvents();
    EXPECT_TRUE(w->FullScreen());
    ASSERT_FALSE(w->fullScreenSeen.empty());
    EXPECT_TRUE(w->fullScreenSeen.back());
    EXPECT_GT(w->Width(), 300);
    w->SetFullScreen(false);
    fw::testing::ProcessEvents();
    EXPECT_FALSE(w->FullScreen());
    EXPECT_EQ(w->Width(), 300);
    EXPECT_EQ(w->Height(), 150);
    EXPECT_FALSE(w->fullScreenSeen.back());
    // F11 stands in for the full-screen button.
    w->SetHasFullScreenButton(true);
    PressKey(*w, Qt::Key_F11);
    fw::testing::ProcessEvents();
    EXPECT_TRUE(w->FullScreen());
}

// However the window goes into full screen and out again, the last resize event sees the final
// state; a size and place the program sets meanwhile leave the full-screen window alone and are
// taken when it ends.
TEST_F(WindowTest, FullScreenKeepsTheScreenAndASizeSetMeanwhileComesAfter) {
    struct Way {
        const char* what;
        std::function<void(ProbeWindow&, bool)> set;
    };
    const Way ways[] = {
        {"program", [](ProbeWindow& w, bool on) { w.SetFullScreen(on); }},
        {"F11", [](ProbeWindow& w, bool) { PressKey(w, Qt::Key_F11); }},
        {"window manager",
         [](ProbeWindow& w, bool on) {
             w.impl().main->windowHandle()->setWindowStates(on ? Qt::WindowFullScreen : Qt::WindowNoState);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        ProbeWindow* w = ShownWindow(300, 200);
        w->SetMaximumSize(300, 200);
        w->SetResizeable(false);
        w->SetHasFullScreenButton(true);
        w->sizes.clear();
        w->fullScreenSeen.clear();
        way.set(*w, true);
        fw::testing::ProcessEvents();
        ASSERT_TRUE(w->FullScreen());
        ASSERT_FALSE(w->fullScreenSeen.empty());
        EXPECT_TRUE(w->fullScreenSeen.back());
        const std::pair<int, int> screen{w->Width(), w->Height()};
        EXPECT_GT(screen.first, 300);
        EXPECT_EQ(w->sizes.back(), screen);

        w->sizes.clear();
        w->SetWidth(400);
        w->SetHeight(250);
        w->SetTop(60);
        fw::testing::ProcessEvents();
        EXPECT_TRUE(w->FullScreen());
        EXPECT_EQ(std::make_pair(w->Width(), w->Height()), screen);
        EXPECT_TRUE(w->sizes.empty());

        way.set(*w, false);
        fw::testing::ProcessEvents();
        EXPECT_FALSE(w->FullScreen());
        ASSERT_FALSE(w->sizes.empty());
        EXPECT_EQ(w->sizes.back(), std::make_pair(400, 250));
        EXPECT_FALSE(w->fullScreenSeen.back());
        EXPECT_EQ(w->Width(), 400);
        EXPECT_EQ(w->Height(), 250);
        EXPECT_EQ(w->Top(), 60);
        // The limits bind the user again.
        EXPECT_EQ(w->impl().main->minimumSize(), w->impl().main->maximumSize());
        w->Close();
        fw::testing::ProcessEvents();
    }
}

TEST_F(WindowTest, ControlsLockedToAnEdgeFollowTheWindowSize) {
    auto* w = new ProbeWindow;
    w->SetWidth(200);
    w->SetHeight(100);
    auto& fixed = w->AddControl<fw::Rectangle>("Fixed");
    fixed.SetBounds(10, 10, 20, 20);
    auto& right = w->AddControl<fw::Rectangle>("Right");
    right.SetBounds(150, 10, 40, 20);
    right.SetLocks(false, true, true, false);
    auto& stretch = w->AddControl<fw::Rectangle>("Stretch");
    stretch.SetBounds(10, 50, 180, 40);
    stretch.SetLocks(true, true, true, true);
    w->SetWidth(300);
    w->SetHeight(150);
    EXPECT_EQ(QRect(fixed.Left(), fixed.Top(), fixed.Width(), fixed.Height()), QRect(10, 10, 20, 20));
    EXPECT_EQ(QRect(right.Left(), right.Top(), right.Width(), right.Height()), QRect(250, 10, 40, 20));
    EXPECT_EQ(QRect(stretch.Left(), stretch.Top(), stretch.Width(), stretch.Height()), QRect(10, 50, 280, 90));
    EXPECT_EQ(w->Find("stretch"), &stretch);
    EXPECT_EQ(w->Find("nothing"), nullptr);
}

TEST_F(WindowTest, ToolbarCaptionsReadBackAsSetAndCodeRaisesNoAction) {
    auto* w = new ProbeWindow;
    auto& bar = w->AddControl<fw::Toolbar>("Bar");
    std::vector<std::string> actions;
    bar.Action = [&](fw::Toolbar&, fw::ToolbarButton& item) {
        actions.push_back(item.Name + (item.Pressed() ? " pressed" : " released"));
    };
    const char* captions[] = {"&Help", "New Game", "", "a&&b", "Ohne Titel"};
    for (const char* caption : captions) {
        bar.AddItem(caption, caption, fw::ToolbarButton::Style::PushButton, nullptr);
    }
    for (int i = 0; i < bar.Count(); ++i) EXPECT_EQ(bar.Item(i).Caption(), captions[i]);

    fw::ToolbarButton& toggle = bar.Item(1);
    toggle.SetButtonStyle(fw::ToolbarButton::Style::ToggleButton);
    toggle.SetPressed(true);
    toggle.SetPressed(false);
    toggle.SetCaption("Status");
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(toggle.Caption(), "Status");

    // A click flips the toggle first, then raises Action.
    bar.Click(toggle);
    EXPECT_EQ(actions, std::vector<std::string>{"New Game pressed"});
    // A real click on the button does the same.
    w->Show();
    fw::testing::ProcessEvents();
    auto* tb = static_cast<QToolBar*>(bar.impl().widget.data());
    QWidget* button = tb->widgetForAction(toggle.impl().action);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(actions.back(), "New Game released");
    EXPECT_FALSE(toggle.Pressed());
    // A disabled item raises nothing.
    toggle.SetEnabled(false);
    bar.Click(toggle);
    EXPECT_EQ(actions.size(), 2u);
    // The toolbar lies outside the content area.
    EXPECT_EQ(w->Height(), 400);

    // Qt would show the caption as a tooltip; an item shows only a tooltip of its own.
    auto tooltipOf = [&](fw::ToolbarButton& item) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel")) top->hide();  // hideText() takes its time
        QWidget* b = tb->widgetForAction(item.impl().action);
        QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), b->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(b, &e);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    };
    EXPECT_EQ(tooltipOf(bar.Item(0)), "");
    bar.Item(0).SetTooltip("Rules of the game");
    EXPECT_EQ(tooltipOf(bar.Item(0)), "Rules of the game");
    bar.Item(0).SetTooltip("");
    EXPECT_EQ(tooltipOf(bar.Item(0)), "");
    QToolTip::hideText();
}

TEST_F(WindowTest, AnExceptionInAHandlerIsCaughtAndTheProgramGoesOn) {
    ProbeWindow* w = ShownWindow();
    auto& c = w->AddControl<fw::Canvas>("C");
    c.SetBounds(0, 0, 50, 50);
    int downs = 0;
    c.MouseDown = [&](fw::Canvas&, int, int) -> bool {
        ++downs;
        throw std::runtime_error("cell broke");
    };
    fw::testing::ProcessEvents();
    QWidget* widget = c.impl().widget;
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(fw::testing::TakeCaughtErrors(), (std::vector<std::string>{"cell broke", "cell broke"}));
    ASSERT_EQ(fw::testing::Messages().size(), 2u);
    EXPECT_NE(fw::testing::Messages()[0].find("cell broke"), std::string::npos);

    // Something that is not a std::exception.
    c.MouseDown = [&](fw::Canvas&, int, int) -> bool { throw 42; };
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(fw::testing::TakeCaughtErrors(), std::vector<std::string>{"unknown exception"});
    EXPECT_TRUE(w->IsOpen());
}

// A real run keeps no list of what it showed or caught: only a test that asked records.
TEST_F(WindowTest, NothingIsRecordedUnlessATestAsked) {
    ProbeWindow* w = ShownWindow();
    auto& c = w->AddControl<fw::Canvas>("C");
    c.SetBounds(0, 0, 50, 50);
    c.MouseDown = [](fw::Canvas&, int, int) -> bool { throw std::runtime_error("cell broke"); };
    fw::testing::ProcessEvents();
    int shown = 0;
    fw::testing::SetModalHandler([&](fw::testing::ModalEvent&) { ++shown; });

    fw::testing::Record(false);
    QTest::mouseClick(c.impl().widget, Qt::LeftButton, {}, QPoint(5, 5));
    fw::MessageBox("Hello");
    EXPECT_EQ(shown, 2);  // still shown
    EXPECT_TRUE(fw::testing::ModalLog().empty());
    EXPECT_TRUE(fw::testing::TakeCaughtErrors().empty());

    fw::testing::Record(true);
    fw::MessageBox("Hello");
    EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{"Hello"});
}

// Each way an event reaches the game: a throwing handler is reported once per event, and the
// window and the program go on. An error inside a paint is shown after the paint, once.
TEST_F(WindowTest, AnExceptionAtEachDispatchIsCaughtAndReported) {
    struct Case {
        const char* what;
        std::function<void(ProbeWindow&, std::function<void()> boom)> hook;
        std::function<void(ProbeWindow&)> raise;
        bool paint = false;
    };
    auto canvasOf = [](ProbeWindow& w) -> fw::Canvas& { return *static_cast<fw::Canvas*>(w.Find("C")); };
    const Case cases[] = {
        {"window paint",
         [](ProbeWindow& w, auto boom) {
             w.onEvent = [boom](const std::string& e) {
                 if (e == "paint") boom();
             };
         },
         [](ProbeWindow& w) { w.Refresh(true); }, true},
        {"canvas paint",
         [&](ProbeWindow& w, auto boom) { canvasOf(w).Paint = [boom](fw::Canvas&, fw::Graphics&) { boom(); }; },
         [&](ProbeWindow& w) { canvasOf(w).Invalidate(true); }, true},
        {"resize",
         [](ProbeWindow& w, auto boom) {
             w.onEvent = [boom](const std::string& e) {
                 if (e == "resized") boom();
             };
         },
         [](ProbeWindow& w) { w.SetWidth(w.Width() + 10); }},
        {"pointer enter", [&](ProbeWindow& w, auto boom) { canvasOf(w).MouseEnter = [boom](fw::Canvas&) { boom(); }; },
         [](ProbeWindow& w) {
             QTest::mouseMove(w.impl().content, QPoint(150, 80));
             QTest::mouseMove(w.impl().content, QPoint(5, 5));
         }},
        {"push button",
         [](ProbeWindow& w, auto boom) {
             auto& b = w.AddControl<fw::PushButton>("B");
             b.SetBounds(100, 0, 60, 20);
             b.Action = [boom](fw::PushButton&) { boom(); };
         },
         [](ProbeWindow& w) { QTest::mouseClick(w.Find("B")->impl().widget, Qt::LeftButton); }},
        {"toolbar",
         [](ProbeWindow& w, auto boom) {
             auto& bar = w.AddControl<fw::Toolbar>("Bar");
             bar.AddItem("New", "New", fw::ToolbarButton::Style::PushButton, nullptr);
             bar.Action = [boom](fw::Toolbar&, fw::ToolbarButton&) { boom(); };
         },
         [](ProbeWindow& w) {
             auto& bar = *static_cast<fw::Toolbar*>(w.Find("Bar"));
             auto* tb = static_cast<QToolBar*>(bar.impl().widget.data());
             QTest::mouseClick(tb->widgetForAction(bar.Item(0).impl().action), Qt::LeftButton);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeWindow* w = ShownWindow();
        auto& canvas = w->AddControl<fw::Canvas>("C");
        canvas.SetBounds(0, 0, 50, 50);
        fw::testing::ProcessEvents();
        fw::testing::TakeCaughtErrors();
        fw::testing::ClearModalLog();
        int thrown = 0;
        const std::string text = std::string("broken ") + c.what;
        c.hook(*w, [&thrown, text] {
            ++thrown;
            throw std::runtime_error(text);
        });
        c.raise(*w);
        fw::testing::ProcessEvents();
        c.raise(*w);
        fw::testing::ProcessEvents();
        EXPECT_GE(thrown, 2);
        EXPECT_EQ(fw::testing::TakeCaughtErrors(), std::vector<std::string>(size_t(thrown), text));
        const auto messages = fw::testing::Messages();
        EXPECT_EQ(messages.size(), c.paint ? 1u : size_t(thrown));
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages[0], "An error occurred: " + text);
        EXPECT_TRUE(w->IsOpen());
        w->onEvent = nullptr;
        w->Close();
        fw::testing::ProcessEvents();
    }
}

// A window may close itself from any of its events; it goes once control is back in the event
// loop, and nothing reaches the game from it after Close.
TEST_F(WindowTest, AWindowClosedInsideItsOwnEventGoesSafely) {
    struct Case {
        const char* what;
        std::function<void(ProbeWindow&, fw::Canvas&)> hook;  // makes the event close the window
        std::function<void(ProbeWindow&, fw::Canvas&)> raise;
    };
    auto closeOn = [](const char* event) {
        return [event](ProbeWindow& w, fw::Canvas&) {
            w.onEvent = [&w, event](const std::string& e) {
                if (e == event) w.Close();
            };
        };
    };
    const Case cases[] = {
        {"open", closeOn("open"), [](ProbeWindow& w, fw::Canvas&) { w.Show(); }},
        {"paint", closeOn("paint"), [](ProbeWindow& w, fw::Canvas&) { w.Show(); }},
        {"resize", closeOn("resized"), [](ProbeWindow& w, fw::Canvas&) { w.SetHeight(150); }},
        {"canvas paint",
         [](ProbeWindow& w, fw::Canvas& c) { c.Paint = [&w](fw::Canvas&, fw::Graphics&) { w.Close(); }; },
         [](ProbeWindow& w, fw::Canvas&) { w.Show(); }},
        {"mouse down",
         [](ProbeWindow& w, fw::Canvas& c) {
             c.MouseDown = [&w](fw::Canvas&, int, int) {
                 w.Close();
                 return true;
             };
         },
         [](ProbeWindow& w, fw::Canvas& c) {
             w.Show();
             QTest::mouseClick(c.impl().widget, Qt::LeftButton, {}, QPoint(5, 5));
         }},
        {"pointer enter", [](ProbeWindow& w, fw::Canvas& c) { c.MouseEnter = [&w](fw::Canvas&) { w.Close(); }; },
         [](ProbeWindow& w, fw::Canvas&) {
             w.Show();
             QTest::mouseMove(w.impl().content, QPoint(150, 80));
             QTest::mouseMove(w.impl().content, QPoint(5, 5));
         }},
        {"toolbar",
         [](ProbeWindow& w, fw::Canvas&) {
             auto& bar = w.AddControl<fw::Toolbar>("Bar");
             bar.AddItem("", "", fw::ToolbarButton::Style::PushButton, nullptr);
             bar.Action = [&w](fw::Toolbar&, fw::ToolbarButton&) { w.Close(); };
         },
         [](ProbeWindow& w, fw::Canvas&) {
             w.Show();
             static_cast<fw::Toolbar*>(w.Find("Bar"))->Click(static_cast<fw::Toolbar*>(w.Find("Bar"))->Item(0));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool alive = false;
        auto* w = new ProbeWindow(&alive);
        w->SetWidth(200);
        w->SetHeight(100);
        auto& canvas = w->AddControl<fw::Canvas>("C");
        canvas.SetBounds(0, 0, 50, 50);
        int exits = 0;
        canvas.MouseExit = [&exits](fw::Canvas&) { ++exits; };
        c.hook(*w, canvas);
        c.raise(*w, canvas);
        fw::testing::ProcessEvents();
        EXPECT_FALSE(alive);
        EXPECT_EQ(exits, 0);  // hiding the window raised no exit from the canvas under the pointer
        EXPECT_EQ(fw::WindowCount(), 0);
        EXPECT_EQ(fw::testing::TakeCaughtErrors(), std::vector<std::string>{});
    }
}

// Controls without handlers, and pictures that are missing, raise and draw nothing.
TEST_F(WindowTest, EventsWithoutHandlersAndMissingPicturesDoNothing) {
    ProbeWindow* w = ShownWindow();
    w->SetBackdrop(fw::Picture::OpenFromApp("NoSuchBackdrop"));
    auto& canvas = w->AddControl<fw::Canvas>("C");
    canvas.SetBounds(0, 0, 50, 50);
    canvas.SetBackdrop(nullptr);
    auto& button = w->AddControl<fw::PushButton>("B");
    button.SetBounds(100, 0, 60, 20);
    auto& check = w->AddControl<fw::CheckBox>("Check");
    check.SetBounds(100, 30, 60, 20);
    auto& bar = w->AddControl<fw::Toolbar>("Bar");
    auto item = bar.AddItem("", "", fw::ToolbarButton::Style::PushButton, nullptr);
    fw::testing::ProcessEvents();
    QTest::mouseMove(w->impl().content, QPoint(5, 5));
    QTest::mouseClick(canvas.impl().widget, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(w->impl().content, QPoint(150, 80));
    QTest::mouseClick(button.impl().widget, Qt::LeftButton);
    QTest::mouseClick(check.impl().widget, Qt::LeftButton, {}, QPoint(5, 10));
    bar.Click(*item);
    canvas.Refresh(true);
    w->Refresh(true);
    fw::testing::ProcessEvents();
    EXPECT_TRUE(check.Value());
    EXPECT_EQ(fw::testing::TakeCaughtErrors(), std::vector<std::string>{});
    EXPECT_TRUE(w->IsOpen());
}

// Opening and closing windows with every kind of control leaves no Qt widget behind.
TEST_F(WindowTest, ClosedWindowsLeaveNoWidgetsBehind) {
    fw::MenuBar menus;  // the application's, outliving its windows
    auto& file = menus.Append(std::make_unique<fw::MenuItem>("FileMenu"));
    file.Append(std::make_unique<fw::MenuItem>("NewGame")).SetText("New Game");
    fw::testing::ProcessEvents();
    const qsizetype before = QApplication::allWidgets().size();
    for (int round = 0; round < 3; ++round) {
        auto* w = new ProbeWindow;
        w->SetMenuBar(&menus);
        auto& bar = w->AddControl<fw::Toolbar>("Bar");
        for (auto style : {fw::ToolbarButton::Style::PushButton, fw::ToolbarButton::Style::Separator,
                           fw::ToolbarButton::Style::ToggleButton}) {
            bar.AddItem("", "", style, nullptr);
        }
        auto& panel = w->AddControl<fw::PagePanel>("Pages");
        panel.SetPageCount(2);
        w->AddControl<fw::Canvas>("C").SetBackdrop(nullptr);
        w->AddControl<fw::Label>("L").SetPanel(panel, 1);
        auto& ok = w->AddControl<fw::PushButton>("OK");
        ok.SetDefault(true);
        ok.SetCancel(true);
        w->AddControl<fw::CheckBox>("Check");
        w->AddControl<fw::Slider>("Slider");
        w->AddControl<fw::TextField>("Text").SetMultiline(true);
        w->AddControl<fw::Rectangle>("Band");
        w->SetHasFullScreenButton(true);
        w->Show();
        auto* dialog = new ProbeWindow;
        dialog->ShowModalWithin(*w);
        fw::testing::ProcessEvents();
        w->Close();
        fw::testing::ProcessEvents();
    }
    EXPECT_EQ(QApplication::allWidgets().size(), before);
}

TEST_F(WindowTest, CloseRunsOnceAndTheWindowIsDeletedLaterFromTheEventLoop) {
    bool aliveA = false, aliveB = false;
    auto* a = new ProbeWindow(&aliveA);
    auto* b = new ProbeWindow(&aliveB);
    a->Show();
    b->Show();
    EXPECT_EQ(fw::WindowCount(), 2);
    EXPECT_EQ(fw::WindowAt(0), b);
    EXPECT_EQ(fw::FindOpenWindow<ProbeWindow>(), b);
    a->Show();
    EXPECT_EQ(fw::WindowAt(0), a);
    EXPECT_EQ(a->log, std::vector<std::string>{"open"});  // the open event runs once

    a->Close();
    a->Close();
    EXPECT_TRUE(aliveA);  // not inside the call
    EXPECT_EQ(a->closes, 1);
    EXPECT_FALSE(a->IsOpen());
    EXPECT_EQ(fw::WindowCount(), 1);
    EXPECT_EQ(fw::WindowAt(0), b);
    fw::testing::ProcessEvents();
    EXPECT_FALSE(aliveA);
    EXPECT_TRUE(aliveB);
}

TEST_F(WindowTest, ACloseFromTheWindowManagerAsksCancelClose) {
    bool alive = false;
    auto* w = new ProbeWindow(&alive);
    w->SetHasCloseButton(false);
    w->Show();
    w->cancelClose = true;
    CloseLikeTheWindowManager(*w);
    fw::testing::ProcessEvents();
    EXPECT_TRUE(w->IsOpen());
    EXPECT_EQ(w->closes, 0);
    w->cancelClose = false;
    CloseLikeTheWindowManager(*w);
    EXPECT_FALSE(w->IsOpen());
    EXPECT_EQ(w->closes, 1);
    fw::testing::ProcessEvents();
    EXPECT_FALSE(alive);
}

TEST_F(WindowTest, ModalWindowsAreAnsweredThroughTheSeam) {
    ProbeWindow* parent = ShownWindow();
    bool alive = false;
    auto* dialog = new ProbeWindow(&alive);
    dialog->SetTitle("Winner");
    auto& ok = dialog->AddControl<fw::PushButton>("OK");
    ok.SetCaption("&OK");
    ok.Action = [dialog](fw::PushButton&) { dialog->Close(); };
    std::vector<std::string> seen;
    fw::testing::SetModalHandler([&](fw::testing::ModalEvent& e) {
        seen.push_back(e.text);
        if (e.window) static_cast<fw::PushButton*>(e.window->Find("OK"))->Push();
    });
    dialog->ShowModalWithin(*parent);
    EXPECT_EQ(seen, std::vector<std::string>{"Winner"});
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(dialog->closes, 1);
    EXPECT_EQ(ok.Caption(), "&OK");
    EXPECT_TRUE(alive);  // readable until control returns to the event loop
    fw::testing::ProcessEvents();
    EXPECT_FALSE(alive);

    // Still readable after ShowModal when the answer ran the event loop after closing it.
    auto* asked = new ProbeWindow(&alive);
    asked->SetTitle("Asked");
    fw::testing::SetModalHandler([&](fw::testing::ModalEvent& e) {
        e.window->Close();
        fw::testing::ProcessEvents();
    });
    asked->ShowModal();
    EXPECT_TRUE(alive);
    EXPECT_EQ(asked->closes, 1);
    fw::testing::ProcessEvents();
    EXPECT_FALSE(alive);

    // Without a handler the offscreen platform records the window and closes it.
    fw::testing::SetModalHandler(nullptr);
    auto* other = new ProbeWindow;
    other->SetTitle("Notice");
    other->ShowModal();
    EXPECT_FALSE(other->IsOpen());
    fw::MessageBox("Hello");
    EXPECT_EQ(fw::testing::ModalLog(),
              (std::vector<std::string>{"window: Winner", "window: Asked", "window: Notice", "message: Hello"}));
    EXPECT_EQ(fw::testing::Messages(), std::vector<std::string>{"Hello"});
    EXPECT_TRUE(parent->IsOpen());
}

// A window of its own class, made and shown the way the game makes its windows.
class NoticeWindow : public ProbeWindow {
public:
    NoticeWindow() { SetTitle("Notice"); }
};

// A window manager reads a window's owner and modality when it maps the window, and can lose a
// window that is withdrawn and mapped again before it has dealt with the first map. So a window
// just made and then shown modally, as the winner window is, is mapped once, already modal and
// owned; one already on the screen is mapped anew as a native window of its own, at the place
// the player left it. Modal within an owner is modal for the whole program: only then does Qt
// pass the keyboard to it when a window manager gives it to a window it blocks.
TEST_F(WindowTest, AWindowShownModallyIsMappedOnceAlreadyModalAndOwned) {
    ProbeWindow* parent = ShownWindow();
    parent->SetTitle("Board");
    MappingLog log("Notice");
    fw::Window* seen = nullptr;
    fw::testing::SetModalHandler([&](fw::testing::ModalEvent& e) { seen = e.window; });

    NoticeWindow& notice = fw::OpenWindowOrNew<NoticeWindow>([] { return new NoticeWindow; });
    notice.SetLeft(parent->Left() + 20);  // placed by its maker before it appears
    notice.ShowModalWithin(*parent);
    EXPECT_EQ(seen, &notice);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_TRUE(log.entries[0].mapped);
    EXPECT_EQ(log.entries[0].modality, Qt::ApplicationModal);
    EXPECT_EQ(log.entries[0].ownerTitle, "Board");
    EXPECT_FALSE(log.entries[1].mapped);
    fw::testing::ProcessEvents();

    // Opened by the player first and moved by the player (the program never placed it), the
    // same kind of window later shown modally.
    NoticeWindow& again = fw::OpenWindowOrNew<NoticeWindow>([] { return new NoticeWindow; });
    fw::testing::ProcessEvents();
    ASSERT_TRUE(again.Visible());
    WidgetOf(again)->windowHandle()->setPosition(600, 500);
    fw::testing::ProcessEvents();
    ASSERT_EQ(std::make_pair(again.Left(), again.Top()), std::make_pair(600, 500));
    log.entries.clear();
    again.ShowModalWithin(*parent);
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_FALSE(log.entries[0].mapped);
    EXPECT_TRUE(log.entries[1].mapped);
    EXPECT_EQ(log.entries[1].modality, Qt::ApplicationModal);
    EXPECT_EQ(log.entries[1].ownerTitle, "Board");
    EXPECT_NE(log.entries[1].nativeId, log.entries[0].nativeId);
    EXPECT_TRUE(log.entries[1].placed);
    EXPECT_EQ(std::make_pair(log.entries[1].left, log.entries[1].top), std::make_pair(600, 500));
    fw::testing::ProcessEvents();

    // Shown modally on its own, for the whole application.
    NoticeWindow& alone = fw::OpenWindowOrNew<NoticeWindow>([] { return new NoticeWindow; });
    log.entries.clear();
    alone.ShowModal();
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].modality, Qt::ApplicationModal);
    EXPECT_EQ(log.entries[0].ownerTitle, "");
}

// Every window but a document window is owned by the front-most document window on the screen
// when it is mapped (a Wayland compositor learns of the owner only then); one shown modally
// within a window, by that window; a message, by the modal window it comes over. With no
// document window on the screen there is none, until one shows.
TEST_F(WindowTest, WindowsAboveTheDocumentWindowsAreOwnedByTheFrontMostOne) {
    ProbeWindow* back = ShownWindow();
    back->SetTitle("Back");
    ProbeWindow* front = ShownWindow();
    front->SetTitle("Front");
    using Kind = fw::Window::Kind;
    struct Case {
        const char* what;
        Kind kind;
        std::function<void(fw::Window&)> show;
        const char* owner;
    };
    const Case cases[] = {
        {"floating", Kind::Floating, [](fw::Window& w) { w.Show(); }, "Front"},
        {"dialog", Kind::Dialog, [](fw::Window& w) { w.Show(); }, "Front"},
        {"movable modal", Kind::MovableModal, [](fw::Window& w) { w.Show(); }, "Front"},
        {"shown modally", Kind::Dialog, [](fw::Window& w) { w.ShowModal(); }, "Front"},
        {"shown modally within the window behind", Kind::Dialog, [&](fw::Window& w) { w.ShowModalWithin(*back); },
         "Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MappingLog log("Owned");
        auto* w = new fw::Window(c.kind);
        w->SetTitle("Owned");
        c.show(*w);
        ASSERT_FALSE(log.entries.empty());
        EXPECT_TRUE(log.entries[0].mapped);
        EXPECT_EQ(log.entries[0].ownerTitle, c.owner);
        w->Close();
        fw::testing::ProcessEvents();
    }

    std::vector<std::string> messageOwners;
    fw::testing::SetModalHandler([&](fw::testing::ModalEvent& e) {
        if (e.kind == fw::testing::ModalEvent::Kind::Message) messageOwners.push_back(MessageOwnerTitle());
    });
    fw::MessageBox("over the front window");
    auto* modal = new fw::Window(Kind::MovableModal);
    modal->SetTitle("Modal");
    modal->Show();
    fw::MessageBox("over the modal window");
    modal->Close();
    fw::testing::ProcessEvents();
    front->SetVisible(false);
    back->SetVisible(false);
    fw::MessageBox("over no window");
    EXPECT_EQ(messageOwners, (std::vector<std::string>{"Front", "Modal", ""}));

    MappingLog log("Owned");
    auto* floating = new fw::Window(Kind::Floating);
    floating->SetTitle("Owned");
    floating->Show();
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries[0].ownerTitle, "");
    back->Show();
    EXPECT_EQ(WidgetOf(*floating)->windowHandle()->transientParent(), WidgetOf(*back)->windowHandle());
}

// A window just made appears once control is back in the event loop, and a show of it before
// then brings it at once.
TEST_F(WindowTest, ANewWindowAppearsFromTheEventLoopOrWhenShown) {
    MappingLog log("Notice");
    NoticeWindow& made = fw::OpenWindowOrNew<NoticeWindow>([] { return new NoticeWindow; });
    EXPECT_TRUE(made.Visible());
    EXPECT_EQ(made.log, std::vector<std::string>{"open"});
    EXPECT_TRUE(log.entries.empty());
    fw::testing::ProcessEvents();
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_TRUE(log.entries[0].mapped);
    made.Close();
    fw::testing::ProcessEvents();

    log.entries.clear();
    NoticeWindow& shown = fw::OpenWindowOrNew<NoticeWindow>([] { return new NoticeWindow; });
    shown.Show();
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(fw::WindowAt(0), &shown);
    fw::testing::ProcessEvents();
    EXPECT_EQ(log.entries.size(), 1u);  // not shown twice

    // Closed before it appeared, it never does.
    shown.Close();
    log.entries.clear();
    NoticeWindow& dropped = fw::OpenWindowOrNew<NoticeWindow>([] { return new NoticeWindow; });
    dropped.Close();
    fw::testing::ProcessEvents();
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(WindowTest, PagePanelsShowOnlyTheControlsOfTheSelectedPage) {
    ProbeWindow* w = ShownWindow();
    auto& panel = w->AddControl<fw::PagePanel>("Pages");
    panel.SetPageCount(3);
    std::vector<fw::Label*> labels;
    for (int page = 0; page < 3; ++page) {
        auto& l = w->AddControl<fw::Label>("PageLabel", page);
        l.SetPanel(panel, page);
        labels.push_back(&l);
    }
    panel.SetSelectedPanelIndex(2);
    panel.SetSelectedPanelIndex(7);  // no such page
    EXPECT_EQ(panel.SelectedPanelIndex(), 2);
    for (int page = 0; page < 3; ++page) EXPECT_EQ(labels[size_t(page)]->impl().widget->isVisible(), page == 2);
    EXPECT_EQ(w->Find("pagelabel", 1), labels[1]);
}

}  // namespace
