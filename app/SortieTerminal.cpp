/*
 * Filters each line through Affichable before writing it; SignaleErreur goes through Dit.
 */
#include "app/SortieTerminal.h"

#include <algorithm>

std::string Affichable(std::string_view texte)
{
    std::string affichable(texte);
    // Without the cast, the bytes of accented letters would be negative where char is signed, and
    // replaced.
    std::replace_if(affichable.begin(), affichable.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
    return affichable;
}

void Dit(std::FILE* sortie, const std::string& ligne)
{
    std::fprintf(sortie, "%s\n", Affichable(ligne).c_str());
}

void SignaleErreur(const std::string& texte)
{
    Dit(stderr, "Kelvane : " + texte);
}
