#include "core/DossierTravail.h"

#include "core/ErreurES.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace {

std::string Variable(const char* nom)
{
    const char* valeur = std::getenv(nom);
    return valeur ? valeur : "";
}

std::string Guillemets(const std::string& chemin)
{
    return "« " + chemin + " »";
}

// Creates the folder and its missing parents, as mkdir -p does.
void CreeAvecParents(SystemeFichiers& systeme, const std::string& chemin)
{
    for (std::size_t barre = chemin.find('/', 1);; barre = chemin.find('/', barre + 1)) {
        const std::string partie = chemin.substr(0, barre);
        if (systeme.CreeDossier(partie, 0777) != 0 && errno != EEXIST)
            throw ErreurDossier("impossible de créer le dossier " + Guillemets(partie) + " ("
                                + RaisonSysteme(errno) + ").");
        if (barre == std::string::npos)
            return;
    }
}

} // namespace

DossierTravail ChoisitDossierTravail()
{
    if (const std::string nomme = Variable("KELVANE_DOSSIER"); !nomme.empty())
        return {nomme, false};
    std::string donnees = Variable("XDG_DATA_HOME");
    if (donnees.empty()) {
        const std::string maison = Variable("HOME");
        if (maison.empty())
            throw ErreurDossier("ni HOME ni XDG_DATA_HOME ne désignent de dossier personnel ; "
                                "donnez un dossier de travail par --dossier.");
        donnees = maison + "/.local/share";
    }
    return {donnees + "/kelvane", true};
}

void EntreDans(const DossierTravail& dossier, SystemeFichiers& systeme)
{
    struct stat nature {};
    if (systeme.Etat(dossier.chemin, nature) != 0)
        throw ErreurDossier("le dossier " + Guillemets(dossier.chemin) + " n'existe pas.");
    if (!S_ISDIR(nature.st_mode))
        throw ErreurDossier(Guillemets(dossier.chemin) + " n'est pas un dossier.");
    if (systeme.ChangeDossier(dossier.chemin) != 0)
        throw ErreurDossier("impossible d'entrer dans le dossier " + Guillemets(dossier.chemin) + " ("
                            + RaisonSysteme(errno) + ").");
}

void PrepareDossierTravail(const DossierTravail& dossier, SystemeFichiers& systeme)
{
    if (dossier.personnel)
        CreeAvecParents(systeme, dossier.chemin);
    EntreDans(dossier, systeme);
}
