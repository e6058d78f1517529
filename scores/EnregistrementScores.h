#pragma once

#include "scores/Score.h"
#include "scores/SystemeFichiers.h"

// Ranked insertion of a new record into the score file of the current directory, which is
// created when missing. The record goes just before the first stored record whose mark is
// lower than or equal to its own (so the newest comes first among equal marks); the records
// from there on move down one place; a file of 1000 records or more drops its last one.
// The file is replaced as a whole: an error throws ErreurES and leaves it as it was.
void AjouteScore(const TScore& nouveau, SystemeFichiers& systeme = SystemePosix());
