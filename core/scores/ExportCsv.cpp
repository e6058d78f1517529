#include "core/scores/ExportCsv.h"

#include "core/scores/TableauExport.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view MarqueOrdre = "\xEF\xBB\xBF";
constexpr std::string_view FinDeLigne = "\r\n";
constexpr char Separateur = ';';
constexpr char Apostrophe = '\'';

// What starts a formula, or may be dropped before one, when a spreadsheet reads a field: the
// spaces in front count for nothing, as a spreadsheet that trims them would evaluate what follows.
bool DebutDeFormule(const std::string& texte)
{
    const std::size_t debut = texte.find_first_not_of(' ');
    return debut != std::string::npos
        && std::string_view("=+-@\t\r").find(texte[debut]) != std::string_view::npos;
}

// A field as the spreadsheet reads it back as text.
std::string Champ(std::string texte)
{
    if (DebutDeFormule(texte))
        texte.insert(texte.begin(), Apostrophe);
    if (texte.find_first_of(";\"\r\n") == std::string::npos)
        return texte;
    std::string cite = "\"";
    for (const char c : texte) {
        if (c == '"')
            cite += '"';
        cite += c;
    }
    return cite + '"';
}

void AjouteLigne(std::string& csv, const std::string (&champs)[TitresColonnes.size()])
{
    for (const std::string& champ : champs) {
        if (&champ != &champs[0])
            csv += Separateur;
        csv += champ;
    }
    csv += FinDeLigne;
}

void AjouteScore(std::string& csv, std::size_t rang, const Score& score)
{
    AjouteLigne(csv, {
        std::to_string(rang),
        Champ(TexteDeCellule(score.nom)),
        DateJourMoisAnnee(score.date),
        Champ(TexteDeCellule(score.langue)),
        std::to_string(score.reponses),
        std::to_string(score.reponsesJustes),
        std::to_string(score.note),
    });
}

} // namespace

std::string ScoresEnCsv(const std::vector<OctetsScore>& scores)
{
    std::string csv(MarqueOrdre);
    std::string titres[TitresColonnes.size()];
    std::copy(TitresColonnes.begin(), TitresColonnes.end(), titres);
    AjouteLigne(csv, titres);
    for (std::size_t i = 0; i < scores.size(); ++i)
        AjouteScore(csv, i + 1, DecodeScore(scores[i]));
    return csv;
}
