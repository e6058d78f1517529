#pragma once

#include "core/ErreurES.h"
#include "core/SystemeFichiers.h"

#include <chrono>
#include <functional>
#include <string>

inline constexpr const char* NomFichierVerrou = "KELVANE.LCK";

// How a change of the score file waits while another instance, on this computer or another one
// sharing the folder, is changing it.
struct PolitiqueAttente {
    // Another instance's save takes milliseconds: the first seconds pass without a word.
    std::chrono::milliseconds avantQuestion{3000};
    std::chrono::milliseconds entreQuestions{10000};
    // Asked once the wait has lasted avantQuestion, then again after each entreQuestions more:
    // true to go on waiting, false to give up. Left empty, the wait goes on without asking, for
    // callers with nobody to ask (they wait for instances that do end).
    std::function<bool(std::chrono::seconds attendu)> continuer;
};

// The person gave up waiting for the lock: nothing was read or written.
class AttenteAbandonnee : public ErreurES {
public:
    using ErreurES::ErreurES;
};

// The exclusive POSIX record lock (fcntl) makes each save and erasure one step for every process
// and every machine sharing the folder: NFS and SMB clients carry these locks to the server, and
// the system releases them when their holder ends, even killed. The lock is on KELVANE.LCK
// beside the score file, a file that outlives the renames replacing the score file. It is
// created when missing, writable by everyone who may use the folder, since any of them must be
// able to lock it.

// Opens KELVANE.LCK (creating it when missing) and waits for its lock as `politique` says; the
// lock is released when the descriptor is closed. Not open, with `raison` set, when the folder
// refuses the file (no right to create it, or to write an existing one): the caller then locks
// what it can. Throws ErreurES on any other failure, a link at its name included, and
// AttenteAbandonnee when the person gives up.
Descripteur VerrouilleFichierVerrou(SystemeFichiers& systeme, const PolitiqueAttente& politique,
                                    int& raison);

// Takes the lock of `descripteur` (open for writing), polling, as the holder may be on another
// machine, and asking `politique` as it says. Throws as VerrouilleFichierVerrou.
void AttendsVerrou(SystemeFichiers& systeme, int descripteur, const std::string& chemin,
                   const PolitiqueAttente& politique);
