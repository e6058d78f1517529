#pragma once

#include "core/exercice/Exercice.h"

#include <string>

// The translation with the nine common French accented lower-case letters
// (à â è é ê î ô ù û) replaced by their plain letter; every other byte is kept.
std::string SansAccent(std::string texte);

// Rebuilds verbesParTraduction from verbesDuFichier, in ascending order of the folded
// translations. The selection steps are fixed because the order of equal keys depends on them.
void TrieTraductions(EtatExercice& etat);
