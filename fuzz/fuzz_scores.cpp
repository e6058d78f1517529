// The score file reader and the ranked insertion on any existing KELVANE.SCO. Reading gives the whole
// 40-byte records in file order, a trailing fragment ignored, however the reads are cut, or the best
// 1000 of them, ranked, when there are more; decoding any record stays within its fields; the
// insertion keeps every stored record it has room for, puts the new one in its place and keeps the
// file within its length, whatever order the file was in.

#include "Commun.h"

#include "core/scores/FichierScores.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

std::int32_t NoteEnClair(const OctetsScore& record)
{
    std::uint32_t note = 0;
    for (std::size_t i = 0; i < 4; ++i)
        note |= std::uint32_t{record[36 + i]} << (8 * i);
    return static_cast<std::int32_t>(note);
}

bool ParNote(const OctetsScore& a, const OctetsScore& b)
{
    return NoteEnClair(a) > NoteEnClair(b);
}

// The whole records, in file order.
std::vector<OctetsScore> Records(std::string_view octets)
{
    std::vector<OctetsScore> records(std::min(octets.size() / TailleScore, MaxScoresLus));
    for (std::size_t i = 0; i < records.size(); ++i)
        std::memcpy(records[i].data(), octets.data() + i * TailleScore, TailleScore);
    return records;
}

// The records a change works on: all of them, ranked by mark when there are more than a table
// holds, the file's order kept among equal marks.
std::vector<OctetsScore> RecordsDuChangement(std::string_view octets)
{
    std::vector<OctetsScore> records = Records(octets);
    if (records.size() > MaxScores)
        std::stable_sort(records.begin(), records.end(), ParNote);
    return records;
}

// The records a reader shows: the first 1000 of those.
std::vector<OctetsScore> RecordsLus(std::string_view octets)
{
    std::vector<OctetsScore> records = RecordsDuChangement(octets);
    records.resize(std::min(records.size(), MaxScores));
    return records;
}

// The insertion on any stored order: the records before the first one whose mark is not higher
// than the new one stay in place, the new one takes that slot, no record is made up or lost but
// those that fall beyond the 1000th, and a ranked file stays ranked with the new record exactly
// in its place.
void VerifieInsertion(std::vector<OctetsScore> stockes, const OctetsScore& nouveau,
                      const std::vector<OctetsScore>& resultat)
{
    const auto place = std::find_if(stockes.begin(), stockes.end(), [&](const OctetsScore& r) {
        return NoteEnClair(r) <= NoteEnClair(nouveau);
    });
    const auto rang = static_cast<std::size_t>(place - stockes.begin());
    Exige(resultat.size() == std::min(stockes.size() + 1, MaxScores), "la longueur du fichier");
    Exige(std::equal(stockes.begin(), stockes.begin() + static_cast<std::ptrdiff_t>(std::min(rang, resultat.size())),
                     resultat.begin()),
          "les records mieux notés en place");
    Exige(rang >= resultat.size() || resultat[rang] == nouveau, "le nouveau record à sa place");

    const bool classe = std::is_sorted(stockes.begin(), stockes.end(), ParNote);
    stockes.insert(place, nouveau);
    if (classe) {
        stockes.resize(resultat.size());
        Exige(stockes == resultat, "un fichier classé reste classé, le nouveau à son rang");
        return;
    }
    std::vector<OctetsScore> gardes = resultat;
    std::sort(stockes.begin(), stockes.end());
    std::sort(gardes.begin(), gardes.end());
    Exige(std::includes(stockes.begin(), stockes.end(), gardes.begin(), gardes.end()),
          "aucun record inventé ni perdu");
}

void VerifieLecture(SystemeFichiers& systeme, const std::vector<OctetsScore>& attendus)
{
    std::vector<OctetsScore> lus;
    Exige(LitScores(lus, systeme), "le fichier de scores s'ouvre");
    Exige(lus == attendus, "les records entiers dans l'ordre du fichier, ou les 1000 meilleurs");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const DansRepertoireDeTravail ici;
    const std::string_view octets = Octets(donnees, taille);
    const std::vector<OctetsScore> stockes = RecordsDuChangement(octets);
    EcritFichier(NomFichierScores, octets);

    SystemeMorcele morcele(octets);
    const std::vector<OctetsScore> lus = RecordsLus(octets);
    VerifieLecture(SystemePosix(), lus);
    VerifieLecture(morcele, lus);
    for (const OctetsScore& record : lus) {
        const Score score = DecodeScore(record);
        Exige(score.nom.size() <= LongueurNomScore && score.langue.size() <= 3,
              "les textes décodés tiennent dans leurs champs");
        Exige(score.nom == NomDe(record) && score.note == NoteDe(record) &&
                  score.note == NoteEnClair(record),
              "le nom et la note lus directement sont ceux du record");
    }

    // A new mark drawn from the input, near the stored ones or anywhere in the signed range.
    Score nouveau{"Fuzz", 36526, "Ang", 40, 30, 0};
    if (!stockes.empty()) {
        const auto voisine = static_cast<std::uint32_t>(NoteEnClair(stockes[stockes.size() / 2]));
        nouveau.note = static_cast<std::int32_t>(voisine - (taille % 3 == 0 ? 0u : 1u));
    }
    else if (taille >= 4)
        std::memcpy(&nouveau.note, octets.data(), sizeof nouveau.note);
    AjouteScore(nouveau, morcele);
    const std::string apres = LitFichier(NomFichierScores);
    Exige(apres == octets || apres.size() % TailleScore == 0,
          "inchangé, ou des records entiers seulement");
    VerifieInsertion(stockes, EncodeScore(nouveau), Records(apres));
    Exige(!std::filesystem::exists(NomFichierTemporaire), "pas de fichier temporaire laissé");
    return 0;
}
