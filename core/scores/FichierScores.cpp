#include "core/scores/FichierScores.h"

#include "core/fichiers/Chemins.h"
#include "core/fichiers/ConfianceFichier.h"
#include "core/scores/JournalScores.h"
#include "core/fichiers/RemplacementFichier.h"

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

// The ranking rule, here only: a record ranks above another when its mark is higher. The ranked
// insertion puts a new record before the first one that does not rank above it, so that among
// equal marks the most recent comes first; a stable sort keeps the file's order among them.
bool PasseDevant(const OctetsScore& record, const OctetsScore& autre)
{
    return NoteDe(record) > NoteDe(autre);
}

// The first MaxScores of ranked records.
void GardeLaTete(std::vector<OctetsScore>& scores)
{
    if (scores.size() > MaxScores)
        scores.resize(MaxScores);
}

} // namespace

FichierScores::FichierScores(SystemeFichiers& systeme, int descripteur, std::string chemin)
    : systeme_(systeme), fichier_(systeme, descripteur), chemin_(std::move(chemin))
{
}

bool FichierScores::Suivant(OctetsScore& score)
{
    if (rendus_ == MaxScoresLus)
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
    OctetsScore score;
    while (Suivant(score))
        scores.push_back(score);
}

std::size_t FichierScores::AjouteMeilleurs(std::vector<OctetsScore>& scores)
{
    // Ranked and cut whenever twice the table is held, so that a file of any length costs no
    // more memory than that; a record read after those kept that does not rank above the last
    // of them could only be cut, and is not even held. The cuts rank as a change does (a stable
    // sort: equal marks in reading order), by a sort that needs no buffer of its own.
    struct Lu {
        OctetsScore score;
        std::size_t ordre;
    };
    const auto avant = [](const Lu& a, const Lu& b) {
        return PasseDevant(a.score, b.score) || (!PasseDevant(b.score, a.score) && a.ordre < b.ordre);
    };
    std::vector<Lu> gardes;
    gardes.reserve(2 * MaxScores);
    std::optional<OctetsScore> dernierGarde;
    const auto coupe = [&] {
        std::sort(gardes.begin(), gardes.end(), avant);
        gardes.resize(std::min(gardes.size(), MaxScores));
        dernierGarde = gardes.back().score;
    };
    std::size_t lus = 0;
    const auto ajoute = [&] {
        if (lus > MaxScores)
            coupe();
        for (const Lu& lu : gardes)
            scores.push_back(lu.score);
    };
    try {
        for (OctetsScore score; Suivant(score); ++lus) {
            if (dernierGarde && !PasseDevant(score, *dernierGarde))
                continue;
            gardes.push_back({score, lus});
            if (gardes.size() == 2 * MaxScores)
                coupe();
        }
    } catch (const ErreurES&) {
        ajoute();
        throw;
    }
    ajoute();
    return lus;
}

bool FichierScores::Incomplet() const
{
    return static_cast<std::size_t>(Etat().taille) / TailleScore > MaxScoresLus;
}

EtatFichier FichierScores::Etat() const
{
    EtatFichier etat;
    if (systeme_.EtatOuvert(fichier_.fd(), etat) != 0)
        throw ErreurES(chemin_, errno);
    return etat;
}

ModeFichier FichierScores::Mode() const
{
    return Etat().mode;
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

namespace {

// The state of the file named `chemin`, not following a link; false when no file has that name.
// Any other failure to look (an input/output error) throws ErreurES: it must not pass for a file
// that is not there.
bool EtatSiPresent(SystemeFichiers& systeme, const std::string& chemin, EtatFichier& etat)
{
    if (systeme.EtatSansLien(chemin, etat) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    throw ErreurES(chemin, errno);
}

// Who may write the score file `scores` at `chemin` (core/fichiers/ConfianceFichier.h).
EcrivainsPermis EcrivainsDesScores(SystemeFichiers& systeme, const EtatFichier& scores,
                                   const std::string& chemin)
{
    // A reader who may not write the score file could have planted a file beside it themselves.
    const bool moiEcris = systeme.Accessible(chemin, W_OK) == 0;
    return EcrivainsDuFichier(scores, moiEcris ? std::optional<std::string>(systeme.Utilisateur())
                                               : std::nullopt);
}

// The journal beside the score file `scores`, when there is one that counts: one that an account
// unable to write the score file could have written is never opened, and why is left in
// `ignore`. A journal that counts but cannot be opened throws ErreurES: it may hold the table.
std::optional<JournalScores> OuvreJournalFiable(SystemeFichiers& systeme, int acces,
                                                const FichierScores& scores,
                                                std::optional<Confiance>& ignore)
{
    const EcrivainsPermis permis = EcrivainsDesScores(systeme, scores.Etat(), scores.Chemin());
    const std::string chemin = CheminFichier(NomFichierJournal);
    EtatFichier etat;
    if (!EtatSiPresent(systeme, chemin, etat))
        return std::nullopt;
    if (const Confiance avant = JugeFichier(etat, permis); avant != Confiance::Fiable) {
        ignore = avant;
        return std::nullopt;
    }
    std::optional<JournalScores> journal = JournalScores::Ouvre(systeme, acces);
    // Judged again once open: the name may have been given to another file meanwhile.
    if (journal && systeme.EtatOuvert(journal->fd(), etat) != 0)
        throw ErreurES(chemin, errno);
    if (journal && (ignore = JugeFichier(etat, permis)) != Confiance::Fiable)
        return std::nullopt;
    ignore.reset();
    return journal;
}

// Why a journal was not trusted, after its name.
std::string RaisonJournalIgnore(Confiance confiance)
{
    switch (confiance) {
    case Confiance::PasUnFichierSeul:
        return "ce n'est pas un fichier ordinaire à un seul nom";
    case Confiance::ProprietaireEtranger:
        return "son propriétaire ne peut pas écrire le fichier des scores";
    case Confiance::InscriptibleParDautres:
    case Confiance::Fiable:
        break;
    }
    return "des comptes qui ne peuvent pas écrire le fichier des scores peuvent l'écrire";
}

} // namespace

std::string TexteAvis(const AvisLecture& avis)
{
    const std::string scores = CheminFichier(NomFichierScores);
    std::string texte;
    if (avis.incomplet)
        texte = scores + " compte plus de " + std::to_string(MaxScoresLus) + " records : seuls les "
            + std::to_string(MaxScores) + " meilleurs des " + std::to_string(MaxScoresLus)
            + " premiers sont repris, et aucun score n'y sera enregistré ni effacé tant qu'il "
              "n'aura pas été raccourci.";
    else if (avis.lus > MaxScores)
        texte = scores + " compte " + std::to_string(avis.lus) + " records : seuls les "
            + std::to_string(MaxScores) + " meilleurs sont repris, les "
            + std::to_string(avis.lus - MaxScores)
            + " autres disparaîtront au prochain enregistrement ou effacement.";
    if (avis.journalIgnore)
        texte += (texte.empty() ? "" : "\n") + CheminFichier(NomFichierJournal) + " est ignoré : "
            + RaisonJournalIgnore(*avis.journalIgnore) + ", Kelvane ne s'y fie donc pas.";
    return texte;
}

bool LitScores(std::vector<OctetsScore>& scores, SystemeFichiers& systeme,
               const PolitiqueAttente& politique, AvisLecture* avis)
{
    std::optional<FichierScores> fichier = FichierScores::OuvreVerrouille(systeme, O_RDONLY, politique);
    if (!fichier)
        return false;
    AvisLecture lecture;
    // Under the shared lock no change is running: a whole journal is one that was cut short,
    // and its table is the one the next change will put in place.
    std::optional<JournalScores> journal =
        OuvreJournalFiable(systeme, O_RDONLY, *fichier, lecture.journalIgnore);
    std::optional<std::vector<OctetsScore>> table;
    if (journal)
        table = journal->Table();
    if (table) {
        scores.insert(scores.end(), table->begin(), table->end());
    } else {
        lecture.incomplet = fichier->Incomplet();
        lecture.lus = fichier->AjouteMeilleurs(scores);
    }
    if (avis)
        *avis = lecture;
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

// True when this process may add files to the folder of `chemin`.
bool DossierAccepteFichiers(SystemeFichiers& systeme, const std::string& chemin)
{
    return systeme.Accessible(DossierDe(chemin), W_OK | X_OK) == 0;
}

// Opens the lock file for writing, creating it when missing, shared as the score file is when
// there is one, else with the group where the folder is: whoever may write the score file must
// be able to lock it.
int OuvreOuCree(SystemeFichiers& systeme, const std::string& chemin)
{
    EtatFichier scores;
    const bool modele = EtatSiPresent(systeme, CheminFichier(NomFichierScores), scores)
        && scores.sorte == EtatFichier::Sorte::Fichier;
    const int cree = modele ? CreeCommeLeFichier(systeme, chemin, scores) : CreePartage(systeme, chemin);
    if (cree >= 0 || errno != EEXIST)
        return cree;
    return OuvreSansLien(systeme, chemin, O_RDWR);
}

// True when the lock file at `chemin` is one that an account unable to write the score file
// could have written: it is not used, so that no such account can stop the changes. Every
// change locks the score file itself too, so those that do without the lock file still take
// turns with those that use it.
bool VerrouIgnore(SystemeFichiers& systeme, const std::string& chemin)
{
    const std::string cheminScores = CheminFichier(NomFichierScores);
    EtatFichier verrou, scores;
    if (!EtatSiPresent(systeme, chemin, verrou) || !EtatSiPresent(systeme, cheminScores, scores)
        || scores.sorte != EtatFichier::Sorte::Fichier)
        return false;
    return JugeFichier(verrou, EcrivainsDesScores(systeme, scores, cheminScores)) != Confiance::Fiable;
}

// Why an unusable lock file stops a change, after the system's reason.
constexpr const char* RaisonVerrouInutilisable =
    " ; sans ce verrou, deux enregistrements pourraient se croiser et l'un d'eux se perdre : "
    "rien n'a été écrit (ce fichier doit être inscriptible par tous ceux qui enregistrent)";

// True when `chemin` still names the file of `descripteur`: someone may have deleted or
// replaced the lock file while this instance waited for its lock. A look at either that fails
// for another reason than a name gone (an input/output error) throws ErreurES with it.
bool NommeToujours(SystemeFichiers& systeme, int descripteur, const std::string& chemin)
{
    EtatFichier ouvert, nomme;
    if (systeme.EtatOuvert(descripteur, ouvert) != 0)
        throw ErreurES(chemin, errno);
    if (!EtatSiPresent(systeme, chemin, nomme))
        return false;
    return ouvert.identite == nomme.identite;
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
        if (VerrouIgnore(systeme, chemin)) {
            raison = EPERM;
            return Descripteur(systeme, -1);
        }
        Descripteur verrou(systeme, OuvreOuCree(systeme, chemin));
        if (!verrou.Ouvert()) {
            raison = errno;
            if (!EcritureRefusee(raison))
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
    void SignaleSaufSiEnVigueur(JournalScores& journal, const std::vector<OctetsScore>& nouveaux,
                                const std::string& chemin, int raison);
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

// Why a change refuses a file longer than what is read.
constexpr const char* RaisonTropLong =
    "ce fichier compte plus de records que Kelvane n'en lit : rien n'a été écrit, pour ne perdre "
    "aucun des records qu'il n'a pas lus";

void ModificationScores::LitAnciens()
{
    if (std::optional<std::vector<OctetsScore>> repris = RetablitJournal()) {
        anciens_ = std::move(*repris);
        return;
    }
    if (scores_->Incomplet())
        throw ErreurES(scores_->Chemin(), RaisonTropLong);
    scores_->AjouteTout(anciens_);
    // A file joined from others keeps its best records: the change cuts the ranked table.
    if (anciens_.size() > MaxScores)
        std::stable_sort(anciens_.begin(), anciens_.end(), PasseDevant);
}

// A whole journal is the table a change cut short was writing in place: it is written again
// before anything else, and returned. One that is not whole was cut short before the file was
// touched: it is only emptied.
std::optional<std::vector<OctetsScore>> ModificationScores::RetablitJournal()
{
    std::optional<Confiance> ignore; // the table that follows the change tells it
    std::optional<JournalScores> journal = OuvreJournalFiable(systeme_, O_RDWR, *scores_, ignore);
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
        // Under the lock, a temporary file is what a crash left while the score file was being
        // made: nobody else writes one, and nothing else would ever remove it.
        if (verrou_.Ouvert())
            systeme_.Supprime(CheminFichier(NomFichierTemporaire));
        EcritJournalise(nouveaux);
        return;
    }
    const std::string cible = CheminFichier(NomFichierScores);
    std::optional<EtatFichier> ancien;
    std::optional<ModeFichier> mode;
    if (scores_) {
        ancien = scores_->Etat();
        mode = ancien->mode;
    }
    try {
        RemplacementFichier fichier(cible, CheminFichier(NomFichierTemporaire), systeme_, mode);
        // A new file of another group would shut out the group that may write the old one:
        // the file is then rewritten in place, keeping its group.
        if (ancien && (ancien->mode & S_IWGRP) && !fichier.GardeLeGroupe(ancien->groupe))
            throw ErreurDossierRefuse(cible, errno);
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
    std::optional<Confiance> ignore;
    std::optional<JournalScores> existant = OuvreJournalFiable(systeme_, O_RDWR, *scores_, ignore);
    if (ignore)
        throw ErreurES(CheminFichier(NomFichierJournal),
                       RaisonJournalIgnore(*ignore)
                           + " : Kelvane ne peut s'y fier pour réécrire le fichier des scores sur "
                             "place, rien n'a été écrit");
    JournalScores journal =
        existant ? std::move(*existant) : JournalScores::OuvreOuCree(systeme_, scores_->Etat());
    // A journal written whole but not flushed must not be taken later.
    if (!journal.Ecrit(nouveaux))
        SignaleSaufSiEnVigueur(journal, nouveaux, journal.Chemin(), errno);
    if (!EcritEnPlace(nouveaux)) {
        const int raison = errno;
        if (EcritEnPlace(anciens_))
            SignaleSaufSiEnVigueur(journal, nouveaux, scores_->Chemin(), raison);
        return; // the journal holds the new table whole: every reader and the next change take it
    }
    // Left whole, the journal holds the very table the file now holds: nothing to report.
    journal.Vide();
}

// After a failed step, the score file holding the old table: the journal is made unusable and
// the error `raison` thrown, naming `chemin`. When the journal cannot be made unusable and still
// holds `nouveaux` whole, every reader and the next change take that table: the change has then
// been made, and nothing is thrown.
void ModificationScores::SignaleSaufSiEnVigueur(JournalScores& journal,
                                                const std::vector<OctetsScore>& nouveaux,
                                                const std::string& chemin, int raison)
{
    if (journal.Annule() || journal.Table() != nouveaux)
        throw ErreurES(chemin, raison);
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

void AjouteScore(const Score& nouveau, SystemeFichiers& systeme, const PolitiqueAttente& politique)
{
    ModificationScores modification(systeme, politique, ModificationScores::SiAbsent::Cree);
    std::vector<OctetsScore> scores = modification.Anciens();

    // One pass: the carried record takes the slot of the first record it ranks above, and that
    // record is carried on to the next slot.
    OctetsScore porte = EncodeScore(nouveau);
    for (OctetsScore& score : scores)
        if (!PasseDevant(score, porte))
            std::swap(score, porte);
    scores.push_back(porte);
    GardeLaTete(scores);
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
    GardeLaTete(gardes);
    try {
        modification.Remplace(gardes);
    } catch (const ErreurRenommage&) {
        return IssueEffacement::RenommageEchoue;
    }
    return IssueEffacement::Effectue;
}
