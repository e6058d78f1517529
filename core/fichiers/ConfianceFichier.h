#pragma once

#include "core/fichiers/SystemeFichiers.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Whether a file of a shared folder counts for anything: the journal and the lock file beside
// the score file, the password file. In such a folder any account may have planted a name, so
// a file counts no more than the accounts that may write it, as its owner, group and mode bits
// say (access control lists are not looked at). Accounts are named as EtatFichier::proprietaire
// names an owner. On Windows, where no group or mode bit tells who may write, only the kind of the
// file, its names and its owner count.

// The superuser, who may write any file: root's number.
inline constexpr const char* CompteSuperutilisateur = "0";

// The accounts that are allowed to write a file such as the one judged.
struct EcrivainsPermis {
    std::vector<std::string> comptes; // these accounts, each by name
    std::optional<GroupeFichier> groupe; // and every member of this group
    bool tous = false;                   // or every account
};

// Who may write the score file `scores`: its owner, root and `moi` (the person running, when
// they may write it, whatever the bits say: a list of rights may let them); the members of its
// group when the group may write it; everyone when its group and the others may.
EcrivainsPermis EcrivainsDuFichier(const EtatFichier& scores, std::optional<std::string> moi);

// Whether the account `compte` is a member of `groupe`, as its primary group or another one.
using Appartenance = std::function<bool(const std::string& compte, GroupeFichier groupe)>;

// The account database's answer (getpwuid, getgrouplist); false for an unknown account.
bool EstMembreDuGroupe(const std::string& compte, GroupeFichier groupe);

enum class Confiance {
    Fiable,
    PasUnFichierSeul,     // no regular file, or one with other names (a hard link)
    ProprietaireEtranger, // its owner is not among the accounts allowed
    InscriptibleParDautres // its group or the others may write it, and not all of them are allowed
};

// Judges the file `fichier` (EtatSansLien or EtatOuvert of it): it counts only when it is a regular file
// with one name, and every account that may write it (its owner, its group when the group may
// write, everyone when the others may) is allowed by `permis`.
Confiance JugeFichier(const EtatFichier& fichier, const EcrivainsPermis& permis,
                      const Appartenance& membre = EstMembreDuGroupe);
