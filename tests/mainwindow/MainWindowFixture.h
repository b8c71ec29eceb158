// Shared set-up of the main window tests: one application object for the whole program whose
// board is the real main window (through Fenster1Display), with the shell's hooks recorded.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/App.h"
#include "framework/Graphics.h"
#include "mainwindow/Fenster1.h"
#include "mainwindow/Fenster1Display.h"

// The real board adapter, with every status-button write recorded on the way.
class RecordingDisplay : public Fenster1Display {
public:
    std::vector<std::string>* log = nullptr;
    void SetStatusButton(bool shown) override;
};

// The application as the shell would be, reduced to recording its window operations.
class TestApp : public App {
public:
    TestApp();

    std::vector<std::string> calls;  // "ShowStatusWindow prefs2=0", "SetStatusButton 1", ...
    int closeEvents = 0;             // the application's close event
    RecordingDisplay display;

    void ShowStatusWindow() override;
    void CloseStatusWindow() override;  // also releases the button, as the status window's close event does
    void ShowPrefsWndw() override;
    void ShowGameRulesMethod() override;
    void SetWndwHeight() override;      // Top 103 and the height of the size, as the shell does
    void Event_Close() override;
};

class MainWindowTest : public ::testing::Test {
protected:
    // A new game at size 1 with the meadow background, the computer on, status window off and
    // the full-screen band hidden, as outside full screen.
    void SetUp() override;
    void TearDown() override;

    static TestApp& app();
    static Fenster1& fenster() { return Fenster1::Instance(); }
    // Geometry right after the window was created, before any size was set: the full-screen
    // band, and the 49 cells column by column, each from row 1 up to its strip.
    static std::string bgRectangleAtCreation;
    static std::vector<std::string> cellsAtCreation;
};

// A paint context that records every call with the colour and pen in force.
class RecordingGraphics : public fw::Graphics {
public:
    std::vector<std::string> calls;  // "clear 0 0 520 329", "line 63 301 445 301 pen 5 colour 000000"
    void ClearRectangle(int x, int y, int w, int h) override { Log("clear", x, y, w, h, false); }
    void DrawLine(int x1, int y1, int x2, int y2) override { Log("line", x1, y1, x2, y2, true); }
    void DrawRectangle(int x, int y, int w, int h) override { Log("rect", x, y, w, h, true); }
    void FillRectangle(int x, int y, int w, int h) override { Log("fillrect", x, y, w, h, true); }
    void DrawOval(int x, int y, int w, int h) override { Log("oval", x, y, w, h, true); }
    void DrawPicture(const fw::PicturePtr&, int x, int y) override { Log("picture", x, y, 0, 0, false); }

private:
    void Log(const char* what, int a, int b, int c, int d, bool withPen);
};

// Geometry of a control as "left top width height".
std::string Bounds(const fw::Control& control);
