/*
 * Finds the visible Qt main window whose title matches a framework window, then reads its central
 * widget's pixels or sends it a close request or an F11 key press. ContentImage copies the grabbed
 * image once into a row-major vector, so later reads do not depend on the live widget.
 */
#include "WindowProbe.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The visible top-level Qt window with the window's title.
QMainWindow* FindMainWidget(const fw::Window& window) {
    const QString title = QString::fromStdString(window.Title());
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(w);
        // The first match in Qt's list of top-level widgets wins, so two visible windows with the
        // same title are not told apart.
        if (main && main->isVisible() && main->windowTitle() == title) return main;
    }
    return nullptr;
}

}  // namespace

ContentImage::ContentImage(const fw::Window& window) {
    QMainWindow* main = FindMainWidget(window);
    if (!main || !main->centralWidget()) {
        ADD_FAILURE() << "no widget for window " << window.Title();
        return;
    }
    QWidget* content = main->centralWidget();
    QImage image = content->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Point coordinates, whatever the pixel ratio.
    if (image.size() != content->size()) image = image.scaled(content->size());
    width_ = image.width();
    height_ = image.height();
    pixels_.resize(size_t(width_) * size_t(height_));
    for (int y = 0; y < height_; ++y) {
        // The alpha byte is masked off, so pixels compare as plain 0xRRGGBB values.
        for (int x = 0; x < width_; ++x) pixels_[size_t(y) * size_t(width_) + size_t(x)] = image.pixel(x, y) & 0xFFFFFFu;
    }
}

uint32_t ContentImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        ADD_FAILURE() << "pixel " << x << "," << y << " outside " << width_ << " x " << height_;
        // A point outside the image fails the test and returns a fixed colour instead of reading
        // past the vector.
        return 0xDEADBEu;
    }
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

bool CloseLikeTheWindowManager(const fw::Window& window) {
    QMainWindow* main = FindMainWidget(window);
    if (!main) return false;
    // close() goes through Qt's close event, the same path the window manager's close request
    // takes.
    main->close();
    return true;
}

void PressF11(const fw::Window& window) {
    QMainWindow* main = FindMainWidget(window);
    if (!main) {
        ADD_FAILURE() << "no widget for window " << window.Title();
        return;
    }
    QTest::keyClick(main, Qt::Key_F11);
}
