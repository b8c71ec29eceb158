/*
 * Shared fixture and helpers for the window tests: a graphics recorder that turns drawing calls
 * into text lines, one App object reused by every test, and a bounds formatter. SetUp points the
 * app at the fixture's own board and display and resets every setting the windows read. TearDown
 * closes each window kind these tests open, processes the pending closes, fails the test on any
 * error the framework caught, and only then detaches board and display.
 */
#include "WindowsFixture.h"

#include <cstdio>

#include "framework/Picture.h"
#include "framework/Testing.h"
#include "windows/AboutWindow.h"
#include "windows/DataWindow.h"
#include "windows/DmgWndw.h"
#include "windows/Gewinnerfenster.h"
#include "windows/StatusWindow.h"

namespace {

std::string Hex(fw::Color c) {
    char buf[8];
    // This gives six lowercase hex digits, so 0x6666CC becomes "6666cc". The buffer of 8 holds the
    // six digits and the terminating zero.
    std::snprintf(buf, sizeof buf, "%06x", unsigned(c.rgb));
    return buf;
}

}  // namespace

void RecordingGraphics::Log(const char* what, int a, int b, int c, int d) {
    calls.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                    std::to_string(c) + " " + std::to_string(d));
}

void RecordingGraphics::DrawOval(int x, int y, int w, int h) {
    char pen[32];
    // %g prints 22.5 as "22.5" and 2.0 as "2", which the expected strings rely on.
    std::snprintf(pen, sizeof pen, "%g", PenSize);
    Log("oval", x, y, w, h);
    calls.back() += std::string(" pen ") + pen + " colour " + Hex(DrawingColor);
}

void RecordingGraphics::DrawPicture(const fw::PicturePtr& picture, int x, int y) {
    calls.push_back("picture " + (picture ? picture->Name() : std::string("none")) + " " +
                    std::to_string(x) + " " + std::to_string(y));
}

App& WindowsTest::app() {
    // The object is never deleted and is shared by all tests, so SetUp must reset each field a
    // window reads.
    static App* const theApp = new App;  // one application object per program, as in the game
    return *theApp;
}

void WindowsTest::SetUp() {
    fw::testing::SetSystemLanguage("en");
    fw::testing::ClearModalLog();
    App& a = app();
    a.Board = &board;
    a.Status = &display;
    a.GuiFontSize = 12;
    a.Prefs = {2, 1, 1};
    a.Anzahl = {0, 0};
    a.ZentroDran = CellValue::Blau;
    a.WerGewann = false;
}

void WindowsTest::TearDown() {
    while (auto* w = fw::FindOpenWindow<StatusWindow>()) w->Close();
    while (auto* w = fw::FindOpenWindow<Gewinnerfenster>()) w->Close();
    while (auto* w = fw::FindOpenWindow<AboutWindow>()) w->Close();
    while (auto* w = fw::FindOpenWindow<DataWindow>()) w->Close();
    while (auto* w = fw::FindOpenWindow<DmgWndw>()) w->Close();
    fw::testing::ProcessEvents();
    fw::testing::SetModalHandler(nullptr);
    fw::testing::SetSystemLanguage("");
    // This runs after the windows have closed, so errors raised while closing are also reported.
    EXPECT_EQ(fw::testing::TakeCaughtErrors(), std::vector<std::string>{});
    // The board and display are fixture members that are destroyed with the test, so the app must
    // stop pointing at them.
    app().Board = nullptr;
    app().Status = nullptr;
}

std::string Bounds(const fw::Control& c) {
    return std::to_string(c.Left()) + " " + std::to_string(c.Top()) + " " + std::to_string(c.Width()) + " " +
           std::to_string(c.Height());
}
