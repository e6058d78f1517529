#pragma once

#include <string>

// The new password of "kelvane --mot-de-passe", as the person gave it: on a terminal, typed
// twice without being shown; from anything else (a pipe, a file), its first line.
struct SaisieMotDePasse {
    std::string motDePasse; // in the terminal's encoding, without the line end
    std::string refus;      // when not empty, why there is none (French, UTF-8)
};

// Reads it from standard input; on a terminal the prompts go to the standard error.
SaisieMotDePasse LitNouveauMotDePasse();
