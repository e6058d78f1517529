/*
 * Works out the encoding of a run of bytes and turns it into Windows-1252 text, in pieces of any
 * size. Detection has to come before decoding, since a text without a mark counts as UTF-8 only as
 * long as no byte contradicts it; EnWindows1252 therefore goes over its bytes twice. DecodeurTexte
 * hands the pieces to the decoder of its encoding, and Termine must follow the last piece so that
 * a half-read character still leaves a '?'. PremiereLigne gathers raw bytes up to a line end and
 * decodes them only on request.
 */
#include "core/texte/Decodage.h"

#include "core/texte/Texte1252.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr std::string_view MarqueUtf8 = "\xEF\xBB\xBF";
constexpr std::string_view MarqueUtf16PetitBoutiste = "\xFF\xFE";
constexpr std::string_view MarqueUtf16GrandBoutiste = "\xFE\xFF";
constexpr std::size_t LongueurUnite16 = 2;
constexpr char16_t CaractereMarqueOrdre = 0xFEFF;

std::optional<Codage> CodageDeLaMarque(std::string_view debut)
{
    if (debut.starts_with(MarqueUtf16PetitBoutiste))
        return Codage::Utf16PetitBoutiste;
    if (debut.starts_with(MarqueUtf16GrandBoutiste))
        return Codage::Utf16GrandBoutiste;
    if (debut.starts_with(MarqueUtf8))
        return Codage::Utf8;
    return std::nullopt;
}

bool EstUtf16(Codage codage)
{
    return codage == Codage::Utf16PetitBoutiste || codage == Codage::Utf16GrandBoutiste;
}

char16_t Unite16(unsigned char premier, unsigned char second, bool grandBoutiste)
{
    return grandBoutiste ? static_cast<char16_t>(premier << 8 | second)
                         : static_cast<char16_t>(second << 8 | premier);
}

bool EstSurrogatHaut(char16_t unite) { return unite >= 0xD800 && unite <= 0xDBFF; }
bool EstSurrogatBas(char16_t unite) { return unite >= 0xDC00 && unite <= 0xDFFF; }

bool EstFinDeLigne(char16_t caractere)
{
    return caractere == u'\r' || caractere == u'\n' || caractere == u'\x1A';
}

} // namespace

void DetecteurCodage::Ajoute(std::string_view morceau)
{
    // With two bytes already held one more is taken, and with three none, so a mark cut between
    // pieces is still put together.
    const std::size_t manquent = MarqueUtf8.size() - std::min(debut_.size(), MarqueUtf8.size());
    debut_.append(morceau.substr(0, manquent));
    utf8_.Ajoute(morceau);
}

Codage DetecteurCodage::Resultat() const
{
    // A mark outweighs the content: EF BB BF followed by ill-formed bytes still gives Utf8.
    return CodageDeLaMarque(debut_).value_or(utf8_.EstUtf8() ? Codage::Utf8 : Codage::Windows1252);
}

void DecodeurUtf16::Ajoute(std::string_view morceau, TexteDecode& sortie)
{
    for (char c : morceau) {
        const auto octet = static_cast<unsigned char>(c);
        if (!octetEnAttente_) {
            premierOctet_ = octet;
            octetEnAttente_ = true;
            continue;
        }
        octetEnAttente_ = false;
        AjouteUnite(Unite16(premierOctet_, octet, grandBoutiste_), sortie);
    }
}

void DecodeurUtf16::AjouteUnite(char16_t unite, TexteDecode& sortie)
{
    // The first unit clears the flag whatever it is, so a later U+FEFF is treated as an ordinary
    // character and becomes '?'.
    if (std::exchange(auDebut_, false) && unite == CaractereMarqueOrdre)
        return;
    if (std::exchange(surrogatEnAttente_, false)) {
        // A whole pair is a character beyond the first plane, which the code page lacks.
        sortie.Remplace();
        // A unit that is no low half is still to be handled below: D83D 0041 gives "?A", while
        // D83D DE00 gives a single '?'.
        if (EstSurrogatBas(unite))
            return;
    }
    if (EstSurrogatHaut(unite)) {
        surrogatEnAttente_ = true;
        return;
    }
    const std::optional<unsigned char> octet = EstSurrogatBas(unite) ? std::nullopt : Octet1252(unite);
    if (octet)
        sortie.Ecrit(static_cast<char>(*octet));
    else
        sortie.Remplace();
}

void DecodeurUtf16::Termine(TexteDecode& sortie)
{
    // Both can be pending: a high surrogate followed by one odd byte gives two '?'.
    if (std::exchange(surrogatEnAttente_, false))
        sortie.Remplace();
    if (std::exchange(octetEnAttente_, false))
        sortie.Remplace();
}

DecodeurTexte::DecodeurTexte(Codage codage)
    : codage_(codage), utf16_(codage == Codage::Utf16GrandBoutiste)
{
}

void DecodeurTexte::Ajoute(std::string_view morceau, TexteDecode& sortie)
{
    // These bytes pass through unchanged, so no replacement is recorded for them.
    if (codage_ == Codage::Windows1252)
        sortie.texte.append(morceau);
    else if (codage_ == Codage::Utf8)
        utf8_.Ajoute(morceau, sortie);
    else
        utf16_.Ajoute(morceau, sortie);
}

void DecodeurTexte::Termine(TexteDecode& sortie)
{
    if (codage_ == Codage::Utf8)
        utf8_.Termine(sortie);
    else if (EstUtf16(codage_))
        utf16_.Termine(sortie);
}

TexteDecode EnWindows1252(std::string_view octets)
{
    DetecteurCodage detecteur;
    detecteur.Ajoute(octets);
    DecodeurTexte decodeur(detecteur.Resultat());
    TexteDecode texte;
    decodeur.Ajoute(octets, texte);
    decodeur.Termine(texte);
    return texte;
}

bool PremiereLigne::Ajoute(std::string_view morceau)
{
    if (complete_)
        return true;
    octets_.append(morceau);
    // A lone first byte of a UTF-16 mark is no line end in any reading, so the mark may be
    // recognised once its second byte has come.
    const std::optional<Codage> marque = CodageDeLaMarque(octets_);
    const bool utf16 = marque && EstUtf16(*marque);
    const std::size_t pas = utf16 ? LongueurUnite16 : 1;
    // Steps over the mark and keeps the search on unit boundaries, even when its first byte was
    // already examined alone as a single byte.
    if (utf16)
        examines_ = std::max(examines_, LongueurUnite16);
    // Half a unit at the end of a piece stays unexamined until its other byte comes.
    for (; examines_ + pas <= octets_.size(); examines_ += pas) {
        const auto premier = static_cast<unsigned char>(octets_[examines_]);
        const char16_t caractere = utf16
            ? Unite16(premier, static_cast<unsigned char>(octets_[examines_ + 1]),
                      *marque == Codage::Utf16GrandBoutiste)
            : premier;
        if (EstFinDeLigne(caractere)) {
            // Drops the line end and whatever followed it in the piece, so Taille then counts the
            // line alone.
            octets_.resize(examines_);
            complete_ = true;
            return true;
        }
    }
    return false;
}

std::string PremiereLigne::Texte() const
{
    return EnWindows1252(octets_).texte;
}
