// The one menu bar: File, Edit, View, Background, Window and Help, with their items, captions,
// shortcuts and icons. Commands reach the application by item name (see MenuCommands.cpp);
// the application and the main window share this one bar.
#pragma once

#include "framework/Menu.h"

class Menu : public fw::MenuBar {
public:
    // The one menu bar, built completely on the first call; it lives until the process ends.
    static Menu& Instance();

private:
    Menu();
    void Untitled0();  // File menu
    void Untitled1();  // Edit menu
    void Untitled2();  // View menu: the window sizes
    void Untitled3();  // Background menu: the background pictures
    void Untitled4();  // Window menu: the open windows
    void Untitled5();  // Help menu
};
