#include "core/Chemins.h"

#include <filesystem>

std::string CheminFichier(const std::string& nom)
{
    return std::filesystem::current_path().string() + "/" + nom;
}
