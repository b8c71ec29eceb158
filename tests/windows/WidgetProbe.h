// Looks at the real widgets behind the framework's windows and controls: painted pixels, label
// fonts, and events as the window manager and the keyboard send them.
#pragma once

#include <cstdint>

#include "framework/Controls.h"
#include "framework/Window.h"

// Colour (0xRRGGBB) painted at (x, y) of the control, as the window shows it.
uint32_t Pixel(const fw::Control& control, int x, int y);
uint32_t CentrePixel(const fw::Control& control);
// Colour painted at (x, y) of the window's content area.
uint32_t WindowPixel(const fw::Window& window, int x, int y);

// The label's font size in pixels.
int LabelPixelSize(const fw::Label& label);

// Sends the window the close request of its title-bar button; false when no widget was found.
bool CloseLikeTheWindowManager(fw::Window& window);

enum Key { KeyReturn, KeyEscape };
// Presses and releases the key in the window, as a person at the keyboard does.
void PressKey(fw::Window& window, Key key);
