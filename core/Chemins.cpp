#include "core/Chemins.h"

#include <filesystem>
#include <system_error>

std::string CheminFichier(const std::string& nom)
{
    // A working folder deleted under the program has no path any more. Its files are then
    // looked for, and named, where the folder last was: nothing is found there, and the
    // learner is told which file is missing rather than why the path could not be had.
    static std::string dernierDossier = ".";
    std::error_code erreur;
    const std::filesystem::path dossier = std::filesystem::current_path(erreur);
    if (!erreur)
        dernierDossier = dossier.string();
    return dernierDossier + "/" + nom;
}
