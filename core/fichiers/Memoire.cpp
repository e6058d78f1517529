#include "core/fichiers/Memoire.h"

#include "core/fichiers/ErreurES.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

// An unsigned number at the start of the text (after blanks), in the given base.
std::optional<std::uint64_t> LitNombre(std::string_view texte, int base = 10)
{
    const auto debut = texte.find_first_not_of(' ');
    if (debut == std::string_view::npos)
        return std::nullopt;
    texte.remove_prefix(debut);
    std::uint64_t valeur = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur, base);
    if (erreur != std::errc{} || fin == texte.data())
        return std::nullopt;
    return valeur;
}

struct MemoirePhysique {
    std::optional<std::uint64_t> totale;
    std::optional<std::uint64_t> disponible;
};

// One "Name:   123 kB" line of meminfo, in bytes; nothing when unreadable or beyond 64 bits.
std::optional<std::uint64_t> OctetsDeLigne(std::string_view valeur)
{
    constexpr std::uint64_t kibi = 1024;
    const auto kilos = LitNombre(valeur);
    if (!kilos || *kilos > std::numeric_limits<std::uint64_t>::max() / kibi)
        return std::nullopt;
    return *kilos * kibi;
}

// Far more than the maps of a process that loaded every library of a desktop.
constexpr std::size_t TailleMaxFichierProc = 16 * 1024 * 1024;

// The lines of a text, without their line ends.
std::vector<std::string_view> LignesDe(const std::string& contenu)
{
    std::vector<std::string_view> lignes;
    const std::string_view texte(contenu);
    for (std::size_t debut = 0; debut < texte.size();) {
        const std::size_t fin = std::min(texte.find('\n', debut), texte.size());
        lignes.push_back(texte.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return lignes;
}

// The whole file, read through the file layer; empty when it cannot be read, which counts as
// nothing found in it.
std::string ContenuDe(SystemeFichiers& systeme, const std::string& chemin)
{
    try {
        Descripteur fichier(systeme, OuvrePourLire(systeme, chemin));
        if (fichier.Ouvert())
            return LitBorne(systeme, fichier.fd(), TailleMaxFichierProc).value_or("");
    } catch (const ErreurES&) {
    }
    return "";
}

MemoirePhysique LitMemoirePhysique(const std::string& contenu)
{
    MemoirePhysique memoire;
    for (const std::string_view texte : LignesDe(contenu)) {
        const auto deuxPoints = texte.find(':');
        if (deuxPoints == std::string_view::npos)
            continue;
        const auto nom = texte.substr(0, deuxPoints);
        const auto valeur = texte.substr(deuxPoints + 1);
        if (nom == "MemTotal")
            memoire.totale = OctetsDeLigne(valeur);
        else if (nom == "MemAvailable")
            memoire.disponible = OctetsDeLigne(valeur);
    }
    return memoire;
}

// Share of physical memory in use, rounded to a whole percentage.
std::uint32_t Charge(std::uint64_t totale, std::uint64_t disponible)
{
    if (totale == 0)
        return 0;
    const auto utilisee = totale - std::min(disponible, totale);
    return static_cast<std::uint32_t>(
        std::lround(100.0 * static_cast<double>(utilisee) / static_cast<double>(totale)));
}

// Bytes held by the mappings of a maps file ("start-end perms ..." in hexadecimal), counted
// below the top of user space only.
std::uint64_t OctetsProjetes(const std::string& contenu, std::uint64_t tailleEspace)
{
    std::uint64_t projetes = 0;
    for (const std::string_view texte : LignesDe(contenu)) {
        const auto tiret = texte.find('-');
        if (tiret == std::string_view::npos)
            continue;
        const auto debut = LitNombre(texte.substr(0, tiret), 16);
        const auto fin = LitNombre(texte.substr(tiret + 1), 16);
        if (!debut || !fin || *debut >= tailleEspace)
            continue;
        const auto finUtile = std::min(*fin, tailleEspace);
        if (finUtile > *debut)
            projetes += finUtile - *debut;
    }
    return projetes;
}

// The whole number nearest to octets / unite, digits grouped by threes.
std::u16string EnUnites(std::uint64_t octets, std::uint64_t unite, std::u16string_view separateur)
{
    const auto nombre = static_cast<std::uint64_t>(
        std::round(static_cast<double>(octets) / static_cast<double>(unite)));
    const auto chiffres = std::to_string(nombre);
    std::u16string texte;
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        if (i > 0 && (chiffres.size() - i) % 3 == 0)
            texte += separateur;
        texte += static_cast<char16_t>(chiffres[i]);
    }
    return texte;
}

std::u16string EnDecimal(std::uint32_t nombre)
{
    const auto chiffres = std::to_string(nombre);
    return {chiffres.begin(), chiffres.end()};
}

} // namespace

std::uint64_t TailleEspaceUtilisateur()
{
#if defined(__x86_64__)
    return (std::uint64_t{1} << 47) - 4096;
#elif defined(__aarch64__)
    return std::uint64_t{1} << 48;
#else
    return std::numeric_limits<std::uintptr_t>::max();
#endif
}

EtatMemoire LitEtatMemoire(const std::string& cheminMeminfo, const std::string& cheminMaps,
                           std::uint64_t tailleEspace, SystemeFichiers& systeme)
{
    const auto physique = LitMemoirePhysique(ContenuDe(systeme, cheminMeminfo));
    EtatMemoire etat;
    etat.physiqueTotale = physique.totale.value_or(0);
    etat.physiqueDisponible = physique.disponible.value_or(0);
    if (physique.totale && physique.disponible)
        etat.charge = Charge(etat.physiqueTotale, etat.physiqueDisponible);
    etat.virtuelleTotale = tailleEspace;
    const auto projetes = OctetsProjetes(ContenuDe(systeme, cheminMaps), tailleEspace);
    etat.virtuelleDisponible = tailleEspace - std::min(projetes, tailleEspace);
    return etat;
}

TextesMemoire FormateMemoire(const EtatMemoire& etat, std::u16string_view separateurMilliers)
{
    constexpr std::uint64_t kibi = 1024;
    constexpr std::uint64_t mebi = kibi * kibi;
    return {
        u"Mémoire physique : " + EnUnites(etat.physiqueTotale, mebi, separateurMilliers) + u" Mo",
        u"Mémoire physique disponible : " + EnUnites(etat.physiqueDisponible, kibi, separateurMilliers)
            + u" Ko",
        u"Mémoire utilisée : " + EnDecimal(etat.charge) + u" %",
        u"Mémoire virtuelle : " + EnUnites(etat.virtuelleTotale, mebi, separateurMilliers) + u" Mo",
        u"Mémoire virtuelle disponible : "
            + EnUnites(etat.virtuelleDisponible, kibi, separateurMilliers) + u" Ko",
    };
}
