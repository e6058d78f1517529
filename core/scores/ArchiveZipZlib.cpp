#include "core/scores/ArchiveZip.h"

// The zip container written here, its members deflated by zlib: the few records of the zip
// format (APPNOTE 6.3) that a container of small members needs, without ZIP64. Every member
// bears the date 1 January 1980, the format's first day.

#include <zlib.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

[[noreturn]] void EchecZip(const char* raison)
{
    throw std::runtime_error(std::string("impossible d'assembler le classeur OpenDocument : ") + raison);
}

void Ajoute16(std::string& octets, std::uint32_t valeur)
{
    octets += static_cast<char>(valeur & 0xFF);
    octets += static_cast<char>((valeur >> 8) & 0xFF);
}

void Ajoute32(std::string& octets, std::uint32_t valeur)
{
    Ajoute16(octets, valeur & 0xFFFF);
    Ajoute16(octets, valeur >> 16);
}

std::uint32_t Taille32(std::size_t taille)
{
    if (taille > std::numeric_limits<std::uint32_t>::max())
        EchecZip("membre trop grand");
    return static_cast<std::uint32_t>(taille);
}

// The raw deflate stream of `texte`, as a zip member holds it.
std::string Deflate(std::string_view texte)
{
    z_stream flux{};
    if (deflateInit2(&flux, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        EchecZip("zlib ne s'initialise pas");
    std::string sortie(deflateBound(&flux, Taille32(texte.size())), '\0');
    flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(texte.data()));
    flux.avail_in = Taille32(texte.size());
    flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
    flux.avail_out = Taille32(sortie.size());
    const int resultat = deflate(&flux, Z_FINISH);
    deflateEnd(&flux);
    if (resultat != Z_STREAM_END)
        EchecZip("la compression a échoué");
    sortie.resize(flux.total_out);
    return sortie;
}

constexpr std::uint32_t Version = 20;       // 2.0: deflate, folders
constexpr std::uint32_t NomsUtf8 = 1u << 11; // general purpose flag bit 11
constexpr std::uint32_t Jour1980 = (1 << 5) | 1;

// The fields a member's local header and its central directory entry share, from "version
// needed" to the name's length.
std::string Commun(const MembreZip& membre, std::uint32_t crc, std::size_t tailleStockee)
{
    std::string champs;
    Ajoute16(champs, Version);
    Ajoute16(champs, NomsUtf8);
    Ajoute16(champs, membre.comprime ? Z_DEFLATED : 0);
    Ajoute16(champs, 0); // time
    Ajoute16(champs, Jour1980);
    Ajoute32(champs, crc);
    Ajoute32(champs, Taille32(tailleStockee));
    Ajoute32(champs, Taille32(membre.texte.size()));
    Ajoute16(champs, Taille32(std::string_view(membre.nom).size()));
    Ajoute16(champs, 0); // extra field
    return champs;
}

} // namespace

std::string ArchiveZip(const std::vector<MembreZip>& membres)
{
    std::string archive, repertoire;
    for (const MembreZip& membre : membres) {
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(membre.texte.data()), Taille32(membre.texte.size())));
        const std::string stocke = membre.comprime ? Deflate(membre.texte) : std::string(membre.texte);
        const std::string commun = Commun(membre, crc, stocke.size());

        Ajoute32(repertoire, 0x02014b50);
        Ajoute16(repertoire, Version); // made by
        repertoire += commun;
        Ajoute16(repertoire, 0); // comment
        Ajoute16(repertoire, 0); // disk
        Ajoute16(repertoire, 0); // internal attributes
        Ajoute32(repertoire, 0); // external attributes
        Ajoute32(repertoire, Taille32(archive.size()));
        repertoire += membre.nom;

        Ajoute32(archive, 0x04034b50);
        archive += commun;
        archive += membre.nom;
        archive += stocke;
    }
    const std::uint32_t debutRepertoire = Taille32(archive.size());
    archive += repertoire;
    Ajoute32(archive, 0x06054b50);
    Ajoute16(archive, 0); // this disk
    Ajoute16(archive, 0); // the directory's disk
    Ajoute16(archive, Taille32(membres.size()));
    Ajoute16(archive, Taille32(membres.size()));
    Ajoute32(archive, Taille32(repertoire.size()));
    Ajoute32(archive, debutRepertoire);
    Ajoute16(archive, 0); // comment
    return archive;
}
