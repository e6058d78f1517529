#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Dates of the score file: whole days since 30 December 1899 (that day is 0).

// Day count of a calendar date (month 1 to 12, day 1 to 31).
std::int32_t JourDepuis1899(int annee, unsigned mois, unsigned jour);

// Today's date on the local clock, as a day count.
std::int32_t AujourdhuiLocal();

// The whole day count held by a stored date, or nothing when the value (read from a file that
// may hold anything) is no date of the years 100 to 9999.
std::optional<std::int32_t> JourStocke(double date);

// A stored date as "dd/mm/yyyy", or an empty text when it is no date (see JourStocke).
std::string DateJourMoisAnnee(double date);
