#include "core/PreparationClasse.h"

#include "core/ErreurES.h"
#include "core/FichierScores.h"
#include "core/MotDePasse.h"
#include "core/Score.h"
#include "core/VerbesLivres.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr mode_t ModeDossier = 02750;

std::string Guillemets(const std::string& texte)
{
    return "« " + texte + " »";
}

std::string Octal(mode_t mode)
{
    char texte[8];
    std::snprintf(texte, sizeof texte, "%04o", static_cast<unsigned>(mode & 07777));
    return texte;
}

// Whether the caller may give its files the group: root may, anyone else must be in it.
bool MembreDuGroupe(gid_t groupe)
{
    if (::geteuid() == 0 || ::getegid() == groupe)
        return true;
    std::vector<gid_t> groupes(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int nombre = ::getgroups(static_cast<int>(groupes.size()), groupes.data());
    groupes.resize(static_cast<std::size_t>(std::max(nombre, 0)));
    return std::find(groupes.begin(), groupes.end(), groupe) != groupes.end();
}

class Preparation {
public:
    Preparation(SystemeFichiers& systeme, const std::string& dossier, gid_t groupe,
                const std::string& nomGroupe)
        : systeme_(systeme), dossier_(dossier), groupe_(groupe), nomGroupe_(nomGroupe)
    {
    }

    RapportClasse& Rapport() { return rapport_; }

    // Creates the folder when missing, checks it is the caller's and enters it.
    bool EntreDansDossier()
    {
        EtatFichier nature;
        bool cree = false;
        if (systeme_.EtatSansLien(dossier_, nature) != 0) {
            if (errno != ENOENT || systeme_.CreeDossier(dossier_, 0700) != 0)
                return Probleme(ErreurES(dossier_, errno).what());
            cree = true;
        }
        const int descripteur = systeme_.Ouvre(dossier_, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (descripteur < 0) {
            if (errno == ELOOP)
                return Probleme(Guillemets(dossier_) + " est un lien symbolique ; donnez le dossier lui-même.");
            if (errno == ENOTDIR)
                return Probleme(Guillemets(dossier_) + " n'est pas un dossier.");
            return Probleme(ErreurES(dossier_, errno).what());
        }
        bool entre = Regle(descripteur, "Dossier " + Guillemets(dossier_), ModeDossier, true, cree);
        // Told, not only returned: the caller takes a report without problems for a room ready.
        if (entre && systeme_.ChangeDossierOuvert(descripteur) != 0)
            entre = Probleme(ErreurES(dossier_, errno).what());
        systeme_.Ferme(descripteur);
        return entre;
    }

    // Gives the file of the folder `nom` the class's group and the mode `mode` (or, with
    // `ajoute`, its own mode with those bits added), creating it empty first when `creer`.
    void RegleFichier(const char* nom, mode_t mode, bool creer, bool ajoute = false)
    {
        int descripteur = systeme_.Ouvre(nom, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
        bool cree = false;
        if (descripteur < 0 && errno == ENOENT && creer) {
            descripteur = systeme_.Ouvre(nom, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
            cree = descripteur >= 0;
        }
        if (descripteur < 0) {
            Probleme(errno == ELOOP ? ErreurES(nom, RaisonLienRefuse).what() : ErreurES(nom, errno).what());
            return;
        }
        EtatFichier nature;
        if (systeme_.EtatOuvert(descripteur, nature) != 0 || nature.sorte != EtatFichier::Sorte::Fichier)
            Probleme(std::string(nom) + " n'est pas un fichier ordinaire : retirez-le, puis relancez la commande.");
        else
            Regle(descripteur, nom, ajoute ? (nature.mode | mode) : mode, false, cree);
        systeme_.Ferme(descripteur);
    }

    // The teacher's own password file: created with the default password when missing.
    void RegleMotDePasse()
    {
        EtatFichier nature;
        if (systeme_.EtatSansLien(NomFichierMotDePasse, nature) != 0 && errno == ENOENT) {
            try {
                std::string motDePasse;
                ChargeMotDePasse(motDePasse, systeme_);
                Fait(std::string(NomFichierMotDePasse) + " : créé avec le mot de passe par défaut, à changer.");
            } catch (const ErreurES& erreur) {
                Probleme(erreur.what());
                return;
            }
        } else if (nature.sorte == EtatFichier::Sorte::Fichier
                   && nature.proprietaire != systeme_.Utilisateur()) {
            Probleme(std::string(NomFichierMotDePasse) + " appartient à un autre compte que le vôtre : "
                     "supprimez-le, puis relancez la commande pour en créer un.");
            return;
        }
        RegleFichier(NomFichierMotDePasse, 0640, false);
    }

    void Fait(const std::string& phrase) { rapport_.faits.push_back(phrase); }
    bool Probleme(const std::string& phrase)
    {
        rapport_.problemes.push_back(phrase);
        return false;
    }

private:
    // Sets the group and the mode of an open file or folder where they differ, saying so; of
    // one just created (`cree`), says so with the group and mode it now has.
    bool Regle(int descripteur, const std::string& nom, mode_t mode, bool estDossier, bool cree)
    {
        EtatFichier nature;
        if (systeme_.EtatOuvert(descripteur, nature) != 0)
            return Probleme(ErreurES(nom, errno).what());
        if (estDossier && nature.proprietaire != systeme_.Utilisateur())
            return Probleme("le dossier " + Guillemets(dossier_) + " appartient à un autre compte que le vôtre : "
                            "la commande se lance depuis le compte du professeur.");
        const std::string groupe = "groupe " + Guillemets(nomGroupe_);
        if (nature.groupe != groupe_) {
            if (systeme_.ChangeGroupe(descripteur, groupe_) != 0)
                return Probleme(ErreurES(nom, errno).what());
            if (!cree)
                Fait(nom + " : " + groupe + ".");
        }
        // A change of group may clear the set-group-ID bit: the mode is read again.
        if (systeme_.EtatOuvert(descripteur, nature) != 0)
            return Probleme(ErreurES(nom, errno).what());
        if (nature.mode != mode) {
            if (systeme_.ChangeMode(descripteur, mode) != 0)
                return Probleme(ErreurES(nom, errno).what());
            if (!cree)
                Fait(nom + " : droits " + Octal(nature.mode) + " changés en " + Octal(mode) + ".");
        }
        if (cree)
            Fait(nom + " : créé, " + groupe + ", droits " + Octal(mode) + ".");
        return true;
    }

    SystemeFichiers& systeme_;
    std::string dossier_;
    gid_t groupe_;
    std::string nomGroupe_;
    RapportClasse rapport_;
};

std::string IssueEnClair(const EtatVerbes& etat)
{
    switch (etat.issue) {
    case IssueVerbes::Copie: return etat.nom + " : copié depuis les fichiers livrés.";
    case IssueVerbes::MisAJour: return etat.nom + " : mis à jour avec la version livrée.";
    case IssueVerbes::Laisse: return etat.nom + " : laissé tel quel, faute de pouvoir le remplacer.";
    case IssueVerbes::DejaAJour: break;
    }
    return {};
}

} // namespace

RapportClasse PrepareClasse(const std::string& dossier, const std::string& groupe,
                            const std::string& dossierLivre, SystemeFichiers& systeme)
{
    const group* entree = ::getgrnam(groupe.c_str());
    if (!entree)
        return {{}, {"le groupe " + Guillemets(groupe) + " n'existe pas."}};
    const gid_t gid = entree->gr_gid;
    if (!MembreDuGroupe(gid))
        return {{}, {"vous n'êtes pas membre du groupe " + Guillemets(groupe)
                     + " (après un ajout au groupe, ouvrez une nouvelle session)."}};

    Preparation preparation(systeme, dossier, gid, groupe);
    if (!preparation.EntreDansDossier())
        return preparation.Rapport();
    for (const char* nom : {NomFichierScores, NomFichierVerrou, NomFichierJournal})
        preparation.RegleFichier(nom, 0660, true);
    preparation.RegleMotDePasse();
    for (const EtatVerbes& etat : InstalleVerbesLivres(dossierLivre, systeme)) {
        if (const std::string phrase = IssueEnClair(etat); !phrase.empty())
            preparation.Fait(phrase);
        preparation.RegleFichier(etat.nom.c_str(), 0040, false, true);
    }
    if (preparation.Rapport().problemes.empty())
        preparation.Fait("Le dossier " + Guillemets(dossier) + " est prêt pour la classe "
                         + Guillemets(groupe) + ".");
    return preparation.Rapport();
}
