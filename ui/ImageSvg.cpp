#include "ui/ImageSvg.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#ifndef KELVANE_IMAGES_DESSINEES
#include <QSvgRenderer>
#endif
#include <QVariant>
#include <QWidget>

namespace {

#ifdef KELVANE_IMAGES_DESSINEES
// The drawing made at build time that is the smallest at least as dense as the screen
// (":/kelvane.svg" at 1.25 gives ":/kelvane@1.5x.png"), the largest beyond.
QString DessinPourDensite(const QString& source, qreal densite)
{
    QString base = source;
    base.chop(4); // ".svg"
    for (const char* zoom : {"1", "1.5"})
        if (densite <= QString::fromLatin1(zoom).toDouble())
            return base + u'@' + QLatin1String(zoom) + QLatin1String("x.png");
    return base + QLatin1String("@2x.png");
}
#endif

class DessinSvg : public QObject {
public:
    DessinSvg(QWidget& image, const QString& source)
        : QObject(&image), image_(image), source_(source),
          tailleDessinee_(Image().deviceIndependentSize().toSize())
    {
        image.installEventFilter(this);
        Dessine();
    }

protected:
    bool eventFilter(QObject* /*objet*/, QEvent* evenement) override
    {
        switch (evenement->type()) {
        case QEvent::Show:
        case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        case QEvent::DevicePixelRatioChange:
#endif
            Dessine();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPixmap Image() const { return image_.property("pixmap").value<QPixmap>(); }

    void Dessine()
    {
        const QSize taille = image_.property("scaledContents").toBool()
                               ? image_.contentsRect().size()
                               : tailleDessinee_;
        const qreal densite = image_.devicePixelRatioF();
        const QPixmap montree = Image();
        if (taille.isEmpty()
            || (montree.devicePixelRatio() == densite
                && montree.deviceIndependentSize().toSize() == taille))
            return;
        QPixmap dessin(taille * densite);
        dessin.fill(Qt::transparent);
        QPainter peintre(&dessin);
#ifdef KELVANE_IMAGES_DESSINEES
        peintre.setRenderHint(QPainter::SmoothPixmapTransform);
        peintre.drawImage(dessin.rect(), QImage(DessinPourDensite(source_, densite)));
#else
        QSvgRenderer(source_).render(&peintre);
#endif
        peintre.end();
        dessin.setDevicePixelRatio(densite);
        image_.setProperty("pixmap", dessin);
    }

    QWidget& image_;
    const QString source_;
    const QSize tailleDessinee_;
};

} // namespace

void DessineSvgALaDensite(QWidget& image, const QString& source)
{
    new DessinSvg(image, source);
}
