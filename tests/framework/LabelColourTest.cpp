// Label text colours against the palette: the design's black follows the palette's text colour,
// other colours stay, in pixels, in a light and a dark appearance.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QPalette>

#include <cstdint>
#include <string>

#include "framework/Controls.h"
#include "framework/Testing.h"
#include "framework/Window.h"
#include "tests/support/WidgetProbe.h"

namespace {

// Masks off the alpha byte so palette colours compare directly with 0xRRGGBB constants; opaque
// white 0xFFFFFFFF, for example, becomes 0xFFFFFF.
uint32_t PaletteRgb(QPalette::ColorRole role) { return QApplication::palette().color(role).rgb() & 0xFFFFFFu; }

// Builds three labels stacked 35 pixels apart. "Plain" is black from the start, "Red" keeps a
// non-black colour, and "Changed" is blue before being set to black, so the test can check that
// black set later behaves like black set at creation.
class LabelWindow : public fw::Window {
public:
    LabelWindow() {
        SetTitle("Labels");
        SetWidth(300);
        SetHeight(120);
        plain = &AddLabel("Plain", 10, fw::Color(0x000000));
        red = &AddLabel("Red", 45, fw::Color(0xCC0000));
        changed = &AddLabel("Changed", 80, fw::Color(0x0000CC));
        changed->SetTextColor(fw::Color(0x000000));  // back to the design's black
    }
    fw::Label* plain = nullptr;
    fw::Label* red = nullptr;
    fw::Label* changed = nullptr;

private:
    // Large bold text gives the label plenty of glyph pixels to probe. The reference returned lets
    // the constructor keep a pointer to each label.
    fw::Label& AddLabel(const char* name, int top, fw::Color colour) {
        fw::Label& l = AddControl<fw::Label>(name);
        l.SetText("MMMM 23x");
        l.SetBounds(10, top, 200, 30);
        l.SetTextSize(20);
        l.SetBold(true);
        l.SetTextColor(colour);
        return l;
    }
};

class LabelColourTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Returns to the light palette before closing, so the next test starts light even when an
        // expectation failed part way through.
        fw::testing::SetDarkPalette(false);
        if (window && window->IsOpen()) window->Close();
        fw::testing::ProcessEvents();
    }
    LabelWindow* window = nullptr;
};

TEST_F(LabelColourTest, BlackFollowsThePaletteAndOtherColoursStay) {
    window = new LabelWindow;
    window->Show();
    // Taken while the palette is still light, so the dark phase can prove the text colour really
    // changed; otherwise the per-label checks could pass without any switch.
    const uint32_t lightText = PaletteRgb(QPalette::WindowText);

    struct Phase {
        const char* name;
        bool dark;
    };
    // Light, then dark (the palette changes under the open window), then light again.
    for (const Phase phase : {Phase{"light", false}, Phase{"dark", true}, Phase{"light again", false}}) {
        SCOPED_TRACE(phase.name);
        fw::testing::SetDarkPalette(phase.dark);
        fw::testing::ProcessEvents();
        EXPECT_EQ(fw::Color::IsDarkMode(), phase.dark);
        if (phase.dark) {
            EXPECT_NE(PaletteRgb(QPalette::WindowText), lightText);
        }

        for (fw::Label* label : {window->plain, window->changed}) {
            SCOPED_TRACE(label->Name());
            const Ink ink = InkOf(*label);
            EXPECT_EQ(ink.background, PaletteRgb(QPalette::Window));
            EXPECT_EQ(ink.strongest, PaletteRgb(QPalette::WindowText));
            // 4.5 is the WCAG minimum contrast ratio for normal text.
            EXPECT_GE(ink.contrast, 4.5);
        }
        // The red label shows exactly 0xCC0000 in every phase, whatever the palette's text colour.
        EXPECT_EQ(InkOf(*window->red).strongest, 0xCC0000u);
    }
}

TEST_F(LabelColourTest, ALabelMadeInTheDarkIsReadableAtOnce) {
    // The palette goes dark before the window is built, so this checks the colour a label gets
    // when it is created, with no palette change event involved.
    fw::testing::SetDarkPalette(true);
    window = new LabelWindow;
    window->Show();
    const Ink ink = InkOf(*window->plain);
    EXPECT_EQ(ink.strongest, PaletteRgb(QPalette::WindowText));
    EXPECT_GE(ink.contrast, 4.5);
}

}  // namespace
