#pragma once

#include "scores/DialogueNom.h"
#include "scores/DialogueMotDePasse.h"
#include "scores/TableauScores.h"

// The score windows of a run, created together after the main window and kept to the end:
// the table, the password dialog and the name dialog, which the save and the erasure share.
struct FenetresScores {
    TableauScores tableau;
    DialogueMotDePasse motDePasse;
    DialogueNom nom;
};
