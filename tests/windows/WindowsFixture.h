// Shared set-up of the window tests: one application object for the whole program, a board
// double that records the status button, and clean-up of every window a test leaves open.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Displays.h"
#include "framework/Controls.h"
#include "framework/Graphics.h"
#include "windows/StatusWindowDisplay.h"

// Records the toolbar status button as the main window would show it.
class RecordingBoard : public BoardDisplay {
public:
    std::vector<bool> statusButton;  // every SetStatusButton, in order
    void Spielfeldleeren() override { engine::ClearBoard(App::Instance().ZentroFeld); }
    void SucheSteinemitX() override { engine::PreviewsToStones(App::Instance().ZentroFeld); }
    void SpalteNeu(int) override {}
    void SpalteAlleNeu() override {}
    void Refresh() override {}
    void SetStatusButton(bool shown) override { statusButton.push_back(shown); }
};

// A paint context that records what a paint handler draws.
class RecordingGraphics : public fw::Graphics {
public:
    std::vector<std::string> calls;  // "oval 0 0 45 42 pen 22.5 colour 6666cc", "picture ZentroGelb 0 0"
    void ClearRectangle(int x, int y, int w, int h) override { Log("clear", x, y, w, h); }
    void DrawLine(int x1, int y1, int x2, int y2) override { Log("line", x1, y1, x2, y2); }
    void DrawRectangle(int x, int y, int w, int h) override { Log("rect", x, y, w, h); }
    void FillRectangle(int x, int y, int w, int h) override { Log("fillrect", x, y, w, h); }
    void DrawOval(int x, int y, int w, int h) override;
    void DrawPicture(const fw::PicturePtr& picture, int x, int y) override;

private:
    void Log(const char* what, int a, int b, int c, int d);
};

class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;  // closes the windows while the board double still listens

    static App& app();
    RecordingBoard board;
    StatusWindowDisplay display;
};

// Geometry of a control as "left top width height".
std::string Bounds(const fw::Control& c);
