/*
 * Converts a score between its fields and its fixed 40-byte record, and its date between a
 * calendar day and a day count. EncodeScore and DecodeScore use the same offsets and the same
 * little-endian helpers, so the bytes do not depend on the processor. Decoding accepts whatever
 * the bytes hold; a date is checked only when it is to be shown, by JourStocke, through which both
 * text forms pass.
 */
#include "core/scores/Score.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

constexpr std::size_t PositionNom = 0;
constexpr std::size_t PositionDate = 16;
constexpr std::size_t PositionLangue = 24;
constexpr std::size_t LongueurLangue = 3;
constexpr std::size_t PositionRepTot = 28;
constexpr std::size_t PositionRepJust = 32;
constexpr std::size_t PositionNote = 36;

using namespace std::chrono;

// Dates count the days from this one, day 0.
constexpr sys_days Origine = year{1899} / December / 30;

// 1 January 100 and 31 December 9999, the range a stored date may take.
constexpr std::int32_t PremierJour = -657434;
constexpr std::int32_t DernierJour = 2958465;

// `largeur` is at most 8 bytes, the size of `valeur`; the caller makes sure that the field lies
// inside the record.
void EcritOctetsLE(OctetsScore& octets, std::size_t position, std::uint64_t valeur,
                   std::size_t largeur)
{
    for (std::size_t i = 0; i < largeur; ++i)
        octets[position + i] = static_cast<unsigned char>(valeur >> (8 * i));
}

std::uint64_t LitOctetsLE(const OctetsScore& octets, std::size_t position, std::size_t largeur)
{
    std::uint64_t valeur = 0;
    for (std::size_t i = 0; i < largeur; ++i)
        valeur |= std::uint64_t{octets[position + i]} << (8 * i);
    return valeur;
}

void EcritEntier(OctetsScore& octets, std::size_t position, std::int32_t valeur)
{
    // A negative number is stored in two's complement: -2 becomes FE FF FF FF.
    EcritOctetsLE(octets, position, static_cast<std::uint32_t>(valeur), 4);
}

std::int32_t LitEntier(const OctetsScore& octets, std::size_t position)
{
    // Narrowing to 32 bits before the signed conversion brings the sign back: FE FF FF FF reads as
    // -2, not 4294967294.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(LitOctetsLE(octets, position, 4)));
}

// A length-prefixed string field: the length byte, then at most `capacite` characters.
void EcritTexte(OctetsScore& octets, std::size_t position, const std::string& texte,
                std::size_t capacite)
{
    // A longer text is cut, so the length byte never announces more than the field holds. Bytes
    // after a shorter text are left untouched: EncodeScore has zeroed them beforehand.
    const std::size_t longueur = std::min(texte.size(), capacite);
    octets[position] = static_cast<unsigned char>(longueur);
    std::copy_n(texte.begin(), longueur, octets.begin() + static_cast<std::ptrdiff_t>(position + 1));
}

std::string LitTexte(const OctetsScore& octets, std::size_t position, std::size_t capacite)
{
    // The length byte comes from the file and may be anything: 200 in the name field is read as
    // 12, which keeps the copy inside the field.
    const std::size_t longueur = std::min<std::size_t>(octets[position], capacite);
    const auto debut = octets.begin() + static_cast<std::ptrdiff_t>(position + 1);
    return std::string(debut, debut + static_cast<std::ptrdiff_t>(longueur));
}

} // namespace

OctetsScore EncodeScore(const Score& score)
{
    OctetsScore octets{};
    EcritTexte(octets, PositionNom, score.nom, LongueurNomScore);
    // The double is stored by its bit pattern, without rounding, and DecodeScore gets exactly the
    // same value back.
    EcritOctetsLE(octets, PositionDate, std::bit_cast<std::uint64_t>(score.date), 8);
    EcritTexte(octets, PositionLangue, score.langue, LongueurLangue);
    EcritEntier(octets, PositionRepTot, score.reponses);
    EcritEntier(octets, PositionRepJust, score.reponsesJustes);
    EcritEntier(octets, PositionNote, score.note);
    return octets;
}

Score DecodeScore(const OctetsScore& octets)
{
    // The values are matched to the members of Score by position: reordering that struct would
    // silently swap the three counters.
    return Score{
        LitTexte(octets, PositionNom, LongueurNomScore),
        std::bit_cast<double>(LitOctetsLE(octets, PositionDate, 8)),
        LitTexte(octets, PositionLangue, LongueurLangue),
        LitEntier(octets, PositionRepTot),
        LitEntier(octets, PositionRepJust),
        LitEntier(octets, PositionNote),
    };
}

std::int32_t NoteDe(const OctetsScore& octets)
{
    return LitEntier(octets, PositionNote);
}

std::string NomDe(const OctetsScore& octets)
{
    // Cuts the length as DecodeScore does, so both give the same name for the same record.
    return LitTexte(octets, PositionNom, LongueurNomScore);
}

std::string CodeLangue(LangueEtudiee langue)
{
    return langue == LangueEtudiee::Allemand ? "All" : "Ang";
}

Score NouveauScore(const EtatExercice& etat, const std::string& nomJoueur, double date)
{
    // The name is cut here as EncodeScore would cut it, so the score in memory already equals the
    // one read back later. A shorter or empty name is kept whole.
    return Score{
        nomJoueur.substr(0, LongueurNomScore),
        date,
        CodeLangue(etat.langue),
        etat.reponses,
        etat.reponsesJustes,
        etat.note,
    };
}

std::int32_t JourDepuis1899(int annee, unsigned mois, unsigned jour)
{
    // 1 January 1900 gives 2, and days before the origin give negative counts. A day past the end
    // of its month runs into the next one: 31 April counts as 1 May.
    const sys_days date = year{annee} / month{mois} / day{jour};
    return static_cast<std::int32_t>((date - Origine).count());
}

std::int32_t AujourdhuiLocal()
{
    const std::time_t maintenant = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // The Windows function takes its arguments in the opposite order to the POSIX one.
    localtime_s(&local, &maintenant);
#else
    localtime_r(&maintenant, &local);
#endif
    // The tm structure counts years from 1900 and months from 0.
    return JourDepuis1899(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                          static_cast<unsigned>(local.tm_mday));
}

std::optional<std::int32_t> JourStocke(double date)
{
    // NaN compares false with both bounds, so it needs its own test; converting it, or a value too
    // large, to an integer would be undefined.
    if (!std::isfinite(date) || date < PremierJour || date > DernierJour)
        return std::nullopt;
    // Any fraction is dropped towards zero: 2.75 gives day 2 and -1.25 gives day -1, where
    // rounding down would give -2.
    return static_cast<std::int32_t>(std::trunc(date));
}

namespace {

// The digits of a stored date: two for the day and the month, four for the year.
struct ChiffresDate {
    std::string jour, mois, annee;
};

std::optional<ChiffresDate> ChiffresDe(double date)
{
    const std::optional<std::int32_t> jour = JourStocke(date);
    if (!jour)
        return std::nullopt;
    const year_month_day calendrier{Origine + days{*jour}};
    // Stored dates lie in the years 100 to 9999: the year always has three or four digits.
    const auto deuxChiffres = [](unsigned n) { return std::string{char('0' + n / 10), char('0' + n % 10)}; };
    // Year 850 becomes "0850". The padding length is unsigned and would wrap on a fifth digit,
    // which the range kept by JourStocke rules out.
    const std::string annee = std::to_string(static_cast<int>(calendrier.year()));
    return ChiffresDate{deuxChiffres(static_cast<unsigned>(calendrier.day())),
                        deuxChiffres(static_cast<unsigned>(calendrier.month())),
                        std::string(4 - annee.size(), '0') + annee};
}

} // namespace

std::string DateJourMoisAnnee(double date)
{
    const std::optional<ChiffresDate> chiffres = ChiffresDe(date);
    // Day count 2 gives "01/01/1900".
    return chiffres ? chiffres->jour + '/' + chiffres->mois + '/' + chiffres->annee : std::string();
}

std::string DateIso(double date)
{
    const std::optional<ChiffresDate> chiffres = ChiffresDe(date);
    // With the year first and fixed widths, these texts sort in date order; day count 2 gives
    // "1900-01-01".
    return chiffres ? chiffres->annee + '-' + chiffres->mois + '-' + chiffres->jour : std::string();
}
