// The name list builder on any KELVANE.SCO: each name of the records the table shows once, in its
// order, after the names already listed, none longer than 12 characters, however the reads are cut.

#include "Commun.h"

#include "core/scores/FichierScores.h"

#include <algorithm>
#include <vector>

namespace {

// The name of each whole record, read from the layout: a length byte beyond 12 means 12. Inputs
// of more than 1000 records, whose best 1000 a reader ranks first, are checked by the score target.
std::vector<std::string> NomsAttendus(std::string_view octets, std::vector<std::string> noms)
{
    for (std::size_t debut = 0; debut + TailleScore <= octets.size(); debut += TailleScore) {
        const auto longueur = std::min<std::size_t>(static_cast<unsigned char>(octets[debut]),
                                                    LongueurNomScore);
        const std::string nom(octets.substr(debut + 1, longueur));
        if (std::find(noms.begin(), noms.end(), nom) == noms.end())
            noms.push_back(nom);
    }
    return noms;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const DansRepertoireDeTravail ici;
    const std::string_view octets = Octets(donnees, taille);
    if (octets.size() / TailleScore > MaxScores)
        return 0;
    EcritFichier(NomFichierScores, octets);

    // A list that already holds a name, as when the dialog is filled twice.
    const std::vector<std::string> dejaLa{"Paul"};
    SystemeMorcele morcele(octets);
    std::vector<OctetsScore> scores;
    Exige(LitScores(scores, morcele), "le fichier de scores s'ouvre");
    std::vector<std::string> noms = dejaLa;
    AjouteNomsDistincts(scores, noms);
    Exige(noms == NomsAttendus(octets, dejaLa), "chaque nom une fois, dans l'ordre du fichier");
    Exige(std::all_of(noms.begin(), noms.end(),
                      [](const std::string& nom) { return nom.size() <= LongueurNomScore; }),
          "aucun nom de plus de 12 caractères");
    return 0;
}
