#pragma once

#include <array>
#include <cstddef>
#include <string>

// One verb: its four forms, each at most LongueurChamp Windows-1252 characters.
struct TVerbe {
    std::string Infinitif;
    std::string Preterit;
    std::string Participe;
    std::string Traduction; // the French translation

    bool operator==(const TVerbe&) const = default;
};

inline constexpr int CapaciteVerbes = 200;
inline constexpr std::size_t LongueurChamp = 20;

// A verb table, numbered from 1 like the verb numbers of the drill; slot 0 is never used.
using TableVerbes = std::array<TVerbe, CapaciteVerbes + 1>;
