// The program's thirty named pictures. Each accessor loads its picture by name on first use and
// keeps it for the rest of the run, so every call after that returns the same object. A picture
// that can't be found gives nullptr and is looked up again on the next call.
#pragma once

#include "framework/Picture.h"

fw::PicturePtr ZentroGelb();           // empty board cell, 135 x 126 (drawn cropped to the cell)
fw::PicturePtr WhiteBackground();      // main window backdrop for "no picture"
fw::PicturePtr SeeimWinter520();       // winter lake backdrop, window size 1
fw::PicturePtr SeeimWinter1040();      // winter lake backdrop, window size 2
fw::PicturePtr SeeimWinter1560();      // winter lake backdrop, window size 3
fw::PicturePtr Wiese520();             // meadow backdrop, window size 1
fw::PicturePtr Wiese1040();            // meadow backdrop, window size 2
fw::PicturePtr Wiese1560();            // meadow backdrop, window size 3
fw::PicturePtr NoPictMenupict();       // Background menu icon: no picture
fw::PicturePtr SeeMenupict();          // Background menu icon: winter lake
fw::PicturePtr WieseMenupict();        // Background menu icon: meadow
fw::PicturePtr WhiteBGSmall();         // preview of "no picture" in the preferences
fw::PicturePtr SeeimWinter100();       // preview of the winter lake
fw::PicturePtr Wiese100();             // preview of the meadow
fw::PicturePtr appicon32bw();          // main toolbar: new game
fw::PicturePtr ToolbarStatus();        // main toolbar: status window toggle
fw::PicturePtr ToolbarPref9();         // main toolbar: preferences
fw::PicturePtr ToolbarHelp();          // main toolbar: game rules
fw::PicturePtr appicon32();            // preferences toolbar: game settings; disk-image notice
fw::PicturePtr WndwSizeMenupict();     // preferences toolbar: window size
fw::PicturePtr ToolbarBgPict();        // preferences toolbar: background picture
fw::PicturePtr appicon64();            // About window
fw::PicturePtr SizeSmPict();           // data window: smaller text
fw::PicturePtr SizeBigPict();          // data window: larger text
fw::PicturePtr WndwSize1PictBright();  // window size 1 on the preferences' size page, light
fw::PicturePtr WndwSize2PictBright();  // window size 2, light
fw::PicturePtr WndwSize3PictBright();  // window size 3, light
fw::PicturePtr WndwSize1PictDark();    // window size 1, dark
fw::PicturePtr WndwSize2PictDark();    // window size 2, dark
fw::PicturePtr WndwSize3PictDark();    // window size 3, dark
