// The password file reader on any KELVANE.PWD: the password is the text before the first
// carriage return, line feed or Ctrl-Z, the file is read no further than the piece that holds
// that end, and an existing file is never rewritten.

#include "Commun.h"

#include "core/MotDePasse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const DansRepertoireDeTravail ici;
    const std::string_view octets = Octets(donnees, taille);
    EcritFichier(NomFichierMotDePasse, octets);

    SystemeMorcele morcele(octets);
    std::string motDePasse;
    ChargeMotDePasse(motDePasse, morcele);
    const std::string_view premiereLigne = octets.substr(0, octets.find_first_of({"\r\n\x1A", 3}));
    Exige(motDePasse == premiereLigne, "le mot de passe est la première ligne");
    // The reader asks for small pieces: what it read past the line end is less than one of them.
    constexpr std::size_t PlusGrosMorceau = 4096;
    Exige(morcele.octetsLus <= premiereLigne.size() + PlusGrosMorceau, "rien lu au-delà de la ligne");
    Exige(LitFichier(NomFichierMotDePasse) == octets, "le fichier existant est laissé tel quel");
    return 0;
}
