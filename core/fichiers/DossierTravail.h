#pragma once

#include "core/fichiers/ErreurES.h"
#include "core/fichiers/SystemeFichiers.h"

#include <string>

// The working folder, where the program keeps its verb, score and password files: the folder
// named by KELVANE_DOSSIER (the --dossier option sets it, winning over the environment), for
// example a class's folder on the school's file server, or else the per-user data directory,
// $XDG_DATA_HOME/kelvane (by default ~/.local/share/kelvane).

// The working folder cannot be used; the text is a whole French sentence.
class ErreurDossier : public ErreurExpliquee {
public:
    using ErreurExpliquee::ErreurExpliquee;
};

struct DossierTravail {
    std::string chemin;
    bool personnel = false; // the per-user data directory, which the program creates itself
};

// The folder to work in. Throws ErreurDossier when none is named and there is no home folder.
DossierTravail ChoisitDossierTravail();

// Makes the folder the current directory, for a command that only reads there. Throws
// ErreurDossier when it is missing or no folder.
void EntreDans(const DossierTravail& dossier, SystemeFichiers& systeme = SystemePosix());

// Makes the folder ready for the drill and enters it: the per-user one is created with its
// missing parents (a named one never is: a wrong name must not make a stray folder). A folder
// that can be read is enough: one that cannot be written (a read-only share) still drills, and
// only the save at close reports that it cannot write there. Throws ErreurDossier otherwise.
void PrepareDossierTravail(const DossierTravail& dossier,
                           SystemeFichiers& systeme = SystemePosix());
