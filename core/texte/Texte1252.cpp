/*
 * Maps single characters between Windows-1252 and Unicode, and builds the whole-text conversions
 * on that. Both directions read the same table for 0x80 to 0x9F and keep the value elsewhere,
 * which is what makes a byte come back unchanged. EnMajuscules works on the bytes directly,
 * without passing through Unicode.
 */
#include "core/texte/Texte1252.h"

#include <array>

namespace {

// Unicode characters of the bytes 0x80 to 0x9F, the only range where Windows-1252 differs
// from Latin-1. The undefined bytes keep their own value.
constexpr std::array<char16_t, 32> Plage80a9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t CaractereUnicode(unsigned char octet)
{
    if (octet >= 0x80 && octet <= 0x9F)
        return Plage80a9F[octet - 0x80u];
    return octet;
}

std::optional<unsigned char> Octet1252(char16_t caractere)
{
    if (caractere < 0x80 || (caractere >= 0xA0 && caractere <= 0xFF))
        return static_cast<unsigned char>(caractere);
    // U+0081 is found at index 1 and gives 0x81 back, but U+0080 is not in the table and gives
    // nothing.
    for (unsigned i = 0; i < Plage80a9F.size(); ++i)
        if (Plage80a9F[i] == caractere)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::u16string VersUnicode(std::string_view texte1252)
{
    std::u16string resultat;
    resultat.reserve(texte1252.size());
    for (char octet : texte1252)
        resultat.push_back(CaractereUnicode(static_cast<unsigned char>(octet)));
    return resultat;
}

std::optional<std::string> DepuisUnicode(std::u16string_view texte)
{
    std::string resultat;
    resultat.reserve(texte.size());
    for (char16_t caractere : texte) {
        const auto octet = Octet1252(caractere);
        // One character without a byte discards the whole result; an empty text gives an empty
        // string, not nothing.
        if (!octet)
            return std::nullopt;
        resultat.push_back(static_cast<char>(*octet));
    }
    return resultat;
}

std::string EnMajuscules(std::string texte)
{
    for (char& c : texte) {
        const auto octet = static_cast<unsigned char>(c);
        unsigned char majuscule = octet;
        // Capitals lie 0x20 lower: 0xE9 gives 0xC9. Without the exception, the division sign 0xF7
        // would turn into the multiplication sign 0xD7.
        if ((octet >= 'a' && octet <= 'z') || (octet >= 0xE0 && octet <= 0xFE && octet != 0xF7))
            majuscule = static_cast<unsigned char>(octet - 0x20);
        else if (octet == 0x9A || octet == 0x9C || octet == 0x9E) // š œ ž
            majuscule = static_cast<unsigned char>(octet - 0x10);
        else if (octet == 0xFF) // ÿ
            majuscule = 0x9F;
        c = static_cast<char>(majuscule);
    }
    return texte;
}
