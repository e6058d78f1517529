#include "ui/DialogueKelvane.h"

#include "ui/FocusVisible.h"
#include "ui/GereErreurs.h"
#include "ui/TraitsVisibles.h"

#include <QEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMargins>
#include <QRadioButton>
#include <QScreen>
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

// Places a top-level window, frame included, at the centre of its screen's available area.
// Before the window first appears its frame is not known yet: the frame last seen on a window
// of the program stands for it (none at the very first), and once the window manager has
// framed the window and it is shown, its real frame corrects the place if need be.
void CentreSurLEcran(QWidget& fenetre)
{
    const QMargins cadre = fenetre.isVisible() ? CadreDe(fenetre) : dernierCadre;
    Place(fenetre, cadre);
    if (!fenetre.isVisible()) {
        fenetre.winId(); // the native window, whose exposure tells when the frame is known
        new RecentrageAuPremierAffichage(fenetre, cadre);
    }
}

} // namespace

DialogueKelvane::DialogueKelvane(Placement placement, Echap echap, QWidget* parent,
                                 Qt::WindowFlags drapeaux)
    : QDialog(parent, drapeaux), placement_(placement), echap_(echap)
{
    MontreToujoursLeFocus(*this);
    RendLesTraitsVisibles(*this);
}

int DialogueKelvane::exec()
{
    PrepareFormulaire();
    ExecuteGere([this] { PrepareAffichage(); });
    return QDialog::exec();
}

void DialogueKelvane::done(int resultat)
{
    ExecuteGere([this] { ConclutFermeture(); });
    QDialog::done(resultat);
}

void DialogueKelvane::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        PrepareFormulaire();
        // A dialog placed before its first showing keeps its place.
        if (placement_ == Placement::CentreAChaqueAffichage && !testAttribute(Qt::WA_Moved))
            centreAChaqueAffichage_ = true;
        if (centreAChaqueAffichage_)
            CentreSurLEcran(*this);
    }
    QDialog::setVisible(visible);
}

void DialogueKelvane::keyPressEvent(QKeyEvent* evenement)
{
    // The same test as the one by which QDialog closes on Escape.
    if (echap_ == Echap::SansEffet && evenement->matches(QKeySequence::Cancel)) {
        evenement->accept();
        return;
    }
    QDialog::keyPressEvent(evenement);
}

void DialogueKelvane::hideEvent(QHideEvent* evenement)
{
    // An explicit position stops Qt from centring the dialog again at its next showing.
    if (placement_ == Placement::OuLUtilisateurLaLaisse && !evenement->spontaneous())
        move(pos());
    QDialog::hideEvent(evenement);
}

void DialogueKelvane::SeulLeCocheEnArretDeTabulation(std::initializer_list<QRadioButton*> groupe)
{
    // Qt moves the tab stop to a radio button when it gets the focus; until one has had it,
    // every button of the group would be a tab stop.
    for (QRadioButton* bouton : groupe)
        if (!bouton->isChecked())
            bouton->setFocusPolicy(Qt::FocusPolicy(bouton->focusPolicy() & ~Qt::TabFocus));
}
