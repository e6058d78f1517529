#pragma once

#include "core/scores/Score.h"
#include "core/fichiers/SystemeFichiers.h"

#include <optional>
#include <string>
#include <vector>

// The journal of the in-place write, KELVANE.JNL beside the score file. Where the score file
// must be rewritten in place (the folder refuses a new file or the rename), the whole new table
// goes first into the journal, with its record count and a checksum, and is flushed; only then
// is the score file rewritten, flushed, and the journal emptied. A journal found whole by the
// next instance holding the lock is the table that was being written: it is put in place (or,
// by a reader, read instead of the score file). A journal that is not whole was cut short
// before the score file was touched: it is dropped. Its name, NomFichierJournal, is beside the
// score file's (core/scores/Score.h).

// The journal's bytes for `scores` (at most MaxScores records).
std::vector<unsigned char> ContenuJournal(const std::vector<OctetsScore>& scores);

// The table that journal bytes hold when they are whole (their mark, record count, records and
// checksum all agree); nothing otherwise, an empty journal included.
std::optional<std::vector<OctetsScore>> TableDuJournal(const std::vector<unsigned char>& octets);

class JournalScores {
public:
    // Opens the journal of the current directory, never through a link: for reading, or for
    // reading and writing. Nothing when there is none; any other failure throws ErreurES.
    static std::optional<JournalScores> Ouvre(SystemeFichiers& systeme, int acces);

    // Opens the journal for writing, creating it when missing, shared as the score file
    // `scores` is (CreeCommeLeFichier): whoever may write the score file may write it. Throws
    // ErreurES when neither can be done: in a folder that takes no new file, the teacher must
    // have put it there.
    static JournalScores OuvreOuCree(SystemeFichiers& systeme, const EtatFichier& scores);

    // The table the journal holds when it is whole. Reads at most what a whole journal can
    // hold, whatever the file's size. Throws ErreurES on a read error.
    std::optional<std::vector<OctetsScore>> Table();

    // Replaces the journal with `scores` and flushes it; false with errno set on failure.
    bool Ecrit(const std::vector<OctetsScore>& scores);

    // Empties the journal, flushed (nothing is done when it is already empty); false with
    // errno set on failure.
    bool Vide();

    // Makes the journal one that no reader or later change takes, after a failed step: its mark
    // is overwritten first and flushed, which holds even when emptying it then fails. False with
    // errno set when the mark could not be cleared: the journal may then still be whole.
    bool Annule();

    const std::string& Chemin() const { return chemin_; }
    int fd() const { return fichier_.fd(); }

private:
    JournalScores(SystemeFichiers& systeme, int descripteur, std::string chemin);

    SystemeFichiers& systeme_;
    Descripteur fichier_;
    std::string chemin_;
};
