#include "core/salle/Registre.h"

#include "Reglages.h"
#include "core/fichiers/Chemins.h"
#include "core/fichiers/ErreurES.h"
#include "core/motdepasse/MotDePasse.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

using Horloge = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How often the answer is looked for while the keeper works: the windows live in between.
constexpr std::chrono::milliseconds PauseReponse = 5ms;

std::string& CheminRegle()
{
    static std::string chemin;
    return chemin;
}

ErreurES ErreurRegistre(const std::string& raison)
{
    return ErreurES(CheminRegistre(), raison);
}

// Both ends closed when dropped.
struct Tube {
    int lecture = -1, ecriture = -1;
    Tube()
    {
        int bouts[2];
        if (::pipe2(bouts, O_CLOEXEC) != 0)
            throw ErreurRegistre(RaisonSysteme(errno));
        lecture = bouts[0];
        ecriture = bouts[1];
    }
    ~Tube()
    {
        FermeLecture();
        FermeEcriture();
    }
    void FermeLecture()
    {
        if (lecture >= 0)
            ::close(std::exchange(lecture, -1));
    }
    void FermeEcriture()
    {
        if (ecriture >= 0)
            ::close(std::exchange(ecriture, -1));
    }
};

// The keeper started on the current folder, its standard input and output on two pipes, its
// error output on /dev/null, and no environment at all: nothing of the caller's reaches it.
pid_t LanceRegistre(Tube& entree, Tube& sortie)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, entree.lecture, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sortie.ecriture, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string programme = CheminRegistre();
    const std::string dossier = std::filesystem::current_path().string();
    char* arguments[] = {const_cast<char*>(programme.c_str()), const_cast<char*>(dossier.c_str()), nullptr};
    char* environnement[] = {nullptr};
    pid_t enfant = -1;
    const int raison = ::posix_spawn(&enfant, programme.c_str(), &actions, nullptr, arguments, environnement);
    posix_spawn_file_actions_destroy(&actions);
    if (raison != 0)
        throw ErreurRegistre("le gardien du tableau de la classe ne peut être lancé : " + RaisonSysteme(raison)
                             + " (il s'installe avec Kelvane)");
    return enfant;
}

// One run of the keeper: its answer, read until it closes its output, at most TailleMaxReponse
// bytes. `abandon` is set when the person gave up meanwhile; the keeper is let finish all the
// same, since it may be writing, and it ends by itself.
ReponseRegistre UnTour(const std::string& requete, const PolitiqueAttente& politique, bool& abandon)
{
    Tube entree, sortie;
    const pid_t enfant = LanceRegistre(entree, sortie);
    entree.FermeLecture();
    sortie.FermeEcriture();
    // A request fits in a pipe's buffer: this write never waits for the keeper. A keeper that
    // ended before reading it must not kill the program with SIGPIPE: the answer says why.
    struct sigaction ignore {}, ancien {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &ancien);
    [[maybe_unused]] const ssize_t ecrits = ::write(entree.ecriture, requete.data(), requete.size());
    ::sigaction(SIGPIPE, &ancien, nullptr);
    entree.FermeEcriture();

    std::string octets;
    char morceau[1024];
    for (;;) {
        // The event loop runs between two looks where there is one; otherwise the answer is
        // simply waited for.
        const bool boucle = politique.patiente && !abandon;
        pollfd attente{sortie.lecture, POLLIN, 0};
        const int pret = ::poll(&attente, 1, boucle ? 0 : static_cast<int>(PauseReponse.count()));
        if (pret == 0) {
            if (boucle && !politique.patiente(PauseReponse))
                abandon = true;
            continue;
        }
        if (pret < 0 && errno == EINTR)
            continue;
        const ssize_t lus = pret < 0 ? -1 : ::read(sortie.lecture, morceau, sizeof morceau);
        if (lus < 0 && errno == EINTR)
            continue;
        if (lus <= 0 || octets.size() > TailleMaxReponse)
            break;
        octets.append(morceau, static_cast<std::size_t>(lus));
    }
    sortie.FermeLecture();
    int statut = 0;
    while (::waitpid(enfant, &statut, 0) < 0 && errno == EINTR) {
    }
    const std::optional<ReponseRegistre> reponse =
        octets.size() <= TailleMaxReponse ? LitReponse(octets) : std::nullopt;
    if (!reponse)
        throw ErreurRegistre(WIFSIGNALED(statut) ? "le gardien du tableau de la classe a été arrêté avant de répondre"
                                                 : "le gardien du tableau de la classe n'a pas répondu comme il le doit");
    return *reponse;
}

} // namespace

RefusDuGardien::RefusDuGardien(const std::string& raison)
    : ErreurExpliquee("Le gardien du tableau de la classe a refusé la demande : " + raison)
{
}

bool DossierGarde(SystemeFichiers& systeme)
{
    EtatFichier scores;
    const group* groupe = ::getgrnam(GroupeRegistre);
    return groupe && systeme.EtatSansLien(CheminFichier(NomFichierScores), scores) == 0
        && scores.sorte == EtatFichier::Sorte::Fichier && scores.groupe == groupe->gr_gid;
}

const std::string& CheminRegistre()
{
    std::string& chemin = CheminRegle();
    if (chemin.empty()) {
        const std::string programme = SystemePosix().CheminProgramme().value_or("/");
        chemin = programme.substr(0, programme.rfind('/') + 1) + NomProgrammeRegistre;
    }
    return chemin;
}

void ChangeCheminRegistre(std::string chemin)
{
    CheminRegle() = std::move(chemin);
}

ReponseRegistre DemandeAuRegistre(const RequeteRegistre& requete, const PolitiqueAttente& politique)
{
    const std::string octets = EcritRequete(requete);
    const auto debut = Horloge::now();
    auto prochaineQuestion = debut + politique.avantQuestion;
    bool abandon = false;
    for (;;) {
        ReponseRegistre reponse = UnTour(octets, politique, abandon);
        switch (reponse.statut) {
        case StatutRegistre::Fait:
        case StatutRegistre::MotDePasseRefuse:
            return reponse;
        case StatutRegistre::Refuse:
            throw RefusDuGardien(reponse.raison);
        case StatutRegistre::Occupe:
            break;
        }
        if (!abandon && politique.continuer && Horloge::now() >= prochaineQuestion) {
            abandon = !politique.continuer(std::chrono::duration_cast<std::chrono::seconds>(Horloge::now() - debut));
            prochaineQuestion = Horloge::now() + politique.entreQuestions;
        }
        if (abandon)
            throw AttenteAbandonnee(CheminFichier(NomFichierScores),
                                    "le fichier des scores est occupé par un autre programme ; attente "
                                    "abandonnée, rien n'a été écrit");
    }
}

void AjouteScoreAuDossier(const Score& score, const PolitiqueAttente& politique)
{
    if (!DossierGarde()) {
        AjouteScore(score, SystemePosix(), politique);
        return;
    }
    RequeteRegistre requete;
    requete.operation = OperationRegistre::Enregistre;
    requete.score = score;
    DemandeAuRegistre(requete, politique);
}

IssueEffacement EffaceJoueurDuDossier(const std::string& nom, const std::string& motDePasse,
                                      const PolitiqueAttente& politique)
{
    if (!DossierGarde())
        return EffaceJoueur(nom, SystemePosix(), politique);
    // A name the keeper would not take matches no record: nothing is to be erased.
    if (nom.size() > LongueurMaxNomEfface)
        return IssueEffacement::Effectue;
    const ReponseRegistre reponse =
        DemandeAuRegistre({OperationRegistre::Efface, {}, nom, motDePasse}, politique);
    if (reponse.statut == StatutRegistre::MotDePasseRefuse)
        throw RefusDuGardien(reponse.raison);
    return IssueEffacement::Effectue;
}

bool MotDePasseAccepteParRegistre(const std::string& saisi)
{
    if (saisi.size() > LongueurMaxMotDePasse) // no password file holds a longer one
        return false;
    return DemandeAuRegistre({OperationRegistre::Verifie, {}, {}, saisi}).statut == StatutRegistre::Fait;
}
