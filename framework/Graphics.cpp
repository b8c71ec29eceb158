// The paint context: outlines lie inside their rectangle, so a wide pen fills it exactly.
#include "framework/Graphics.h"

#include <QPainterPath>

#include <algorithm>

#include "framework/QtSide.h"

namespace fw {

QtGraphics::QtGraphics(QPainter& painter, QColor clearColor) : p_(painter), clear_(clearColor) {
    p_.setRenderHint(QPainter::Antialiasing, true);
    p_.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void QtGraphics::ClearRectangle(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    p_.fillRect(QRect(x, y, w, h), clear_);
}

void QtGraphics::DrawLine(int x1, int y1, int x2, int y2) {
    const double pen = std::max(PenSize, 0.0);
    if (pen <= 0) return;
    if (x1 == x2 || y1 == y2) {
        // The pen hangs right and below the line, as a square brush moved along it.
        QRectF r(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + pen, std::abs(y2 - y1) + pen);
        p_.fillRect(r, color());
        return;
    }
    QPen qpen(color(), pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p_.save();
    p_.setPen(qpen);
    p_.setBrush(Qt::NoBrush);
    p_.drawLine(QPointF(x1 + pen / 2, y1 + pen / 2), QPointF(x2 + pen / 2, y2 + pen / 2));
    p_.restore();
}

void QtGraphics::DrawRectangle(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const double pen = std::max(PenSize, 0.0);
    if (pen <= 0) return;
    const QColor c = color();
    if (2 * pen >= std::min(w, h)) {
        p_.fillRect(QRect(x, y, w, h), c);
        return;
    }
    p_.fillRect(QRectF(x, y, w, pen), c);
    p_.fillRect(QRectF(x, y + h - pen, w, pen), c);
    p_.fillRect(QRectF(x, y + pen, pen, h - 2 * pen), c);
    p_.fillRect(QRectF(x + w - pen, y + pen, pen, h - 2 * pen), c);
}

void QtGraphics::FillRectangle(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    p_.fillRect(QRect(x, y, w, h), color());
}

void QtGraphics::DrawOval(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const double pen = std::max(PenSize, 0.0);
    if (pen <= 0) return;
    QPainterPath path;
    path.addEllipse(QRectF(x, y, w, h));
    // Else the ring between the oval and the oval shrunk by the pen: the stroke stays inside.
    if (2 * pen < std::min(w, h)) {
        path.addEllipse(QRectF(x + pen, y + pen, w - 2 * pen, h - 2 * pen));
        path.setFillRule(Qt::OddEvenFill);
    }
    p_.fillPath(path, color());
}

void QtGraphics::DrawPicture(const PicturePtr& picture, int x, int y) {
    if (!picture) return;
    detail::DrawPicture(p_, QPoint(x, y), *picture);
}

}  // namespace fw
