// Drawing and hit-testing of the preferences window's two choosers: the three background
// previews and the nested pictures of the main window's sizes. Plain functions of their inputs,
// so that the window's handlers and the tests share them.
#pragma once

#include <array>

#include "framework/Core.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"

namespace prefs {

// One background preview on a canvas of w x h: the picture at (5, 5), a 3-point frame in the
// highlight colour when `chosen`, else light grey, and thin black borders around the canvas
// and around the picture's area.
void PaintPreview(fw::Graphics& g, int w, int h, const fw::PicturePtr& picture, bool chosen);

// What the size chooser paints with.
struct SizePictures {
    std::array<fw::PicturePtr, 4> shown;   // (1..3) the pictures drawn: light or dark set
    std::array<fw::PicturePtr, 4> bright;  // (1..3) the light set, which the frames measure
};

// The three sizes nested, largest at the back; a size that is not available (size 1 always
// is) is neither drawn nor framed. The frame of `chosen` is in the highlight colour, the others
// in grey (&h666666 when dark, else &hCCCCCC). A missing picture counts as 0 x 0.
void PaintWndwSizes(fw::Graphics& g, const SizePictures& pictures, const std::array<bool, 4>& available,
                    int64_t chosen, bool dark);

// The size that a click at the window's pointer position (mouseX, mouseY) chooses: 1..3, or 0
// for none. The bands are fixed window coordinates; columns 183 and 236 choose nothing, and a
// size that is not available is never chosen.
int WndwSizeAt(int mouseX, int mouseY, const std::array<bool, 4>& available);

}  // namespace prefs
