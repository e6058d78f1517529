#pragma once

#include "core/scores/Score.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the program asks the keeper of a class room (kelvane-registre) and what the keeper
// answers, as they pass through its standard input and output. Both are a short run of fields,
// each "<length>:<bytes>," (the length in decimal), so that any byte may be in a name or a
// password; every field and the whole are bounded, and the keeper reads nothing past its bound.

enum class OperationRegistre {
    Enregistre, // the ranked insertion of one record
    Efface,     // the records of one name, after the password
    Verifie     // the password alone
};

struct RequeteRegistre {
    OperationRegistre operation = OperationRegistre::Verifie;
    Score score;           // Enregistre
    std::string nom;        // Efface: the player, compared as the erasure does
    std::string motDePasse; // Efface, Verifie: as typed, Windows-1252
};

// No request is longer: the longest password and name with their framing.
inline constexpr std::size_t TailleMaxRequete = 2048;
// The longest name an erasure may ask for: any longer one matches no record either.
inline constexpr std::size_t LongueurMaxNomEfface = 255;

std::string EcritRequete(const RequeteRegistre& requete);

// The request the bytes hold, or nothing, with the French reason in `raison`, when they are none:
// an unknown version or operation, a field over its bound or badly framed, bytes left after the
// last field, or a record no drill makes (a language other than "Ang" and "All", no date, a
// mark outside 0 to 20, more right answers than answers).
std::optional<RequeteRegistre> LitRequete(std::string_view octets, std::string& raison);

enum class StatutRegistre {
    Fait,             // done; for Verifie, the password is the one in force
    MotDePasseRefuse, // the password is not the one in force: nothing was changed
    Occupe,           // another change held the table too long: nothing was done, ask again
    Refuse            // the request or the room was refused, or the change failed: see the reason
};

struct ReponseRegistre {
    StatutRegistre statut = StatutRegistre::Refuse;
    std::string raison; // French, for the error box; empty when done
};

inline constexpr std::size_t TailleMaxReponse = 4096;

std::string EcritReponse(const ReponseRegistre& reponse);

// The answer the bytes hold, or nothing when they are none.
std::optional<ReponseRegistre> LitReponse(std::string_view octets);
