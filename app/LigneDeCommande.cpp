#include "app/LigneDeCommande.h"

#include "core/ExportCsv.h"

#include <cstdio>
#include <exception>
#include <string_view>

namespace {

constexpr std::string_view OptionAide = "--help";
constexpr std::string_view OptionExport = "--exporter-scores";

constexpr int CodeErreurFichier = 1;
constexpr int CodeErreurUtilisation = 2;

constexpr const char* Utilisation =
    "Utilisation : kelvane [--dossier DOSSIER] [--exporter-scores FICHIER.csv]\n"
    "\n"
    "Sans option, Kelvane ouvre sa fenêtre d'exercices.\n"
    "\n"
    "  --dossier DOSSIER\n"
    "      travaille dans DOSSIER (par exemple le dossier d'une classe) au lieu du dossier\n"
    "      propre à l'utilisateur ; la variable KELVANE_DOSSIER fait de même\n"
    "  --exporter-scores FICHIER.csv\n"
    "      écrit le tableau des scores du dossier de travail dans FICHIER.csv, pour un\n"
    "      tableur (UTF-8, champs séparés par « ; »), sans ouvrir de fenêtre\n"
    "  --help\n"
    "      affiche cette aide\n";

int Exporte(const char* destination)
{
    try {
        ExporteScoresCsv(destination);
        return 0;
    } catch (const std::exception& erreur) {
        std::fprintf(stderr, "Kelvane : %s\n", erreur.what());
        return CodeErreurFichier;
    }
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
    if (option != OptionExport)
        return std::nullopt;
    if (argc != 3) {
        std::fputs("Kelvane : --exporter-scores attend un seul argument, le fichier CSV à écrire.\n",
                   stderr);
        return CodeErreurUtilisation;
    }
    return Exporte(argv[2]);
}
