#pragma once

#include "core/SystemeFichiers.h"

#include <string>
#include <vector>

// A class's folder set up by its teacher so that no pupil can break it: the folder is the
// teacher's, with the class's group, 2750 (pupils read it but add or delete nothing there); the
// score, lock and journal files are the group's to write (0660), so that every pupil saves in
// place; the password file is the teacher's, readable by the group but not writable (0640);
// the verb files are seeded and readable by the group.

struct RapportClasse {
    std::vector<std::string> faits;     // what was done, one French sentence each
    std::vector<std::string> problemes; // what is wrong and was left as it is
};

// Sets the folder up for `groupe`, or repairs it when already set up: only what differs is
// changed. A missing folder is created (its parent must exist); the folder must be the caller's
// own and no link, and the caller must be in the group. Nothing is followed through a link, and
// a name holding a link or no regular file is reported, never used. The current directory is
// left in the folder.
RapportClasse PrepareClasse(const std::string& dossier, const std::string& groupe,
                            const std::string& dossierLivre,
                            SystemeFichiers& systeme = SystemePosix());
