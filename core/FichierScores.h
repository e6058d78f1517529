#pragma once

#include "core/ErreurES.h"
#include "core/Score.h"
#include "core/SystemeFichiers.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The score file KELVANE.SCO of the current directory: reading its records and its names, and
// the two changes made to it, the ranked insertion of a save and the erasure of a player. Each
// change is one step for every instance sharing the folder, under the lock of KELVANE.LCK.

// ---- Reading

// The score file, open, records in file order. The record count is the length divided by 40,
// rounded down: a trailing fragment is ignored. Closed when dropped.
class FichierScores {
public:
    FichierScores(FichierScores&&) = default;

    // The next record; false at the end of the file. Throws ErreurES on a read error.
    bool Suivant(OctetsScore& score);

    std::vector<OctetsScore> LitTout();

    // Appends the records from here to the end to `scores`, room for all of them being made at
    // once. Throws ErreurES on a read error, the records read so far being already appended.
    void AjouteTout(std::vector<OctetsScore>& scores);

    void Ferme() { fichier_.Ferme(); }

    int fd() const { return fichier_.fd(); }
    const std::string& Chemin() const { return chemin_; }
    // The permission bits of the file.
    mode_t Mode() const;

private:
    friend std::optional<FichierScores> OuvreScores(SystemeFichiers& systeme);
    friend std::optional<FichierScores> OuvreScoresPourModifier(SystemeFichiers& systeme);
    FichierScores(SystemeFichiers& systeme, int descripteur, std::string chemin);
    static std::optional<FichierScores> Ouvre(SystemeFichiers& systeme, int acces);

    SystemeFichiers& systeme_;
    Descripteur fichier_;
    std::string chemin_;
    std::vector<unsigned char> tampon_; // read ahead, so that a record costs no system call
    std::size_t position_ = 0;          // next unread byte of tampon_
};

// Opens <current directory>/KELVANE.SCO for reading. Nothing when there is no such file; any
// other failure to open it throws ErreurES, since records may be there, and so does a symbolic
// link at its name, which is never followed.
std::optional<FichierScores> OuvreScores(SystemeFichiers& systeme = SystemePosix());

// The same, open for reading and writing: a write-protected score file refuses every change.
std::optional<FichierScores> OuvreScoresPourModifier(SystemeFichiers& systeme = SystemePosix());

// Appends to `noms`, in file order, each name of the score file not already there (exact,
// case-sensitive comparison), reading the file to its end. On a read error it throws ErreurES,
// the names read so far being already appended.
void AjouteNomsDistincts(FichierScores& scores, std::vector<std::string>& noms);

// ---- The lock

inline constexpr const char* NomFichierVerrou = "KELVANE.LCK";

// How a change of the score file waits while another instance, on this computer or another one
// sharing the folder, is changing it.
struct PolitiqueAttente {
    // Another instance's save takes milliseconds: the first seconds pass without a word.
    std::chrono::milliseconds avantQuestion{3000};
    std::chrono::milliseconds entreQuestions{10000};
    // Asked once the wait has lasted avantQuestion, then again after each entreQuestions more:
    // true to go on waiting, false to give up. Left empty, the wait goes on without asking, for
    // callers with nobody to ask (they wait for instances that do end). A caller may leave its
    // question open and answer true at once: `patiente` then gives the person's answer.
    std::function<bool(std::chrono::seconds attendu)> continuer;
    // Lets `duree` pass before the next try of the lock: true to go on waiting, false to give
    // up. Left empty, the thread sleeps. A caller with windows runs its event loop here, so that
    // they live while it waits.
    std::function<bool(std::chrono::milliseconds duree)> patiente{};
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

// ---- The changes
// Each holds the lock for its whole read, change and write, waiting for it as `politique` says,
// and reads the file only once the lock is held, so that a record saved by another instance
// meanwhile is kept. The new records are written beside the file and renamed over it (its mode
// kept), so that it is always the old file or the new one, whole; a folder that accepts no new
// file but holds a writable score file (a teacher's way to stop pupils adding files) gets the
// file rewritten in place. A symbolic link at its name, a file that cannot be opened for
// writing, or any input/output error throws ErreurES and leaves the file as it was.

// Ranked insertion of a new record, the file being created when missing. The record goes just
// before the first stored record whose mark is lower than or equal to its own (so the newest
// comes first among equal marks); the records from there on move down one place; a file of
// 1000 records or more drops its last one.
void AjouteScore(const TScore& nouveau, SystemeFichiers& systeme = SystemePosix(),
                 const PolitiqueAttente& politique = {});

enum class IssueEffacement {
    Effectue,       // the score file now holds the other players' records
    RenommageEchoue // the new file could not be put in place: the score file is unchanged
};

// Rewrites the score file without the records whose name is exactly `nom` (case-sensitive),
// the others unchanged, byte for byte, in their order.
IssueEffacement EffaceJoueur(const std::string& nom, SystemeFichiers& systeme = SystemePosix(),
                             const PolitiqueAttente& politique = {});
