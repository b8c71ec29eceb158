// The About window: its design, the header band in both appearances, the labels over it, and
// the board's input gate while it is open.
#include <QApplication>
#include <QLabel>
#include <QPalette>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowsFixture.h"
#include "framework/Picture.h"
#include "framework/Testing.h"
#include "tests/support/WidgetProbe.h"
#include "windows/AboutWindow.h"

namespace {

class AboutWindowTest : public WindowsTest {
protected:
    void TearDown() override {
        WindowsTest::TearDown();
        fw::testing::SetDarkMode(std::nullopt);
    }
};

uint32_t TextColour(const fw::Label& label) {
    QWidget* w = WidgetOf(label);
    return w ? uint32_t(w->palette().color(QPalette::WindowText).rgb()) & 0xFFFFFFu : 0xFFFFFFFFu;
}

TEST_F(AboutWindowTest, ShowsItsDesign) {
    AboutWindow& w = AboutWindow::Instance();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.Title(), "About 'Plumdrop'");
    EXPECT_EQ(w.Width(), 424);
    EXPECT_EQ(w.Height(), 204);
    // Movable modal: the board's window takes no input meanwhile, yet opening did not wait.
    ASSERT_NE(WidgetOf(w), nullptr);
    EXPECT_EQ(WidgetOf(w)->windowModality(), Qt::ApplicationModal);

    const std::vector<std::string> order = {"AboutOK", "StaticText2", "StaticText4", "AboutText", "Canvas2", "Label1"};
    ASSERT_EQ(w.ControlCount(), int(order.size()));
    for (int i = 0; i < w.ControlCount(); ++i) EXPECT_EQ(w.ControlAt(i).Name(), order[size_t(i)]);

    EXPECT_EQ(Bounds(w.AboutOK()), "335 164 69 20");
    EXPECT_EQ(w.AboutOK().Caption(), "OK");
    EXPECT_EQ(Bounds(w.StaticText2()), "20 164 303 20");
    EXPECT_NE(w.StaticText2().Text().find("Orvanel"), std::string::npos);
    EXPECT_EQ(Bounds(w.StaticText4()), "20 132 100 20");
    EXPECT_EQ(w.StaticText4().Text(), "Version 11.0");
    EXPECT_EQ(LabelPixelSize(w.StaticText4()), 12);
    EXPECT_EQ(Bounds(w.AboutText()), "20 65 384 49");
    EXPECT_EQ(w.AboutText().Text(), "Plumdrop");
    EXPECT_EQ(LabelPixelSize(w.AboutText()), 36);
    EXPECT_EQ(Bounds(w.Canvas2()), "20 14 64 67");
    ASSERT_NE(w.Canvas2().Backdrop(), nullptr);
    EXPECT_EQ(w.Canvas2().Backdrop()->Name(), "appicon64");
    EXPECT_EQ(Bounds(w.Label1()), "101 8 303 43");
    EXPECT_EQ(w.Label1().Text(), "Orvanel");
    EXPECT_EQ(LabelPixelSize(w.Label1()), 32);

    // The maker's name in the desktop's serif face, italic; the game's name upright.
    auto* maker = qobject_cast<QLabel*>(WidgetOf(w.Label1()));
    ASSERT_NE(maker, nullptr);
    EXPECT_TRUE(maker->font().italic());
    EXPECT_EQ(maker->font().styleHint(), QFont::Serif);
    EXPECT_FALSE(maker->font().bold());
    auto* name = qobject_cast<QLabel*>(WidgetOf(w.AboutText()));
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->font().italic());
    EXPECT_EQ(name->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

struct Appearance {
    bool dark;
    uint32_t frame, fill, maker, name;
};
const std::vector<Appearance> kAppearances = {
    {false, 0x000099, 0x6699FF, 0x000099, 0x0033CC},
    {true, 0x996633, 0xCC9966, 0x663300, 0x996633},
};

// Pixels of the band: its frame at the edges, its fill inside, also under the labels where
// they draw no text; below it the window's own colour.
void ExpectBand(AboutWindow& w, const Appearance& a) {
    const QImage image = GrabContent(w);
    EXPECT_EQ(Pixel(image, 0, 0), a.frame);
    EXPECT_EQ(Pixel(image, 423, 59), a.frame);
    EXPECT_EQ(Pixel(image, 200, 0), a.frame);
    EXPECT_EQ(Pixel(image, 5, 30), a.fill);
    EXPECT_EQ(Pixel(image, 110, 12), a.fill);    // inside the maker's label, beside its text
    EXPECT_EQ(Pixel(image, 418, 55), a.fill);
    EXPECT_NE(Pixel(image, 5, 62), a.fill);      // under the band
    EXPECT_NE(Pixel(image, 5, 62), a.frame);
    EXPECT_EQ(TextColour(w.Label1()), a.maker);
    EXPECT_EQ(TextColour(w.AboutText()), a.name);
}

TEST_F(AboutWindowTest, BandAndNamesFollowTheAppearance) {
    for (const Appearance& a : kAppearances) {
        SCOPED_TRACE(a.dark ? "dark" : "light");
        fw::testing::SetDarkMode(a.dark);
        AboutWindow& w = AboutWindow::Instance();
        ExpectBand(w, a);
        w.Close();
        fw::testing::ProcessEvents();
    }
}

// The appearance is asked at every paint: a switch shows at the next repaint of the open window.
TEST_F(AboutWindowTest, SwitchingTheAppearanceWhileOpenShowsAtTheNextRepaint) {
    fw::testing::SetDarkMode(false);
    AboutWindow& w = AboutWindow::Instance();
    ExpectBand(w, kAppearances[0]);
    fw::testing::SetDarkMode(true);
    w.Invalidate(true);
    ExpectBand(w, kAppearances[1]);
    fw::testing::SetDarkMode(false);
    w.Invalidate(true);
    ExpectBand(w, kAppearances[0]);
}

// Open turns the board's gate off whatever it was, close turns it on whatever it was before,
// however the window is closed.
TEST_F(AboutWindowTest, BoardIgnoresTheMouseWhileOpen) {
    enum class How { Ok, Return, Escape, CloseButton };
    for (How how : {How::Ok, How::Return, How::Escape, How::CloseButton}) {
        for (bool before : {true, false}) {
            SCOPED_TRACE(std::to_string(int(how)) + (before ? " active before" : " inactive before"));
            app().ProgrammIstAktiv = before;
            AboutWindow& w = AboutWindow::Instance();
            EXPECT_FALSE(app().ProgrammIstAktiv);
            EXPECT_EQ(&AboutWindow::Instance(), &w);  // one window; opening again changes nothing
            EXPECT_FALSE(app().ProgrammIstAktiv);
            switch (how) {
            case How::Ok: w.AboutOK().Push(); break;
            case How::Return: PressKey(w, Qt::Key_Return); break;
            case How::Escape: PressKey(w, Qt::Key_Escape); break;
            case How::CloseButton: ASSERT_TRUE(CloseLikeTheWindowManager(w)); break;
            }
            EXPECT_FALSE(w.IsOpen());
            EXPECT_TRUE(app().ProgrammIstAktiv);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            fw::testing::ProcessEvents();
            EXPECT_EQ(fw::FindOpenWindow<AboutWindow>(), nullptr);
        }
    }
}

TEST_F(AboutWindowTest, GermanTitleAndTexts) {
    fw::testing::SetSystemLanguage("de");
    AboutWindow& w = AboutWindow::Instance();
    EXPECT_EQ(w.Title(), "Über „Plumdrop“");
    EXPECT_EQ(w.AboutText().Text(), "Plumdrop");
}

}  // namespace
