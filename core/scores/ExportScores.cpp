#include "core/scores/ExportScores.h"

#include "core/fichiers/Chemins.h"
#include "core/fichiers/ErreurES.h"
#include "core/scores/ExportCsv.h"
#include "core/scores/ExportOds.h"
#include "core/scores/FichierScores.h"
#include "core/motdepasse/MotDePasse.h"
#include "core/fichiers/RemplacementFichier.h"
#include "core/verbes/VerbesLivres.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view ExtensionOds = ".ods";

// Symbolic links followed, at most, to find whether a name leads to an open descriptor.
constexpr int LiensMax = 40;

// The files of the working folder that the program reads or writes, and what each is, for the
// refusal.
struct FichierDuProgramme {
    std::string nom;
    std::string role;
};

std::vector<FichierDuProgramme> FichiersDuProgramme()
{
    std::vector<FichierDuProgramme> fichiers = {
        {NomFichierScores, "le fichier des scores"},
        {NomFichierMotDePasse, "le fichier du mot de passe"},
        {NomFichierJournal, "le journal du fichier des scores"},
        {NomFichierVerrou, "le verrou du fichier des scores"},
        {NomFichierTemporaire, "le fichier temporaire des scores"},
    };
    for (const char* verbes : NomsVerbes)
        fichiers.push_back({verbes, std::string("le fichier de verbes ") + verbes});
    return fichiers;
}

std::string NomSeul(const std::string& chemin)
{
    return chemin.substr(chemin.find_last_of(SeparateursChemin) + 1);
}

[[noreturn]] void RefuseFichierDuProgramme(const std::string& destination, const std::string& role)
{
    throw ErreurES(destination, "c'est " + role + " lui-même, sur lequel l'export n'écrit pas");
}

// A destination that is, under any name, a file of the working folder that the program uses is
// refused: a CSV there would become the password, a journal or a verb list.
void RefuseSiFichierDuProgramme(SystemeFichiers& systeme, const std::string& destination,
                                const EtatFichier& fichier)
{
    for (const FichierDuProgramme& sien : FichiersDuProgramme()) {
        EtatFichier etat;
        if (systeme.Etat(CheminFichier(sien.nom), etat) == 0 && fichier.identite == etat.identite)
            RefuseFichierDuProgramme(destination, sien.role);
    }
}

// The same for a destination not there yet, which would be created under the name of one of them.
void RefuseSiNomDuProgramme(SystemeFichiers& systeme, const std::string& destination)
{
    EtatFichier dossier;
    EtatFichier travail;
    if (systeme.Etat(DossierDe(destination), dossier) != 0 || systeme.Etat(".", travail) != 0
        || dossier.identite != travail.identite)
        return;
    for (const FichierDuProgramme& sien : FichiersDuProgramme())
        if (NomSeul(destination) == sien.nom)
            RefuseFichierDuProgramme(destination, sien.role);
}

// The descriptor that `destination` names ("-", /dev/stdout, /dev/fd/N, or a link to one of
// these): the file the shell opened there is to be written from where the shell left it, never
// replaced nor opened anew.
std::optional<int> DescripteurNomme(SystemeFichiers& systeme, std::string chemin)
{
    if (chemin == SortieStandard)
        return STDOUT_FILENO;
    const std::optional<std::string> descripteurs = systeme.CheminReel("/proc/self/fd");
    for (int lien = 0; descripteurs && lien < LiensMax; ++lien) {
        const std::string nom = NomSeul(chemin);
        if (systeme.CheminReel(DossierDe(chemin)) == descripteurs && !nom.empty() && nom.size() < 10
            && std::all_of(nom.begin(), nom.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::stoi(nom);
        const std::optional<std::string> cible = systeme.LitLien(chemin);
        if (!cible)
            return std::nullopt;
        chemin = cible->starts_with('/') ? *cible : DossierDe(chemin) + "/" + *cible;
    }
    return std::nullopt;
}

void EcritFlux(SystemeFichiers& systeme, const std::string& destination, int descripteur,
               const std::string& octets)
{
    if (!EcritTout(systeme, descripteur, reinterpret_cast<const unsigned char*>(octets.data()),
                   octets.size()))
        throw ErreurES(destination, errno);
}

// Written where the shell left the descriptor: after what it holds, or at its end with ">>".
void EcritSurDescripteur(SystemeFichiers& systeme, const std::string& destination, int descripteur,
                         const std::string& octets)
{
    EtatFichier etat;
    if (systeme.EtatOuvert(descripteur, etat) != 0)
        throw ErreurES(destination, errno);
    if (etat.sorte == EtatFichier::Sorte::Fichier)
        RefuseSiFichierDuProgramme(systeme, destination, etat);
    EcritFlux(systeme, destination, descripteur, octets);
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

// Beside the target, named after the process, so that no file of the user's can bear the name,
// and short, so that a name already near the system's limit still has its temporary.
std::string TemporaireDe(const std::string& cible)
{
    return DossierDe(cible) + "/.kelvane-" + std::to_string(::getpid());
}

// Every failure is told under the destination's name, the temporary being no name of the user's.
void Remplace(const std::string& destination, const std::string& cible,
              std::optional<ModeFichier> mode,
              const std::string& octets, SystemeFichiers& systeme)
{
    try {
        RemplacementFichier fichier(cible, TemporaireDe(cible), systeme, mode);
        fichier.Ecrit(reinterpret_cast<const unsigned char*>(octets.data()), octets.size());
        fichier.Valide();
    } catch (const ErreurDossierRefuse&) {
        // Rewriting the file in place instead would lose it, half written, on a full disk.
        throw ErreurES(destination, "son dossier ne permet pas d'écrire le nouveau fichier à côté "
                                    "puis de le mettre à la place de l'ancien, qui reste tel quel");
    } catch (const ErreurES& erreur) {
        throw ErreurES(destination, erreur.Raison());
    }
}

[[noreturn]] void EchecOuverture(SystemeFichiers& systeme, const std::string& destination, int raison)
{
    EtatFichier etat;
    if (raison == ENXIO && systeme.Etat(destination, etat) == 0
        && etat.sorte == EtatFichier::Sorte::Tube)
        throw ErreurES(destination, "aucun programme ne lit ce tube");
    throw ErreurES(destination, raison);
}

// A pipe, a terminal or a device named by its path, written as a stream. The open does not wait:
// a named pipe that no program reads fails at once instead of hanging the command.
void EcritSurPeripherique(const std::string& destination, const std::string& octets,
                          SystemeFichiers& systeme)
{
    Descripteur sortie(systeme, systeme.Ouvre(destination, O_WRONLY | O_NONBLOCK | O_NOCTTY));
    if (!sortie.Ouvert())
        EchecOuverture(systeme, destination, errno);
    const int drapeaux = systeme.Drapeaux(sortie.fd());
    if (drapeaux < 0 || systeme.ChangeDrapeaux(sortie.fd(), drapeaux & ~O_NONBLOCK) != 0)
        throw ErreurES(destination, errno);
    EcritFlux(systeme, destination, sortie.fd(), octets);
    if (sortie.Ferme() != 0)
        throw ErreurES(destination, errno);
}

void Depose(const std::string& destination, const std::string& octets, SystemeFichiers& systeme)
{
    if (const std::optional<int> descripteur = DescripteurNomme(systeme, destination))
        return EcritSurDescripteur(systeme, destination, *descripteur, octets);
    EtatFichier existant;
    const bool existe = systeme.Etat(destination, existant) == 0;
    if (existe && existant.sorte != EtatFichier::Sorte::Fichier)
        return EcritSurPeripherique(destination, octets, systeme);
    if (existe)
        RefuseSiFichierDuProgramme(systeme, destination, existant);
    else
        RefuseSiNomDuProgramme(systeme, destination);
    const std::optional<ModeFichier> mode =
        existe ? std::optional<ModeFichier>(existant.mode) : std::nullopt;
    Remplace(destination, existe ? FichierVise(systeme, destination) : destination, mode, octets,
             systeme);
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

std::string ExporteScores(const std::string& destination, SystemeFichiers& systeme,
                          const PolitiqueAttente& politique)
{
    std::vector<OctetsScore> scores;
    AvisLecture avis;
    if (!LitScores(scores, systeme, politique, &avis))
        throw AucunScoreEnregistre("aucun score enregistré : " + CheminFichier(NomFichierScores)
                                   + " n'existe pas");
    const bool ods = FormatDe(destination) == FormatExport::OpenDocument;
    Depose(destination, ods ? ScoresEnOds(scores) : ScoresEnCsv(scores), systeme);
    return TexteAvis(avis);
}
