#pragma once

#include "core/SystemeFichiers.h"
#include "core/VerrouScores.h"

#include <string>

enum class IssueEffacement {
    Effectue,       // the score file now holds the other players' records
    RenommageEchoue // the new file could not be put in place: the score file is unchanged
};

// Rewrites the score file without the records whose name is exactly `nom` (case-sensitive),
// the others unchanged, byte for byte, in their order. The file is read when the lock is held,
// as `politique` says, so that a record saved by another instance meanwhile is kept. Other
// errors throw ErreurES and leave the score file as it was.
IssueEffacement EffaceJoueur(const std::string& nom, SystemeFichiers& systeme = SystemePosix(),
                             const PolitiqueAttente& politique = {});
