#pragma once

#include "core/verbes/Verbe.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    std::int32_t reponses = 0;     // answers checked since the last reset
    std::int32_t reponsesJustes = 0;    // correct answers among them
    std::int32_t note = 20;     // mark out of 20
};

// The whole drill state. The program keeps one instance for its run; tests build their own.
// The defaults are the values the main window's creation gives.
struct EtatExercice : CompteursExercice {
    ModeExercice mode = ModeExercice::Theme;
    OrdreExercice ordre = OrdreExercice::Alphabetique;
    LangueEtudiee langue = LangueEtudiee::Anglais;
    // The verb asked, an index in the table of the mode; none for the empty form.
    std::optional<std::size_t> indiceVerbe;
    std::optional<std::size_t> departAlphabetique; // start of the walk; none when none was chosen
    std::int32_t nombreATirer = 0;              // verbs to draw
    std::vector<std::size_t> tirage;   // the indices drawn, in the order asked
    // The position in tirage of the verb asked; its size once the draw is over.
    std::size_t positionTirage = 0;

    TableVerbes verbesDuFichier; // the verbs loaded, in file order
    TableVerbes verbesParTraduction;   // the same verbs, in the order of the folded translations
};

// The table the current mode reads its verbs from.
const TableVerbes& TableDuMode(const EtatExercice& etat);

// The number of verbs loaded.
std::int32_t NbVerbes(const EtatExercice& etat);

// The verb asked, indiceVerbe of the table of the mode; indiceVerbe must name one.
const Verbe& VerbeDemande(const EtatExercice& etat);

// Judges one answer: counts it, compares it with the expected form after upper-casing both,
// and updates the mark. The expected field may list variants separated by "/" ("was/were",
// core/verbes/Variantes.h): the answer is right when it is one of them. An answer that holds a character Windows-1252
// cannot hold arrives as nothing and is wrong. Returns whether the answer was right.
bool Verifie(EtatExercice& etat, const std::optional<std::string>& reponse,
             const std::string& attendu);

// Counts and mark back to those of a fresh drill: 0, 0 and 20.
void RemetAZero(EtatExercice& etat);
