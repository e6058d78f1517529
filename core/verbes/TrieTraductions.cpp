#include "core/verbes/TrieTraductions.h"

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
    etat.verbesParTraduction = etat.verbesDuFichier;
    std::vector<std::string> cles;
    cles.reserve(etat.verbesParTraduction.size());
    for (const Verbe& verbe : etat.verbesParTraduction)
        cles.push_back(SansAccent(verbe.traduction));
    for (std::size_t dernier = etat.verbesParTraduction.size(); dernier-- > 1;) {
        std::size_t candidat = dernier;
        for (std::size_t i = 0; i < dernier; ++i)
            if (EstPlusGrande(cles[i], cles[candidat]))
                candidat = i;
        if (candidat != dernier) {
            std::swap(etat.verbesParTraduction[candidat], etat.verbesParTraduction[dernier]);
            std::swap(cles[candidat], cles[dernier]);
        }
    }
}
