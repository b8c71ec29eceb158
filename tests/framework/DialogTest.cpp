// What dialogs need of the desktop layer: a movable modal window, the keyboard focus order,
// text sizes of buttons and boxes, and toolbar items made in one call.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QPushButton>

#include <string>
#include <vector>

#include "framework/QtSide.h"
#include "framework/Testing.h"
#include "framework/Window.h"
#include "tests/support/WidgetProbe.h"

namespace {

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { fw::testing::ClearModalLog(); }  // what earlier tests showed is theirs
    void TearDown() override {
        while (fw::WindowCount() > 0) fw::WindowAt(0)->Close();
        fw::testing::ProcessEvents();
        EXPECT_EQ(fw::testing::TakeCaughtErrors(), std::vector<std::string>{});
    }
    static fw::Window& NewWindow(fw::Window::Kind kind, const char* title) {
        auto* w = new fw::Window(kind);
        w->SetTitle(title);
        w->SetWidth(300);
        w->SetHeight(200);
        return *w;
    }
};

// Show returns at once; while the window is open it holds the input, and after it closes the
// other windows have it back.
TEST_F(DialogTest, MovableModalWindowHoldsTheInputUntilItCloses) {
    fw::Window& main = NewWindow(fw::Window::Kind::Document, "Main");
    main.Show();
    fw::Window& dialog = NewWindow(fw::Window::Kind::MovableModal, "Dialog");
    dialog.Show();
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_TRUE(fw::testing::ModalLog().empty());  // nothing waited
    EXPECT_EQ(QApplication::activeModalWidget(), WidgetOf(dialog));
    dialog.Show();  // shown again: still the one modal window
    EXPECT_EQ(QApplication::activeModalWidget(), WidgetOf(dialog));
    dialog.Close();
    fw::testing::ProcessEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(main.IsOpen());
}

// Lowest tab index first; controls that take no focus are passed over, whatever their index.
TEST_F(DialogTest, TabIndexOrdersTheKeyboardFocus) {
    fw::Window& w = NewWindow(fw::Window::Kind::Dialog, "Focus");
    auto& a = w.AddControl<fw::CheckBox>("A");
    a.SetBounds(10, 10, 100, 20);
    a.SetTabIndex(7);
    auto& canvas = w.AddControl<fw::Canvas>("Canvas");
    canvas.SetBounds(10, 40, 100, 20);
    canvas.SetTabIndex(0);
    auto& c = w.AddControl<fw::PushButton>("C");
    c.SetBounds(10, 70, 100, 20);
    c.SetTabIndex(1);
    auto& b = w.AddControl<fw::CheckBox>("B");
    b.SetBounds(10, 100, 100, 20);
    b.SetTabIndex(0);
    w.Show();
    fw::testing::ProcessEvents();

    WidgetOf(b)->setFocus();
    for (fw::Control* next : std::vector<fw::Control*>{&c, &a, &b}) {
        PressKey(w, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*next)) << next->Name();
    }
}

// Return presses the push button that has the focus; the default button takes it wherever else
// the focus is. Escape presses the cancel button wherever the focus is.
TEST_F(DialogTest, ReturnPressesTheFocusedButtonElseTheDefaultOne) {
    fw::Window& w = NewWindow(fw::Window::Kind::MovableModal, "Keys");
    std::vector<std::string> pressed;
    auto button = [&](const char* name, int top) -> fw::PushButton& {
        auto& b = w.AddControl<fw::PushButton>(name);
        b.SetCaption(name);
        b.SetBounds(10, top, 80, 20);
        b.Action = [&pressed](fw::PushButton& self) { pressed.push_back(self.Name()); };
        return b;
    };
    fw::PushButton& ok = button("OK", 10);
    fw::PushButton& cancel = button("Cancel", 40);
    fw::PushButton& other = button("Other", 70);
    ok.SetDefault(true);
    cancel.SetCancel(true);
    auto& box = w.AddControl<fw::CheckBox>("Box");
    box.SetBounds(10, 100, 100, 20);
    w.Show();
    fw::testing::ProcessEvents();

    struct Case {
        fw::Control* focus;
        Qt::Key key;
        const char* expected;
    };
    const Case cases[] = {
        {&ok, Qt::Key_Return, "OK"},         {&cancel, Qt::Key_Return, "Cancel"},
        {&other, Qt::Key_Return, "Other"},   {&box, Qt::Key_Return, "OK"},
        {&cancel, Qt::Key_Enter, "Cancel"},  {&box, Qt::Key_Enter, "OK"},
        {&ok, Qt::Key_Escape, "Cancel"},     {&other, Qt::Key_Escape, "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus->Name() + " " + QKeySequence(c.key).toString().toStdString());
        pressed.clear();
        WidgetOf(*c.focus)->setFocus();
        PressKey(w, c.key);
        ASSERT_EQ(QApplication::focusWidget(), WidgetOf(*c.focus));
        EXPECT_EQ(pressed, std::vector<std::string>{c.expected});
        // Only the button that Return presses looks like the default one.
        const fw::PushButton* returnPresses = c.focus == &cancel || c.focus == &other
                                                  ? static_cast<fw::PushButton*>(c.focus) : &ok;
        for (const fw::PushButton* b : {&ok, &cancel, &other})
            EXPECT_EQ(static_cast<QPushButton*>(WidgetOf(*b))->isDefault(), b == returnPresses) << b->Name();
    }
}

TEST_F(DialogTest, ButtonsAndBoxesTakeATextSizeInPixels) {
    fw::Window& w = NewWindow(fw::Window::Kind::Dialog, "Sizes");
    auto& button = w.AddControl<fw::PushButton>("Button");
    auto& box = w.AddControl<fw::CheckBox>("Box");
    button.SetTextSize(12);
    box.SetTextSize(18.4);
    EXPECT_EQ(button.impl().widget->font().pixelSize(), 12);
    EXPECT_EQ(box.impl().widget->font().pixelSize(), 18);
}

TEST_F(DialogTest, ToolbarItemsAreMadeInOneCall) {
    fw::Window& w = NewWindow(fw::Window::Kind::Dialog, "Toolbar");
    auto& bar = w.AddControl<fw::Toolbar>("Bar");
    auto toggle = bar.AddItem("Page", "Page one", fw::ToolbarButton::Style::ToggleButton, nullptr);
    auto separator = bar.AddItem("Gap", "unused", fw::ToolbarButton::Style::Separator, nullptr);
    ASSERT_EQ(bar.Count(), 2);
    EXPECT_EQ(&bar.Item(0), toggle.get());
    EXPECT_EQ(toggle->Name, "Page");
    EXPECT_EQ(toggle->Caption(), "Page one");
    EXPECT_TRUE(toggle->Enabled());
    EXPECT_FALSE(toggle->Pressed());
    EXPECT_EQ(separator->ButtonStyle(), fw::ToolbarButton::Style::Separator);
    int clicks = 0;
    bar.Action = [&](fw::Toolbar&, fw::ToolbarButton& item) { clicks += &item == toggle.get(); };
    bar.Click(*toggle);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(toggle->Pressed());
}

}  // namespace
