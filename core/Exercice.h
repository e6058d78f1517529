#pragma once

#include "core/Verbe.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

inline constexpr int MaxTirage = 50;

// The two languages drilled, each with its verb file.
enum class LangueEtudiee { Anglais, Allemand };

// The stem of the language's verb file: "anglais" or "allemand".
std::string RadicalDuFichier(LangueEtudiee langue);

// What is shown of each verb: its translation, the three foreign forms asked (Theme), or its
// infinitive, the preterite, the participle and the translation asked (Version).
enum class ModeExercice { Theme, Version };

// The order of the questions: the alphabetical walk from a chosen verb, or the random draw.
enum class OrdreExercice { Alphabetique, Aleatoire };

// The answer counts and the mark, as a fresh drill and every reset have them.
struct CompteursExercice {
    std::int32_t NbRep = 0;     // answers checked since the last reset
    std::int32_t BonRep = 0;    // correct answers among them
    std::int32_t Note = 20;     // mark out of 20
};

// The whole drill state. The program keeps one instance for its run; tests build their own.
// The defaults are the values the main window's creation gives.
struct EtatExercice : CompteursExercice {
    ModeExercice Mode = ModeExercice::Theme;
    OrdreExercice Ordre = OrdreExercice::Alphabetique;
    LangueEtudiee Langue = LangueEtudiee::Anglais;
    std::int32_t NumVerbe = 0;    // verb being asked, in the table of the mode; 0 for none
    std::int32_t DepartAlpha = 0; // start of the walk; 0 when none was chosen
    std::int32_t NbTirage = 0;    // verbs to draw
    std::array<std::int32_t, MaxTirage + 2> ListeTirage{}; // entries 1 to 51: drawn, then 0
    std::uint8_t PosTirage = 0;   // position in ListeTirage of the verb being asked

    TableVerbes ListeVersion; // the verbs loaded, in file order
    TableVerbes ListeTheme;   // the same verbs, in the order of the folded translations
};

// The table the current mode reads its verbs from.
const TableVerbes& TableDuMode(const EtatExercice& etat);

// The number of verbs loaded, the highest verb number.
std::int32_t NbVerbes(const EtatExercice& etat);

// Verb number n (from 1) of the table of the mode.
const TVerbe& VerbeNumero(const EtatExercice& etat, std::int32_t n);

// Judges one answer: counts it, compares it with the expected form after upper-casing both,
// and updates the mark. The expected field may list variants separated by "/" ("was/were",
// core/Variantes.h): the answer is right when it is one of them. An answer that holds a character Windows-1252
// cannot hold arrives as nothing and is wrong. Returns whether the answer was right.
bool Verifie(EtatExercice& etat, const std::optional<std::string>& reponse,
             const std::string& attendu);

// Counts and mark back to those of a fresh drill: 0, 0 and 20.
void RemiseAZero(EtatExercice& etat);
