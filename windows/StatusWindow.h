// The floating status window: stones of each colour on the board and whose turn it is.
// It keeps no state: the engine's status update writes its labels, and the turn disc reads
// App::ZentroDran whenever it paints.
#pragma once

#include <array>
#include <string>

#include "framework/Window.h"

class StatusWindow : public fw::Window {
public:
    // The open status window, or a new one, shown at once. Any use opens the window, even one
    // that only closes it; after a close the next use builds a fresh window.
    static StatusWindow& Instance();

    fw::Canvas& StatusCanvas0() const { return *canvas0_; }  // blue disc
    fw::Canvas& StatusCanvas1() const { return *canvas1_; }  // red disc
    fw::Canvas& StatusCanvas2() const { return *canvas2_; }  // pale disc of the player to move
    // Member `index` of the label set "StatusText": 0 blue count, 1 red count, 2 whose turn.
    // Throws std::out_of_range outside 0..2.
    fw::Label& StatusText(int index) const;

protected:
    void Event_Open() override;
    void Event_Close() override;
    void Event_ScaleFactorChanged() override;

private:
    StatusWindow();
    void Layout();
    void CreateControls();
    // Disc canvas and label `index` at their place in the geometry table.
    fw::Canvas& AddDiscCanvas(const char* name, int index);
    fw::Label& AddStatusText(int index, const std::string& text);
    void SetWndwSize();
    void SetWndwSizeCont();

    void StatusCanvas2_Paint(fw::Canvas& canvas, fw::Graphics& g);

    fw::Canvas* canvas0_ = nullptr;
    fw::Canvas* canvas1_ = nullptr;
    fw::Canvas* canvas2_ = nullptr;
    std::array<fw::Label*, 3> statusText_{};
};
