#include "core/TrieTraductions.h"

#include <utility>
#include <vector>

std::string SansAccent(std::string texte)
{
    for (char& c : texte) {
        switch (static_cast<unsigned char>(c)) {
        case 0xE0: case 0xE2: c = 'a'; break;
        case 0xE8: case 0xE9: case 0xEA: c = 'e'; break;
        case 0xEE: c = 'i'; break;
        case 0xF4: c = 'o'; break;
        case 0xF9: case 0xFB: c = 'u'; break;
        default: break;
        }
    }
    return texte;
}

namespace {

// Byte-by-byte comparison of unsigned bytes; a key that begins another is the smaller.
bool EstPlusGrande(const std::string& a, const std::string& b)
{
    return std::string_view(a).compare(b) > 0;
}

} // namespace

void TrieTraductions(EtatExercice& etat)
{
    const int n = etat.NbVerbes;
    std::vector<std::string> cles(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        etat.ListeTheme[slot] = etat.ListeVersion[slot];
        cles[slot] = SansAccent(etat.ListeTheme[slot].Traduction);
    }
    for (int m = n; m >= 2; --m) {
        auto candidat = static_cast<std::size_t>(m);
        for (std::size_t i = 1; i < static_cast<std::size_t>(m); ++i)
            if (EstPlusGrande(cles[i], cles[candidat]))
                candidat = i;
        const auto dernier = static_cast<std::size_t>(m);
        if (candidat != dernier) {
            std::swap(etat.ListeTheme[candidat], etat.ListeTheme[dernier]);
            std::swap(cles[candidat], cles[dernier]);
        }
    }
}
