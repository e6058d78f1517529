#include "core/FichierScores.h"

#include "core/Chemins.h"
#include "core/JournalScores.h"
#include "core/RemplacementFichier.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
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
    if (rendus_ == MaxScores)
        return false;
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
    ++rendus_;
    return true;
}

void FichierScores::AjouteTout(std::vector<OctetsScore>& scores)
{
    scores.reserve(scores.size() + MaxScores - rendus_);
    OctetsScore score;
    while (Suivant(score))
        scores.push_back(score);
}

ModeFichier FichierScores::Mode() const
{
    EtatFichier etat;
    if (systeme_.EtatOuvert(fichier_.fd(), etat) != 0)
        throw ErreurES(chemin_, errno);
    return etat.mode;
}

std::optional<FichierScores> FichierScores::Ouvre(SystemeFichiers& systeme, int acces)
{
    std::string chemin = CheminFichier(NomFichierScores);
    const int descripteur = OuvreSansLienSiPresent(systeme, chemin, acces);
    if (descripteur < 0)
        return std::nullopt;
    return FichierScores(systeme, descripteur, std::move(chemin));
}

std::optional<FichierScores> OuvreScores(SystemeFichiers& systeme)
{
    return FichierScores::Ouvre(systeme, O_RDONLY);
}

void AjouteNomsDistincts(const std::vector<OctetsScore>& scores, std::vector<std::string>& noms)
{
    std::unordered_set<std::string> vus(noms.begin(), noms.end());
    for (const OctetsScore& score : scores) {
        std::string nom = NomDe(score);
        if (vus.insert(nom).second)
            noms.push_back(std::move(nom));
    }
}

bool LitScores(std::vector<OctetsScore>& scores, SystemeFichiers& systeme,
               const PolitiqueAttente& politique)
{
    std::optional<FichierScores> fichier = FichierScores::OuvreVerrouille(systeme, O_RDONLY, politique);
    if (!fichier)
        return false;
    // Under the shared lock no change is running: a whole journal is one that was cut short,
    // and its table is the one the next change will put in place.
    if (std::optional<JournalScores> journal = JournalScores::Ouvre(systeme, O_RDONLY))
        if (std::optional<std::vector<OctetsScore>> table = journal->Table()) {
            scores.insert(scores.end(), table->begin(), table->end());
            return true;
        }
    fichier->AjouteTout(scores);
    return true;
}

// ---- The locks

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

// True when this process may add files to the folder of `chemin`.
bool DossierAccepteFichiers(SystemeFichiers& systeme, const std::string& chemin)
{
    return systeme.Accessible(DossierDe(chemin), W_OK | X_OK) == 0;
}

// Opens the lock file for writing, creating it when missing, shared with the group where the
// folder is: every pupil of a class must be able to lock it.
int OuvreOuCree(SystemeFichiers& systeme, const std::string& chemin)
{
    const int cree = CreePartage(systeme, chemin);
    if (cree >= 0 || errno != EEXIST)
        return cree;
    return OuvreSansLien(systeme, chemin, O_RDWR);
}

// Why an unusable lock file stops a change, after the system's reason.
constexpr const char* RaisonVerrouInutilisable =
    " ; sans ce verrou, deux enregistrements pourraient se croiser et l'un d'eux se perdre : "
    "rien n'a été écrit (ce fichier doit être inscriptible par tous ceux qui enregistrent)";

// True when `chemin` still names the file of `descripteur`: someone may have deleted or
// replaced the lock file while this instance waited for its lock.
bool NommeToujours(SystemeFichiers& systeme, int descripteur, const std::string& chemin)
{
    EtatFichier ouvert, nomme;
    return systeme.EtatOuvert(descripteur, ouvert) == 0 && systeme.EtatSansLien(chemin, nomme) == 0
        && ouvert.identite == nomme.identite;
}

// Lets `pause` pass as `politique` says; false when the person gave up meanwhile.
bool Patiente(const PolitiqueAttente& politique, std::chrono::milliseconds pause)
{
    if (politique.patiente)
        return politique.patiente(pause);
    std::this_thread::sleep_for(pause);
    return true;
}

// Takes the lock of `descripteur` (F_RDLCK, or F_WRLCK on a file open for writing), polling, as
// the holder may be on another machine, and asking `politique` as it says. Throws as
// VerrouilleFichierVerrou.
void AttendsVerrou(SystemeFichiers& systeme, int descripteur, const std::string& chemin,
                   const PolitiqueAttente& politique, short type = F_WRLCK)
{
    const auto debut = Horloge::now();
    auto prochaineQuestion = debut + politique.avantQuestion;
    std::chrono::milliseconds pause = PremierePause;
    while (systeme.Verrouille(descripteur, type) != 0) {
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
            if (!DossierRefuse(raison))
                throw ErreurES(chemin, raison);
            if (DossierAccepteFichiers(systeme, chemin))
                throw ErreurES(chemin, RaisonSysteme(raison) + RaisonVerrouInutilisable);
            return verrou;
        }
        AttendsVerrou(systeme, verrou.fd(), chemin, politique);
        if (NommeToujours(systeme, verrou.fd(), chemin))
            return verrou;
    }
}

std::optional<FichierScores> FichierScores::OuvreVerrouille(SystemeFichiers& systeme, int acces,
                                                           const PolitiqueAttente& politique)
{
    for (;;) {
        std::optional<FichierScores> scores = Ouvre(systeme, acces);
        if (!scores)
            return scores;
        AttendsVerrou(systeme, scores->fd(), scores->Chemin(), politique,
                      acces == O_RDONLY ? F_RDLCK : F_WRLCK);
        if (NommeToujours(systeme, scores->fd(), scores->Chemin()))
            return scores;
    }
}

// ---- The changes

namespace {

const unsigned char* OctetsDe(const std::vector<OctetsScore>& scores)
{
    return scores.empty() ? nullptr : scores.front().data();
}

// Why a change gives up when a file it locked was deleted or replaced meanwhile.
constexpr const char* RaisonVerrouRemplace =
    "ce fichier a été supprimé ou remplacé pendant l'opération, qui n'était donc plus protégée "
    "des autres postes ; rien n'a été écrit";

// One change of the score file (a save, an erasure) as a single step for every instance that
// shares the folder: the locks are taken before the file is read, and held until the new records
// are in place, so no instance ever reads records another one is replacing.
class ModificationScores {
public:
    enum class SiAbsent { Cree, Laisse };

    // Takes the locks, waiting as `politique` says, puts in place a journal left whole by a
    // change cut short, then reads the records. A missing file has no records; it is created
    // empty when asked, and locked like any other, so that the temporary file is only ever used
    // under the score file's lock.
    ModificationScores(SystemeFichiers& systeme, const PolitiqueAttente& politique, SiAbsent absent);

    bool FichierPresent() const { return scores_.has_value(); }
    const std::vector<OctetsScore>& Anciens() const { return anciens_; }

    // Puts `nouveaux` in place of the score file (created when missing, keeping its mode when
    // present), by a replacement or, where the folder refuses it, in place through the journal;
    // nothing is written when the table is unchanged. Throws ErreurES, or ErreurRenommage when
    // only the rename failed; the table is then as it was.
    void Remplace(const std::vector<OctetsScore>& nouveaux);

private:
    void CreeFichier(const PolitiqueAttente& politique);
    void LitAnciens();
    std::optional<std::vector<OctetsScore>> RetablitJournal();
    void VerifieVerrous() const;
    void EcritJournalise(const std::vector<OctetsScore>& nouveaux);
    bool EcritEnPlace(const std::vector<OctetsScore>& table);

    SystemeFichiers& systeme_;
    int raisonSansVerrou_ = 0;
    Descripteur verrou_; // declared before scores_: the locks are taken in this order
    std::optional<FichierScores> scores_;
    std::vector<OctetsScore> anciens_;
};

ModificationScores::ModificationScores(SystemeFichiers& systeme, const PolitiqueAttente& politique,
                                       SiAbsent absent)
    : systeme_(systeme),
      verrou_(VerrouilleFichierVerrou(systeme, politique, raisonSansVerrou_)),
      scores_(FichierScores::OuvreVerrouille(systeme, O_RDWR, politique))
{
    // Without a lock file, there is nothing to lock until a score file exists, and none could
    // be created in a folder that takes no new file anyway.
    if (!verrou_.Ouvert() && !scores_)
        throw ErreurES(CheminFichier(NomFichierVerrou), raisonSansVerrou_);
    if (!scores_ && absent == SiAbsent::Cree)
        CreeFichier(politique);
    if (scores_)
        LitAnciens();
}

void ModificationScores::CreeFichier(const PolitiqueAttente& politique)
{
    const std::string chemin = CheminFichier(NomFichierScores);
    Descripteur cree(systeme_, CreePartage(systeme_, chemin));
    if (!cree.Ouvert() && errno != EEXIST) // EEXIST: another instance has just made it
        throw ErreurES(chemin, errno);
    cree.Ferme();
    std::optional<FichierScores> ouvert = FichierScores::OuvreVerrouille(systeme_, O_RDWR, politique);
    if (!ouvert)
        throw ErreurES(chemin, RaisonVerrouRemplace);
    scores_.emplace(std::move(*ouvert));
}

void ModificationScores::LitAnciens()
{
    if (std::optional<std::vector<OctetsScore>> repris = RetablitJournal())
        anciens_ = std::move(*repris);
    else
        scores_->AjouteTout(anciens_);
}

// A whole journal is the table a change cut short was writing in place: it is written again
// before anything else, and returned. One that is not whole was cut short before the file was
// touched: it is only emptied.
std::optional<std::vector<OctetsScore>> ModificationScores::RetablitJournal()
{
    std::optional<JournalScores> journal = JournalScores::Ouvre(systeme_, O_RDWR);
    if (!journal)
        return std::nullopt;
    std::optional<std::vector<OctetsScore>> table = journal->Table();
    if (table && !EcritEnPlace(*table))
        throw ErreurES(scores_->Chemin(), errno);
    if (!journal->Vide())
        throw ErreurES(journal->Chemin(), errno);
    return table;
}

void ModificationScores::VerifieVerrous() const
{
    if (verrou_.Ouvert() && !NommeToujours(systeme_, verrou_.fd(), CheminFichier(NomFichierVerrou)))
        throw ErreurES(CheminFichier(NomFichierVerrou), RaisonVerrouRemplace);
    if (scores_ && !NommeToujours(systeme_, scores_->fd(), scores_->Chemin()))
        throw ErreurES(scores_->Chemin(), RaisonVerrouRemplace);
}

void ModificationScores::Remplace(const std::vector<OctetsScore>& nouveaux)
{
    if (scores_ && nouveaux == anciens_)
        return;
    VerifieVerrous();
    // The temporary file is used only under the lock file's lock, and where the system lets it
    // replace a score file that every reader holds open.
    if (!verrou_.Ouvert() || (scores_ && !RenommageSurOuvert)) {
        EcritJournalise(nouveaux);
        return;
    }
    const std::string cible = CheminFichier(NomFichierScores);
    std::optional<ModeFichier> mode;
    if (scores_)
        mode = scores_->Mode();
    try {
        RemplacementFichier fichier(cible, CheminFichier(NomFichierTemporaire), systeme_, mode);
        fichier.Ecrit(OctetsDe(nouveaux), nouveaux.size() * TailleScore);
        fichier.Valide();
    } catch (const ErreurDossierRefuse&) {
        if (!scores_)
            throw;
        EcritJournalise(nouveaux);
    }
}

// The table is what the journal holds once it is written whole, and what the score file holds
// otherwise: an error is reported only when that is the old table.
void ModificationScores::EcritJournalise(const std::vector<OctetsScore>& nouveaux)
{
    JournalScores journal = JournalScores::OuvreOuCree(systeme_);
    if (!journal.Ecrit(nouveaux)) {
        const int raison = errno;
        journal.Vide(); // a journal written whole but not flushed must not be taken later
        throw ErreurES(journal.Chemin(), raison);
    }
    if (!EcritEnPlace(nouveaux)) {
        const int raison = errno;
        if (EcritEnPlace(anciens_) && journal.Vide())
            throw ErreurES(scores_->Chemin(), raison);
        return; // the journal holds the new table whole: every reader and the next change take it
    }
    // Left whole, the journal holds the very table the file now holds: nothing to report.
    journal.Vide();
}

// Rewrites the whole score file with `table`, flushed; false with errno set on failure.
bool ModificationScores::EcritEnPlace(const std::vector<OctetsScore>& table)
{
    const int fd = scores_->fd();
    return systeme_.Positionne(fd, 0) == 0
        && EcritTout(systeme_, fd, OctetsDe(table), table.size() * TailleScore)
        && systeme_.Tronque(fd, static_cast<off_t>(table.size() * TailleScore)) == 0
        && systeme_.Synchronise(fd) == 0;
}

} // namespace

void AjouteScore(const TScore& nouveau, SystemeFichiers& systeme, const PolitiqueAttente& politique)
{
    ModificationScores modification(systeme, politique, ModificationScores::SiAbsent::Cree);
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
    ModificationScores modification(systeme, politique, ModificationScores::SiAbsent::Laisse);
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
