// Pictures drawn from the compiled-in SVG files, rendered at the pixel ratio in use.
#include "framework/Picture.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QResource>
#include <QSvgRenderer>

#include <iostream>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <set>

#include "framework/QtSide.h"

namespace fw {

Picture::Picture(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Picture::~Picture() = default;

PicturePtr Picture::OpenFromApp(const std::string& name) {
    const QString path = ToQ(detail::CurrentProgram().pictures + name) + QStringLiteral(".svg");
    PicturePtr picture;
    if (!name.empty()) {
        const QResource resource(path);
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.data()) {
            // Read in place: the program's file holds it for the whole run.
            picture = PictureFactory::FromSvg(
                name, QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size()));
        } else if (QFile file(path); file.open(QIODevice::ReadOnly)) {
            picture = PictureFactory::FromSvg(name, file.readAll());
        }
    }
    if (!picture) {
        static std::set<std::string> warned;
        if (warned.insert(name).second) detail::ErrorOutput() << "no picture named \"" << name << "\"\n";
    }
    return picture;
}

const std::string& Picture::Name() const { return d->name; }
int Picture::Width() const { return d->size.width(); }
int Picture::Height() const { return d->size.height(); }

PicturePtr PictureFactory::FromSvg(const std::string& name, const QByteArray& svg) {
    QSvgRenderer renderer;
    if (svg.isEmpty() || !renderer.load(svg) || !renderer.isValid()) return nullptr;
    auto impl = std::make_unique<Picture::Impl>();
    impl->name = name;
    impl->size = renderer.defaultSize();
    impl->svg = svg;
    return PicturePtr(new Picture(std::move(impl)));
}

PicturePtr PictureFactory::FromPixmap(const std::string& name, const QPixmap& pixmap) {
    auto impl = std::make_unique<Picture::Impl>();
    impl->name = name;
    impl->base = pixmap;
    impl->size = (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
    return PicturePtr(new Picture(std::move(impl)));
}

namespace detail {

namespace {

// From this many pixels on, an opaque rendering is kept in 16 bits a pixel: a window-sized
// background takes half the memory, and the difference hardly shows. Smaller pictures (icons,
// cells, the small window's background) keep full colour.
constexpr qint64 kCompactFromPixels = 256 * 1024;

// The parsed drawing and the full-colour image of a large rendering are gone by now; the
// allocator keeps such freed memory for later unless asked to give it back.
void GiveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

bool Opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

// 16 bits a pixel with an ordered dither, so that soft gradients (a sky, a sun's glow) show no
// bands.
QImage To16Bits(const QImage& image) {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    QImage out(image.size(), QImage::Format_RGB16);
    out.setDevicePixelRatio(image.devicePixelRatio());
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* line = reinterpret_cast<quint16*>(out.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Scaled to 5 and 6 bits with a threshold from the matrix, spread evenly over one
            // step, so that on average each colour keeps its value.
            const int t = (2 * kBayer[y & 3][x & 3] + 1) * 255 / 32;  // 7..247
            const int r = (qRed(in[x]) * 31 + t) / 255;
            const int g = (qGreen(in[x]) * 63 + t) / 255;
            const int b = (qBlue(in[x]) * 31 + t) / 255;
            line[x] = quint16((r << 11) | (g << 5) | b);
        }
    }
    return out;
}

void Render(const Picture::Impl& d, qreal dpr) {
    if (dpr <= 0) dpr = 1;
    if (d.cacheDpr == dpr && (!d.cache.isNull() || !d.compact.isNull())) return;
    const QSize px = (QSizeF(d.size) * dpr).toSize().expandedTo(QSize(1, 1));
    QImage image(px, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QSvgRenderer renderer(d.svg);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(px)));
    }
    image.setDevicePixelRatio(dpr);
    d.cache = QPixmap();
    d.compact = QImage();
    const bool large = qint64(px.width()) * px.height() >= kCompactFromPixels;
    if (large && Opaque(image))
        d.compact = To16Bits(image);
    else
        d.cache = QPixmap::fromImage(std::move(image));
    d.cacheDpr = dpr;
    if (large) GiveBackFreedMemory();
}

}  // namespace

QPixmap PicturePixmap(const Picture& picture, qreal dpr) {
    const Picture::Impl& d = picture.impl();
    if (d.svg.isEmpty()) return d.base;
    Render(d, dpr);
    return d.compact.isNull() ? d.cache : QPixmap::fromImage(d.compact);
}

void DrawPicture(QPainter& painter, QPoint at, const Picture& picture) {
    const Picture::Impl& d = picture.impl();
    if (d.svg.isEmpty()) {
        painter.drawPixmap(at, d.base);
        return;
    }
    Render(d, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    if (!d.compact.isNull())
        painter.drawImage(at, d.compact);
    else
        painter.drawPixmap(at, d.cache);
}

void ReleaseRendering(const Picture& picture) {
    const Picture::Impl& d = picture.impl();
    if (d.svg.isEmpty()) return;  // a pixmap-only picture is its rendering
    const bool large = !d.compact.isNull() || qint64(d.cache.width()) * d.cache.height() >= kCompactFromPixels;
    d.cache = QPixmap();
    d.compact = QImage();
    d.cacheDpr = 0;
    if (large) GiveBackFreedMemory();
}

QIcon PictureIcon(const PicturePtr& picture) {
    if (!picture) return QIcon();
    QIcon icon;
    icon.addPixmap(PicturePixmap(*picture, 1.0));
    icon.addPixmap(PicturePixmap(*picture, 2.0));
    qreal appDpr = qApp ? qApp->devicePixelRatio() : 1.0;
    if (appDpr != 1.0 && appDpr != 2.0) icon.addPixmap(PicturePixmap(*picture, appDpr));
    return icon;
}

}  // namespace detail
}  // namespace fw
