#include "app/LigneDeCommande.h"

#include "core/DossierTravail.h"
#include "core/ExportCsv.h"
#include "core/PreparationClasse.h"
#include "core/VerbesLivres.h"

#include <cstdio>
#include <exception>
#include <string_view>

namespace {

constexpr std::string_view OptionAide = "--help";
constexpr std::string_view OptionExport = "--exporter-scores";
constexpr std::string_view OptionClasse = "--preparer-classe";
constexpr std::string_view OptionGroupe = "--groupe";

constexpr int CodeErreurFichier = 1;
constexpr int CodeErreurUtilisation = 2;

constexpr const char* Utilisation =
    "Utilisation : kelvane [--dossier DOSSIER] [--exporter-scores FICHIER.csv]\n"
    "              kelvane --preparer-classe DOSSIER --groupe GROUPE\n"
    "\n"
    "Sans option, Kelvane ouvre sa fenêtre d'exercices.\n"
    "\n"
    "  --dossier DOSSIER\n"
    "      travaille dans DOSSIER (par exemple le dossier d'une classe) au lieu du dossier\n"
    "      propre à l'utilisateur ; la variable KELVANE_DOSSIER fait de même\n"
    "  --exporter-scores FICHIER.csv\n"
    "      écrit le tableau des scores du dossier de travail dans FICHIER.csv, pour un\n"
    "      tableur (UTF-8, champs séparés par « ; »), sans ouvrir de fenêtre\n"
    "  --preparer-classe DOSSIER --groupe GROUPE\n"
    "      prépare (ou répare) le dossier d'une classe, à lancer depuis le compte du\n"
    "      professeur : les élèves du groupe y enregistrent leurs scores sans pouvoir\n"
    "      ajouter, remplacer ni supprimer de fichier\n"
    "  --help\n"
    "      affiche cette aide\n";

int Exporte(const char* destination)
{
    try {
        EntreDans(ChoisitDossierTravail());
        ExporteScoresCsv(destination);
        return 0;
    } catch (const std::exception& erreur) {
        std::fprintf(stderr, "Kelvane : %s\n", erreur.what());
        return CodeErreurFichier;
    }
}

int PrepareLaClasse(const char* dossier, const char* groupe)
{
    const RapportClasse rapport = PrepareClasse(dossier, groupe, DossierVerbesLivres());
    for (const std::string& fait : rapport.faits)
        std::printf("%s\n", fait.c_str());
    for (const std::string& probleme : rapport.problemes)
        std::fprintf(stderr, "Kelvane : %s\n", probleme.c_str());
    return rapport.problemes.empty() ? 0 : CodeErreurFichier;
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
    if (option == OptionClasse) {
        if (argc != 5 || argv[3] != OptionGroupe) {
            std::fputs("Kelvane : --preparer-classe attend le dossier de la classe, puis --groupe et "
                       "le groupe de ses élèves.\n",
                       stderr);
            return CodeErreurUtilisation;
        }
        return PrepareLaClasse(argv[2], argv[4]);
    }
    if (option != OptionExport)
        return std::nullopt;
    if (argc != 3) {
        std::fputs("Kelvane : --exporter-scores attend un seul argument, le fichier CSV à écrire.\n",
                   stderr);
        return CodeErreurUtilisation;
    }
    return Exporte(argv[2]);
}
