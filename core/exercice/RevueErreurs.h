#pragma once

#include "core/exercice/Exercice.h"

#include <vector>

// The verbs of the session answered wrong at least once, and the review that asks them again,
// in the order they were missed, until each one has been answered right once.
struct RevueErreurs {
    std::vector<Verbe> aRevoir; // in the order missed; during a review, the one asked first
    bool enCours = false;        // the verb asked comes from the review
    int reponsesDuVerbe = 0;     // answers given to the verb asked by the review
    bool verbeManque = false;    // one of them was wrong
};

// Counts one answer to verb indiceVerbe: a wrong one puts the verb among those to review, and the
// last of three right ones to the verb a review asks takes it out.
void NoteReponse(RevueErreurs& revue, const EtatExercice& etat, bool juste);

// Whether there is a verb to review.
bool RevuePossible(const RevueErreurs& revue);

// After a verb file was loaded: only its own verbs can be reviewed; a review stops.
void GardeVerbesCharges(RevueErreurs& revue, const EtatExercice& etat);

// Starts a review: counters and mark back to their start, indiceVerbe the first verb missed.
void DemarreRevue(RevueErreurs& revue, EtatExercice& etat);

// The verb after the one the review asked: unless all its answers were right, that one comes
// back after the others. indiceVerbe is none once none is left.
void ChoisitErreurSuivante(RevueErreurs& revue, EtatExercice& etat);

// Another order of questions starts.
void ArreteRevue(RevueErreurs& revue);
