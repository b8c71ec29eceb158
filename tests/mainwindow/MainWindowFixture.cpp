/*
 * Builds the one application object that every main window test shares, records the shell's window
 * hooks as strings in TestApp::calls, and resets the window and game before each test.
 * Status-button writes go into the same log, so a test sees them in order with the hook calls. The
 * first SetUp also keeps the geometry the window had when it was created. RecordingGraphics and
 * Bounds turn drawing calls and control geometry into strings the tests compare.
 */
#include "MainWindowFixture.h"

#include <cstdio>

#include "framework/Testing.h"

void RecordingDisplay::SetStatusButton(bool shown) {
    if (log) log->push_back(std::string("SetStatusButton ") + (shown ? "1" : "0"));
    Fenster1Display::SetStatusButton(shown);
}

TestApp::TestApp() {
    // Pointing the display's log at calls puts "SetStatusButton" entries between the hook calls in
    // the order they happen.
    display.log = &calls;
    Board = &display;
}

void TestApp::ShowStatusWindow() { calls.push_back("ShowStatusWindow prefs2=" + std::to_string(Prefs[2])); }

void TestApp::CloseStatusWindow() {
    calls.push_back("CloseStatusWindow prefs2=" + std::to_string(Prefs[2]));
    // Going through Board logs "SetStatusButton 0" right after the close call.
    Board->SetStatusButton(false);
}

void TestApp::ShowPrefsWndw() { calls.push_back("ShowPrefsWndw"); }

void TestApp::ShowGameRulesMethod() { calls.push_back("ShowGameRulesMethod"); }

void TestApp::SetWndwHeight() {
    calls.push_back("SetWndwHeight");
    static const int heights[] = {329, 658, 987};
    // The call is logged before this check, so a size outside 1..3 still shows up in calls but
    // leaves the window's Top and height as they were.
    if (Wndwsize < 1 || Wndwsize > 3) return;
    Fenster1& fenster = Fenster1::Instance();
    fenster.SetTop(103);
    fenster.SetHeight(heights[Wndwsize - 1]);
}

void TestApp::Event_Close() { ++closeEvents; }

TestApp& MainWindowTest::app() {
    // The lambda runs once, on the first call; the object is never deleted.
    static TestApp* theApp = [] {
        fw::testing::SetSystemLanguage("en");
        return new TestApp;  // lives until the program ends, like the real one
    }();
    return *theApp;
}

std::string MainWindowTest::bgRectangleAtCreation;
std::vector<std::string> MainWindowTest::cellsAtCreation;

void MainWindowTest::SetUp() {
    TestApp& a = app();
    // Only the first SetUp gets here, before Instance() creates the window. Cells are stored
    // column by column, so cell (c, r) sits at index 7*(c-1)+r-1.
    if (!fw::FindOpenWindow<Fenster1>()) {
        Fenster1& created = Fenster1::Instance();
        bgRectangleAtCreation = Bounds(created.BgRectangle());
        for (int column = 1; column <= 7; ++column) {
            for (int row = 1; row <= 7; ++row) cellsAtCreation.push_back(Bounds(created.ZentroSpalte(column, row)));
        }
    }
    fw::testing::SetDarkMode(false);
    fw::testing::SetModalHandler(nullptr);
    a.Prefs = {2, 1, 0};
    a.ProgrammIstAktiv = true;
    a.RundeFertig = false;
    a.Wndwsize = 1;
    Fenster1& f = fenster();
    // Full screen is left before the size and band are reset, so a test that ends in full screen
    // does not affect the next one.
    if (f.FullScreen()) f.SetFullScreen(false);
    f.BgRectangle().SetVisible(false);  // a test may have shown it
    f.SetWndwSize();
    a.NeuesZentrobel();
    a.Board->SetStatusButton(false);
    fw::testing::ProcessEvents();
    // The logs are emptied last, so a test sees only the calls it causes and not those of this
    // set-up.
    a.calls.clear();
    fw::testing::ClearModalLog();
    fw::testing::TakeCaughtErrors();
}

void MainWindowTest::TearDown() {
    fw::testing::ProcessEvents();
    // Events still queued are processed first, so an error they raise still fails this test.
    EXPECT_EQ(fw::testing::TakeCaughtErrors(), std::vector<std::string>{});
}

void RecordingGraphics::Log(const char* what, int a, int b, int c, int d, bool withPen) {
    char line[160];
    if (withPen) {
        // The colour is written as six hex digits, such as 000000 or cccccc; snprintf cuts any
        // longer line at the buffer size.
        std::snprintf(line, sizeof line, "%s %d %d %d %d pen %g colour %06x", what, a, b, c, d, PenSize,
                      static_cast<unsigned>(DrawingColor.rgb));
    } else {
        std::snprintf(line, sizeof line, "%s %d %d %d %d", what, a, b, c, d);
    }
    calls.push_back(line);
}

std::string Bounds(const fw::Control& control) {
    return std::to_string(control.Left()) + " " + std::to_string(control.Top()) + " " +
           std::to_string(control.Width()) + " " + std::to_string(control.Height());
}
