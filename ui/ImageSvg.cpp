#include "ui/ImageSvg.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QVariant>
#include <QWidget>

namespace {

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
        QSvgRenderer(source_).render(&peintre);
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
