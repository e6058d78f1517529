#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One verb: its four forms, each at most LongueurChamp Windows-1252 characters.
struct Verbe {
    std::string infinitif;
    std::string preterit;
    std::string participe;
    std::string traduction; // the French translation

    bool operator==(const Verbe&) const = default;
};

inline constexpr int CapaciteVerbes = 200;
inline constexpr std::size_t LongueurChamp = 20;

// A verb table: one entry per verb loaded, at most CapaciteVerbes.
using TableVerbes = std::vector<Verbe>;
