#include "core/motdepasse/MotDePasse.h"

#include "HachageDefaut.h"
#include "core/fichiers/Chemins.h"
#include "core/fichiers/ConfianceFichier.h"
#include "core/texte/Decodage.h"
#include "core/fichiers/ErreurES.h"
#include "core/motdepasse/HachageMotDePasse.h"
#include "core/fichiers/RemplacementFichier.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* NomTemporaire = "KELVANE.PWD.TMP";
constexpr ModeFichier ModeNouveauFichier = 0600;

// The first line of the open file, read in small pieces up to its end, in the encoding the
// teacher's editor saved it in, and refused past LongueurMaxMotDePasse: nothing further is read.
std::string LitPremiereLigne(SystemeFichiers& systeme, int descripteur, const std::string& chemin)
{
    PremiereLigne ligne;
    std::array<char, 256> tampon;
    for (;;) {
        const ssize_t lus = systeme.Lit(descripteur, tampon.data(), tampon.size());
        if (lus < 0)
            throw ErreurES(chemin, errno);
        if (lus == 0)
            ligne.Termine();
        const bool complete =
            lus == 0 || ligne.Ajoute(std::string_view(tampon.data(), static_cast<std::size_t>(lus)));
        if (ligne.Taille() > LongueurMaxMotDePasse)
            throw ErreurES(chemin, "sa première ligne dépasse " + std::to_string(LongueurMaxMotDePasse)
                                       + " octets, ce qu'aucun mot de passe ne fait");
        if (complete)
            return ligne.Texte();
    }
}

// The owner of the working folder: in a class folder, the teacher.
std::string ProprietaireDuDossier(SystemeFichiers& systeme)
{
    EtatFichier dossier;
    if (systeme.Etat(".", dossier) != 0)
        throw ErreurES(CheminFichier("."), errno);
    return dossier.proprietaire;
}

// Refuses a file that someone other than the folder's owner or the person running could have
// written: a pupil who could put a file of theirs at the name, or write the teacher's, would
// choose the password of everyone else.
void VerifieEcrivains(SystemeFichiers& systeme, int descripteur, const std::string& chemin)
{
    EtatFichier fichier;
    if (systeme.EtatOuvert(descripteur, fichier) != 0)
        throw ErreurES(chemin, errno);
    const EcrivainsPermis permis{
        {ProprietaireDuDossier(systeme), systeme.Utilisateur(), CompteSuperutilisateur}, {}, false};
    switch (JugeFichier(fichier, permis)) {
    case Confiance::Fiable:
        return;
    case Confiance::PasUnFichierSeul:
        throw ErreurES(chemin, "ce fichier porte d'autres noms (un lien physique), Kelvane ne s'y "
                               "fie donc pas");
    case Confiance::ProprietaireEtranger:
        throw ErreurES(chemin, "ce fichier n'appartient ni au propriétaire du dossier ni à vous, "
                               "Kelvane ne s'y fie donc pas");
    case Confiance::InscriptibleParDautres:
        throw ErreurES(chemin, "d'autres que le propriétaire du dossier et vous peuvent écrire ce "
                               "fichier, Kelvane ne s'y fie donc pas");
    }
}

// Creates the file with the default password's hash, or returns the reason it could not. A
// file that exists is never overwritten, a link at its name is never followed (the exclusive
// creation refuses it), and a half-written file is removed, so that the password in force never
// silently becomes another one.
int CreeAvecDefaut(SystemeFichiers& systeme, const std::string& chemin)
{
    Descripteur fichier(systeme, systeme.Ouvre(chemin, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW,
                                               ModeNouveauFichier));
    if (!fichier.Ouvert())
        return errno;
    const auto* octets = reinterpret_cast<const unsigned char*>(HachageMotDePasseDefaut);
    if (EcritTout(systeme, fichier.fd(), octets, std::strlen(HachageMotDePasseDefaut))
        && systeme.Synchronise(fichier.fd()) == 0 && fichier.Ferme() == 0)
        return 0;
    const int raison = errno;
    fichier.Ferme();
    systeme.Supprime(chemin);
    return raison;
}

// The mode and group a replaced password file keeps: in a class room it stays readable by the
// keeper's group alone.
struct Droits {
    ModeFichier mode = ModeNouveauFichier;
    std::optional<GroupeFichier> groupe;
};

Droits DroitsAGarder(SystemeFichiers& systeme, const std::string& chemin)
{
    EtatFichier fichier;
    if (systeme.EtatSansLien(chemin, fichier) != 0 || fichier.sorte != EtatFichier::Sorte::Fichier)
        return {};
    // A Windows file has no group to keep.
    if (!DroitsPosix)
        return {fichier.mode, std::nullopt};
    return {fichier.mode, fichier.groupe};
}

} // namespace

void ChargeMotDePasse(std::string& motDePasse, SystemeFichiers& systeme)
{
    const std::string chemin = CheminFichier(NomFichierMotDePasse);
    Descripteur fichier(systeme, OuvreSansLien(systeme, chemin, O_RDONLY));
    if (fichier.Ouvert()) {
        VerifieEcrivains(systeme, fichier.fd(), chemin);
        motDePasse = LitPremiereLigne(systeme, fichier.fd(), chemin);
        return;
    }
    if (errno != ENOENT)
        throw ErreurES(chemin, errno);
    if (ProprietaireDuDossier(systeme) != systeme.Utilisateur())
        throw ErreurES(chemin, "fichier absent, que seul le propriétaire du dossier peut créer");
    if (const int raison = CreeAvecDefaut(systeme, chemin); raison != 0)
        throw ErreurES(chemin, raison);
    motDePasse = HachageMotDePasseDefaut;
}

bool MotDePasseAccepte(const std::string& saisi, const std::string& premiereLigne)
{
    return EstUnHachage(premiereLigne) ? VerifieHachage(saisi, premiereLigne) : saisi == premiereLigne;
}

void EnregistreMotDePasse(const std::string& motDePasse, SystemeFichiers& systeme)
{
    const std::string chemin = CheminFichier(NomFichierMotDePasse);
    if (ProprietaireDuDossier(systeme) != systeme.Utilisateur())
        throw ErreurES(chemin, "seul le propriétaire du dossier peut régler le mot de passe");
    const std::string hachage = HacheMotDePasse(motDePasse);
    const Droits droits = DroitsAGarder(systeme, chemin);
    if (droits.groupe && !PeutDonnerLeGroupe(*droits.groupe)) {
        const std::string nom = NomDuGroupe(*droits.groupe);
        throw ErreurES(chemin, "ce fichier est au groupe « " + nom + " », que le nouveau doit garder et dont vous "
                               "n'êtes pas membre : demandez à l'administrateur de vous y ajouter (adduser "
                               "VOTRE_COMPTE " + nom + "), puis ouvrez une nouvelle session");
    }
    RemplacementFichier nouveau(chemin, CheminFichier(NomTemporaire), systeme, droits.mode, droits.groupe);
    nouveau.Ecrit(reinterpret_cast<const unsigned char*>(hachage.data()), hachage.size());
    nouveau.Valide();
}
