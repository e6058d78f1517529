/*
 * Builds or repairs a class's room in stages. The groups and the shipped verb files are checked
 * first, each failure returning a report at once; a Preparation then opens the folder and makes it
 * the current directory, so that the bare file names used afterwards resolve inside it. Examine
 * settles what becomes of each name, and only when no problem was recorded are the folder, the
 * room's own files and then the verb files put in place. Preparation carries the folder's
 * descriptor, its owner and the growing report from one stage to the next, and system failures
 * travel through errno until they become sentences.
 */
#include "core/salle/PreparationClasse.h"

#include "HachageDefaut.h"
#include "Reglages.h"
#include "core/salle/DossierSansLien.h"
#include "core/fichiers/ErreurES.h"
#include "core/scores/FichierScores.h"
#include "core/motdepasse/MotDePasse.h"
#include "core/scores/Score.h"
#include "core/verbes/VerbesLivres.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The leading 2 is the set-group-ID bit, by which a file created in the folder takes the folder's
// group; 750 then gives the owner everything, the group reading and entering, others nothing.
constexpr mode_t ModeDossier = 02750;

std::string Guillemets(const std::string& texte)
{
    return "« " + texte + " »";
}

// The mask keeps the permission and special bits and drops the rest, so the text has four digits
// at most and fits with its final zero: 02750 gives "2750", 0640 gives "0640".
std::string Octal(mode_t mode)
{
    char texte[8];
    std::snprintf(texte, sizeof texte, "%04o", static_cast<unsigned>(mode & 07777));
    return texte;
}

// The account's number, from the owner the file layer tells (a POSIX user's number).
uid_t NumeroDuCompte(const std::string& proprietaire)
{
    // The owner must be a decimal number: std::stoul throws on text that does not start with one.
    return static_cast<uid_t>(std::stoul(proprietaire));
}

// An account without an entry in the user database is shown by its number, so that a message can
// still name the owner.
std::string NomDuCompte(const std::string& proprietaire)
{
    const passwd* entree = ::getpwuid(NumeroDuCompte(proprietaire));
    return entree ? entree->pw_name : proprietaire;
}

// What becomes of one name of the room.
enum class Sort { Creer, Garder, Remplacer };

// One file of the room: what it must be, and what was found at its name.
struct FichierSalle {
    std::string nom;
    gid_t groupe = 0;
    mode_t mode = 0;     // exactly, or, for a verb file, the bits added to its own
    bool verbes = false; // a verb file, which the shipped ones seed
    // Set by Examine; for verb files it is set again to Garder once the shipped ones are
    // installed.
    Sort sort = Sort::Creer;
    std::string pourquoi; // why it is replaced
    // What Examine saw; its identity is compared later with that of the file really opened.
    EtatFichier trouve;
};

// Fills only what is wanted; the fate, its reason and the state found keep their defaults until
// Examine.
FichierSalle Voulu(const char* nom, gid_t groupe, mode_t mode, bool verbes = false)
{
    FichierSalle fichier;
    fichier.nom = nom;
    fichier.groupe = groupe;
    fichier.mode = mode;
    fichier.verbes = verbes;
    return fichier;
}

// Calls follow an order: EntreDansDossier must succeed before anything else, since the names and
// Professeur() depend on it; Examine then sees each file, EnOrdre is asked, and only then do
// RegleDossier and RegleFichier make changes.
class Preparation {
public:
    Preparation(SystemeFichiers& systeme, std::string dossier, std::string nomGroupe)
        : systeme_(systeme), dossier_(std::move(dossier)), nomGroupe_(std::move(nomGroupe))
    {
    }

    RapportClasse& Rapport() { return rapport_; }
    bool EnOrdre() const { return rapport_.problemes.empty(); }

    // Creates the folder when missing, checks it is the caller's and enters it: nothing else
    // is changed yet.
    bool EntreDansDossier()
    {
        // A folder made here starts at 0700, closed to the class until RegleDossier opens it to
        // the group.
        const DossierOuvert ouvert = OuvreDossierSansLien(dossier_, true, 0700);
        if (ouvert.fd < 0)
            return Probleme(ouvert.refus);
        cree_ = ouvert.cree;
        // Probleme returns false, so a failure is recorded and clears `entre` in one expression;
        // the later steps are skipped, but control still reaches the line that stores the
        // descriptor.
        bool entre = systeme_.EtatOuvert(ouvert.fd, etatDossier_) == 0
                  || Probleme(ErreurES(dossier_, errno).what());
        if (entre && etatDossier_.proprietaire != systeme_.Utilisateur() && ::geteuid() != 0)
            entre = Probleme("le dossier " + Guillemets(dossier_) + " appartient à un autre compte que le vôtre : "
                             "la commande se lance depuis le compte du professeur.");
        // Entered through the descriptor rather than the path: the current directory is the very
        // folder whose owner was checked, even if the path was renamed meanwhile.
        if (entre && systeme_.ChangeDossierOuvert(ouvert.fd) != 0)
            entre = Probleme(ErreurES(dossier_, errno).what());
        // Stored even after a failure, so that the destructor closes it.
        dossierFd_ = ouvert.fd;
        return entre;
    }

    ~Preparation()
    {
        if (dossierFd_ >= 0)
            systeme_.Ferme(dossierFd_);
    }

    // The folder's owner, not the caller: the two differ when root runs the command. Empty until
    // the folder is entered.
    const std::string& Professeur() const { return etatDossier_.proprietaire; }

    // Decides what becomes of the name, or reports why the room cannot be made with it.
    void Examine(FichierSalle& fichier)
    {
        if (systeme_.EtatSansLien(fichier.nom, fichier.trouve) != 0) {
            // Only a missing name leads to a creation. In the branches that report a problem the
            // value of `sort` does not matter, because PrepareClasse stops before using it.
            if (errno != ENOENT)
                Probleme(ErreurES(fichier.nom, errno).what());
            fichier.sort = Sort::Creer;
        } else if (fichier.trouve.sorte == EtatFichier::Sorte::Lien) {
            fichier.sort = Sort::Remplacer;
            fichier.pourquoi = "était un lien symbolique, qui n'a pas été suivi";
        } else if (fichier.trouve.sorte != EtatFichier::Sorte::Fichier) {
            Probleme(fichier.nom + " n'est pas un fichier ordinaire : retirez-le, puis relancez la commande.");
        } else if (fichier.trouve.liens != 1) {
            // Tested before the owner: a file with two links is replaced even when it belongs to
            // another account, whereas one with a single link is reported below.
            fichier.sort = Sort::Remplacer;
            fichier.pourquoi = "avait d'autres noms (liens physiques), par lesquels un autre compte pouvait l'atteindre";
        } else if (fichier.trouve.proprietaire != Professeur()) {
            // Fixing the mode would not be enough, since a file's owner can always give himself
            // write access again. The copy advised belongs to whoever runs cp, so the name passes
            // this test at the next run.
            const std::string compte = Guillemets(NomDuCompte(fichier.trouve.proprietaire));
            Probleme(fichier.nom + " appartient au compte " + compte + ", non au vôtre : la commande ne reprend pas "
                     "un fichier qu'un autre compte a pu écrire. Pour garder ce qu'il contient, faites-en votre "
                     "propre copie (cp " + fichier.nom + " " + fichier.nom + ".copie && mv " + fichier.nom
                     + ".copie " + fichier.nom + "), sinon supprimez-le ; puis relancez la commande.");
        } else {
            // A regular file, with one link, of the teacher's. Its group and mode may still be
            // wrong: Regle corrects them.
            fichier.sort = Sort::Garder;
        }
    }

    // Gives the folder the class's group and its mode.
    void RegleDossier(gid_t groupe)
    {
        Regle(dossierFd_, "Dossier " + Guillemets(dossier_), groupe, nomGroupe_, ModeDossier, cree_);
    }

    // Puts the file of the room in place as `fichier` says; `contenu` goes into a new one.
    void RegleFichier(const FichierSalle& fichier, const std::string& nomGroupe, const std::string& contenu = {})
    {
        // Removing the name removes only the link itself, never its target, and leaves a file's
        // other names alone; the new file then shares nothing with them.
        if (fichier.sort == Sort::Remplacer && systeme_.Supprime(fichier.nom) != 0) {
            Probleme(ErreurES(fichier.nom, errno).what());
            return;
        }
        const bool nouveau = fichier.sort != Sort::Garder;
        // O_NOFOLLOW refuses a link put at the name since the examination, and O_NONBLOCK keeps
        // the opening from hanging on a named pipe. Reading is enough, as owner, group and mode
        // are changed through the descriptor.
        Descripteur ouvert(systeme_, nouveau ? CreeFichier(fichier.nom, contenu)
                                             : systeme_.Ouvre(fichier.nom, O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
        EtatFichier nature;
        if (!ouvert.Ouvert() || systeme_.EtatOuvert(ouvert.fd(), nature) != 0) {
            Probleme(ErreurES(fichier.nom, errno).what());
            return;
        }
        // Kept only when it is still the file examined: a name changed since is not adopted.
        if (!nouveau && nature.identite != fichier.trouve.identite) {
            Probleme(fichier.nom + " a changé pendant la commande : relancez-la.");
            return;
        }
        // Root running the command makes the files the teacher's, the folder's owner.
        if (nature.proprietaire != Professeur()
            && ::fchown(ouvert.fd(), NumeroDuCompte(Professeur()), static_cast<gid_t>(-1)) != 0) {
            Probleme(ErreurES(fichier.nom, errno).what());
            return;
        }
        // Said only once the new file exists and is the teacher's.
        if (fichier.sort == Sort::Remplacer)
            Fait(fichier.nom + " " + fichier.pourquoi + " : remplacé par un fichier neuf.");
        // Verb files gain bits and lose none: 0600 with 0040 becomes 0640, and 0644 stays as it
        // is. The other files get their mode exactly, so a score file found at 0666 goes down to
        // 0664.
        const mode_t mode = fichier.verbes ? (nature.mode | fichier.mode) : fichier.mode;
        Regle(ouvert.fd(), fichier.nom, fichier.groupe, nomGroupe, mode, nouveau);
    }

    void Fait(const std::string& phrase) { rapport_.faits.push_back(phrase); }
    // Returns false so that a caller can record the problem and fail in the same statement.
    bool Probleme(const std::string& phrase)
    {
        rapport_.problemes.push_back(phrase);
        return false;
    }

private:
    // A new file of the teacher's, holding `contenu` and flushed; its descriptor or -1.
    int CreeFichier(const std::string& nom, const std::string& contenu)
    {
        // O_EXCL fails if anything, even a link, has taken the name again. At 0600 the content is
        // written before any group can read it; Regle widens the mode afterwards.
        const int fd = systeme_.Ouvre(nom, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (fd < 0 || contenu.empty())
            return fd;
        if (EcritTout(systeme_, fd, reinterpret_cast<const unsigned char*>(contenu.data()), contenu.size())
            && systeme_.Synchronise(fd) == 0)
            return fd;
        // Closing and deleting may overwrite errno, from which RegleFichier makes its message. The
        // partial file is deleted because the next run would otherwise find an ordinary file of
        // the teacher's and keep it truncated.
        const int raison = errno;
        systeme_.Ferme(fd);
        systeme_.Supprime(nom);
        errno = raison;
        return -1;
    }

    // Sets the group and the mode of an open file or folder where they differ, saying so; of
    // one just created (`cree`), says so with the group and mode it now has.
    bool Regle(int descripteur, const std::string& nom, gid_t groupe, const std::string& nomGroupe, mode_t mode,
               bool cree)
    {
        EtatFichier nature;
        if (systeme_.EtatOuvert(descripteur, nature) != 0)
            return Probleme(ErreurES(nom, errno).what());
        const std::string texteGroupe = "groupe " + Guillemets(nomGroupe);
        // The group comes before the mode, so that group rights being added go to the right group
        // and never, for a moment, to the former one.
        if (nature.groupe != groupe) {
            if (systeme_.ChangeGroupe(descripteur, groupe) != 0)
                return Probleme(ErreurES(nom, errno).what());
            if (!cree)
                Fait(nom + " : " + texteGroupe + ".");
        }
        // A change of group may clear the set-group-ID bit: the mode is read again.
        if (systeme_.EtatOuvert(descripteur, nature) != 0)
            return Probleme(ErreurES(nom, errno).what());
        if (nature.mode != mode) {
            if (systeme_.ChangeMode(descripteur, mode) != 0)
                return Probleme(ErreurES(nom, errno).what());
            // `nature` still holds the mode read before the change, which gives the old value:
            // "droits 0755 changés en 2750".
            if (!cree)
                Fait(nom + " : droits " + Octal(nature.mode) + " changés en " + Octal(mode) + ".");
        }
        if (cree)
            Fait(nom + " : créé, " + texteGroupe + ", droits " + Octal(mode) + ".");
        return true;
    }

    SystemeFichiers& systeme_;
    std::string dossier_;
    std::string nomGroupe_;
    // Owned by this object and kept open until its end, since RegleDossier works on it; -1 while
    // no folder is open.
    int dossierFd_ = -1;
    bool cree_ = false;
    // Taken on entry and not refreshed: only the owner is read from it later.
    EtatFichier etatDossier_;
    RapportClasse rapport_;
};

std::string IssueEnClair(const EtatVerbes& etat)
{
    switch (etat.issue) {
    case IssueVerbes::Copie: return etat.nom + " : copié depuis les fichiers livrés.";
    case IssueVerbes::MisAJour: return etat.nom + " : mis à jour avec la version livrée.";
    case IssueVerbes::Laisse: return etat.nom + " : laissé tel quel, faute de pouvoir le remplacer.";
    // Nothing happened to the file: the empty sentence returned tells the caller to say nothing.
    case IssueVerbes::DejaAJour: break;
    }
    return {};
}

// The records of a score file that had other names, read through its own descriptor, so that
// replacing it loses no score; only when the class could already read it, so that a file of the
// teacher's own that a pupil linked at the name gives nothing away. Nothing for any other file.
std::string ScoresAGarder(SystemeFichiers& systeme, const FichierSalle& fichier, gid_t classe, gid_t gardien)
{
    const EtatFichier& trouve = fichier.trouve;
    // Judged on the state Examine found: 0644 qualifies whatever the group, 0640 only with the
    // class's or the keeper's group, 0600 never.
    const bool lisibleParLaClasse =
        (trouve.mode & S_IROTH) || ((trouve.mode & S_IRGRP) && (trouve.groupe == classe || trouve.groupe == gardien));
    if (fichier.nom != NomFichierScores || fichier.sort != Sort::Remplacer || trouve.sorte != EtatFichier::Sorte::Fichier
        || !lisibleParLaClasse)
        return {};
    Descripteur ouvert(systeme, systeme.Ouvre(fichier.nom, O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
    if (!ouvert.Ouvert())
        return {};
    std::string octets = LitBorne(systeme, ouvert.fd(), MaxScores * TailleScore).value_or("");
    // Drops an incomplete record at the end: two records and three stray bytes give back two
    // records. An empty text stays empty.
    return octets.substr(0, octets.size() - octets.size() % TailleScore);
}

} // namespace

RapportClasse PrepareClasse(const std::string& dossier, const std::string& groupe,
                            const std::string& dossierLivre, SystemeFichiers& systeme)
{
    const group* entree = ::getgrnam(groupe.c_str());
    if (!entree)
        return {{}, {"le groupe " + Guillemets(groupe) + " n'existe pas."}};
    // Copied at once, because the next getgrnam may reuse the storage `entree` points to.
    const gid_t gid = entree->gr_gid;
    // Without privileges, an owner can give a file only to a group he belongs to; asking now
    // avoids failing halfway through the changes.
    if (!PeutDonnerLeGroupe(gid))
        return {{}, {"vous n'êtes pas membre du groupe " + Guillemets(groupe)
                     + " (après un ajout au groupe, ouvrez une nouvelle session)."}};
    const group* gardien = ::getgrnam(GroupeRegistre);
    if (!gardien)
        return {{}, {"le groupe " + Guillemets(GroupeRegistre) + " du gardien des tableaux n'existe pas : "
                     "l'installation de Kelvane le crée ; demandez à l'administrateur de réinstaller Kelvane."}};
    const gid_t gidGardien = gardien->gr_gid;
    if (!PeutDonnerLeGroupe(gidGardien))
        return {{}, {"vous n'êtes pas membre du groupe " + Guillemets(GroupeRegistre) + ", à qui la commande donne "
                     "les fichiers du tableau de la classe : demandez à l'administrateur de vous y ajouter "
                     "(adduser VOTRE_COMPTE " + GroupeRegistre + "), puis ouvrez une nouvelle session."}};
    // Checked before the folder is opened, so that a faulty installation does not leave a newly
    // made folder behind.
    for (const char* nom : NomsVerbesLivres) {
        EtatFichier livre;
        if (systeme.Etat(dossierLivre + '/' + nom, livre) != 0 || livre.sorte != EtatFichier::Sorte::Fichier)
            return {{}, {"les fichiers de verbes livrés avec Kelvane sont introuvables dans "
                         + Guillemets(dossierLivre) + " : réinstallez Kelvane, puis relancez la commande."}};
    }

    Preparation preparation(systeme, dossier, groupe);
    if (!preparation.EntreDansDossier())
        return preparation.Rapport();
    std::vector<FichierSalle> fichiers;
    for (const char* nom : {NomFichierScores, NomFichierVerrou, NomFichierJournal})
        fichiers.push_back(Voulu(nom, gidGardien, 0664));
    fichiers.push_back(Voulu(NomFichierMotDePasse, gidGardien, 0640));
    for (const char* nom : NomsVerbesLivres)
        fichiers.push_back(Voulu(nom, gid, 0040, true));
    // Every file is examined even after a problem, so that one report lists them all.
    for (FichierSalle& fichier : fichiers)
        preparation.Examine(fichier);
    if (!preparation.EnOrdre())
        return preparation.Rapport();

    // Done before the files: once the folder is at 2750, the class can no longer add, rename or
    // delete names while they are being set up.
    preparation.RegleDossier(gid);
    for (const FichierSalle& fichier : fichiers) {
        // Only names to be replaced are cleared here, leaving them free for InstalleVerbesLivres;
        // missing and kept verb files wait for it untouched.
        if (fichier.verbes) {
            if (fichier.sort == Sort::Remplacer && systeme.Supprime(fichier.nom) == 0)
                preparation.Fait(fichier.nom + " " + fichier.pourquoi + " : retiré.");
            continue;
        }
        const bool motDePasse = fichier.nom == NomFichierMotDePasse;
        // The old scores are read while the arguments are evaluated, hence before RegleFichier
        // deletes the name. Content serves new files only: a password file that is kept keeps its
        // password, and the lock and journal start empty.
        preparation.RegleFichier(fichier, GroupeRegistre,
                                 motDePasse ? HachageMotDePasseDefaut : ScoresAGarder(systeme, fichier, gid, gidGardien));
        if (motDePasse && fichier.sort != Sort::Garder)
            preparation.Fait(std::string(NomFichierMotDePasse) + " : mot de passe par défaut, à changer aussitôt : "
                             "kelvane --dossier " + dossier + " --mot-de-passe");
    }
    for (const EtatVerbes& etat : InstalleVerbesLivres(dossierLivre, systeme))
        if (const std::string phrase = IssueEnClair(etat); !phrase.empty())
            preparation.Fait(phrase);
    for (FichierSalle& fichier : fichiers)
        if (fichier.verbes) {
            // The installation may have created or replaced the file, so the state from Examine is
            // out of date: it is read again, or the identity check would report a change. Garder
            // makes RegleFichier adjust the file in place instead of creating one.
            fichier.sort = Sort::Garder;
            if (systeme.EtatSansLien(fichier.nom, fichier.trouve) != 0
                || fichier.trouve.sorte != EtatFichier::Sorte::Fichier)
                preparation.Probleme(fichier.nom + " n'a pas pu être copié depuis les fichiers livrés.");
            else
                preparation.RegleFichier(fichier, groupe);
        }
    // Asked a second time, because the changes themselves may have recorded problems.
    if (preparation.EnOrdre())
        preparation.Fait("Le dossier " + Guillemets(dossier) + " est prêt pour la classe " + Guillemets(groupe)
                         + " : les élèves y lisent le tableau et y enregistrent par le gardien kelvane-registre.");
    return preparation.Rapport();
}
