#pragma once

#include "core/fichiers/ConfianceFichier.h"
#include "core/fichiers/ErreurES.h"
#include "core/scores/Score.h"
#include "core/fichiers/SystemeFichiers.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The score file KELVANE.SCO of the current directory: reading its records and its names, and
// the two changes made to it, the ranked insertion of a save and the erasure of a player. Each
// change is one step for every instance sharing the folder, under the locks described below.

// ---- Waiting for a lock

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

// ---- Reading

// The most records of a score file that are read: the program never writes more than
// MaxScores, but files joined by hand may hold more, and the best of them must not be lost. Far
// beyond any such file, little enough (4 MB) that a planted huge file costs milliseconds.
inline constexpr std::size_t MaxScoresLus = 100'000;

// The score file, open, records in file order. The record count is the length divided by 40,
// rounded down: a trailing fragment is ignored. Only the first MaxScoresLus records are read.
// Closed when dropped.
class FichierScores {
public:
    FichierScores(FichierScores&&) = default;

    // Appends the records from here to the end (up to MaxScoresLus in all) to `scores`, in file
    // order. Throws ErreurES on a read error, the records read so far being already appended.
    void AjouteTout(std::vector<OctetsScore>& scores);

    // Appends what the table shows to `scores`: the records as AjouteTout reads them when there
    // are at most MaxScores, else the best MaxScores of them, ranked as the table is: a higher
    // mark first, equal marks in the file's order (the most recently saved first). Returns
    // how many records were read. Throws ErreurES on a read error, what was kept of the records
    // read so far being already appended.
    std::size_t AjouteMeilleurs(std::vector<OctetsScore>& scores);

    // True when the file holds more records than MaxScoresLus: some are never read.
    bool Incomplet() const;

    // Opens the score file (O_RDONLY or O_RDWR) and waits for its lock as `politique` says,
    // shared for reading, exclusive for writing, opening it again when it was renamed away
    // meanwhile. Nothing when there is none; throws as OuvreScores, and AttenteAbandonnee.
    static std::optional<FichierScores> OuvreVerrouille(SystemeFichiers& systeme, int acces,
                                                        const PolitiqueAttente& politique);

    int fd() const { return fichier_.fd(); }
    const std::string& Chemin() const { return chemin_; }
    // What the open file is (fstat), and its permission bits.
    EtatFichier Etat() const;
    ModeFichier Mode() const;

private:
    friend std::optional<FichierScores> OuvreScores(SystemeFichiers& systeme);
    FichierScores(SystemeFichiers& systeme, int descripteur, std::string chemin);
    static std::optional<FichierScores> Ouvre(SystemeFichiers& systeme, int acces);
    // The next record; false at the end of the file. Throws ErreurES on a read error.
    bool Suivant(OctetsScore& score);

    SystemeFichiers& systeme_;
    Descripteur fichier_;
    std::string chemin_;
    std::vector<unsigned char> tampon_; // read ahead, so that a record costs no system call
    std::size_t position_ = 0;          // next unread byte of tampon_
    std::size_t rendus_ = 0;            // records returned so far
};

// Opens <current directory>/KELVANE.SCO for reading, without its lock: to know whether there is
// one. Nothing when there is no such file; any other failure to open it throws ErreurES, since
// records may be there, and so does a symbolic link at its name, which is never followed.
std::optional<FichierScores> OuvreScores(SystemeFichiers& systeme = SystemePosix());

// What a read of the table left out, for the person to be told (TexteAvis).
struct AvisLecture {
    std::size_t lus = 0;     // records read: beyond MaxScores, only the best MaxScores are kept
    bool incomplet = false;  // the file holds more than MaxScoresLus records, the rest unread
    std::optional<Confiance> journalIgnore; // why a journal found beside the file was ignored
};

// The French warning for `avis`, one sentence a line; empty when nothing was left out.
std::string TexteAvis(const AvisLecture& avis);

// Appends the table to `scores` as it stands between two changes: read under a shared lock of
// the score file, which every change holds exclusively, and taken from the journal when a change
// rewriting the file in place was cut short (JournalScores.h), unless that journal could have
// been written by an account that may not write the score file: it is then ignored. The records
// are those AjouteMeilleurs keeps; what was left out is told in `avis` when given. False, with
// nothing read, when there is no score file. Throws ErreurES as OuvreScores, or on a read error
// with the records read so far already appended, and AttenteAbandonnee when the person gives up
// waiting.
bool LitScores(std::vector<OctetsScore>& scores, SystemeFichiers& systeme = SystemePosix(),
               const PolitiqueAttente& politique = {}, AvisLecture* avis = nullptr);

// Appends to `noms`, in table order, each name of `scores` not already there (exact,
// case-sensitive comparison).
void AjouteNomsDistincts(const std::vector<OctetsScore>& scores, std::vector<std::string>& noms);

// ---- The locks

inline constexpr const char* NomFichierVerrou = "KELVANE.LCK";

// POSIX record locks (fcntl) make each save and erasure one step for every process and every
// machine sharing the folder: NFS and SMB clients carry these locks to the server, and the system
// releases them when their holder ends, even killed. Two locks are taken, in this order:
// - KELVANE.LCK, beside the score file and outliving the renames that replace it, serializes
//   the changes, the use of the temporary file and the creation of a first score file. It is
//   created when missing, shared with the group where the folder is.
// - The score file itself, exclusively by a change, shared by a reader, so that no reader ever
//   sees a table half rewritten in place. A change that finds the file renamed away meanwhile
//   opens the new one.
// Each holder checks, before it writes, that both files it locked are still the ones named.

// Opens KELVANE.LCK (creating it when missing) and waits for its lock as `politique` says; the
// lock is released when the descriptor is closed. Not open, with `raison` set, only when the file
// is missing and the folder takes no new file, or when it is one that an account unable to write
// the score file could have written (ConfianceFichier.h): the score file can then only be
// rewritten in place, and its own lock serializes the changes. An existing lock file that cannot be opened
// for writing in a folder that takes new files throws ErreurES, as any other failure does, a link
// at its name included: locking something else would let two changes run at once. Throws
// AttenteAbandonnee when the person gives up.
Descripteur VerrouilleFichierVerrou(SystemeFichiers& systeme, const PolitiqueAttente& politique,
                                    int& raison);

// ---- The changes
// Each holds the locks for its whole read, change and write, waiting for them as `politique`
// says, and reads the file only once they are held, so that a record saved by another instance
// meanwhile is kept; a journal left whole by a change cut short is put in place first, unless it
// is one that LitScores ignores. A file of more than MaxScores records keeps its best MaxScores
// once changed; one of more than MaxScoresLus is refused with ErreurES, unchanged, since its
// unread records might be better than the ones kept. The new
// records are written beside the file and renamed over it (its mode and group kept), so that it
// is always the old file or the new one, whole. Where the folder refuses the new file or the rename (a
// folder pupils cannot add to, a sticky folder whose score file is another account's), the file
// is rewritten in place through the journal, just as safely. A table that would come out
// unchanged is not written at all. A symbolic link at its name, a file that cannot be opened for
// writing, a lock file found replaced, or any input/output error throws ErreurES and leaves the
// table as it was.

// Ranked insertion of a new record, the file being created when missing. The record goes just
// before the first stored record whose mark is lower than or equal to its own (so the newest
// comes first among equal marks); the records from there on move down one place; a file of
// 1000 records or more drops its last one (of the ranked records, when it held more).
void AjouteScore(const Score& nouveau, SystemeFichiers& systeme = SystemePosix(),
                 const PolitiqueAttente& politique = {});

enum class IssueEffacement {
    Effectue,       // the score file now holds the other players' records
    RenommageEchoue // the new file could not be put in place: the score file is unchanged
};

// Rewrites the score file without the records whose name is exactly `nom` (case-sensitive),
// the others unchanged, byte for byte, in their order.
IssueEffacement EffaceJoueur(const std::string& nom, SystemeFichiers& systeme = SystemePosix(),
                             const PolitiqueAttente& politique = {});
