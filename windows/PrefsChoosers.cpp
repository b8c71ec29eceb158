/*
 * Paint and hit-test helpers for preference choosers. PaintPreview draws a picture inside a frame
 * that is highlighted when chosen. PaintWndwSizes nests up to three window-size pictures with
 * black and coloured frames, and WndwSizeAt maps a click to a size. Size 1 is always treated as
 * available; sizes 2 and 3 follow their flags, and index 0 is never read.
 */
#include "windows/PrefsChoosers.h"

namespace prefs {

namespace {

constexpr fw::Color kBlack(0x000000);
constexpr fw::Color kGreyLight(0xCCCCCC);
constexpr fw::Color kGreyDark(0x666666);

// A null picture counts as zero wide and zero high.
int WidthOf(const fw::PicturePtr& p) { return p ? p->Width() : 0; }
int HeightOf(const fw::PicturePtr& p) { return p ? p->Height() : 0; }

// Size 1 counts as available whatever its flag says.
bool Available(const std::array<bool, 4>& available, int size) { return size == 1 || available[size_t(size)]; }

}  // namespace

void PaintPreview(fw::Graphics& g, int w, int h, const fw::PicturePtr& picture, bool chosen) {
    // The picture is inset 5 points. The 3-point frame (highlight or grey) is drawn first, then
    // the black outer edge and a black line at the picture's edge.
    g.DrawPicture(picture, 5, 5);
    g.DrawingColor = chosen ? fw::Color::HighlightColor() : kGreyLight;
    g.PenSize = 3;
    g.DrawRectangle(1, 1, w - 1, h - 1);
    g.DrawingColor = kBlack;
    g.PenSize = 1;
    g.DrawRectangle(0, 0, w, h);
    g.DrawRectangle(5, 5, w - 10, h - 10);
}

void PaintWndwSizes(fw::Graphics& g, const SizePictures& pictures, const std::array<bool, 4>& available,
                    int64_t chosen, bool dark) {
    // Offsets of the pictures: the largest at the corner, each smaller one 5 points further in.
    static constexpr int kAt[4] = {0, 10, 5, 0};
    // Drawn largest first, at offsets 0, 5 and 10, so each smaller picture lands on top of the
    // larger one.
    for (int size = 3; size >= 1; --size) {
        if (Available(available, size)) g.DrawPicture(pictures.shown[size_t(size)], kAt[size], kAt[size]);
    }

    // Frame sizes come from the bright pictures, although the shown pictures are the ones drawn.
    const int w1 = WidthOf(pictures.bright[1]), h1 = HeightOf(pictures.bright[1]);
    const int w2 = WidthOf(pictures.bright[2]), h2 = HeightOf(pictures.bright[2]);
    const int w3 = WidthOf(pictures.bright[3]), h3 = HeightOf(pictures.bright[3]);

    // The black frames keep the pen the paint started with.
    g.DrawingColor = kBlack;
    if (Available(available, 3)) {
        g.DrawRectangle(0, 0, w3, h3);
        g.DrawRectangle(4, 4, w3 - 8, h3 - 8);
    }
    if (Available(available, 2)) {
        g.DrawRectangle(4, 4, w2, h2);
        g.DrawRectangle(8, 8, w2 - 8, h2 - 8);
    }
    // Size 1's frames reach 4 points lower than the rule of the other two.
    g.DrawRectangle(8, 8, w1, h1 + 4);
    g.DrawRectangle(12, 12, w1 - 8, h1 - 4);

    // The 3-point coloured frames go over the one-point black ones, so the chosen size's highlight
    // stays on top.
    g.PenSize = 3;
    auto frameColour = [&](int size) {
        if (chosen == size) return fw::Color::HighlightColor();
        return dark ? kGreyDark : kGreyLight;
    };
    if (Available(available, 3)) {
        g.DrawingColor = frameColour(3);
        g.DrawRectangle(1, 1, w3 - 2, h3 - 2);
    }
    if (Available(available, 2)) {
        g.DrawingColor = frameColour(2);
        g.DrawRectangle(5, 5, w2 - 2, h2 - 2);
    }
    // Size 1's frame is drawn whatever its flag says.
    g.DrawingColor = frameColour(1);
    g.DrawRectangle(9, 9, w1 - 2, h1 + 2);
}

int WndwSizeAt(int mouseX, int mouseY, const std::array<bool, 4>& available) {
    auto ifAvailable = [&](int size) { return Available(available, size) ? size : 0; };
    auto within = [](int v, int low, int high) { return v >= low && v <= high; };
    // The three tests do not overlap in x, so at most one of them chooses.
    if (mouseX < 183) {
        // For example, (100, 50) gives 1; (100, 150) gives 3 when it is available and 0 otherwise.
        if (within(mouseY, 20, 111)) return 1;
        if (within(mouseY, 112, 133)) return ifAvailable(2);
        if (within(mouseY, 134, 167)) return ifAvailable(3);
        return 0;
    }
    if (mouseX > 183 && mouseX < 236) {
        if (within(mouseY, 20, 133)) return ifAvailable(2);
        if (within(mouseY, 134, 167)) return ifAvailable(3);
        return 0;
    }
    // Only an upper bound on y applies in this band.
    if (mouseX > 236 && mouseX < 307 && mouseY < 167) return ifAvailable(3);
    return 0;
}

}  // namespace prefs
