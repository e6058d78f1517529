// The password file reader on any KELVANE.PWD: the password is the text before the first
// carriage return, line feed or Ctrl-Z, decoded as a verb file is (a UTF-16 file decoded whole
// and cut there, any other line on its own bytes), a longer line than any password is refused,
// the file is read no further than the piece that holds that end, and an existing file is never
// rewritten.

#include "Commun.h"

#include "core/texte/Decodage.h"
#include "core/fichiers/ErreurES.h"
#include "core/motdepasse/MotDePasse.h"

#include <algorithm>

namespace {

constexpr std::string_view FinsDeLigne{"\r\n\x1A", 3};

struct Ligne {
    std::string texte;       // the first line, as Windows-1252
    std::size_t finOctets;   // where it ends in the file
};

Ligne PremiereLigneDeReference(std::string_view octets)
{
    const bool utf16 = octets.starts_with("\xFF\xFE") || octets.starts_with("\xFE\xFF");
    if (!utf16) {
        const std::size_t fin = std::min(octets.find_first_of(FinsDeLigne), octets.size());
        return {EnWindows1252(octets.substr(0, fin)).texte, fin};
    }
    const std::string texte = EnWindows1252(octets).texte;
    std::size_t finOctets = octets.size();
    for (std::size_t i = 2; i + 1 < octets.size(); i += 2) {
        const char octet = octets[octets.starts_with("\xFE") ? i + 1 : i];
        if (octets[octets.starts_with("\xFE") ? i : i + 1] == '\0' && FinsDeLigne.find(octet) != FinsDeLigne.npos) {
            finOctets = i;
            break;
        }
    }
    return {texte.substr(0, std::min(texte.find_first_of(FinsDeLigne), texte.size())), finOctets};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const DansRepertoireDeTravail ici;
    const std::string_view octets = Octets(donnees, taille);
    EcritFichier(NomFichierMotDePasse, octets);

    SystemeMorcele morcele(octets);
    const Ligne premiereLigne = PremiereLigneDeReference(octets);
    const bool refusee = premiereLigne.finOctets > LongueurMaxMotDePasse;
    std::string motDePasse;
    try {
        ChargeMotDePasse(motDePasse, morcele);
        Exige(!refusee && motDePasse == premiereLigne.texte, "le mot de passe est la première ligne");
    } catch (const ErreurES&) {
        Exige(refusee, "seule une première ligne trop longue est refusée");
    }
    // The reader asks for small pieces: what it read past the line end, or past the longest
    // line taken, is less than one of them.
    constexpr std::size_t PlusGrosMorceau = 4096;
    Exige(morcele.octetsLus <= std::min(premiereLigne.finOctets, LongueurMaxMotDePasse + 1) + PlusGrosMorceau,
          "rien lu au-delà de la ligne");
    Exige(LitFichier(NomFichierMotDePasse) == octets, "le fichier existant est laissé tel quel");
    return 0;
}
