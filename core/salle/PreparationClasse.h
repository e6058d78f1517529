#pragma once

#include "core/fichiers/SystemeFichiers.h"

#include <string>
#include <vector>

// A class's room set up by its teacher so that no pupil can break it: the folder is the
// teacher's, with the class's group, 2750 (pupils read it but add or delete nothing there); the
// score, lock and journal files are the teacher's, of the keeper's group, 0664, so that pupils
// read the table and change it only through the keeper (core/salle/Registre.h); the password file is
// the teacher's, of the keeper's group, 0640, out of the pupils' reach; the verb files are
// seeded and readable by the class's group.

struct RapportClasse {
    std::vector<std::string> faits;     // what was done, one French sentence each
    std::vector<std::string> problemes; // what is wrong; when there is any, nothing was changed
};

// Sets the folder up for `groupe`, or converts or repairs it when already set up: only what
// differs is changed. A missing folder is created (its parent must exist). Its path is walked
// without following any link. The folder must be the caller's own (or the caller root, the
// folder's owner being then the teacher), the caller in the class's group and in the keeper's
// group, and the shipped verb files in `dossierLivre`. A file of the room is kept only when it
// is a regular file with one link of the teacher's; a link or a file with other names is
// replaced by a new one (the password file by one holding the default password), a file of
// another account or anything else is reported. Everything is checked before anything is
// changed: a report with problems leaves the folder as it was. The current directory is left in
// the folder.
RapportClasse PrepareClasse(const std::string& dossier, const std::string& groupe,
                            const std::string& dossierLivre,
                            SystemeFichiers& systeme = SystemePosix());
