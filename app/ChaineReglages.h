#pragma once

struct EtatExercice;

// The setup dialogs of the drill, each opened on the choice in force, its answer written into
// the drill state. A dialog closed without an answer, or not shown at all once termination is
// requested, changes nothing. The window decides when each is asked and shows what follows.
class ChaineReglages {
public:
    explicit ChaineReglages(EtatExercice& etat) : etat_(etat) {}

    void DemandeLangue();
    void DemandeMode();
    void DemandeOrdre();
    void DemandeDepart();
    void DemandeNombreATirer();

private:
    EtatExercice& etat_;
};
