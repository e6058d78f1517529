#include "core/FichierScores.h"

#include "core/Chemins.h"
#include "core/RemplacementFichier.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unordered_set>
#include <utility>

// ---- Reading

namespace {

constexpr std::size_t TailleLecture = MaxScores * TailleScore; // a full file in one read

} // namespace

FichierScores::FichierScores(SystemeFichiers& systeme, int descripteur, std::string chemin)
    : systeme_(systeme), fichier_(systeme, descripteur), chemin_(std::move(chemin))
{
}

bool FichierScores::Suivant(OctetsScore& score)
{
    while (tampon_.size() - position_ < TailleScore) {
        tampon_.erase(tampon_.begin(), tampon_.begin() + static_cast<std::ptrdiff_t>(position_));
        position_ = 0;
        const std::size_t deja = tampon_.size();
        tampon_.resize(deja + TailleLecture);
        const ssize_t n = systeme_.Lit(fichier_.fd(), tampon_.data() + deja, TailleLecture);
        const int raison = errno;
        tampon_.resize(deja + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n < 0)
            throw ErreurES(chemin_, raison);
        if (n == 0)
            return false;
    }
    const auto debut = tampon_.begin() + static_cast<std::ptrdiff_t>(position_);
    std::copy(debut, debut + static_cast<std::ptrdiff_t>(TailleScore), score.begin());
    position_ += TailleScore;
    return true;
}

std::vector<OctetsScore> FichierScores::LitTout()
{
    std::vector<OctetsScore> scores;
    AjouteTout(scores);
    return scores;
}

void FichierScores::AjouteTout(std::vector<OctetsScore>& scores)
{
    // Growing one record at a time would at moments hold twice a large file.
    struct stat etat {};
    if (::fstat(fichier_.fd(), &etat) == 0 && etat.st_size > 0)
        scores.reserve(scores.size() + static_cast<std::size_t>(etat.st_size) / TailleScore);
    OctetsScore score;
    while (Suivant(score))
        scores.push_back(score);
}

mode_t FichierScores::Mode() const
{
    struct stat etat {};
    if (::fstat(fichier_.fd(), &etat) != 0)
        throw ErreurES(chemin_, errno);
    return etat.st_mode & 07777;
}

std::optional<FichierScores> FichierScores::Ouvre(SystemeFichiers& systeme, int acces)
{
    std::string chemin = CheminFichier(NomFichierScores);
    const int descripteur = OuvreSansLien(systeme, chemin, acces);
    if (descripteur >= 0)
        return FichierScores(systeme, descripteur, std::move(chemin));
    if (errno == ENOENT)
        return std::nullopt;
    throw ErreurES(chemin, errno);
}

std::optional<FichierScores> OuvreScores(SystemeFichiers& systeme)
{
    return FichierScores::Ouvre(systeme, O_RDONLY);
}

std::optional<FichierScores> OuvreScoresPourModifier(SystemeFichiers& systeme)
{
    return FichierScores::Ouvre(systeme, O_RDWR);
}

void AjouteNomsDistincts(FichierScores& scores, std::vector<std::string>& noms)
{
    std::unordered_set<std::string> vus(noms.begin(), noms.end());
    OctetsScore lu;
    while (scores.Suivant(lu)) {
        std::string nom = NomDe(lu);
        if (vus.insert(nom).second)
            noms.push_back(std::move(nom));
    }
}

// ---- The lock

namespace {

using Horloge = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A save holds the lock for milliseconds: the first retries come quickly, later ones spare the
// file server.
constexpr std::chrono::milliseconds PremierePause = 1ms;
constexpr std::chrono::milliseconds PauseMax = 50ms;

bool DossierRefuse(int raison)
{
    return raison == EACCES || raison == EPERM || raison == EROFS;
}

// Opens the lock file for writing, creating it when missing. A new one is made writable by all
// whatever the umask: every user of a shared folder must be able to lock it.
int OuvreOuCree(SystemeFichiers& systeme, const std::string& chemin)
{
    const int cree = systeme.Ouvre(chemin, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (cree >= 0) {
        systeme.ChangeMode(cree, 0666); // a lock file anyone cannot write would lock nobody out
        return cree;
    }
    if (errno != EEXIST)
        return -1;
    return OuvreSansLien(systeme, chemin, O_RDWR);
}

// True when `chemin` still names the file of `descripteur`: someone may have deleted or
// replaced the lock file while this instance waited for its lock.
bool NommeToujours(int descripteur, const std::string& chemin)
{
    struct stat ouvert {}, nomme {};
    return ::fstat(descripteur, &ouvert) == 0 && ::lstat(chemin.c_str(), &nomme) == 0
        && ouvert.st_dev == nomme.st_dev && ouvert.st_ino == nomme.st_ino;
}

// Lets `pause` pass as `politique` says; false when the person gave up meanwhile.
bool Patiente(const PolitiqueAttente& politique, std::chrono::milliseconds pause)
{
    if (politique.patiente)
        return politique.patiente(pause);
    std::this_thread::sleep_for(pause);
    return true;
}

// Takes the lock of `descripteur` (open for writing), polling, as the holder may be on another
// machine, and asking `politique` as it says. Throws as VerrouilleFichierVerrou.
void AttendsVerrou(SystemeFichiers& systeme, int descripteur, const std::string& chemin,
                   const PolitiqueAttente& politique)
{
    const auto debut = Horloge::now();
    auto prochaineQuestion = debut + politique.avantQuestion;
    std::chrono::milliseconds pause = PremierePause;
    while (systeme.Verrouille(descripteur, F_WRLCK) != 0) {
        if (errno != EAGAIN && errno != EACCES)
            throw ErreurES(chemin, errno);
        bool continuer = true;
        if (politique.continuer && Horloge::now() >= prochaineQuestion) {
            const auto attendu = std::chrono::duration_cast<std::chrono::seconds>(Horloge::now() - debut);
            continuer = politique.continuer(attendu);
            prochaineQuestion = Horloge::now() + politique.entreQuestions;
        }
        if (!continuer || !Patiente(politique, pause))
            throw AttenteAbandonnee(chemin, "le fichier des scores est occupé par un autre "
                                            "programme ; attente abandonnée, rien n'a été écrit");
        pause = std::min(pause * 2, PauseMax);
    }
}

} // namespace

Descripteur VerrouilleFichierVerrou(SystemeFichiers& systeme, const PolitiqueAttente& politique,
                                    int& raison)
{
    const std::string chemin = CheminFichier(NomFichierVerrou);
    for (;;) {
        Descripteur verrou(systeme, OuvreOuCree(systeme, chemin));
        if (!verrou.Ouvert()) {
            raison = errno;
            if (DossierRefuse(raison))
                return verrou;
            throw ErreurES(chemin, raison);
        }
        AttendsVerrou(systeme, verrou.fd(), chemin, politique);
        if (NommeToujours(verrou.fd(), chemin))
            return verrou;
    }
}

// ---- The changes

namespace {

const unsigned char* OctetsDe(const std::vector<OctetsScore>& scores)
{
    return scores.empty() ? nullptr : scores.front().data();
}

// One change of the score file (a save, an erasure) as a single step for every instance that
// shares the folder: the lock is taken before the file is opened and read, and held until the
// new records are in place, so no instance ever reads records another one is replacing.
class ModificationScores {
public:
    // Takes the lock, waiting as `politique` says, then opens the score file for reading and
    // writing and reads its whole records. A missing file is no error (it has no records).
    ModificationScores(SystemeFichiers& systeme, const PolitiqueAttente& politique);

    bool FichierPresent() const { return scores_.has_value(); }
    const std::vector<OctetsScore>& Anciens() const { return anciens_; }

    // Puts `nouveaux` in place of the score file (created when missing, keeping its mode when
    // present), by a replacement or, where the folder refuses the new file, in place. Throws
    // ErreurES, or ErreurRenommage when only the rename failed; the score file is then as it was.
    void Remplace(const std::vector<OctetsScore>& nouveaux);

private:
    void EcritEnPlace(const std::vector<OctetsScore>& nouveaux);

    SystemeFichiers& systeme_;
    int raisonSansVerrou_ = 0;
    Descripteur verrou_; // declared before scores_: the lock is taken first
    std::optional<FichierScores> scores_;
    std::vector<OctetsScore> anciens_;
};

ModificationScores::ModificationScores(SystemeFichiers& systeme, const PolitiqueAttente& politique)
    : systeme_(systeme),
      verrou_(VerrouilleFichierVerrou(systeme, politique, raisonSansVerrou_)),
      scores_(OuvreScoresPourModifier(systeme)) // opened once locked: the file another instance put in place
{
    if (!verrou_.Ouvert()) {
        // No lock file can be used here, so the folder takes no new file and the score file is
        // never renamed: its own lock serializes the changes. Without it, there is nothing to
        // lock, and no score file could be created anyway.
        if (!scores_)
            throw ErreurES(CheminFichier(NomFichierVerrou), raisonSansVerrou_);
        AttendsVerrou(systeme, scores_->fd(), scores_->Chemin(), politique);
    }
    if (scores_)
        scores_->AjouteTout(anciens_);
}

void ModificationScores::Remplace(const std::vector<OctetsScore>& nouveaux)
{
    const std::string cible = CheminFichier(NomFichierScores);
    std::optional<mode_t> mode;
    if (scores_)
        mode = scores_->Mode();
    try {
        RemplacementFichier fichier(cible, CheminFichier(NomFichierTemporaire), systeme_, mode);
        fichier.Ecrit(OctetsDe(nouveaux), nouveaux.size() * TailleScore);
        fichier.Valide();
    } catch (const ErreurDossierRefuse&) {
        if (!scores_)
            throw;
        EcritEnPlace(nouveaux);
    }
}

// There, unlike a replacement, a crash during the write can leave the file half written: only
// the records from the first one that changes are written, and the file is flushed.
void ModificationScores::EcritEnPlace(const std::vector<OctetsScore>& nouveaux)
{
    const auto difference = std::mismatch(anciens_.begin(), anciens_.end(), nouveaux.begin(), nouveaux.end());
    const auto debut = static_cast<std::size_t>(difference.second - nouveaux.begin());
    const std::string& chemin = scores_->Chemin();
    const int fd = scores_->fd();
    if (systeme_.Positionne(fd, static_cast<off_t>(debut * TailleScore)) < 0
        || !EcritTout(systeme_, fd, OctetsDe(nouveaux) + debut * TailleScore,
                      (nouveaux.size() - debut) * TailleScore)
        || systeme_.Tronque(fd, static_cast<off_t>(nouveaux.size() * TailleScore)) != 0
        || systeme_.Synchronise(fd) != 0)
        throw ErreurES(chemin, errno);
}

} // namespace

void AjouteScore(const TScore& nouveau, SystemeFichiers& systeme, const PolitiqueAttente& politique)
{
    ModificationScores modification(systeme, politique);
    std::vector<OctetsScore> scores = modification.Anciens();

    // One pass: the carried record takes the slot of the first record it ranks above, and that
    // record is carried on to the next slot.
    OctetsScore porte = EncodeScore(nouveau);
    for (OctetsScore& score : scores)
        if (NoteDe(score) <= NoteDe(porte))
            std::swap(score, porte);
    if (scores.size() < MaxScores)
        scores.push_back(porte);
    modification.Remplace(scores);
}

IssueEffacement EffaceJoueur(const std::string& nom, SystemeFichiers& systeme,
                             const PolitiqueAttente& politique)
{
    ModificationScores modification(systeme, politique);
    if (!modification.FichierPresent())
        return IssueEffacement::Effectue; // removed meanwhile: nobody's records are left
    std::vector<OctetsScore> gardes;
    std::copy_if(modification.Anciens().begin(), modification.Anciens().end(),
                 std::back_inserter(gardes), [&](const OctetsScore& score) { return NomDe(score) != nom; });
    try {
        modification.Remplace(gardes);
    } catch (const ErreurRenommage&) {
        return IssueEffacement::RenommageEchoue;
    }
    return IssueEffacement::Effectue;
}
