#pragma once

#include <string>
#include <string_view>
#include <vector>

// UTF-8 text read as Windows-1252, so that a verb file saved by a modern editor gives the same
// characters as one saved in the program's code page. The classes take the text in pieces of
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

// Whether a text is well-formed UTF-8: every non-ASCII byte belongs to a whole, valid
// sequence. The text ends at its first 0x1A, as a verb file does. Pure ASCII qualifies, and
// reads the same either way.
class DetecteurUtf8 {
public:
    void Ajoute(std::string_view morceau);
    // The reading stopped before the end of the text: a sequence left unfinished there goes on
    // past the cut, and is no fault of the text.
    void Coupe() { coupe_ = true; }
    bool EstUtf8() const;

private:
    SequenceUtf8 sequence_;
    bool horsUtf8_ = false;
    bool finTexte_ = false;
    bool coupe_ = false;
};

// Text decoded into Windows-1252, with the places where "?" stands for a character the code
// page cannot hold or for a part of the input that was no text.
struct TexteDecode {
    std::string texte;
    std::vector<std::size_t> remplacements; // positions in texte, in increasing order

    void Ecrit(char octet) { texte.push_back(octet); }
    void Remplace();
    void Vide();
};

// UTF-8 to Windows-1252 bytes. A byte order mark at the very start is dropped; a character
// the code page cannot hold, and each ill-formed part of the text, becomes '?'.
class DecodeurUtf8 {
public:
    // Appends to sortie the bytes of the characters this piece completes.
    void Ajoute(std::string_view morceau, TexteDecode& sortie);
    // The end of the text: a sequence left unfinished becomes '?'.
    void Termine(TexteDecode& sortie);

private:
    SequenceUtf8 sequence_;
    bool auDebut_ = true;
};

// Windows-1252 bytes as UTF-8, for the files the program writes for other software.
std::string VersUtf8(std::string_view texte1252);
