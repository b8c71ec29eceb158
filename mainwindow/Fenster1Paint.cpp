// What the main window draws behind the board, and its full-screen band.
#include "engine/App.h"
#include "framework/Core.h"
#include "mainwindow/Fenster1.h"
#include "mainwindow/WndwSizes.h"
#include "resources/Pictures.h"

namespace {

// Background pictures by size index 0..2; a size outside 1..3 takes the size-1 picture.
using PictureAccessor = fw::PicturePtr (*)();
constexpr PictureAccessor kSeeimWinter[] = {SeeimWinter520, SeeimWinter1040, SeeimWinter1560};
constexpr PictureAccessor kWiese[] = {Wiese520, Wiese1040, Wiese1560};

size_t PictureIndex(int64_t wndwsize) {
    if (wndwsize == 2) return 1;
    if (wndwsize == 3) return 2;
    return 0;
}

}  // namespace

void Fenster1::Event_Paint(fw::Graphics& g) {
    const App& app = App::Instance();
    const int64_t hintergrund = app.Prefs[0];  // 0 none, 1 winter lake, 2 meadow

    // Every paint draws everything, whatever area was asked for.
    if (hintergrund == 0) {
        g.ClearRectangle(0, 0, Width(), Height());
    } else if (hintergrund == 1) {
        SetBackdrop(kSeeimWinter[PictureIndex(app.Wndwsize)]());
    } else if (hintergrund == 2) {
        SetBackdrop(kWiese[PictureIndex(app.Wndwsize)]());
    }

    if (hintergrund == 2) {
        g.DrawingColor = fw::Color(0x000000);
    } else if (hintergrund == 1) {
        g.DrawingColor = fw::Color(0xCCCCCC);
    } else {
        // No picture: the grid must stand out against the plain window in either appearance.
        g.DrawingColor = fw::Color::IsDarkMode() ? fw::Color(0xFFFFFF) : fw::Color(0x000000);
    }

    const WndwGeometry* size = FindWndwGeometry(app.Wndwsize);
    if (!size) return;
    g.PenSize = size->basePen;
    g.DrawLine(size->baseX1, size->baseY, size->baseX2, size->baseY);
    g.PenSize = size->separatorPen;
    for (int x = size->separatorFirstX; x <= size->separatorBound; x += size->separatorStep) {
        if (size->separatorsAsLines) {
            g.DrawLine(x, size->separatorTop, x, size->separatorTop + size->separatorHeight);
        } else {
            g.DrawRectangle(x, size->separatorTop, size->separatorWidth, size->separatorHeight);
        }
        fw::YieldToFramework();
    }
}

void Fenster1::Event_ScaleFactorChanged() { Invalidate(true); }

void Fenster1::Event_Resized() {
    // The framework may report a size while the window is still being built.
    if (!bgRectangle_) return;
    if (!HasFullScreenButton()) return;

    if (FullScreen()) {
        PlaceBand();
    } else {
        BgRectangle().SetVisible(false);
        App::Instance().SetWndwHeight();
        // Back from full screen at a size chosen there, the window stands where it stood.
        KeepOnScreen();
    }
}

void Fenster1::PlaceBand() {
    fw::Rectangle& band = BgRectangle();
    band.SetLeft(0);
    band.SetWidth(Width());
    // Right under the game area of the current size; another size keeps the band's Top.
    if (const WndwGeometry* size = FindWndwGeometry(App::Instance().Wndwsize)) {
        band.SetTop(size->windowHeight);
    }
    band.SetVisible(true);
}
