#include "core/verbes/VerbesLivres.h"

#include "Reglages.h"
#include "core/fichiers/ErreurES.h"

#include <sodium.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A shipped list is a few kilobytes: anything far larger is no shipped version, and is not read.
constexpr std::size_t TailleMaxVerbes = 1024 * 1024;

std::optional<std::string> LitFichierLivre(SystemeFichiers& systeme, const std::string& chemin)
{
    try {
        Descripteur fichier(systeme, OuvrePourLire(systeme, chemin));
        if (!fichier.Ouvert())
            return std::nullopt;
        return LitBorne(systeme, fichier.fd(), TailleMaxVerbes);
    } catch (const ErreurES&) {
        return std::nullopt;
    }
}

std::string EmpreinteHex(std::string_view octets)
{
    std::array<unsigned char, crypto_hash_sha256_BYTES> empreinte;
    crypto_hash_sha256(empreinte.data(), reinterpret_cast<const unsigned char*>(octets.data()),
                       octets.size());
    std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex;
    sodium_bin2hex(hex.data(), hex.size(), empreinte.data(), empreinte.size());
    return hex.data();
}

// Whether the list of shipped versions (lines "<sha256>  <name>", as sha256sum writes them)
// holds `empreinte` for the file `nom`.
bool EstVersionLivree(std::string_view liste, const std::string& nom, const std::string& empreinte)
{
    const std::string ligne = empreinte + "  " + nom;
    for (std::size_t debut = 0; debut < liste.size();) {
        std::size_t fin = liste.find('\n', debut);
        if (fin == std::string_view::npos)
            fin = liste.size();
        if (liste.substr(debut, fin - debut) == ligne)
            return true;
        debut = fin + 1;
    }
    return false;
}

// The permission bits this process's umask leaves of `mode`. Read once, before any thread.
ModeFichier SansMasque(ModeFichier mode)
{
    static const ModeFichier masque = [] {
        const auto ancien = ::umask(077);
        ::umask(ancien);
        return static_cast<ModeFichier>(ancien);
    }();
    return mode & ~masque;
}

// The mode of a copied file: as the umask says, plus group read and write where the folder's
// group may write, so that a pupil's umask never leaves the class a file it cannot change.
ModeFichier ModeNouveauFichier(const EtatFichier& dossier)
{
    return SansMasque(0666) | ((dossier.mode & S_IWGRP) ? 0660 : 0);
}

// Whether the old file may be replaced: never one protected by its mode bits (even by root,
// whom the system would let through), nor, in a sticky folder, another account's file.
bool PeutRemplacer(SystemeFichiers& systeme, const EtatFichier& fichier, const EtatFichier& dossier)
{
    if ((fichier.mode & 0222) == 0)
        return false;
    const std::string moi = systeme.Utilisateur();
    return !(dossier.mode & S_ISVTX) || fichier.proprietaire == moi || dossier.proprietaire == moi;
}

// A new file beside a verb file, under a name nobody can foresee, created exclusively so that
// nothing planted is ever opened. Its name is removed when the object is dropped, whatever
// holds it by then: in a folder others may write, the name may have been swapped meanwhile.
class Temporaire {
public:
    Temporaire(SystemeFichiers& systeme, const std::string& cible)
        : systeme_(systeme), fichier_(systeme, CreeExclusif(systeme, cible, nom_))
    {
    }
    ~Temporaire()
    {
        fichier_.Ferme();
        if (!nom_.empty())
            systeme_.Supprime(nom_);
    }
    Temporaire(const Temporaire&) = delete;
    Temporaire& operator=(const Temporaire&) = delete;

    // Writes `contenu`, sets `mode` and flushes, all through the descriptor.
    bool Remplit(std::string_view contenu, ModeFichier mode)
    {
        return fichier_.Ouvert()
            && EcritTout(systeme_, fichier_.fd(), reinterpret_cast<const unsigned char*>(contenu.data()),
                         contenu.size())
            && systeme_.ChangeMode(fichier_.fd(), mode) == 0 && systeme_.Synchronise(fichier_.fd()) == 0;
    }

    // Gives the file the name `cible`: a second name when `remplace` is false (nothing that
    // appeared at `cible` is replaced), a rename over the old file otherwise. True only when
    // `cible` then holds this very file; whatever else a swap of the names put there is removed.
    bool Installe(const std::string& cible, bool remplace)
    {
        EtatFichier moi;
        if (systeme_.EtatOuvert(fichier_.fd(), moi) != 0)
            return false;
        const int resultat = remplace ? systeme_.Renomme(nom_, cible) : systeme_.Lie(nom_, cible);
        if (resultat != 0)
            return false;
        if (remplace)
            nom_.clear();
        EtatFichier installe;
        if (systeme_.EtatSansLien(cible, installe) == 0 && installe.identite == moi.identite)
            return true;
        systeme_.Supprime(cible);
        return false;
    }

private:
    // Opens a new file named ".<cible>.<random number>" and sets `nom` to its name; -1 and an
    // empty name when the folder refuses it.
    static int CreeExclusif(SystemeFichiers& systeme, const std::string& cible, std::string& nom)
    {
        std::random_device hasard;
        for (int essai = 0; essai < 8; ++essai) {
            nom = '.' + cible + '.' + std::to_string(hasard());
            const int descripteur = systeme.Ouvre(nom, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
            if (descripteur >= 0)
                return descripteur;
            if (errno != EEXIST)
                break;
        }
        nom.clear();
        return -1;
    }

    SystemeFichiers& systeme_;
    std::string nom_; // empty once nothing is left to remove
    Descripteur fichier_;
};

bool Ecrit(SystemeFichiers& systeme, const std::string& nom, std::string_view contenu, ModeFichier mode,
           bool remplace)
{
    Temporaire nouveau(systeme, nom);
    return nouveau.Remplit(contenu, mode) && nouveau.Installe(nom, remplace);
}

IssueVerbes InstalleUn(SystemeFichiers& systeme, const std::string& nom, std::string_view livre,
                       std::string_view versions, const EtatFichier& dossier)
{
    Descripteur present(systeme, systeme.Ouvre(nom, O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
    if (!present.Ouvert()) {
        if (errno != ENOENT)
            return IssueVerbes::DejaAJour; // a link or a file out of reach: not ours to change
        return Ecrit(systeme, nom, livre, ModeNouveauFichier(dossier), false) ? IssueVerbes::Copie
                                                                               : IssueVerbes::Laisse;
    }
    EtatFichier fichier;
    if (systeme.EtatOuvert(present.fd(), fichier) != 0 || fichier.sorte != EtatFichier::Sorte::Fichier)
        return IssueVerbes::DejaAJour;
    const std::optional<std::string> contenu = LitBorne(systeme, present.fd(), TailleMaxVerbes);
    present.Ferme();
    if (!contenu || *contenu == livre || !EstVersionLivree(versions, nom, EmpreinteHex(*contenu)))
        return IssueVerbes::DejaAJour;
    if (!PeutRemplacer(systeme, fichier, dossier))
        return IssueVerbes::Laisse;
    return Ecrit(systeme, nom, livre, fichier.mode, true) ? IssueVerbes::MisAJour
                                                            : IssueVerbes::Laisse;
}

} // namespace

std::string DossierVerbesLivres(SystemeFichiers& systeme)
{
    if (const char* reglage = std::getenv("KELVANE_DONNEES_LIVREES"); reglage && *reglage)
        return reglage;
    const std::string chemin = systeme.CheminProgramme().value_or("");
    return chemin.substr(0, chemin.find_last_of(SeparateursChemin) + 1) + VerbesLivresDepuisProgramme;
}

std::vector<EtatVerbes> InstalleVerbesLivres(const std::string& dossierLivre, SystemeFichiers& systeme)
{
    std::vector<EtatVerbes> etats;
    const std::optional<std::string> versions =
        LitFichierLivre(systeme, dossierLivre + '/' + NomListeVersionsLivrees);
    EtatFichier dossier;
    if (systeme.Etat(".", dossier) != 0)
        return etats;
    if (sodium_init() < 0)
        return etats;
    for (const char* nom : NomsVerbesLivres) {
        const std::optional<std::string> livre = LitFichierLivre(systeme, dossierLivre + '/' + nom);
        if (livre)
            etats.push_back({nom, InstalleUn(systeme, nom, *livre, versions.value_or(""), dossier)});
    }
    return etats;
}
