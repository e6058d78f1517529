/*
 * Checks and decodes UTF-8 byte by byte, and encodes Windows-1252 text as UTF-8. SequenceUtf8
 * holds the state of one sequence and is shared by the detector, which only looks for a fault, and
 * the decoder, which writes a byte or '?' for what it reads. Because that state outlives a call, a
 * sequence may be cut between two pieces, and the end of the text has to be checked separately, by
 * EstUtf8 or Termine.
 */
#include "core/texte/Utf8.h"

#include "core/texte/Texte1252.h"

#include <optional>


namespace {

constexpr char32_t CaractereMarqueOrdre = 0xFEFF;
constexpr unsigned char FinDeTexte = 0x1A;
constexpr char Remplacement = '?';

std::optional<unsigned char> OctetDuCodePage(char32_t caractere)
{
    // Without this test the cast would drop the high bits, and U+10041 would come out as 'A'.
    if (caractere > 0xFFFF)
        return std::nullopt;
    return Octet1252(static_cast<char16_t>(caractere));
}

} // namespace

SequenceUtf8::Suite SequenceUtf8::Ajoute(unsigned char octet)
{
    if (attendus_ > 0) {
        if (octet < bas_ || octet > haut_) {
            // Clearing the count makes the next call read the same byte as a possible lead byte.
            attendus_ = 0;
            return Suite::Rompue;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        caractere_ = (caractere_ << 6) | (octet & 0x3Fu);
        // The narrowed range applies to the second byte only, so the full range is restored for
        // those after it.
        bas_ = 0x80;
        haut_ = 0xBF;
        return --attendus_ == 0 ? Suite::Caractere : Suite::EnCours;
    }
    if (octet < 0x80) {
        caractere_ = octet;
        return Suite::Caractere;
    }
    // The lead byte gives the length; the range of the second byte excludes the overlong
    // forms (E0, F0), the surrogates (ED) and what lies beyond U+10FFFF (F4).
    bas_ = 0x80;
    haut_ = 0xBF;
    if (octet >= 0xC2 && octet <= 0xDF) {
        attendus_ = 1;
        caractere_ = octet & 0x1Fu;
    } else if (octet >= 0xE0 && octet <= 0xEF) {
        attendus_ = 2;
        caractere_ = octet & 0x0Fu;
        if (octet == 0xE0)
            bas_ = 0xA0;
        else if (octet == 0xED)
            haut_ = 0x9F;
    } else if (octet >= 0xF0 && octet <= 0xF4) {
        attendus_ = 3;
        caractere_ = octet & 0x07u;
        if (octet == 0xF0)
            bas_ = 0x90;
        else if (octet == 0xF4)
            haut_ = 0x8F;
    } else {
        return Suite::Invalide;
    }
    return Suite::EnCours;
}

void DetecteurUtf8::Ajoute(std::string_view morceau)
{
    for (char c : morceau) {
        if (horsUtf8_ || finTexte_)
            return;
        const auto octet = static_cast<unsigned char>(c);
        // Inside an unfinished sequence 0x1A does not end the text: it goes to the sequence and
        // breaks it, so the text is not UTF-8.
        if (octet == FinDeTexte && !sequence_.EnCours()) {
            finTexte_ = true;
            return;
        }
        const SequenceUtf8::Suite suite = sequence_.Ajoute(octet);
        horsUtf8_ = suite == SequenceUtf8::Suite::Invalide || suite == SequenceUtf8::Suite::Rompue;
    }
}

bool DetecteurUtf8::EstUtf8() const
{
    return !horsUtf8_ && (coupe_ || !sequence_.EnCours());
}

void TexteDecode::Remplace()
{
    // The position is taken before the '?' is added, so it is the index of the '?' itself.
    remplacements.push_back(texte.size());
    texte.push_back(Remplacement);
}

void TexteDecode::Vide()
{
    texte.clear();
    remplacements.clear();
}

void DecodeurUtf8::Ajoute(std::string_view morceau, TexteDecode& sortie)
{
    for (char c : morceau) {
        const auto octet = static_cast<unsigned char>(c);
        SequenceUtf8::Suite suite = sequence_.Ajoute(octet);
        if (suite == SequenceUtf8::Suite::Rompue) {
            sortie.Remplace();
            auDebut_ = false;
            // The byte that broke the sequence is given again and, with nothing pending, cannot be
            // refused as Rompue twice: C3 41 gives "?A".
            suite = sequence_.Ajoute(octet);
        }
        if (suite == SequenceUtf8::Suite::EnCours)
            continue;
        // U+FEFF is dropped only as the first thing read; after a character or a broken sequence
        // it becomes '?'.
        const bool marqueOrdre = auDebut_ && suite == SequenceUtf8::Suite::Caractere
                                 && sequence_.Caractere() == CaractereMarqueOrdre;
        auDebut_ = false;
        if (marqueOrdre)
            continue;
        const auto octet1252 = suite == SequenceUtf8::Suite::Caractere
                                   ? OctetDuCodePage(sequence_.Caractere())
                                   : std::nullopt;
        if (octet1252)
            sortie.Ecrit(static_cast<char>(*octet1252));
        else
            sortie.Remplace();
    }
}

void DecodeurUtf8::Termine(TexteDecode& sortie)
{
    if (sequence_.EnCours()) {
        // A fresh sequence keeps a second call from adding another '?'.
        sequence_ = SequenceUtf8();
        sortie.Remplace();
    }
}

std::string VersUtf8(std::string_view texte1252)
{
    std::string utf8;
    utf8.reserve(texte1252.size());
    for (const char octet : texte1252) {
        // Every character of the code page lies in the first plane: at most three bytes.
        const char32_t c = CaractereUnicode(static_cast<unsigned char>(octet));
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            // The upper bits go in the lead byte and the lower six in the next: U+00E9 gives C3
            // A9.
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}
