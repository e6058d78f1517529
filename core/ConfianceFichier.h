#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <vector>

// Whether a file of a shared folder counts for anything: the journal and the lock file beside
// the score file, the password file. In such a folder any account may have planted a name, so
// a file counts no more than the accounts that may write it, as its owner, group and mode bits
// say (access control lists are not looked at).

// The accounts that are allowed to write a file such as the one judged.
struct EcrivainsPermis {
    std::vector<uid_t> comptes;  // these accounts, each by name
    std::optional<gid_t> groupe; // and every member of this group
    bool tous = false;           // or every account
};

// Who may write the score file `scores`: its owner, root and `moi` (the person running, when
// they may write it, whatever the bits say: a list of rights may let them); the members of its
// group when the group may write it; everyone when its group and the others may.
EcrivainsPermis EcrivainsDuFichier(const struct stat& scores, std::optional<uid_t> moi);

// Whether the account `compte` is a member of `groupe`, as its primary group or another one.
using Appartenance = std::function<bool(uid_t compte, gid_t groupe)>;

// The account database's answer (getpwuid, getgrouplist); false for an unknown account.
bool EstMembreDuGroupe(uid_t compte, gid_t groupe);

enum class Confiance {
    Fiable,
    PasUnFichierSeul,     // no regular file, or one with other names (a hard link)
    ProprietaireEtranger, // its owner is not among the accounts allowed
    InscriptibleParDautres // its group or the others may write it, and not all of them are allowed
};

// Judges the file `fichier` (lstat or fstat of it): it counts only when it is a regular file
// with one name, and every account that may write it (its owner, its group when the group may
// write, everyone when the others may) is allowed by `permis`.
Confiance JugeFichier(const struct stat& fichier, const EcrivainsPermis& permis,
                      const Appartenance& membre = EstMembreDuGroupe);
