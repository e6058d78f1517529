#pragma once

#include "core/Score.h"
#include "core/SystemeFichiers.h"

#include <optional>
#include <string>
#include <vector>

// The score file of the current directory, open for reading, records in file order. The
// record count is the length divided by 40, rounded down: a trailing fragment is ignored.
// Closed when dropped.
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
