#include "app/AiguillageTouches.h"

#include "app/CaracteresTapes.h"
#include "app/PressionDifferee.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShortcutEvent>

#include <chrono>
#include <utility>

namespace {

// Quicker than anyone reads a new verb and decides to leave its first field empty, slower than
// a key that bounces or two Enters struck together.
constexpr std::chrono::milliseconds DureeRebond{250};

// The key of a caption's access letter ("&Suivant" gives S).
int ToucheDAcces(const QString& legende)
{
    return QKeySequence::mnemonic(legende)[0].key();
}

} // namespace

AiguillageTouches::AiguillageTouches(ColonneVerbe& colonne, QPushButton& suivant,
                                     QPushButton& arreter, QObject& barreMenus,
                                     PressionDifferee& pression,
                                     std::function<std::optional<IndiceChamp>()> champAllemand)
    : colonne_(colonne), suivant_(suivant), arreter_(arreter), barreMenus_(barreMenus),
      pression_(pression), champAllemand_(std::move(champAllemand))
{
    colonne_.InstalleFiltre(*this);
    colonne_.ConnecteValidations(*this, [this](IndiceChamp indice) { emit validationDemandee(indice); });

    // "&Aide" and "&Arrêter" share the letter A. The menu bar keeps the one Alt+A shortcut and
    // hands it to the button while the button is shown (AccesArreter); a second registration
    // would make the key ambiguous, and Qt would then press neither reliably.
    arreter_.setShortcut(QKeySequence());
    barreMenus_.installEventFilter(this);
    // With the focus on "&Suivant", the access letters work without Alt (AccesLettreSeule);
    // its own Alt+S reaches it as a shortcut event (FiltreSuivant).
    suivant_.installEventFilter(this);
}

void AiguillageTouches::NoteNouveauVerbe()
{
    verbeMontre_.start();
}

bool AiguillageTouches::eventFilter(QObject* objet, QEvent* evenement)
{
    const std::optional<IndiceChamp> champ = colonne_.IndiceDe(objet);
    if ((objet == &suivant_ || champ) && pression_.Retient(*evenement))
        return true; // a press is pending: see FiltreSuivant
    if (champ)
        return FiltreChamp(*champ, *evenement);
    if (objet == &suivant_)
        return FiltreSuivant(*evenement);
    if (objet == &barreMenus_ && evenement->type() == QEvent::Shortcut)
        return AccesArreter(static_cast<QShortcutEvent&>(*evenement));
    return QObject::eventFilter(objet, evenement);
}

bool AiguillageTouches::FiltreChamp(IndiceChamp indice, QEvent& evenement)
{
    if (evenement.type() == QEvent::FocusIn || evenement.type() == QEvent::FocusOut)
        emit focusDeChampChange();
    if (const std::optional<QChar> lettre = LettreAllemandeDe(evenement);
        lettre && champAllemand_() == indice) {
        emit lettreAllemandeTapee(*lettre);
        return true;
    }
    if (const std::optional<QChar> caractere = CaractereDe(evenement))
        CaractereRecu(indice, *caractere);
    return false; // the field still takes the character as usual
}

void AiguillageTouches::CaractereRecu(IndiceChamp indice, QChar caractere)
{
    if (!colonne_.EstOuvert(indice))
        return;
    colonne_.MontreValidation(indice);
    if (caractere == u'\r' && !RebondDeSuivant(indice))
        emit validationDemandee(indice);
}

// An Enter in the new verb's untouched first field, at once after the verb appeared, is the
// one that pressed "&Suivant" struck twice: it would count an answer the pupil never saw.
bool AiguillageTouches::RebondDeSuivant(IndiceChamp indice) const
{
    return indice == colonne_.PremierDemande() && colonne_.Reponse(indice).isEmpty()
        && !verbeMontre_.hasExpired(DureeRebond.count());
}

// An access letter presses its button a moment late, so that it is seen pressed. The keys
// typed meanwhile were meant for what the press shows (the next verb): eventFilter holds them
// back for it.
bool AiguillageTouches::FiltreSuivant(QEvent& evenement)
{
    if (evenement.type() == QEvent::Shortcut) {
        pression_.Presse(suivant_);
        return true;
    }
    if (evenement.type() == QEvent::KeyPress)
        return AccesLettreSeule(static_cast<QKeyEvent&>(evenement));
    return false;
}

// An access letter typed without Alt on the focused "&Suivant" presses its button.
bool AiguillageTouches::AccesLettreSeule(QKeyEvent& touche)
{
    if (touche.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    for (QPushButton* bouton : {&suivant_, &arreter_}) {
        if (bouton->isVisible() && touche.key() == ToucheDAcces(bouton->text())) {
            pression_.Presse(*bouton);
            return true;
        }
    }
    return false;
}

// Alt+A reaches the menu bar, which owns it for "&Aide"; while "&Arrêter" is shown it
// presses the button instead and the menu stays closed.
bool AiguillageTouches::AccesArreter(QShortcutEvent& raccourci)
{
    if (!arreter_.isVisible() || raccourci.key() != QKeySequence::mnemonic(arreter_.text()))
        return false;
    pression_.Presse(arreter_);
    return true;
}
