#pragma once

#include "core/Score.h"
#include "core/SystemeFichiers.h"
#include "core/VerrouScores.h"

// Ranked insertion of a new record into the score file of the current directory, which is
// created when missing. The record goes just before the first stored record whose mark is
// lower than or equal to its own (so the newest comes first among equal marks); the records
// from there on move down one place; a file of 1000 records or more drops its last one.
// The whole read, insertion and write holds the score file's lock, waiting for it as
// `politique` says. An error throws ErreurES and leaves the file as it was.
void AjouteScore(const TScore& nouveau, SystemeFichiers& systeme = SystemePosix(),
                 const PolitiqueAttente& politique = {});
