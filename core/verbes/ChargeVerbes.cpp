#include "core/verbes/ChargeVerbes.h"

#include "core/fichiers/Chemins.h"
#include "core/texte/Decodage.h"
#include "core/fichiers/ErreurES.h"
#include "core/verbes/TrieTraductions.h"
#include "core/verbes/Variantes.h"

#include <algorithm>
#include <array>
#include <cerrno>

namespace {

constexpr char RetourChariot = '\r';
constexpr char SautLigne = '\n';
constexpr char FinDeTexte = '\x1A';
constexpr char Etoile = '*';

// The three asterisks must lie within this many characters, and the translation after the
// third keeps LongueurChamp of them: nothing further of a line is ever needed but the characters
// past the limit that tell whether a variant was cut (ChampBorne).
constexpr std::size_t PorteeEtoiles = 255;
constexpr std::size_t DebutUtile = PorteeEtoiles + LongueurChamp + 1;

} // namespace

void LignesSignalees::Ajoute(int numero)
{
    if (premieres.size() < MaxLignesSignalees)
        premieres.push_back(numero);
    ++nombre;
}

void AnalyseurVerbes::Ajoute(std::string_view morceau)
{
    for (char c : morceau) {
        if (finTexte_)
            return;
        if (apresRetourChariot_) {
            apresRetourChariot_ = false;
            if (c == SautLigne)
                continue;
        }
        if (c == FinDeTexte) {
            TermineLigne();
            finTexte_ = true;
        } else if (c == RetourChariot) {
            TermineLigne();
            apresRetourChariot_ = true;
        } else if (c == SautLigne) {
            TermineLigne();
        } else {
            if (debutLigne_.size() < DebutUtile)
                debutLigne_.push_back(c);
            ++longueurLigne_;
        }
    }
}

void AnalyseurVerbes::Ajoute(const TexteDecode& texte)
{
    const std::string_view octets = texte.texte;
    std::size_t debut = 0;
    for (const std::size_t remplacement : texte.remplacements) {
        Ajoute(octets.substr(debut, remplacement - debut));
        // The "?" to come is the next character of the current line.
        if (!finTexte_ && longueurLigne_ < DebutUtile)
            remplacementsLigne_.push_back(longueurLigne_);
        debut = remplacement;
    }
    Ajoute(octets.substr(debut));
}

void AnalyseurVerbes::TermineLigne()
{
    ++numeroLigne_;
    const std::string ligne = std::move(debutLigne_);
    const std::size_t longueur = longueurLigne_;
    debutLigne_.clear();
    longueurLigne_ = 0;
    if (longueur < 2) {
        remplacementsLigne_.clear();
        return;
    }

    const std::string_view portee = std::string_view(ligne).substr(0, PorteeEtoiles);
    const std::size_t p1 = portee.find(Etoile);
    const std::size_t p2 = p1 == std::string_view::npos ? p1 : portee.find(Etoile, p1 + 1);
    const std::size_t p3 = p2 == std::string_view::npos ? p2 : portee.find(Etoile, p2 + 1);
    RemarquesLecture& remarques = lecture_.remarques;
    if (p3 == std::string_view::npos)
        remarques.horsFormat.Ajoute(numeroLigne_);
    else if (lecture_.verbes.size() >= static_cast<std::size_t>(CapaciteVerbes))
        ++remarques.lignesIgnorees;
    else
        lecture_.verbes.push_back(VerbeDeLaLigne(ligne, p1, p2, p3));
    remplacementsLigne_.clear();
}

Verbe AnalyseurVerbes::VerbeDeLaLigne(std::string_view ligne, std::size_t p1, std::size_t p2,
                                       std::size_t p3)
{
    bool formeIgnoree = false;
    bool caractereRemplace = false;
    const auto champ = [&](std::size_t debut, std::size_t fin) {
        caractereRemplace = caractereRemplace
                            || RemplacementEntre(debut, debut + std::min(fin - debut, LongueurChamp));
        return ChampBorne(ligne.substr(debut, fin - debut), formeIgnoree);
    };
    Verbe verbe{champ(0, p1), champ(p1 + 1, p2), champ(p2 + 1, p3), champ(p3 + 1, ligne.size())};
    if (caractereRemplace)
        lecture_.remarques.caracteresRemplaces.Ajoute(numeroLigne_);
    if (formeIgnoree)
        lecture_.remarques.formesIgnorees.Ajoute(numeroLigne_);
    return verbe;
}

bool AnalyseurVerbes::RemplacementEntre(std::size_t debut, std::size_t fin) const
{
    return std::any_of(remplacementsLigne_.begin(), remplacementsLigne_.end(),
                       [&](std::size_t position) { return position >= debut && position < fin; });
}

LectureVerbes AnalyseurVerbes::Termine()
{
    if (!finTexte_)
        TermineLigne();
    finTexte_ = true;
    return std::move(lecture_);
}

LectureVerbes AnalyseurVerbes::Coupe()
{
    if (!finTexte_)
        lecture_.remarques.ligneCoupee = numeroLigne_ + 1;
    finTexte_ = true;
    return std::move(lecture_);
}

LectureVerbes AnalyseVerbes(std::string_view contenu)
{
    AnalyseurVerbes analyseur;
    analyseur.Ajoute(contenu);
    return analyseur.Termine();
}

namespace {

// The open verb file, as the loader reads it.
struct FichierVerbes {
    SystemeFichiers& systeme;
    int fd;
    const std::string& chemin;
};

// Reads the file from its start to its end, or to TailleLueMaxVerbes bytes, handing each piece
// to traite. True when the file goes on past what was read.
template <typename Traitement>
bool LitParMorceaux(const FichierVerbes& fichier, Traitement traite)
{
    std::array<char, 64 * 1024> tampon;
    const auto lit = [&](std::size_t taille) {
        const ssize_t lus = fichier.systeme.Lit(fichier.fd, tampon.data(), taille);
        if (lus < 0)
            throw ErreurES(fichier.chemin, errno);
        return static_cast<std::size_t>(lus);
    };
    for (std::size_t reste = TailleLueMaxVerbes; reste > 0;) {
        const std::size_t lus = lit(std::min(tampon.size(), reste));
        if (lus == 0)
            return false;
        traite(std::string_view(tampon.data(), lus));
        reste -= lus;
    }
    return lit(1) > 0;
}

// FNV-1a, 64 bits: enough to tell whether a file's bytes changed between two readings.
class Empreinte {
public:
    void Ajoute(std::string_view morceau)
    {
        for (char c : morceau)
            valeur_ = (valeur_ ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    }
    std::uint64_t Valeur() const { return valeur_; }

private:
    std::uint64_t valeur_ = 0xcbf29ce484222325u;
};

// The first pass over the file: its encoding, and its fingerprint on the way.
Codage CodageDuFichier(const FichierVerbes& fichier, Empreinte& empreinte)
{
    DetecteurCodage detecteur;
    const bool coupe = LitParMorceaux(fichier, [&](std::string_view morceau) {
        detecteur.Ajoute(morceau);
        empreinte.Ajoute(morceau);
    });
    if (coupe)
        detecteur.Coupe();
    if (fichier.systeme.Positionne(fichier.fd, 0) != 0)
        throw ErreurES(fichier.chemin, errno);
    return detecteur.Resultat();
}

// The encoding is decided first on all that is read of the file, so a second pass reads it
// through the right decoder. A file read only up to TailleLueMaxVerbes keeps its whole lines.
LectureVerbes LitFichierVerbes(const FichierVerbes& fichier, Empreinte& empreinte)
{
    AnalyseurVerbes analyseur;
    DecodeurTexte decodeur(CodageDuFichier(fichier, empreinte));
    TexteDecode texte;
    const bool coupe = LitParMorceaux(fichier, [&](std::string_view morceau) {
        texte.Vide();
        decodeur.Ajoute(morceau, texte);
        analyseur.Ajoute(texte);
    });
    if (coupe)
        return analyseur.Coupe();
    texte.Vide();
    decodeur.Termine(texte);
    analyseur.Ajoute(texte);
    return analyseur.Termine();
}

} // namespace

RapportChargement ChargeVerbes(EtatExercice& etat, LangueEtudiee langue, SystemeFichiers& systeme)
{
    RapportChargement rapport;
    rapport.chemin = CheminFichier(RadicalDuFichier(langue) + ".txt");

    // A directory, a pipe or a device is no verb file, and is refused without waiting. What
    // does not exist, or cannot be opened, is reported as not opened.
    int fd = -1;
    try {
        fd = OuvrePourLire(systeme, rapport.chemin);
    } catch (const ErreurES& erreur) {
        rapport.refus = erreur.what();
        return rapport;
    }
    const Descripteur descripteur(systeme, fd);
    if (!descripteur.Ouvert())
        return rapport;
    rapport.ouvert = true;

    Empreinte empreinte;
    LectureVerbes lecture = LitFichierVerbes({systeme, descripteur.fd(), rapport.chemin}, empreinte);
    rapport.empreinte = empreinte.Valeur();
    etat.verbesDuFichier = std::move(lecture.verbes);
    TrieTraductions(etat);
    rapport.remarques = std::move(lecture.remarques);
    return rapport;
}
