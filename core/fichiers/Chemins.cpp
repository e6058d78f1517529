#include "core/fichiers/Chemins.h"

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
    if (!erreur) {
        // UTF-8, as every name in the program, whatever the system's code page.
        const std::u8string utf8 = dossier.u8string();
        dernierDossier.assign(utf8.begin(), utf8.end());
    }
    return dernierDossier + static_cast<char>(std::filesystem::path::preferred_separator) + nom;
}
