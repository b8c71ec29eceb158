// Label fonts by name and slant, as the About window asks for them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>

#include "framework/Controls.h"
#include "framework/Testing.h"
#include "framework/Window.h"
#include "tests/support/WidgetProbe.h"

namespace {

class LabelFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = new fw::Window;
        window->SetTitle("Fonts");
        window->Show();
        label = &window->AddControl<fw::Label>("Name");
        label->SetBounds(10, 10, 200, 40);
        label->SetText("Orvanel");
    }
    void TearDown() override {
        window->Close();
        fw::testing::ProcessEvents();
    }
    QLabel* Widget() { return qobject_cast<QLabel*>(WidgetOf(*label)); }

    fw::Window* window = nullptr;
    fw::Label* label = nullptr;
};

// A serif name the desktop may lack still asks for a serif face; the size and slant survive a
// change of family, and "System" goes back to the desktop's own font.
TEST_F(LabelFontTest, FamilyByNameKeepsSizeAndSlant) {
    label->SetTextSize(32);
    label->SetItalic(true);
    label->SetFontName("Times");
    ASSERT_NE(Widget(), nullptr);
    EXPECT_EQ(Widget()->font().family(), "Times");
    EXPECT_EQ(Widget()->font().styleHint(), QFont::Serif);
    EXPECT_TRUE(Widget()->font().italic());
    EXPECT_EQ(Widget()->font().pixelSize(), 32);

    label->SetFontName("system");
    EXPECT_EQ(Widget()->font().family(), QApplication::font().family());
    EXPECT_NE(Widget()->font().styleHint(), QFont::Serif);
    EXPECT_TRUE(Widget()->font().italic());
    label->SetItalic(false);
    EXPECT_FALSE(QFontInfo(Widget()->font()).italic());
}

}  // namespace
