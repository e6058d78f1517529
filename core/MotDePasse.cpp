#include "core/MotDePasse.h"

#include "Reglages.h"
#include "core/Chemins.h"
#include "core/Decodage.h"
#include "core/ErreurES.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace {

// The first line of the open file, read in small pieces up to its end, in the encoding the
// teacher's editor saved it in.
std::string LitPremiereLigne(SystemeFichiers& systeme, int descripteur, const std::string& chemin)
{
    PremiereLigne ligne;
    std::array<char, 256> tampon;
    for (;;) {
        const ssize_t lus = systeme.Lit(descripteur, tampon.data(), tampon.size());
        if (lus < 0)
            throw ErreurES(chemin, errno);
        if (lus == 0 || ligne.Ajoute(std::string_view(tampon.data(), static_cast<std::size_t>(lus))))
            return ligne.Texte();
    }
}

// Creates the file with the default password, or returns the reason it could not. A file that
// exists but cannot be read is never overwritten, a link at its name is never followed (the
// exclusive creation refuses it), and a half-written file is removed, so that the password in
// force never silently becomes another one.
int CreeAvecDefaut(SystemeFichiers& systeme, const std::string& chemin)
{
    Descripteur fichier(systeme, systeme.Ouvre(chemin, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
    if (!fichier.Ouvert())
        return errno;
    const auto* octets = reinterpret_cast<const unsigned char*>(MotDePasseDefaut);
    if (EcritTout(systeme, fichier.fd(), octets, std::strlen(MotDePasseDefaut))
        && systeme.Synchronise(fichier.fd()) == 0 && fichier.Ferme() == 0)
        return 0;
    const int raison = errno;
    fichier.Ferme();
    systeme.Supprime(chemin);
    return raison;
}

} // namespace

void ChargeMotDePasse(std::string& motDePasse, SystemeFichiers& systeme)
{
    motDePasse = MotDePasseDefaut;
    const std::string chemin = CheminFichier(NomFichierMotDePasse);
    Descripteur fichier(systeme, OuvrePourLire(systeme, chemin));
    if (fichier.Ouvert()) {
        motDePasse = LitPremiereLigne(systeme, fichier.fd(), chemin);
        return;
    }
    const int raisonLecture = errno;
    const int raisonCreation = CreeAvecDefaut(systeme, chemin);
    if (raisonCreation == 0)
        return;
    if (raisonCreation == EEXIST && EstUnLien(chemin))
        throw ErreurES(chemin, "c'est un lien symbolique qui ne mène à aucun fichier ; "
                               "Kelvane ne crée pas de fichier à travers un lien");
    throw ErreurES(chemin, raisonLecture == ENOENT ? raisonCreation : raisonLecture);
}
