#pragma once

#include "scores/LectureScores.h"

#include <string>

enum class IssueEffacement {
    Effectue,       // the score file now holds the other players' records
    RenommageEchoue // the new file could not be put in place: the score file is unchanged
};

// Rewrites the score file without the records whose name is exactly `nom` (case-sensitive),
// the others unchanged, byte for byte, in their order. `scores` is the open score file; it is
// read to its end and closed. Other errors throw ErreurES and leave the score file as it was.
IssueEffacement EffaceJoueur(FichierScores& scores, const std::string& nom);
