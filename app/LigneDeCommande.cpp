#include "app/LigneDeCommande.h"

#include "app/SaisieMotDePasse.h"
#include "core/Chemins.h"
#include "core/ErreurES.h"
#include "core/ExportCsv.h"
#include "core/MotDePasse.h"
#include "ui/TexteQt.h"

#include <QString>

#include <cstdio>
#include <exception>
#include <string_view>

namespace {

constexpr std::string_view OptionAide = "--help";
constexpr std::string_view OptionExport = "--exporter-scores";
constexpr std::string_view OptionMotDePasse = "--mot-de-passe";

constexpr int CodeErreurFichier = 1;
constexpr int CodeErreurUtilisation = 2;

constexpr const char* Utilisation =
    "Utilisation : kelvane [--dossier DOSSIER] [--exporter-scores FICHIER.csv | --mot-de-passe]\n"
    "\n"
    "Sans option, Kelvane ouvre sa fenêtre d'exercices.\n"
    "\n"
    "  --dossier DOSSIER\n"
    "      travaille dans DOSSIER (par exemple le dossier d'une classe) au lieu du dossier\n"
    "      propre à l'utilisateur ; la variable KELVANE_DOSSIER fait de même\n"
    "  --exporter-scores FICHIER.csv\n"
    "      écrit le tableau des scores du dossier de travail dans FICHIER.csv, pour un\n"
    "      tableur (UTF-8, champs séparés par « ; »), sans ouvrir de fenêtre\n"
    "  --mot-de-passe\n"
    "      règle le mot de passe qui protège l'effacement des scores du dossier de travail :\n"
    "      il est demandé deux fois sans s'afficher, ou lu sur l'entrée standard quand ce\n"
    "      n'est pas un terminal, et seul son hachage est enregistré dans KELVANE.PWD\n"
    "  --help\n"
    "      affiche cette aide\n";

// Runs one command; what stopped it is told on the standard error, in French.
template <typename Commande>
int Execute(Commande commande)
{
    try {
        commande();
        return 0;
    } catch (const std::exception& erreur) {
        std::fprintf(stderr, "Kelvane : %s\n", TexteErreur(erreur).c_str());
        return CodeErreurFichier;
    }
}

int RefuseMotDePasse(const std::string& raison)
{
    std::fprintf(stderr, "Kelvane : %s ; le mot de passe n'a pas changé.\n", raison.c_str());
    return CodeErreurUtilisation;
}

// The password is compared with what the password dialog takes, Windows-1252 text: a character
// that the dialog could not take could never be typed there.
int RegleMotDePasse()
{
    const SaisieMotDePasse saisie = LitNouveauMotDePasse();
    if (!saisie.refus.empty())
        return RefuseMotDePasse(saisie.refus);
    const std::optional<std::string> motDePasse = DepuisQt(QString::fromLocal8Bit(saisie.motDePasse));
    if (!motDePasse)
        return RefuseMotDePasse("ce mot de passe contient un caractère que la fenêtre du mot de "
                                "passe ne peut pas recevoir");
    if (motDePasse->empty())
        return RefuseMotDePasse("un mot de passe vide ne protégerait rien");
    return Execute([&] {
        EnregistreMotDePasse(*motDePasse);
        std::printf("Kelvane : mot de passe enregistré dans %s.\n",
                    CheminFichier(NomFichierMotDePasse).c_str());
    });
}

} // namespace

std::optional<int> CommandeSansFenetre(int argc, char** argv)
{
    if (argc < 2)
        return std::nullopt;
    const std::string_view option = argv[1];
    if (option == OptionAide) {
        std::fputs(Utilisation, stdout);
        return 0;
    }
    if (option == OptionMotDePasse) {
        if (argc != 2) {
            std::fputs("Kelvane : --mot-de-passe ne prend pas d'argument.\n", stderr);
            return CodeErreurUtilisation;
        }
        return RegleMotDePasse();
    }
    if (option != OptionExport)
        return std::nullopt;
    if (argc != 3) {
        std::fputs("Kelvane : --exporter-scores attend un seul argument, le fichier CSV à écrire.\n",
                   stderr);
        return CodeErreurUtilisation;
    }
    return Execute([&] { ExporteScoresCsv(argv[2]); });
}
