// The password file reader on any KELVANE.PWD: the password is the text before the first
// carriage return, line feed or Ctrl-Z, a longer line than any password is refused, the file is
// read no further than the piece that holds that end, and an existing file is never rewritten.

#include "Commun.h"

#include "core/ErreurES.h"
#include "core/MotDePasse.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const DansRepertoireDeTravail ici;
    const std::string_view octets = Octets(donnees, taille);
    EcritFichier(NomFichierMotDePasse, octets);

    SystemeMorcele morcele(octets);
    const std::string_view premiereLigne = octets.substr(0, octets.find_first_of({"\r\n\x1A", 3}));
    const bool refusee = premiereLigne.size() > LongueurMaxMotDePasse;
    std::string motDePasse;
    try {
        ChargeMotDePasse(motDePasse, morcele);
        Exige(!refusee && motDePasse == premiereLigne, "le mot de passe est la première ligne");
    } catch (const ErreurES&) {
        Exige(refusee, "seule une première ligne trop longue est refusée");
    }
    // The reader asks for small pieces: what it read past the line end, or past the longest
    // line taken, is less than one of them.
    constexpr std::size_t PlusGrosMorceau = 4096;
    Exige(morcele.octetsLus <= std::min(premiereLigne.size(), LongueurMaxMotDePasse + 1) + PlusGrosMorceau,
          "rien lu au-delà de la ligne");
    Exige(LitFichier(NomFichierMotDePasse) == octets, "le fichier existant est laissé tel quel");
    return 0;
}
