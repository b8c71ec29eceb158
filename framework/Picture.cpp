// Pictures drawn from the compiled-in SVG files, rendered at the pixel ratio in use.
#include "framework/Picture.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QSvgRenderer>

#include <iostream>
#include <set>

#include "framework/QtSide.h"

namespace fw {

Picture::Impl::~Impl() { delete renderer; }

Picture::Picture(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Picture::~Picture() = default;

PicturePtr Picture::OpenFromApp(const std::string& name) {
    const QString path = QStringLiteral(":/pictures/") + ToQ(name) + QStringLiteral(".svg");
    auto renderer = std::make_unique<QSvgRenderer>();
    if (name.empty() || !QFile::exists(path) || !renderer->load(path) || !renderer->isValid()) {
        static std::set<std::string> warned;
        if (warned.insert(name).second) std::cerr << "Plumdrop: no picture named \"" << name << "\"\n";
        return nullptr;
    }
    return PictureFactory::FromRenderer(name, std::move(renderer));
}

const std::string& Picture::Name() const { return d->name; }
int Picture::Width() const { return d->size.width(); }
int Picture::Height() const { return d->size.height(); }

PicturePtr PictureFactory::FromRenderer(const std::string& name, std::unique_ptr<QSvgRenderer> renderer) {
    auto impl = std::make_unique<Picture::Impl>();
    impl->name = name;
    impl->size = renderer->defaultSize();
    impl->renderer = renderer.release();
    return PicturePtr(new Picture(std::move(impl)));
}

PicturePtr PictureFactory::FromSvg(const std::string& name, const QByteArray& svg) {
    auto renderer = std::make_unique<QSvgRenderer>();
    if (!renderer->load(svg) || !renderer->isValid()) return nullptr;
    return FromRenderer(name, std::move(renderer));
}

PicturePtr PictureFactory::FromPixmap(const std::string& name, const QPixmap& pixmap) {
    auto impl = std::make_unique<Picture::Impl>();
    impl->name = name;
    impl->base = pixmap;
    impl->size = (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
    return PicturePtr(new Picture(std::move(impl)));
}

namespace detail {

QPixmap PicturePixmap(const Picture& picture, qreal dpr) {
    const Picture::Impl& d = picture.impl();
    if (!d.renderer) return d.base;
    if (dpr <= 0) dpr = 1;
    if (d.cacheDpr != dpr || d.cache.isNull()) {
        QSize px = (QSizeF(d.size) * dpr).toSize();
        QPixmap pm(px.isEmpty() ? QSize(1, 1) : px);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            d.renderer->render(&p, QRectF(QPointF(0, 0), QSizeF(px)));
        }
        pm.setDevicePixelRatio(dpr);
        d.cache = pm;
        d.cacheDpr = dpr;
    }
    return d.cache;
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
