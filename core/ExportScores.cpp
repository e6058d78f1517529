#include "core/ExportScores.h"

#include "core/Chemins.h"
#include "core/ErreurES.h"
#include "core/ExportCsv.h"
#include "core/ExportOds.h"
#include "core/FichierScores.h"
#include "core/RemplacementFichier.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view ExtensionOds = ".ods";

void RefuseLeFichierDesScores(SystemeFichiers& systeme, const std::string& destination,
                              const EtatFichier& fichier)
{
    EtatFichier scores;
    if (systeme.Etat(CheminFichier(NomFichierScores), scores) == 0
        && fichier.identite == scores.identite)
        throw ErreurES(destination, "c'est le fichier des scores lui-même, qui ne sera pas remplacé");
}

// The file a link leads to is the one replaced, as writing through the link would.
std::string FichierVise(SystemeFichiers& systeme, const std::string& destination)
{
    if (!EstUnLien(systeme, destination))
        return destination;
    const std::optional<std::string> chemin = systeme.CheminReel(destination);
    if (!chemin)
        throw ErreurES(destination, errno);
    return *chemin;
}

// Named after the process, so that no file of the user's can bear the name.
std::string TemporaireDe(const std::string& cible)
{
    return cible + ".kelvane-" + std::to_string(::getpid());
}

void Remplace(const std::string& cible, std::optional<ModeFichier> mode, const std::string& octets,
              SystemeFichiers& systeme)
{
    RemplacementFichier fichier(cible, TemporaireDe(cible), systeme, mode);
    fichier.Ecrit(reinterpret_cast<const unsigned char*>(octets.data()), octets.size());
    fichier.Valide();
}

[[noreturn]] void EchecOuverture(SystemeFichiers& systeme, const std::string& destination, int raison)
{
    EtatFichier etat;
    if (raison == ENXIO && systeme.Etat(destination, etat) == 0
        && etat.sorte == EtatFichier::Sorte::Tube)
        throw ErreurES(destination, "aucun programme ne lit ce tube");
    throw ErreurES(destination, raison);
}

// A pipe, a device, or a file in a folder that takes no new file (`existe` tells whether one is
// there to be rewritten). The open does not wait: a named pipe that no program reads fails at
// once instead of hanging the command.
void EcritSurPlace(const std::string& destination, bool existe, const std::string& octets,
                   SystemeFichiers& systeme)
{
    const int creation = existe ? 0 : O_CREAT;
    Descripteur sortie(systeme,
                       systeme.Ouvre(destination, O_WRONLY | creation | O_NONBLOCK | O_NOCTTY, 0666));
    if (!sortie.Ouvert())
        EchecOuverture(systeme, destination, errno);
    EtatFichier etat;
    if (systeme.EtatOuvert(sortie.fd(), etat) != 0)
        throw ErreurES(destination, errno);
    const bool ordinaire = etat.sorte == EtatFichier::Sorte::Fichier;
    if (ordinaire)
        RefuseLeFichierDesScores(systeme, destination, etat);
    const int drapeaux = systeme.Drapeaux(sortie.fd());
    if (drapeaux < 0 || systeme.ChangeDrapeaux(sortie.fd(), drapeaux & ~O_NONBLOCK) != 0
        || (ordinaire && systeme.Tronque(sortie.fd(), 0) != 0)
        || !EcritTout(systeme, sortie.fd(), reinterpret_cast<const unsigned char*>(octets.data()),
                      octets.size())
        || sortie.Ferme() != 0)
        throw ErreurES(destination, errno);
}

void Depose(const std::string& destination, const std::string& octets, SystemeFichiers& systeme)
{
    EtatFichier existant;
    const bool existe = systeme.Etat(destination, existant) == 0;
    if (existe && existant.sorte != EtatFichier::Sorte::Fichier)
        return EcritSurPlace(destination, existe, octets, systeme);
    if (existe)
        RefuseLeFichierDesScores(systeme, destination, existant);
    try {
        const std::optional<ModeFichier> mode =
            existe ? std::optional<ModeFichier>(existant.mode) : std::nullopt;
        Remplace(existe ? FichierVise(systeme, destination) : destination, mode, octets, systeme);
    } catch (const ErreurDossierRefuse&) {
        EcritSurPlace(destination, existe, octets, systeme);
    }
}

} // namespace

FormatExport FormatDe(const std::string& destination)
{
    const auto memeLettre = [](char attendu, char lu) {
        return attendu == (lu >= 'A' && lu <= 'Z' ? lu - 'A' + 'a' : lu);
    };
    const bool ods = destination.size() >= ExtensionOds.size()
        && std::equal(ExtensionOds.rbegin(), ExtensionOds.rend(), destination.rbegin(), memeLettre);
    return ods ? FormatExport::OpenDocument : FormatExport::Csv;
}

void ExporteScores(const std::string& destination, SystemeFichiers& systeme)
{
    std::vector<OctetsScore> scores;
    if (!LitScores(scores, systeme))
        throw AucunScoreEnregistre("aucun score enregistré : " + CheminFichier(NomFichierScores)
                                   + " n'existe pas");
    const bool ods = FormatDe(destination) == FormatExport::OpenDocument;
    Depose(destination, ods ? ScoresEnOds(scores) : ScoresEnCsv(scores), systeme);
}
