/*
 * Turns a table of records into a self-checking block of bytes and back, and keeps that block in a
 * file through one open descriptor. Ecrit stores what ContenuJournal builds; Table reads the file
 * back and lets TableDuJournal judge it, so a partial write comes out as no table rather than as
 * an error. The methods share the descriptor's file position, which is why those that read or
 * write rewind first. Failures while opening or reading throw, while Ecrit, Annule and Vide return
 * false and leave the cause in errno.
 */
#include "core/scores/JournalScores.h"

#include "core/fichiers/Chemins.h"
#include "core/fichiers/ErreurES.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The layout: this mark, the record count (32 bits), the records, then a 64-bit FNV-1a checksum
// of everything before it, little-endian. A journal cut short anywhere, or holding bytes left
// from an older one, fails the checksum or the length.
constexpr std::string_view Marque = "KELVJNL1";
constexpr std::size_t TailleCompte = 4;
constexpr std::size_t TailleSomme = 8;
constexpr std::size_t TailleEntete = Marque.size() + TailleCompte;
// With 1000 records of 40 bytes: 12 + 40000 + 8 = 40020 bytes.
constexpr std::size_t TailleMax = TailleEntete + MaxScores * TailleScore + TailleSomme;

std::uint64_t SommeDeControle(const unsigned char* octets, std::size_t taille)
{
    // The multiplication wraps modulo 2^64, which the checksum relies on: the type must stay
    // unsigned and 64 bits wide.
    std::uint64_t somme = 0xcbf29ce484222325u;
    for (std::size_t i = 0; i < taille; ++i)
        somme = (somme ^ octets[i]) * 0x100000001b3u;
    return somme;
}

void AjouteEntier(std::vector<unsigned char>& octets, std::uint64_t valeur, std::size_t taille)
{
    // Low byte first, whatever the processor's own order: 1000 over 4 bytes gives E8 03 00 00.
    // `taille` may not exceed 8, as a shift by 64 bits or more is undefined.
    for (std::size_t i = 0; i < taille; ++i)
        octets.push_back(static_cast<unsigned char>(valeur >> (8 * i)));
}

std::uint64_t LitEntier(const unsigned char* octets, std::size_t taille)
{
    std::uint64_t valeur = 0;
    for (std::size_t i = 0; i < taille; ++i)
        valeur |= std::uint64_t{octets[i]} << (8 * i);
    return valeur;
}

// Why a missing journal that cannot be created stops the write, in the error's text.
std::string RaisonJournalManquant(int raison)
{
    return RaisonSysteme(raison)
        + " ; ce journal protège le fichier des scores pendant qu'il est réécrit sur place : "
          "dans un dossier où l'on ne peut pas créer de fichier, le professeur doit l'y mettre, "
          "inscriptible par le groupe (rien n'a été écrit)";
}

} // namespace

std::vector<unsigned char> ContenuJournal(const std::vector<OctetsScore>& scores)
{
    std::vector<unsigned char> octets(Marque.begin(), Marque.end());
    octets.reserve(TailleEntete + scores.size() * TailleScore + TailleSomme);
    AjouteEntier(octets, scores.size(), TailleCompte);
    for (const OctetsScore& score : scores)
        octets.insert(octets.end(), score.begin(), score.end());
    // The checksum is computed before the call appends its first byte, so it covers the mark, the
    // count and the records but not itself.
    AjouteEntier(octets, SommeDeControle(octets.data(), octets.size()), TailleSomme);
    return octets;
}

std::optional<std::vector<OctetsScore>> TableDuJournal(const std::vector<unsigned char>& octets)
{
    // The length is tested first: the mark and the count can then be read without leaving the
    // buffer. The shortest journal accepted is 20 bytes, a table of no records.
    if (octets.size() < TailleEntete + TailleSomme
        || !std::equal(Marque.begin(), Marque.end(), octets.begin()))
        return std::nullopt;
    const std::uint64_t nombre = LitEntier(octets.data() + Marque.size(), TailleCompte);
    const std::size_t taille = TailleEntete + TailleSomme + nombre * TailleScore;
    // The order of these tests matters: the count is bounded, then the length must match it
    // exactly (2 records make 100 bytes), and only then is the checksum read at an offset derived
    // from that count.
    if (nombre > MaxScores || octets.size() != taille
        || LitEntier(octets.data() + taille - TailleSomme, TailleSomme)
               != SommeDeControle(octets.data(), taille - TailleSomme))
        return std::nullopt;
    std::vector<OctetsScore> scores(nombre);
    for (std::size_t i = 0; i < nombre; ++i)
        std::copy_n(octets.data() + TailleEntete + i * TailleScore, TailleScore, scores[i].begin());
    return scores;
}

JournalScores::JournalScores(SystemeFichiers& systeme, int descripteur, std::string chemin)
    : systeme_(systeme), fichier_(systeme, descripteur), chemin_(std::move(chemin))
{
}

std::optional<JournalScores> JournalScores::Ouvre(SystemeFichiers& systeme, int acces)
{
    std::string chemin = CheminFichier(NomFichierJournal);
    const int descripteur = OuvreSansLienSiPresent(systeme, chemin, acces);
    if (descripteur < 0)
        return std::nullopt;
    return JournalScores(systeme, descripteur, std::move(chemin));
}

JournalScores JournalScores::OuvreOuCree(SystemeFichiers& systeme, const EtatFichier& scores)
{
    if (std::optional<JournalScores> journal = Ouvre(systeme, O_RDWR))
        return std::move(*journal);
    std::string chemin = CheminFichier(NomFichierJournal);
    const int cree = CreeCommeLeFichier(systeme, chemin, scores);
    if (cree < 0) {
        // Copied at once, since building the message may change errno.
        const int raison = errno;
        // These three refusals mean that the folder takes no new file, which a person can remedy,
        // hence the longer message; other causes are reported as they are.
        if (raison == EACCES || raison == EPERM || raison == EROFS)
            throw ErreurES(chemin, RaisonJournalManquant(raison));
        throw ErreurES(chemin, raison);
    }
    return JournalScores(systeme, cree, std::move(chemin));
}

std::optional<std::vector<OctetsScore>> JournalScores::Table()
{
    // One byte more than a whole journal can hold tells a longer file from a whole one.
    std::vector<unsigned char> octets(TailleMax + 1);
    std::size_t lus = 0;
    // An earlier read or write through this descriptor has moved its position.
    if (systeme_.Positionne(fichier_.fd(), 0) < 0)
        throw ErreurES(chemin_, errno);
    // One read may return fewer bytes than asked, so the loop runs until the end of the file or a
    // full buffer. A full buffer is 40021 bytes, a length that TableDuJournal refuses.
    while (lus < octets.size()) {
        const ssize_t n = systeme_.Lit(fichier_.fd(), octets.data() + lus, octets.size() - lus);
        if (n < 0)
            throw ErreurES(chemin_, errno);
        if (n == 0)
            break;
        lus += static_cast<std::size_t>(n);
    }
    octets.resize(lus);
    return TableDuJournal(octets);
}

bool JournalScores::Ecrit(const std::vector<OctetsScore>& scores)
{
    const std::vector<unsigned char> octets = ContenuJournal(scores);
    // Truncating does not move the file position: without the rewind, a write following Table
    // would leave a gap of zeros where the mark belongs. The chain stops at the first failure, so
    // that errno is still that step's.
    return systeme_.Tronque(fichier_.fd(), 0) == 0 && systeme_.Positionne(fichier_.fd(), 0) == 0
        && EcritTout(systeme_, fichier_.fd(), octets.data(), octets.size())
        && systeme_.Synchronise(fichier_.fd()) == 0;
}

bool JournalScores::Annule()
{
    // Eight zero bytes, as long as the mark and different from it, so TableDuJournal refuses the
    // file whatever follows them.
    const std::array<unsigned char, Marque.size()> effacee{};
    const bool marqueEffacee = systeme_.Positionne(fichier_.fd(), 0) == 0
        && EcritTout(systeme_, fichier_.fd(), effacee.data(), effacee.size())
        && systeme_.Synchronise(fichier_.fd()) == 0;
    // Vide may change errno, and its result is ignored because the cleared mark is enough; the
    // caller needs the cause of the first failure.
    const int raison = errno;
    Vide();
    errno = raison;
    return marqueEffacee;
}

bool JournalScores::Vide()
{
    EtatFichier etat;
    if (systeme_.EtatOuvert(fichier_.fd(), etat) != 0)
        return false;
    return etat.taille == 0
        || (systeme_.Tronque(fichier_.fd(), 0) == 0 && systeme_.Synchronise(fichier_.fd()) == 0);
}
