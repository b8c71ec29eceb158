// The paint context's pen rule and how canvases, backdrops and the window's painting combine.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <string>

#include "framework/QtSide.h"
#include "framework/Testing.h"
#include "framework/Window.h"
#include "tests/support/WidgetProbe.h"

namespace {

constexpr QRgb kPaper = 0xFFFFFFFF;
constexpr fw::Color kInk{0xCC3300};
constexpr QRgb kInkRgb = 0xFFCC3300;

// Paints on a white 80 x 60 image through a fresh paint context.
QImage PaintOnImage(const std::function<void(fw::Graphics&)>& draw) {
    QImage image(80, 60, QImage::Format_ARGB32);
    image.fill(kPaper);
    QPainter p(&image);
    fw::QtGraphics g(p, image.width(), image.height(), QColor(0, 255, 0));
    draw(g);
    p.end();
    return image;
}

// The smallest rectangle holding every pixel that is not paper.
QRect InkBounds(const QImage& image) {
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kPaper) r |= QRect(x, y, 1, 1);
    return r;
}

// Where (px, py) lies against the oval inscribed in r: below 1 inside, above 1 outside.
double OvalDistance(const QRect& r, int px, int py) {
    const double rx = r.width() / 2.0, ry = r.height() / 2.0;
    const double dx = (px + 0.5 - (r.x() + rx)) / rx, dy = (py + 0.5 - (r.y() + ry)) / ry;
    return std::sqrt(dx * dx + dy * dy);
}

TEST(PaintContext, StartsBlackWithPenOne) {
    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter p(&image);
    fw::QtGraphics g(p, 4, 4, Qt::white);
    EXPECT_EQ(g.DrawingColor, fw::Color(0x000000));
    EXPECT_EQ(g.PenSize, 1.0);
}

struct OvalCase {
    QRect rect;
    double pen;
};

TEST(PaintContext, PenOfHalfTheRectangleMakesASolidDiscFillingIt) {
    const OvalCase cases[] = {
        {{10, 10, 40, 40}, 20},   // pen exactly half
        {{5, 8, 45, 42}, 21},     // the small cell: half of the smaller side
        {{0, 0, 30, 30}, 25},     // wider than half
        {{20, 4, 50, 30}, 15.5},  // an oval, not a circle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.width()) + "x" + std::to_string(c.rect.height()) + " pen " + std::to_string(c.pen));
        QImage image = PaintOnImage([&](fw::Graphics& g) {
            g.DrawingColor = kInk;
            g.PenSize = c.pen;
            g.DrawOval(c.rect.x(), c.rect.y(), c.rect.width(), c.rect.height());
        });
        EXPECT_EQ(InkBounds(image), c.rect);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const double d = OvalDistance(c.rect, x, y);
                if (d < 0.9) {
                    ASSERT_EQ(image.pixel(x, y), kInkRgb) << x << "," << y;
                }
                if (d > 1.1 || !c.rect.contains(x, y)) {
                    ASSERT_EQ(image.pixel(x, y), kPaper) << x << "," << y;
                }
            }
        }
    }
}

TEST(PaintContext, OutlinesLieInsideTheirRectangle) {
    struct Case {
        const char* what;
        std::function<void(fw::Graphics&)> draw;
        QRect bounds;
        QPoint inkAt;
        QPoint paperAt;
    };
    const Case cases[] = {
        {"thin oval", [](fw::Graphics& g) { g.PenSize = 2; g.DrawOval(10, 10, 40, 40); }, {10, 10, 40, 40}, {30, 10}, {30, 30}},
        {"thick oval", [](fw::Graphics& g) { g.PenSize = 8; g.DrawOval(10, 10, 40, 40); }, {10, 10, 40, 40}, {30, 15}, {30, 30}},
        {"rectangle", [](fw::Graphics& g) { g.PenSize = 3; g.DrawRectangle(10, 10, 30, 20); }, {10, 10, 30, 20}, {12, 20}, {13, 20}},
        {"wide-pen rectangle", [](fw::Graphics& g) { g.PenSize = 10; g.DrawRectangle(10, 10, 30, 20); }, {10, 10, 30, 20}, {25, 20}, {9, 9}},
        {"horizontal line", [](fw::Graphics& g) { g.DrawLine(5, 5, 20, 5); }, {5, 5, 16, 1}, {20, 5}, {5, 6}},
        {"vertical line", [](fw::Graphics& g) { g.PenSize = 2; g.DrawLine(7, 3, 7, 9); }, {7, 3, 2, 8}, {8, 10}, {9, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QImage image = PaintOnImage([&](fw::Graphics& g) {
            g.DrawingColor = kInk;
            c.draw(g);
        });
        EXPECT_EQ(InkBounds(image), c.bounds);
        EXPECT_NE(image.pixel(c.inkAt), kPaper);
        EXPECT_EQ(image.pixel(c.paperAt), kPaper);
    }
}

TEST(PaintContext, DrawingNoPictureDrawsNothingAndAPictureDrawsAtItsOwnSize) {
    QImage image = PaintOnImage([](fw::Graphics& g) { g.DrawPicture(nullptr, 10, 10); });
    EXPECT_TRUE(InkBounds(image).isNull());

    QPixmap blue(12, 7);
    blue.fill(Qt::blue);
    auto picture = fw::PictureFactory::FromPixmap("blue", blue);
    ASSERT_EQ(picture->Width(), 12);
    ASSERT_EQ(picture->Height(), 7);
    image = PaintOnImage([&](fw::Graphics& g) { g.DrawPicture(picture, 3, 4); });
    EXPECT_EQ(InkBounds(image), QRect(3, 4, 12, 7));
}

TEST(PaintContext, ClearRectangleUsesThePlainBackground) {
    QImage image = PaintOnImage([](fw::Graphics& g) { g.ClearRectangle(2, 2, 5, 5); });
    EXPECT_EQ(InkBounds(image), QRect(2, 2, 5, 5));
    EXPECT_EQ(image.pixel(4, 4), 0xFF00FF00u);
}

TEST(PicturesFromTheApp, AMissingNameGivesNoPicture) {
    EXPECT_EQ(fw::Picture::OpenFromApp("NoSuchPictureAnywhere"), nullptr);
    EXPECT_EQ(fw::Picture::OpenFromApp(""), nullptr);
}

// A window whose content shows green behind a transparent canvas.
class PaintWindow : public fw::Window {
public:
    PaintWindow() {
        SetBackgroundColor(fw::Color(0x00FF00));
        SetWidth(120);
        SetHeight(90);
    }
    int paints = 0;

protected:
    void Event_Paint(fw::Graphics&) override { ++paints; }
};

TEST(CanvasPainting, TheWindowShowsWhereTheCanvasDrawsNothing) {
    auto* w = new PaintWindow;
    auto& canvas = w->AddControl<fw::Canvas>("Cell");
    canvas.SetBounds(20, 20, 40, 40);
    canvas.Paint = [](fw::Canvas&, fw::Graphics& g) {
        g.DrawingColor = fw::Color(0xFF0000);
        g.PenSize = 20;
        g.DrawOval(0, 0, 40, 40);
        g.ClearRectangle(36, 36, 4, 4);
    };
    w->Show();
    fw::testing::ProcessEvents();
    QImage image = GrabContent(*w);
    EXPECT_EQ(image.pixel(40, 40), 0xFFFF0000u);  // the disc
    EXPECT_EQ(image.pixel(20, 20), 0xFF00FF00u);  // the canvas's corner shows the window
    EXPECT_EQ(image.pixel(58, 58), 0xFF00FF00u);  // cleared to the window's background
    EXPECT_EQ(image.pixel(5, 5), 0xFF00FF00u);
    w->Close();
    fw::testing::ProcessEvents();
}

TEST(CanvasPainting, BackdropsLieBehindAndTheSameBackdropPaintsNoMore) {
    auto* w = new PaintWindow;
    QPixmap blue(10, 10);
    blue.fill(Qt::blue);
    auto picture = fw::PictureFactory::FromPixmap("blue", blue);
    auto& canvas = w->AddControl<fw::Canvas>("Cell");
    canvas.SetBounds(60, 0, 30, 30);
    QPixmap yellow(5, 5);
    yellow.fill(Qt::yellow);
    canvas.SetBackdrop(fw::PictureFactory::FromPixmap("yellow", yellow));
    w->SetBackdrop(picture);
    w->Show();
    fw::testing::ProcessEvents();
    QImage image = GrabContent(*w);
    EXPECT_EQ(image.pixel(5, 5), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(15, 15), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(62, 2), 0xFFFFFF00u);
    EXPECT_EQ(image.pixel(70, 10), 0xFF00FF00u);

    w->paints = 0;
    w->SetBackdrop(picture);
    fw::testing::ProcessEvents();
    EXPECT_EQ(w->paints, 0);
    w->SetBackdrop(nullptr);
    fw::testing::ProcessEvents();
    EXPECT_GE(w->paints, 1);
    EXPECT_EQ(GrabContent(*w).pixel(5, 5), 0xFF00FF00u);
    w->Close();
    fw::testing::ProcessEvents();
}

}  // namespace
