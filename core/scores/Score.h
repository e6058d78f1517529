#pragma once

#include "core/exercice/Exercice.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

inline constexpr const char* NomFichierScores = "KELVANE.SCO";
inline constexpr const char* NomFichierTemporaire = "KELVANE.TMP";
// The journal that makes a write in place of the score file safe against a crash.
inline constexpr const char* NomFichierJournal = "KELVANE.JNL";

inline constexpr std::size_t TailleScore = 40;      // bytes of one record in the file
inline constexpr std::size_t MaxScores = 1000;      // saving never grows the file beyond this
inline constexpr std::size_t LongueurNomScore = 12; // characters of a stored name

// One record of the score file, in memory.
struct Score {
    std::string nom;      // at most 12 Windows-1252 characters
    double date = 0;      // whole days since 30 December 1899 (that day is 0)
    std::string langue;   // "Ang" or "All"
    std::int32_t reponses = 0;
    std::int32_t reponsesJustes = 0;
    std::int32_t note = 0;
};

// One record as it lies in the file. Records that are only moved or copied stay in this form,
// so that every byte of them, meaningful or not, is kept.
using OctetsScore = std::array<unsigned char, TailleScore>;

// Layout, little-endian: name length (1 byte) and 12 name bytes; 3 alignment bytes; the date
// (IEEE double) at 16; language length and 3 bytes at 24; reponses, reponsesJustes, Note (signed 32-bit)
// at 28, 32, 36. Unused bytes are written as zeros.
OctetsScore EncodeScore(const Score& score);

// Reads any 40 bytes: a length byte beyond its field is taken as the whole field.
Score DecodeScore(const OctetsScore& octets);

// The two fields the ranking and the erasure look at, read straight from the bytes.
std::int32_t NoteDe(const OctetsScore& octets);
std::string NomDe(const OctetsScore& octets);

// The language as the record stores it: "All" or "Ang".
std::string CodeLangue(LangueEtudiee langue);

// The record of a finished drill: the name cut to 12 characters, the counters and the mark.
Score NouveauScore(const EtatExercice& etat, const std::string& nomJoueur, double date);

// Day count of a calendar date (month 1 to 12, day 1 to 31), as a record's date holds it.
std::int32_t JourDepuis1899(int annee, unsigned mois, unsigned jour);

// Today's date on the local clock, as a day count.
std::int32_t AujourdhuiLocal();

// The whole day count held by a stored date, or nothing when the value (read from a file that
// may hold anything) is no date of the years 100 to 9999.
std::optional<std::int32_t> JourStocke(double date);

// A stored date as "dd/mm/yyyy", or an empty text when it is no date (see JourStocke).
std::string DateJourMoisAnnee(double date);

// The same date as "yyyy-mm-dd" (ISO 8601), or an empty text.
std::string DateIso(double date);
