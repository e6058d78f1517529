#pragma once

#include <string>
#include <string_view>

// UTF-8 text read as Windows-1252, so that a verb file saved by a modern editor gives the same
// characters as one saved in the program's code page. Both classes take the text in pieces of
// any size: a sequence may be cut between two pieces, and memory stays bounded.

// One UTF-8 sequence, read byte after byte and checked as it goes: no overlong form, no
// surrogate, nothing above U+10FFFF.
class SequenceUtf8 {
public:
    enum class Suite {
        Caractere, // the byte completes a character
        EnCours,   // the byte continues a sequence that is not complete yet
        Invalide,  // the byte can start no sequence
        Rompue,    // the sequence under way is broken; the byte was not taken, give it again
    };
    Suite Ajoute(unsigned char octet);
    char32_t Caractere() const { return caractere_; }
    bool EnCours() const { return attendus_ > 0; }

private:
    char32_t caractere_ = 0;
    int attendus_ = 0;            // continuation bytes still to come
    unsigned char bas_ = 0x80;    // range of the next continuation byte
    unsigned char haut_ = 0xBF;
};

// Whether a text is to be read as UTF-8: it starts with the byte order mark, or all its
// non-ASCII bytes form well-formed UTF-8 sequences of characters Windows-1252 can hold. The
// text ends at its first 0x1A, as a verb file does. Pure ASCII qualifies, and reads the same
// either way.
class DetecteurUtf8 {
public:
    void Ajoute(std::string_view morceau);
    bool EstUtf8() const;

private:
    std::string debut_; // the first bytes, as many as the byte order mark has
    SequenceUtf8 sequence_;
    bool horsUtf8_ = false;
    bool finTexte_ = false;
};

// UTF-8 to Windows-1252 bytes. A byte order mark at the very start is dropped; a character
// the code page cannot hold, and each ill-formed part of the text, becomes '?'.
class DecodeurUtf8 {
public:
    // Appends to sortie the bytes of the characters this piece completes.
    void Ajoute(std::string_view morceau, std::string& sortie);
    // The end of the text: a sequence left unfinished becomes '?'.
    void Termine(std::string& sortie);

private:
    void Ecrit(char octet, std::string& sortie);

    SequenceUtf8 sequence_;
    bool auDebut_ = true;
};

// Windows-1252 bytes as UTF-8, for the files the program writes for other software.
std::string VersUtf8(std::string_view texte1252);
