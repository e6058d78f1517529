/*
 * Picks the working folder from the environment, creates it when it is the per-user one, and makes
 * it the process's current directory. ChoisitDossierTravail only decides and touches no file; its
 * `personnel` flag tells PrepareDossierTravail whether folders may be created before EntreDans
 * checks and enters. The current directory is shared by the whole process and CheminFichier builds
 * its paths from it, so entering must come before the program's files are looked for. Failures
 * leave as ErreurDossier.
 */
#include "core/fichiers/DossierTravail.h"

#include "core/fichiers/ErreurES.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace {

std::string Variable(const char* nom)
{
    // getenv gives null for an unset variable, from which no std::string may be built; callers
    // thus see unset and empty alike.
    const char* valeur = std::getenv(nom);
    return valeur ? valeur : "";
}

std::string Guillemets(const std::string& chemin)
{
    return "« " + chemin + " »";
}

// Where the first folder that may need creating ends its name, after the root: "/", or on
// Windows "C:\\" or a share's "\\\\serveur\\partage\\".
std::size_t DebutApresRacine([[maybe_unused]] const std::string& chemin)
{
#ifdef _WIN32
    // More than two characters are required so that the returned index 3 never passes the end of
    // the text.
    if (chemin.size() > 2 && chemin[1] == ':')
        return 3;
    if (chemin.rfind("\\\\", 0) == 0) {
        // For "\\\\s\\p\\d" the separators found are at 3 and 5, so the result is 6, where "d"
        // starts. Server and share are thereby never passed to CreeDossier alone.
        const std::size_t serveur = chemin.find_first_of(SeparateursChemin, 2);
        const std::size_t partage = chemin.find_first_of(SeparateursChemin, serveur + 1);
        return partage == std::string::npos ? chemin.size() : partage + 1;
    }
#endif
    return 1;
}

// Creates the folder and its missing parents, as mkdir -p does.
void CreeAvecParents(SystemeFichiers& systeme, const std::string& chemin)
{
    // "/home/u/x" is created as "/home", "/home/u", then "/home/u/x". Starting after the root
    // keeps the first part from being empty.
    for (std::size_t barre = chemin.find_first_of(SeparateursChemin, DebutApresRacine(chemin));;
         barre = chemin.find_first_of(SeparateursChemin, barre + 1)) {
        const std::string partie = chemin.substr(0, barre);
        // EEXIST also covers a plain file of that name: the next level then fails, or EntreDans
        // refuses it if it was the last.
        if (systeme.CreeDossier(partie, 0777) != 0 && errno != EEXIST)
            throw ErreurDossier("impossible de créer le dossier " + Guillemets(partie) + " ("
                                + RaisonSysteme(errno) + ").");
        // Tested after the creation, because with npos `partie` is the whole path, the last folder
        // to make.
        if (barre == std::string::npos)
            return;
    }
}

} // namespace

DossierTravail ChoisitDossierTravail()
{
    // A named folder comes back with `personnel` false, so a mistyped one is reported by EntreDans
    // instead of being created.
    if (const std::string nomme = Variable("KELVANE_DOSSIER"); !nomme.empty())
        return {nomme, false};
#ifdef _WIN32
    if (const std::optional<std::string> donnees = DonneesApplicationsWindows())
        return {*donnees + "\\Kelvane", true};
    throw ErreurDossier("Windows ne donne pas de dossier des données d'application (APPDATA) ; "
                        "donnez un dossier de travail par --dossier.");
#endif
    std::string donnees = Variable("XDG_DATA_HOME");
    if (donnees.empty()) {
        const std::string maison = Variable("HOME");
        if (maison.empty())
            throw ErreurDossier("ni HOME ni XDG_DATA_HOME ne désignent de dossier personnel ; "
                                "donnez un dossier de travail par --dossier.");
        // HOME is needed only here: with XDG_DATA_HOME set, a missing HOME does not matter.
        donnees = maison + "/.local/share";
    }
    return {donnees + "/kelvane", true};
}

void EntreDans(const DossierTravail& dossier, SystemeFichiers& systeme)
{
    EtatFichier nature;
    if (systeme.Etat(dossier.chemin, nature) != 0)
        throw ErreurDossier("le dossier " + Guillemets(dossier.chemin) + " n'existe pas.");
    // Checked before the change of folder so that a plain file gets its own sentence and not the
    // system's reason.
    if (nature.sorte != EtatFichier::Sorte::Dossier)
        throw ErreurDossier(Guillemets(dossier.chemin) + " n'est pas un dossier.");
    if (systeme.ChangeDossier(dossier.chemin) != 0)
        throw ErreurDossier("impossible d'entrer dans le dossier " + Guillemets(dossier.chemin) + " ("
                            + RaisonSysteme(errno) + ").");
}

void PrepareDossierTravail(const DossierTravail& dossier, SystemeFichiers& systeme)
{
    // Creation has to come first, since EntreDans throws for a folder that does not exist.
    if (dossier.personnel)
        CreeAvecParents(systeme, dossier.chemin);
    EntreDans(dossier, systeme);
}
