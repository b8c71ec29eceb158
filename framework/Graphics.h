// Paint context handed to Paint events.
#pragma once

#include <memory>
#include <string>

#include "framework/Core.h"
#include "framework/Picture.h"

namespace fw {

// A fresh context starts with DrawingColor black and PenSize 1. Outlines (DrawLine,
// DrawRectangle, DrawOval) lie inside the given rectangle; a pen at least half as wide as the
// rectangle's smaller side makes DrawOval a solid disc that fills the rectangle exactly and
// DrawRectangle a solid block.
class Graphics {
public:
    virtual ~Graphics() = default;

    Color DrawingColor;
    double PenSize = 1.0;

    virtual void ClearRectangle(int x, int y, int w, int h) = 0;  // window's plain background
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawRectangle(int x, int y, int w, int h) = 0;
    virtual void FillRectangle(int x, int y, int w, int h) = 0;
    virtual void DrawOval(int x, int y, int w, int h) = 0;
    // The whole picture at its own size; a null picture draws nothing.
    virtual void DrawPicture(const PicturePtr& picture, int x, int y) = 0;
};

}  // namespace fw
