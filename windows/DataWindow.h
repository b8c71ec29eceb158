// The data window: a floating window with one text field and, below it, a small-letter button,
// a slider and a large-letter button that set the field's text size. The size is the setting
// App::ShTSize, so it survives closing and reopening the window within a run.
#pragma once

#include <array>
#include <cstdint>

#include "framework/Window.h"

class DataWindow : public fw::Window {
public:
    // The open data window, or a new one, shown at once.
    static DataWindow& Instance();

    // Fixed in every language: the Window menu finds the window by it.
    static constexpr const char* kTitle = "Data Window";
    // The text sizes in points, by slider position 0..5.
    static constexpr std::array<int64_t, 6> kTextSizes{12, 16, 18, 24, 30, 36};
    // The slider position of a text size; -1 for a size outside the table.
    static int PositionOf(int64_t size);

    fw::TextField& EditField1() const { return *editField1_; }
    // Member of the control set "SizeCanvas": 0 smaller text, 1 larger text. Throws
    // std::out_of_range for any other index.
    fw::Canvas& SizeCanvas(int index) const;
    fw::Slider& Slider1() const { return *slider1_; }

    // Brings the slider and the field's text size in line with App::ShTSize; a size outside
    // the table becomes 12 first.
    void SetLbFontSizeMethod();

protected:
    void Event_Open() override;
    void Event_ScaleFactorChanged() override;

private:
    DataWindow();
    void Layout();
    void CreateControls();

    // Steps the size one place down (member 0) or up (member 1), within the table; a size
    // outside the table is left for SetLbFontSizeMethod to replace. The press is handled.
    bool SizeCanvas_MouseDown(fw::Canvas& canvas, int x, int y);
    void Slider1_ValueChanged(fw::Slider& slider);

    fw::TextField* editField1_ = nullptr;
    std::array<fw::Canvas*, 2> sizeCanvas_{};
    fw::Slider* slider1_ = nullptr;
};
