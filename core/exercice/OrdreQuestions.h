#pragma once

#include "core/exercice/Exercice.h"

#include <cstddef>
#include <random>

// Which verb is asked next, in the alphabetical walk and in the random draw. Each operation
// sets indiceVerbe to the verb to show, none meaning the empty form.

// Starts a walk at departAlphabetique; a start outside the verbs loaded asks nothing.
void DemarreParcours(EtatExercice& etat);

// Readies a draw: counters and mark back to their start, tirage emptied.
void PrepareTirage(EtatExercice& etat);

// Whether v stands among the first a entries of tirage (none for a below 1, all of them
// for a past its end).
bool DejaTire(const EtatExercice& etat, int a, std::size_t v);

// Draws min(nombreATirer, NbVerbes) different verbs into tirage and asks the first. The
// first form seeds a fresh generator from the clock, as every draw must.
void TireVerbes(EtatExercice& etat);
void TireVerbes(EtatExercice& etat, std::mt19937& generateur);

// The verb after the one asked: the next drawn index (none once the draw is over), or in the
// walk the next verb, back to the first after the last.
void ChoisitVerbeSuivant(EtatExercice& etat);
