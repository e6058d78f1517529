#pragma once

#include "core/scores/FichierScores.h"

struct EtatExercice;
class DialogueNom;
class TableauScores;
class DialogueMotDePasse;

// The two changes a learner makes to the score file, each from its dialogs to the score table.

// The save at the end of a drill: asks for the player's name and, when one is given, stores the
// result in the score file at its rank and shows the score table. Nothing is written when the
// name dialog is cancelled. While another instance sharing the folder is changing the file,
// the save waits in the event loop, the windows repainting but taking no input, and after a few
// seconds asks whether to go on waiting; the question goes away by itself when the file frees.
// Throws ErreurES when the file cannot be written, or when the player gives up waiting; it is
// then as before. Of `delais`, only the delays before the question and between two count.
void EnregistreScore(const EtatExercice& etat, DialogueNom& dialogueNom, TableauScores& tableauScores,
                     const PolitiqueAttente& delais = {});

// Erases every record of one player, after the password, the choice of the name and a
// confirmation, then shows the score table. The records are read again, under the lock, once
// the erasure is confirmed, so that a save made meanwhile is kept; the wait is that of the
// save. Throws ErreurES on an input/output error; the score file is then as before.
void EffaceScores(DialogueMotDePasse& dialogueMotDePasse, DialogueNom& dialogueNom, TableauScores& tableauScores,
                  const PolitiqueAttente& delais = {});
