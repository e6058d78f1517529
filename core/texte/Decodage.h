#pragma once

#include "core/texte/Utf8.h"

#include <cstdint>
#include <string>
#include <string_view>

// Teachers' files come from whatever editor they use: Windows-1252 as the program writes them,
// UTF-8 as Linux editors save them, UTF-16 as Notepad saves "Unicode". All of them read here as
// the Windows-1252 text the program works with. The classes take the bytes in pieces of any
// size, so that a file can be read in bounded memory.

enum class Codage {
    Windows1252,
    Utf8,
    Utf16PetitBoutiste,
    Utf16GrandBoutiste,
};

// The encoding of a text: UTF-16 or UTF-8 when it starts with that byte order mark, else UTF-8
// when the whole text is well-formed UTF-8 (DetecteurUtf8), else Windows-1252.
class DetecteurCodage {
public:
    void Ajoute(std::string_view morceau);
    // The text was read only in part: the encoding is decided on its whole characters.
    void Coupe() { utf8_.Coupe(); }
    Codage Resultat() const;

private:
    std::string debut_; // the first bytes, as many as the longest byte order mark has
    DetecteurUtf8 utf8_;
};

// UTF-16 of the given byte order to Windows-1252. A byte order mark at the very start is
// dropped; a character the code page cannot hold, an unpaired surrogate and a last byte
// without its pair each become '?'.
class DecodeurUtf16 {
public:
    explicit DecodeurUtf16(bool grandBoutiste) : grandBoutiste_(grandBoutiste) {}
    void Ajoute(std::string_view morceau, TexteDecode& sortie);
    void Termine(TexteDecode& sortie);

private:
    void AjouteUnite(char16_t unite, TexteDecode& sortie);

    bool grandBoutiste_;
    bool auDebut_ = true;
    bool octetEnAttente_ = false;
    unsigned char premierOctet_ = 0;
    bool surrogatEnAttente_ = false; // a high surrogate waits for its low half
};

// Bytes in a known encoding to Windows-1252 text.
class DecodeurTexte {
public:
    explicit DecodeurTexte(Codage codage);
    void Ajoute(std::string_view morceau, TexteDecode& sortie);
    void Termine(TexteDecode& sortie);

private:
    Codage codage_;
    DecodeurUtf8 utf8_;
    DecodeurUtf16 utf16_;
};

// A whole text, its encoding found by DetecteurCodage, as Windows-1252.
TexteDecode EnWindows1252(std::string_view octets);

// The first line of a text read in pieces: its bytes up to the first carriage return, line
// feed or Ctrl-Z (a unit of two bytes in UTF-16), no further.
class PremiereLigne {
public:
    // Takes the next piece; true once the line end has come.
    bool Ajoute(std::string_view morceau);
    // The text ended without a line end: all that came is the line.
    void Termine() { complete_ = true; }
    // The line read so far, as Windows-1252 text.
    std::string Texte() const;
    // How many bytes the line is known to hold so far, its mark included: a byte that may yet
    // begin its line end (the first half of a UTF-16 unit) is not counted.
    std::size_t Taille() const { return complete_ ? octets_.size() : examines_; }

private:
    std::string octets_;
    std::size_t examines_ = 0; // bytes already searched for the line end
    bool complete_ = false;
};
