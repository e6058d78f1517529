#include "ui/Centrage.h"

#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// The frame the window manager drew around the last window seen framed.
QMargins dernierCadre;

QMargins CadreDe(const QWidget& fenetre)
{
    const QRect dehors = fenetre.frameGeometry();
    const QRect dedans = fenetre.geometry();
    return {dedans.left() - dehors.left(), dedans.top() - dehors.top(),
            dehors.right() - dedans.right(), dehors.bottom() - dedans.bottom()};
}

void Place(QWidget& fenetre, const QMargins& cadre)
{
    const QRect ecran = fenetre.screen()->availableGeometry();
    const QSize taille = fenetre.size().grownBy(cadre);
    // move() places the outer top-left corner of a top-level window.
    fenetre.move(ecran.x() + (ecran.width() - taille.width()) / 2,
                 ecran.y() + (ecran.height() - taille.height()) / 2);
}

// Waits for the window's first exposure, when its frame is known, and centres it again if the
// frame is not the one the first placing assumed.
class RecentrageAuPremierAffichage : public QObject {
public:
    RecentrageAuPremierAffichage(QWidget& fenetre, const QMargins& suppose)
        : QObject(&fenetre), fenetre_(fenetre), suppose_(suppose)
    {
        fenetre.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Expose && fenetre_.isVisible()) {
            const QMargins cadre = CadreDe(fenetre_);
            dernierCadre = cadre;
            if (cadre != suppose_)
                Place(fenetre_, cadre);
            objet->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& fenetre_;
    const QMargins suppose_;
};

} // namespace

void CentreSurLEcran(QWidget& fenetre)
{
    const QMargins cadre = fenetre.isVisible() ? CadreDe(fenetre) : dernierCadre;
    Place(fenetre, cadre);
    if (!fenetre.isVisible()) {
        fenetre.winId(); // the native window, whose exposure tells when the frame is known
        new RecentrageAuPremierAffichage(fenetre, cadre);
    }
}
