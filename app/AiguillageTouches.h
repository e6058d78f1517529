#pragma once

#include "app/ColonneVerbe.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <optional>

class PressionDifferee;
class QEvent;
class QKeyEvent;
class QPushButton;
class QShortcutEvent;

// Where the drill's keys go. In an answer field, a character shows the validation button and
// Enter validates the answer, like that button; a German letter typed with Ctrl goes to the
// field that takes them. The access letters of "&Suivant" and "&Arrêter" press their button a
// moment late, with Alt or, on the focused "&Suivant", alone; the keys typed meanwhile wait for
// what the press shows. An Enter that bounces from "&Suivant" into the next verb is dropped.
// It decides where a key goes; the window does what the key asks.
class AiguillageTouches : public QObject {
    Q_OBJECT

public:
    // champAllemand says which field the German letters go to, if any. The press serves the
    // two buttons' access letters.
    AiguillageTouches(ColonneVerbe& colonne, QPushButton& suivant, QPushButton& arreter,
                      QObject& barreMenus, PressionDifferee& pression,
                      std::function<std::optional<IndiceChamp>()> champAllemand);

    // A new verb was shown: an Enter that follows too soon was meant for the verb before.
    void NoteNouveauVerbe();

signals:
    // Enter in an open field, or a click on its validation button.
    void validationDemandee(IndiceChamp indice);
    // Typed into the field champAllemand gives.
    void lettreAllemandeTapee(QChar lettre);
    // An answer field took or lost the focus.
    void focusDeChampChange();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    bool FiltreChamp(IndiceChamp indice, QEvent& evenement);
    void CaractereRecu(IndiceChamp indice, QChar caractere);
    bool RebondDeSuivant(IndiceChamp indice) const;
    bool FiltreSuivant(QEvent& evenement);
    bool AccesLettreSeule(QKeyEvent& touche);
    bool AccesArreter(QShortcutEvent& raccourci);

    ColonneVerbe& colonne_;
    QPushButton& suivant_;
    QPushButton& arreter_;
    QObject& barreMenus_;
    PressionDifferee& pression_;
    std::function<std::optional<IndiceChamp>()> champAllemand_;
    // Since the verb being asked was shown.
    QElapsedTimer verbeMontre_;
};
