// The paint context's pen rule and how canvases, backdrops and the window's painting combine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/QtSide.h"
#include "framework/Testing.h"
#include "framework/Window.h"
#include "tests/support/WidgetProbe.h"

namespace {

constexpr QRgb kPaper = 0xFFFFFFFF;
constexpr fw::Color kInk{0xCC3300};
// This is kInk with an opaque alpha byte, because QImage::pixel returns ARGB values.
constexpr QRgb kInkRgb = 0xFFCC3300;

// Paints on a white 80 x 60 image through a fresh paint context.
QImage PaintOnImage(const std::function<void(fw::Graphics&)>& draw) {
    // ARGB32 keeps exact colours for pixel(). The green given to QtGraphics is the plain
    // background, which ClearRectangle paints later in this file.
    QImage image(80, 60, QImage::Format_ARGB32);
    image.fill(kPaper);
    QPainter p(&image);
    fw::QtGraphics g(p, QColor(0, 255, 0));
    draw(g);
    // Ends the painter so all drawing lands in the image before it is returned.
    p.end();
    return image;
}

// The smallest rectangle holding every pixel that is not paper.
QRect InkBounds(const QImage& image) {
    // A default QRect is null, and OR-ing a rectangle into it gives that rectangle, so an image
    // with no ink returns a null rectangle.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kPaper) r |= QRect(x, y, 1, 1);
    return r;
}

// Where (px, py) lies against the oval inscribed in r: below 1 inside, above 1 outside.
double OvalDistance(const QRect& r, int px, int py) {
    const double rx = r.width() / 2.0, ry = r.height() / 2.0;
    // Takes pixel centres (+0.5) relative to the oval's centre, scaled by the radii. For rect
    // (10,10,40,40) and pixel (30,10): dx = 0.5/20 = 0.025, dy = -19.5/20 = -0.975, so d is about
    // 0.975, just inside.
    const double dx = (px + 0.5 - (r.x() + rx)) / rx, dy = (py + 0.5 - (r.y() + ry)) / ry;
    return std::sqrt(dx * dx + dy * dy);
}

TEST(PaintContext, StartsBlackWithPenOne) {
    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter p(&image);
    fw::QtGraphics g(p, Qt::white);
    EXPECT_EQ(g.DrawingColor, fw::Color(0x000000));
    EXPECT_EQ(g.PenSize, 1.0);
}

struct OvalCase {
    QRect rect;
    double pen;
};

// A pen of half the smaller side brings the ring's inner edge to the centre, leaving a solid disc.
// For the 45 x 42 cell that half is 21.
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
        // The bounds must equal the rectangle exactly, so the stroke grows inward; a stroke
        // centred on the outline with pen 20 would spill 10 pixels outside.
        EXPECT_EQ(InkBounds(image), c.rect);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Pixels with d between 0.9 and 1.1 lie on the antialiased edge and are not
                // checked.
                const double d = OvalDistance(c.rect, x, y);
                if (d < 0.9) {
                    // ASSERT ends the test at the first wrong pixel instead of reporting
                    // thousands.
                    ASSERT_EQ(image.pixel(x, y), kInkRgb) << x << "," << y;
                }
                // Anything outside the rectangle must be paper, whatever its distance value.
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
    // For the 3-pixel rectangle, columns 10 to 12 carry ink and 13 is paper, so the pen grows
    // exactly its width inward. The horizontal line covers both end points, giving width 20 - 5 +
    // 1 = 16. The 2-pixel vertical line spreads right and down, covering x 7 to 8 and y 3 to 10,
    // so (8,10) is its last inked corner.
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
    // A null picture draws nothing, which leaves the null bounds.
    QImage image = PaintOnImage([](fw::Graphics& g) { g.DrawPicture(nullptr, 10, 10); });
    EXPECT_TRUE(InkBounds(image).isNull());

    QPixmap blue(12, 7);
    blue.fill(Qt::blue);
    auto picture = fw::PictureFactory::FromPixmap("blue", blue);
    ASSERT_EQ(picture->Width(), 12);
    ASSERT_EQ(picture->Height(), 7);
    image = PaintOnImage([&](fw::Graphics& g) { g.DrawPicture(picture, 3, 4); });
    // The picture is placed with its top-left at the given point and drawn unscaled, 12 x 7.
    EXPECT_EQ(InkBounds(image), QRect(3, 4, 12, 7));
}

TEST(PaintContext, ClearRectangleUsesThePlainBackground) {
    QImage image = PaintOnImage([](fw::Graphics& g) { g.ClearRectangle(2, 2, 5, 5); });
    EXPECT_EQ(InkBounds(image), QRect(2, 2, 5, 5));
    // The cleared area takes the green passed to QtGraphics, not the paper underneath.
    EXPECT_EQ(image.pixel(4, 4), 0xFF00FF00u);
}

TEST(PicturesFromTheApp, AMissingNameGivesNoPicture) {
    // An unknown name and an empty name both give nullptr.
    EXPECT_EQ(fw::Picture::OpenFromApp("NoSuchPictureAnywhere"), nullptr);
    EXPECT_EQ(fw::Picture::OpenFromApp(""), nullptr);
}

TEST(PicturesFromSvg, AreDrawnAtThePixelRatioInUse) {
    // A black stripe half a point wide down the left edge of a 10 x 10 picture.
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
        "<rect width='10' height='10' fill='#ffffff'/><rect width='0.5' height='10' fill='#000000'/></svg>";
    auto picture = fw::PictureFactory::FromSvg("stripe", svg);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 10);
    EXPECT_EQ(picture->Height(), 10);
    // Malformed SVG gives nullptr rather than an empty picture.
    EXPECT_EQ(fw::PictureFactory::FromSvg("broken", "<svg"), nullptr);
    for (int ratio : {1, 2, 3}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        QImage image(20 * ratio, 20 * ratio, QImage::Format_ARGB32);
        // With a device pixel ratio, painter coordinates are in points. The picture at (5,5)
        // therefore covers device pixels 5r to 15r-1; at ratio 2 that is 10 to 29.
        image.setDevicePixelRatio(ratio);
        // Red marks every pixel the picture does not cover.
        image.fill(Qt::red);
        QPainter p(&image);
        fw::QtGraphics g(p, Qt::white);
        g.DrawPicture(picture, 5, 5);
        p.end();
        // The stripe's first device pixel is black at ratio 2 and 3 and the last pixel of the
        // first point white; at ratio 1 the one pixel is half covered. A pixmap drawn at
        // ratio 1 and scaled up would show grey there at every ratio.
        const QRgb edge = image.pixel(5 * ratio, 7 * ratio);
        if (ratio == 1) {
            EXPECT_NE(edge, 0xFF000000u);
        } else {
            EXPECT_EQ(edge, 0xFF000000u);
        }
        // At ratio 1, the first point is a single pixel, so its last pixel is the same
        // half-covered edge pixel.
        EXPECT_EQ(image.pixel(6 * ratio - 1, 7 * ratio), ratio == 1 ? edge : 0xFFFFFFFFu);
        EXPECT_EQ(image.pixel(15 * ratio - 1, 15 * ratio - 1), 0xFFFFFFFFu);  // its own size
        // The first device pixel past the picture stays red, so the picture was not stretched.
        EXPECT_EQ(image.pixel(15 * ratio, 15 * ratio), 0xFFFF0000u);
    }
}

// A window whose content shows green behind a transparent canvas.
class PaintWindow : public fw::Window {
public:
    PaintWindow() {
        SetPlainBackground(*this, 0x00FF00);
        SetWidth(120);
        SetHeight(90);
    }
    // paints counts window paints. duringPaint lets a test act in the middle of a window paint.
    int paints = 0;
    std::function<void()> duringPaint;

protected:
    void Event_Paint(fw::Graphics&) override {
        ++paints;
        if (duringPaint) duringPaint();
    }
};

TEST(CanvasPainting, TheWindowShowsWhereTheCanvasDrawsNothing) {
    auto* w = new PaintWindow;
    auto& canvas = w->AddControl<fw::Canvas>("Cell");
    canvas.SetBounds(20, 20, 40, 40);
    // A pen of 20 on a 40 x 40 oval makes a solid disc by the rule tested above. The cleared
    // canvas corner 36..39 sits at window pixels 56..59.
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
    // (15,15) lies past the 10 x 10 backdrop and shows green, so the backdrop is drawn once at its
    // own size, neither tiled nor stretched.
    EXPECT_EQ(image.pixel(15, 15), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(62, 2), 0xFFFFFF00u);
    // Likewise (70,10) is past the canvas's 5 x 5 yellow backdrop.
    EXPECT_EQ(image.pixel(70, 10), 0xFF00FF00u);

    w->paints = 0;
    w->SetBackdrop(picture);
    fw::testing::ProcessEvents();
    // Setting the backdrop that is already set causes no repaint.
    EXPECT_EQ(w->paints, 0);
    w->SetBackdrop(nullptr);
    fw::testing::ProcessEvents();
    // Removing the backdrop does repaint, and the green background shows again.
    EXPECT_GE(w->paints, 1);
    EXPECT_EQ(GrabContent(*w).pixel(5, 5), 0xFF00FF00u);

    // Backdrops set while the window paints start no further paint, and show from the next.
    int canvasPaints = 0;
    canvas.Paint = [&](fw::Canvas&, fw::Graphics&) {
        ++canvasPaints;
        w->SetBackdrop(picture);
    };
    // Each paint changes the other's backdrop. Exactly one paint of each shows that these changes
    // start no paint loop, while the values are still stored.
    w->duringPaint = [&] { canvas.SetBackdrop(nullptr); };
    w->paints = 0;
    w->Invalidate(true);
    fw::testing::ProcessEvents();
    EXPECT_EQ(w->paints, 1);
    EXPECT_EQ(canvasPaints, 1);
    EXPECT_EQ(w->Backdrop(), picture);
    EXPECT_EQ(canvas.Backdrop(), nullptr);
    w->duringPaint = nullptr;
    canvas.Paint = nullptr;
    // A forced refresh now draws the backdrops that were set during the paint.
    w->Refresh(true);
    image = GrabContent(*w);
    EXPECT_EQ(image.pixel(5, 5), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(62, 2), 0xFF00FF00u);
    w->Close();
    fw::testing::ProcessEvents();
}

// Collects what Qt warns about while it lives.
class QtWarnings {
public:
    // The previous handler is kept so the destructor can restore it.
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::Collect); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    // A function-local static lets the plain function-pointer handler reach the list.
    static std::vector<std::string>& Seen() {
        static std::vector<std::string> seen;
        return seen;
    }

private:
    static void Collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Keeps warnings and worse, dropping debug and info messages.
        if (type != QtDebugMsg && type != QtInfoMsg) Seen().push_back(text.toStdString());
    }
    QtMessageHandler previous_;
};

TEST(CanvasPainting, RefreshDuringAPaintPaintsAfterIt) {
    auto* w = new PaintWindow;
    auto& canvas = w->AddControl<fw::Canvas>("Cell");
    canvas.SetBounds(10, 10, 30, 30);
    // depth rises on entry and falls on exit. A deepest of 1 proves that no canvas paint ran
    // inside another.
    int canvasPaints = 0, depth = 0, deepest = 0;
    bool refreshInside = false;
    canvas.Paint = [&](fw::Canvas& c, fw::Graphics&) {
        ++canvasPaints;
        deepest = std::max(deepest, ++depth);
        if (refreshInside) {
            refreshInside = false;
            c.Refresh(true);
            c.Owner().Refresh(true);
        }
        --depth;
    };
    w->Show();
    fw::testing::ProcessEvents();
    QtWarnings::Seen().clear();
    QtWarnings warnings;
    refreshInside = true;
    canvasPaints = 0;
    w->paints = 0;
    canvas.Refresh(true);
    // The refresh paints at once: the count is 1 before the event loop has run.
    EXPECT_EQ(canvasPaints, 1);
    fw::testing::ProcessEvents();
    EXPECT_GE(canvasPaints, 2);  // the paint asked for inside comes from the event loop
    EXPECT_GE(w->paints, 1);
    EXPECT_EQ(deepest, 1);
    // The nested refresh must not make Qt print any warning.
    EXPECT_EQ(QtWarnings::Seen(), std::vector<std::string>{});
    w->Close();
    fw::testing::ProcessEvents();
}

TEST(Appearance, DarkModeFollowsThePaletteAndAChangeRepaints) {
    // nullopt leaves dark mode to the palette, rather than a forced setting.
    fw::testing::SetDarkMode(std::nullopt);
    const QPalette saved = QApplication::palette();
    auto* w = new PaintWindow;
    w->SetTitle("Appearance");
    w->Show();
    fw::testing::ProcessEvents();
    struct Case {
        QRgb window;
        bool dark;
    };
    // 0x7F7F7F counts as dark and 0x808080 as light, so the dark-mode threshold lies between those
    // two greys.
    const Case cases[] = {{0x202020, true}, {0xF0F0F0, false}, {0x7F7F7F, true}, {0x808080, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QColor(c.window).name().toStdString());
        QPalette palette = saved;
        palette.setColor(QPalette::Window, QColor(c.window));
        w->paints = 0;
        QApplication::setPalette(palette);
        fw::testing::ProcessEvents();
        EXPECT_EQ(fw::Color::IsDarkMode(), c.dark);
        EXPECT_GE(w->paints, 1);
    }
    // Restores the saved palette so later tests see the original appearance.
    QApplication::setPalette(saved);
    w->Close();
    fw::testing::ProcessEvents();
}

}  // namespace
