#include "core/ExportCsv.h"

#include "core/Chemins.h"
#include "core/ErreurES.h"
#include "core/FichierScores.h"
#include "core/Utf8.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr std::string_view MarqueOrdre = "\xEF\xBB\xBF";
constexpr std::string_view FinDeLigne = "\r\n";
constexpr char Separateur = ';';
constexpr std::string_view Entete = "Rang;Nom;Date;Langue;Réponses;Réponses justes;Note";

// A field as the spreadsheet reads it back unchanged.
std::string Champ(const std::string& texte)
{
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

void AjouteLigne(std::string& csv, std::size_t rang, const TScore& score)
{
    const std::string champs[] = {
        std::to_string(rang),
        Champ(VersUtf8(score.Nom)),
        DateJourMoisAnnee(score.Date),
        Champ(VersUtf8(score.Langue)),
        std::to_string(score.RepTot),
        std::to_string(score.RepJust),
        std::to_string(score.Note),
    };
    for (const std::string& champ : champs) {
        if (&champ != &champs[0])
            csv += Separateur;
        csv += champ;
    }
    csv += FinDeLigne;
}

bool EstLeFichierDesScores(int descripteur)
{
    struct stat destination {};
    struct stat scores {};
    return ::fstat(descripteur, &destination) == 0
        && ::stat(CheminFichier(NomFichierScores).c_str(), &scores) == 0
        && destination.st_dev == scores.st_dev && destination.st_ino == scores.st_ino;
}

} // namespace

std::string ScoresEnCsv(const std::vector<OctetsScore>& scores)
{
    std::string csv(MarqueOrdre);
    csv += Entete;
    csv += FinDeLigne;
    for (std::size_t i = 0; i < scores.size(); ++i)
        AjouteLigne(csv, i + 1, DecodeScore(scores[i]));
    return csv;
}

void ExporteScoresCsv(const std::string& destination, SystemeFichiers& systeme)
{
    std::vector<OctetsScore> scores;
    if (!LitScores(scores, systeme))
        throw ErreurES(CheminFichier(NomFichierScores), ENOENT);
    const std::string csv = ScoresEnCsv(scores);

    // The destination is the user's own choice of path: it is written where it points, unless
    // it is the score file itself (a slip of the keyboard would replace the records with
    // their CSV), so it is only emptied once that is ruled out.
    Descripteur sortie(systeme, systeme.Ouvre(destination, O_WRONLY | O_CREAT, 0666));
    if (!sortie.Ouvert())
        throw ErreurES(destination, errno);
    if (EstLeFichierDesScores(sortie.fd()))
        throw ErreurES(destination, "c'est le fichier des scores lui-même, qui ne sera pas remplacé");
    if (systeme.Tronque(sortie.fd(), 0) != 0
        || !EcritTout(systeme, sortie.fd(), reinterpret_cast<const unsigned char*>(csv.data()),
                   csv.size())
        || sortie.Ferme() != 0)
        throw ErreurES(destination, errno);
}
