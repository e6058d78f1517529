#pragma once

#include "scores/Score.h"
#include "scores/SystemeFichiers.h"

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

    void Ferme() { fichier_.Ferme(); }

    SystemeFichiers& Systeme() const { return systeme_; }

private:
    friend std::optional<FichierScores> OuvreScores(SystemeFichiers& systeme);
    FichierScores(SystemeFichiers& systeme, int descripteur, std::string chemin);

    SystemeFichiers& systeme_;
    Descripteur fichier_;
    std::string chemin_;
    std::vector<unsigned char> tampon_; // read ahead, so that a record costs no system call
    std::size_t position_ = 0;          // next unread byte of tampon_
};

// Opens <current directory>/KELVANE.SCO. Nothing when there is no such file; any other
// failure to open it throws ErreurES, since records may be there.
std::optional<FichierScores> OuvreScores(SystemeFichiers& systeme = SystemePosix());
