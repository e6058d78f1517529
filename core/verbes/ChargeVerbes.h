#pragma once

#include "core/exercice/Exercice.h"
#include "core/fichiers/SystemeFichiers.h"
#include "core/texte/Utf8.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t MaxLignesSignalees = 10;

// Lines of a verb file that call for one remark: how many, and the numbers of the first few.
struct LignesSignalees {
    int nombre = 0;
    std::vector<int> premieres; // at most MaxLignesSignalees

    void Ajoute(int numero);
    bool operator==(const LignesSignalees&) const = default;
};

// What a verb file held besides its verbs, for the learner to be told.
struct RemarquesLecture {
    int lignesIgnorees = 0;              // verb lines beyond the capacity of the tables
    LignesSignalees horsFormat;          // lines of 2 or more characters outside the format, skipped
    LignesSignalees caracteresRemplaces; // verbs where "?" stands for what Windows-1252 cannot hold
    LignesSignalees formesIgnorees;      // verbs that lost a variant to the 20-character limit
    // The line TailleLueMaxVerbes cut: neither it nor the rest of the file was read. 0 when the
    // file was read to its end.
    int ligneCoupee = 0;

    bool operator==(const RemarquesLecture&) const = default;
};

// How much of a verb file is read: 200 verbs of a few dozen bytes, with room to spare for blank
// and commented lines, take a small part of it. What lies past it belongs to no real verb file
// and is not read, so that a planted file of any size costs no more than this.
inline constexpr std::size_t TailleLueMaxVerbes = std::size_t{1} << 20;

struct LectureVerbes {
    std::vector<Verbe> verbes; // at most CapaciteVerbes, in the order of the lines
    RemarquesLecture remarques;
};

// Splits verb-file text into verbs. Lines end at CR LF, at CR alone or at LF alone (files
// saved on Windows, old Macs and Linux all read the same), 0x1A ends the input, lines of 0 or 1 characters are skipped, and a verb line holds three
// asterisks within its first 255 characters. Each field keeps its first 20 characters
// (ChampBorne). The text may come in pieces of any size; memory stays bounded whatever the
// length of a line or of the input.
class AnalyseurVerbes {
public:
    void Ajoute(std::string_view morceau);
    // Decoded text: a line whose fields hold one of its "?" replacements is remarked.
    void Ajoute(const TexteDecode& texte);
    LectureVerbes Termine();
    // The text was read only up to a size bound: the line under way is no whole line, and is
    // dropped and remarked as cut (nothing is remarked when the text had already ended).
    LectureVerbes Coupe();

private:
    void TermineLigne();
    Verbe VerbeDeLaLigne(std::string_view ligne, std::size_t p1, std::size_t p2, std::size_t p3);
    bool RemplacementEntre(std::size_t debut, std::size_t fin) const; // positions in the line

    LectureVerbes lecture_;
    std::string debutLigne_;     // the first characters of the current line, enough to split it
    std::vector<std::size_t> remplacementsLigne_; // where "?" replaced a character in debutLigne_
    std::size_t longueurLigne_ = 0;
    int numeroLigne_ = 0;
    bool apresRetourChariot_ = false;
    bool finTexte_ = false;
};

LectureVerbes AnalyseVerbes(std::string_view contenu);

struct RapportChargement {
    std::string chemin;  // full path of the verb file, as shown to the learner
    bool ouvert = false; // false: the file could not be opened and nothing changed
    // Why the name was refused when something stands there that cannot be read as a file (a
    // folder, a pipe, a device), as a whole sentence; empty when nothing could be opened there.
    std::string refus;
    RemarquesLecture remarques;
    std::uint64_t empreinte = 0; // of the bytes read: tells a file read again unchanged
};

// Loads <current directory>/<stem of the language's file>.txt into verbesDuFichier and rebuilds
// verbesParTraduction. The file is read in the encoding DetecteurCodage finds: UTF-16 or UTF-8 by its
// byte order mark, UTF-8 when all of it is well-formed UTF-8, else Windows-1252. When the file
// cannot be opened, or the name holds no regular file, changes nothing and says so in the
// report. A read error throws ErreurES and changes nothing. The file is read through `systeme`.
RapportChargement ChargeVerbes(EtatExercice& etat, LangueEtudiee langue,
                               SystemeFichiers& systeme = SystemePosix());
