// Looks at the real Qt window behind a framework window: its painted pixels and the requests
// that the window manager and the keyboard send it. Test-only; the program never does this.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Window.h"

// The window's content area as painted now.
class ContentImage {
public:
    explicit ContentImage(const fw::Window& window);  // fails the test when there is no widget
    uint32_t Pixel(int x, int y) const;                // 0xRRGGBB at content point (x, y)
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    std::vector<uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

// Sends the window the close request of the window manager; false when no widget was found.
bool CloseLikeTheWindowManager(const fw::Window& window);

// Presses and releases F11 in the window.
void PressF11(const fw::Window& window);
