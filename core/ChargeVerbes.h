#pragma once

#include "core/Exercice.h"
#include "core/SystemeFichiers.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a verb file held besides its verbs, for the learner to be told.
struct RemarquesLecture {
    int lignesIgnorees = 0;     // verb lines beyond the capacity of the tables
    int nbLignesMalFormees = 0; // lines of two or more characters outside the format, skipped
    std::vector<int> premieresLignesMalFormees; // their line numbers, the first few only
    bool suiteNonLue = false; // the file goes on past TailleLueMaxVerbes, which was not read
};

inline constexpr std::size_t MaxLignesMalFormeesSignalees = 10;

// How much of a verb file is read: 200 verbs of a few dozen bytes, with room to spare for blank
// and commented lines, take a small part of it. What lies past it belongs to no real verb file
// and is not read, so that a planted file of any size costs no more than this.
inline constexpr std::size_t TailleLueMaxVerbes = std::size_t{1} << 20;

struct LectureVerbes {
    std::vector<TVerbe> verbes; // at most CapaciteVerbes, in the order of the lines
    RemarquesLecture remarques;
};

// Splits verb-file bytes into verbs. Lines end at CR LF, at CR alone or at LF alone (files
// saved on Windows, old Macs and Linux all read the same), 0x1A ends the input, lines of 0 or 1 characters are skipped, and a verb line holds three
// asterisks within its first 255 characters. The bytes may come in pieces of any size; memory
// stays bounded whatever the length of a line or of the input.
class AnalyseurVerbes {
public:
    void Ajoute(std::string_view morceau);
    LectureVerbes Termine();

private:
    void TermineLigne();

    LectureVerbes lecture_;
    std::string debutLigne_;     // the first characters of the current line, enough to split it
    std::size_t longueurLigne_ = 0;
    int numeroLigne_ = 0;
    bool apresRetourChariot_ = false;
    bool finTexte_ = false;
};

LectureVerbes AnalyseVerbes(std::string_view contenu);

struct RapportChargement {
    std::string chemin;  // full path of the verb file, as shown to the learner
    bool ouvert = false; // false: the file could not be opened and nothing changed
    RemarquesLecture remarques;
    std::uint64_t empreinte = 0; // of the bytes read: tells a file read again unchanged
};

// Loads <current directory>/<langue>.txt into ListeVersion, sets NbVerbes and rebuilds
// ListeTheme. The file is Windows-1252, or UTF-8 when it starts with the byte order mark or
// when all of it is UTF-8 of characters Windows-1252 can hold (DetecteurUtf8). When the file
// cannot be opened, changes nothing and says so in the report. A read error, or a path that is
// no regular file, throws ErreurES and changes nothing. The file is read through `systeme`.
RapportChargement ChargeVerbes(EtatExercice& etat, const std::string& langue,
                               SystemeFichiers& systeme = SystemePosix());
