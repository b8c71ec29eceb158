// The About window: the maker's name on a coloured header band, the application icon, the game's
// name, its version and a copyright line. While it is open the board ignores the mouse.
#pragma once

#include "framework/Window.h"

class AboutWindow : public fw::Window {
public:
    // The open About window, or a new one, shown at once.
    static AboutWindow& Instance();

    // The header band and the two coloured labels in one appearance.
    struct Colours {
        fw::Color bandFrame;
        fw::Color bandFill;
        fw::Color label1;     // the maker's name
        fw::Color aboutText;  // the game's name
    };
    static const Colours& ColoursFor(bool dark);
    static constexpr int kBandHeight = 60;  // points, across the whole width

    fw::PushButton& AboutOK() const { return *aboutOK_; }        // "OK": Return and Escape
    fw::Label& StaticText2() const { return *staticText2_; }     // copyright line
    fw::Label& StaticText4() const { return *staticText4_; }     // version
    fw::Label& AboutText() const { return *aboutText_; }         // the game's name
    fw::Canvas& Canvas2() const { return *canvas2_; }            // the application icon
    fw::Label& Label1() const { return *label1_; }               // the maker's name

protected:
    void Event_Open() override;   // the board stops taking the mouse
    void Event_Close() override;  // the board takes the mouse again
    void Event_ScaleFactorChanged() override;
    // The band and the two label colours, from the appearance at every paint.
    void Event_Paint(fw::Graphics& g) override;

private:
    AboutWindow();
    void Layout();
    void CreateControls();
    void AboutOK_Action(fw::PushButton& button);

    fw::PushButton* aboutOK_ = nullptr;
    fw::Label* staticText2_ = nullptr;
    fw::Label* staticText4_ = nullptr;
    fw::Label* aboutText_ = nullptr;
    fw::Canvas* canvas2_ = nullptr;
    fw::Label* label1_ = nullptr;
};
