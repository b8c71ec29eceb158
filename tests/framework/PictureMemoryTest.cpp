// What a picture keeps in memory: a backdrop that is replaced drops its rendering, and a large
// opaque rendering is kept in 16 bits a pixel without visible change.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/QtSide.h"
#include "framework/Testing.h"
#include "framework/Window.h"
#include "tests/support/WidgetProbe.h"

namespace {

// A window-sized SVG: a left-to-right gradient from `from` to `to` (opaque unless `opacity`).
QByteArray Background(int w, int h, const char* from, const char* to, double opacity = 1.0) {
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
                            std::to_string(h) + "'><defs><linearGradient id='g'><stop offset='0' stop-color='" +
                            from + "'/><stop offset='1' stop-color='" + to + "'/></linearGradient></defs>" +
                            "<rect width='" + std::to_string(w) + "' height='" + std::to_string(h) +
                            "' fill='url(#g)' fill-opacity='" +
                            std::to_string(opacity) + "'/></svg>";
    return QByteArray::fromStdString(svg);
}

bool HasRendering(const fw::PicturePtr& p) { return !p->impl().cache.isNull() || !p->impl().compact.isNull(); }

// Each channel within `tolerance` of the other's.
bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST(PictureMemory, AReplacedBackdropDropsItsRenderingAndRendersAgainWhenItComesBack) {
    const fw::PicturePtr small = fw::PictureFactory::FromSvg("small", Background(200, 120, "#ff0000", "#ff0000"));
    const fw::PicturePtr large = fw::PictureFactory::FromSvg("large", Background(1040, 658, "#0000ff", "#0000ff"));
    ASSERT_TRUE(small && large);
    auto* w = new fw::Window;
    w->SetTitle("Backdrops");
    w->SetWidth(200);
    w->SetHeight(120);
    w->SetBackdrop(small);
    w->Show();
    EXPECT_EQ(Pixel(GrabContent(*w), 10, 10), 0xFF0000u);
    EXPECT_TRUE(HasRendering(small));

    w->SetWidth(1040);  // as a size change does: the next size's picture
    w->SetHeight(658);
    w->SetBackdrop(large);
    EXPECT_EQ(Pixel(GrabContent(*w), 500, 300), 0x0000FFu);
    EXPECT_FALSE(HasRendering(small));
    EXPECT_TRUE(HasRendering(large));

    w->SetWidth(200);
    w->SetHeight(120);
    w->SetBackdrop(small);
    EXPECT_EQ(Pixel(GrabContent(*w), 10, 10), 0xFF0000u);
    EXPECT_FALSE(HasRendering(large));
    w->Close();
    fw::testing::ProcessEvents();
}

TEST(PictureMemory, LargeOpaquePicturesKeepHalfTheBytesAndLookTheSame) {
    struct Case {
        const char* name;
        int w, h;
        double opacity;
        bool compact;
    };
    const Case cases[] = {
        {"large opaque", 1040, 658, 1.0, true},
        {"large with transparency", 1040, 658, 0.5, false},  // 16 bits would lose the alpha
        {"small opaque", 520, 329, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray svg = Background(c.w, c.h, "#204080", "#f0e0c0", c.opacity);
        const fw::PicturePtr picture = fw::PictureFactory::FromSvg(c.name, svg);
        ASSERT_NE(picture, nullptr);
        QImage drawn(c.w, c.h, QImage::Format_ARGB32);
        drawn.fill(Qt::green);
        {
            QPainter p(&drawn);
            fw::detail::DrawPicture(p, QPoint(0, 0), *picture);
        }
        EXPECT_EQ(!picture->impl().compact.isNull(), c.compact);
        if (c.compact) {
            EXPECT_EQ(picture->impl().compact.format(), QImage::Format_RGB16);
        }

        // The same picture in full colour, straight from its SVG.
        QImage full(c.w, c.h, QImage::Format_ARGB32);
        full.fill(Qt::green);
        {
            QPainter p(&full);
            QSvgRenderer(svg).render(&p);
        }
        // Dithered, each pixel stays close and the picture as a whole keeps its colours.
        int off = 0;
        double sum = 0;
        int count = 0;
        for (int y = 0; y < c.h; y += 7) {
            for (int x = 0; x < c.w; x += 13) {
                const QRgb a = drawn.pixel(x, y), b = full.pixel(x, y);
                if (!Near(a, b, 16)) ++off;
                sum += (qRed(a) - qRed(b)) + (qGreen(a) - qGreen(b)) + (qBlue(a) - qBlue(b));
                count += 3;
            }
        }
        EXPECT_EQ(off, 0);
        EXPECT_LT(std::abs(sum / count), 3.0);
    }
}

}  // namespace
