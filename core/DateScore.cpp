#include "core/DateScore.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

using namespace std::chrono;

constexpr sys_days Origine = year{1899} / December / 30;

// 1 January 100 and 31 December 9999, the range a stored date may take.
constexpr std::int32_t PremierJour = -657434;
constexpr std::int32_t DernierJour = 2958465;

} // namespace

std::int32_t JourDepuis1899(int annee, unsigned mois, unsigned jour)
{
    const sys_days date = year{annee} / month{mois} / day{jour};
    return static_cast<std::int32_t>((date - Origine).count());
}

std::int32_t AujourdhuiLocal()
{
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
    localtime_r(&maintenant, &local);
    return JourDepuis1899(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                          static_cast<unsigned>(local.tm_mday));
}

std::optional<std::int32_t> JourStocke(double date)
{
    if (!std::isfinite(date) || date < PremierJour || date > DernierJour)
        return std::nullopt;
    return static_cast<std::int32_t>(std::trunc(date));
}

std::string DateJourMoisAnnee(double date)
{
    const std::optional<std::int32_t> jour = JourStocke(date);
    if (!jour)
        return {};
    const year_month_day calendrier{Origine + days{*jour}};
    // Stored dates lie in the years 100 to 9999: the year always has three or four digits.
    const auto deuxChiffres = [](unsigned n) { return std::string{char('0' + n / 10), char('0' + n % 10)}; };
    const std::string annee = std::to_string(static_cast<int>(calendrier.year()));
    return deuxChiffres(static_cast<unsigned>(calendrier.day())) + '/'
         + deuxChiffres(static_cast<unsigned>(calendrier.month())) + '/'
         + std::string(4 - annee.size(), '0') + annee;
}
