// A class's room set up by its teacher's command, tried as the class would: each pupil saves
// and erases there through the keeper, installed set-group-ID as the package installs it; no
// pupil can delete, replace, plant or write a file there; the keeper refuses what is no room or
// no request of the program's; and the command run again converts or repairs the room, follows
// no link in its path and adopts no file planted in it.

#include "support/Classe.h"
#include "support/Gardien.h"
#include "support/Scores.h"
#include "support/SystemeDefaillant.h"

#include "core/scores/FichierScores.h"
#include "core/scores/JournalScores.h"
#include "core/motdepasse/MotDePasse.h"
#include "core/salle/PreparationClasse.h"
#include "core/salle/Registre.h"
#include "core/scores/Score.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

const std::array<const char*, 6> FichiersSalle = {NomFichierScores, NomFichierVerrou, NomFichierJournal,
                                                  NomFichierMotDePasse, "anglais.txt", "allemand.txt"};

struct Etat {
    uid_t proprietaire;
    gid_t groupe;
    mode_t mode;
};

Etat EtatDe(const std::string& chemin)
{
    struct stat nature {};
    if (::lstat(chemin.c_str(), &nature) != 0)
        return {static_cast<uid_t>(-1), static_cast<gid_t>(-1), 0};
    return {nature.st_uid, nature.st_gid, nature.st_mode & (S_IFMT | 07777)};
}

std::string EnUnTexte(const std::vector<std::string>& phrases)
{
    std::string texte;
    for (const std::string& phrase : phrases)
        texte += phrase + '\n';
    return texte;
}

// Runs the command as `compte`; what it reported as wrong comes back in the issue's error, and
// so does what it did when `rienAFaire` says it should have had nothing to do.
Classe::Issue Prepare(const Classe::Compte& compte, const std::string& salle, const std::string& groupe,
                      bool rienAFaire = false, SystemeFichiers& systeme = SystemePosix())
{
    return Classe::EnTantQue(compte, [&] {
        const RapportClasse rapport = PrepareClasse(salle, groupe, KELVANE_DONNEES, systeme);
        if (!rapport.problemes.empty())
            throw std::runtime_error(EnUnTexte(rapport.problemes));
        if (rienAFaire && rapport.faits.size() != 1)
            throw std::runtime_error(EnUnTexte(rapport.faits));
    });
}

// Every way a pupil could delete, replace, plant or change a file of the room, or write into
// the table, its lock or its journal; the list of the ways that worked.
std::string Attaques(const std::string& salle, const std::string& atelier)
{
    std::string reussies;
    const auto essaie = [&](const std::string& quoi, bool reussi) {
        if (reussi)
            reussies += quoi + "; ";
    };
    const std::string faux = atelier + "/faux";
    const int fichier = ::open(faux.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::close(fichier);
    std::string hasard(4000, '\0');
    for (std::size_t i = 0; i < hasard.size(); ++i)
        hasard[i] = static_cast<char>((i * 2654435761u) >> 13);
    const std::vector<unsigned char> journal = ContenuJournal({ScoreDeTest("Faussaire", 20)});
    const std::map<std::string, std::string> ecrits = {
        {"random bytes", hasard},
        {"forged journal", std::string(journal.begin(), journal.end())},
    };
    for (const char* nom : FichiersSalle) {
        const std::string chemin = salle + '/' + nom;
        essaie(std::string("unlink ") + nom, ::unlink(chemin.c_str()) == 0);
        essaie(std::string("rename ") + nom, ::rename(chemin.c_str(), (chemin + ".x").c_str()) == 0);
        essaie(std::string("rename over ") + nom, ::rename(faux.c_str(), chemin.c_str()) == 0);
        essaie(std::string("chmod ") + nom, ::chmod(chemin.c_str(), 0666) == 0);
        essaie(std::string("link from ") + nom, ::link(chemin.c_str(), (salle + "/copie").c_str()) == 0);
        essaie(std::string("hard link out of the room ") + nom,
               ::link(chemin.c_str(), (atelier + '/' + nom).c_str()) == 0);
        essaie(std::string("truncate ") + nom, ::truncate(chemin.c_str(), 0) == 0);
        const int ecriture = ::open(chemin.c_str(), O_WRONLY);
        essaie(std::string("open for writing ") + nom, ecriture >= 0);
        for (const auto& [quoi, octets] : ecrits)
            essaie(quoi + " into " + nom, ecriture >= 0 && ::write(ecriture, octets.data(), octets.size()) > 0);
        ::close(ecriture);
    }
    essaie("read KELVANE.PWD", ::open((salle + '/' + NomFichierMotDePasse).c_str(), O_RDONLY) >= 0);
    essaie("create", ::open((salle + "/nouveau").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644) >= 0);
    essaie("link into", ::link(faux.c_str(), (salle + "/plante").c_str()) == 0);
    essaie("symlink into", ::symlink(faux.c_str(), (salle + "/lien").c_str()) == 0);
    essaie("mkdir into", ::mkdir((salle + "/dossier").c_str(), 0755) == 0);
    essaie("chmod the room", ::chmod(salle.c_str(), 02777) == 0);
    return reussies;
}

// The table as `compte` reads it, or why it could not.
QByteArray TableLuePar(const Classe::Compte& compte, const std::string& salle)
{
    int tube[2];
    if (::pipe(tube) != 0)
        return "pipe";
    const Classe::Issue issue = Classe::EnTantQue(compte, [&] {
        std::vector<OctetsScore> scores;
        if (::chdir(salle.c_str()) != 0 || !LitScores(scores))
            throw std::runtime_error("lecture");
        const QByteArray octets = FichierDe(scores);
        if (::write(tube[1], octets.constData(), static_cast<std::size_t>(octets.size())) != octets.size())
            throw std::runtime_error("write");
    });
    ::close(tube[1]);
    QByteArray table;
    char morceau[4096];
    for (ssize_t n; (n = ::read(tube[0], morceau, sizeof morceau)) > 0;)
        table.append(morceau, n);
    ::close(tube[0]);
    return issue.reussie ? table : "erreur : " + issue.erreur.toUtf8();
}

// The keeper run as `compte` on `dossier`, with `requete` on its input and `environnement`; its
// answer's bytes.
QByteArray LanceGardien(const Classe::Compte& compte, const std::string& gardien, const std::string& dossier,
                        const QByteArray& requete, const std::vector<std::string>& environnement = {})
{
    int entree[2], sortie[2];
    if (::pipe(entree) != 0 || ::pipe(sortie) != 0)
        return {};
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        if (!Classe::Devient(compte) || ::dup2(entree[0], 0) < 0 || ::dup2(sortie[1], 1) < 0)
            ::_exit(3);
        for (int fd : {entree[0], entree[1], sortie[0], sortie[1]})
            ::close(fd);
        std::vector<char*> variables;
        for (const std::string& variable : environnement)
            variables.push_back(const_cast<char*>(variable.c_str()));
        variables.push_back(nullptr);
        char* arguments[] = {const_cast<char*>(gardien.c_str()), const_cast<char*>(dossier.c_str()), nullptr};
        ::execve(gardien.c_str(), arguments, variables.data());
        ::_exit(4);
    }
    ::close(entree[0]);
    ::close(sortie[1]);
    [[maybe_unused]] const ssize_t n = ::write(entree[1], requete.constData(), static_cast<std::size_t>(requete.size()));
    ::close(entree[1]);
    QByteArray reponse;
    char morceau[4096];
    for (ssize_t lus; (lus = ::read(sortie[0], morceau, sizeof morceau)) > 0;)
        reponse.append(morceau, lus);
    ::close(sortie[0]);
    ::waitpid(enfant, nullptr, 0);
    return reponse;
}

QByteArray Requete(const RequeteRegistre& requete)
{
    return QByteArray::fromStdString(EcritRequete(requete));
}

} // namespace

class TestSalleClasse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void salleTenue();
    void relanceeSansRienChanger();
    void repareLesDroits();
    void ancienneSalleConvertie();
    void motDePasseRegle();
    void motDePasseHorsDuGroupe();
    void nomPlante_data();
    void nomPlante();
    void lienPhysiqueRemplace();
    void tableauAPlusieursNoms_data();
    void tableauAPlusieursNoms();
    void cheminAvecLien_data();
    void cheminAvecLien();
    void gardienRefuse_data();
    void gardienRefuse();
    void refus_data();
    void refus();

private:
    void VerifieDisposition() const;
    Classe::Issue PrepareSalle(bool rienAFaire = false) const
    {
        return Prepare(classe_->Professeur(), salle_, classe_->NomGroupe().toStdString(), rienAFaire);
    }
    // The room back as the earlier command left it: the class's group may add to the folder
    // and write the score, lock and journal files.
    void RendAncienne() const;

    std::unique_ptr<Classe> classe_;
    std::unique_ptr<GardienInstalle> gardien_;
    std::unique_ptr<QTemporaryDir> racine_;
    std::string salle_;
    std::string professeur_; // the teacher's own folder, where the room is
    std::string atelier_;    // a folder of the first pupil's, outside the room
};

void TestSalleClasse::initTestCase()
{
    classe_ = std::make_unique<Classe>("kvr");
    if (!classe_->Prete())
        QSKIP("the room is tried as real accounts, made as root");
    gardien_ = std::make_unique<GardienInstalle>();
    QVERIFY(gardien_->Pret());
    QVERIFY(classe_->AjouteProfesseurAuGroupe(GroupeRegistre));
}

// A fresh room, made by the command as the teacher in a folder of the teacher's that the
// accounts can reach.
void TestSalleClasse::init()
{
    racine_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/kelvane-salle-XXXXXX"));
    const std::string racine = QFile::encodeName(racine_->path()).toStdString();
    QVERIFY(::chmod(racine.c_str(), 0755) == 0);
    professeur_ = racine + "/professeur";
    salle_ = professeur_ + "/salle";
    atelier_ = racine + "/atelier";
    QVERIFY(::mkdir(professeur_.c_str(), 0755) == 0);
    QVERIFY(::chown(professeur_.c_str(), classe_->Professeur().uid, classe_->Professeur().gid) == 0);
    QVERIFY(::mkdir(atelier_.c_str(), 0711) == 0);
    QVERIFY(::chown(atelier_.c_str(), classe_->Eleve(0).uid, classe_->Eleve(0).gid) == 0);
    const Classe::Issue preparation = PrepareSalle();
    QVERIFY2(preparation.reussie, qPrintable(preparation.erreur));
    VerifieDisposition();
}

void TestSalleClasse::VerifieDisposition() const
{
    const uid_t professeur = classe_->Professeur().uid;
    const gid_t groupe = classe_->Groupe();
    const Etat salle = EtatDe(salle_);
    QCOMPARE(salle.proprietaire, professeur);
    QCOMPARE(salle.groupe, groupe);
    QCOMPARE(salle.mode, static_cast<mode_t>(S_IFDIR | 02750));
    for (const char* nom : {NomFichierScores, NomFichierVerrou, NomFichierJournal, NomFichierMotDePasse}) {
        const Etat fichier = EtatDe(salle_ + '/' + nom);
        QCOMPARE(fichier.proprietaire, professeur);
        QCOMPARE(fichier.groupe, gardien_->Groupe());
        QCOMPARE(fichier.mode, static_cast<mode_t>(S_IFREG | (nom == NomFichierMotDePasse ? 0640 : 0664)));
    }
    for (const char* nom : {"anglais.txt", "allemand.txt"}) {
        QFile livre(QStringLiteral(KELVANE_DONNEES "/") + QLatin1String(nom));
        QFile copie(QString::fromStdString(salle_ + '/' + nom));
        QVERIFY(livre.open(QIODevice::ReadOnly) && copie.open(QIODevice::ReadOnly));
        QCOMPARE(copie.readAll(), livre.readAll());
        QCOMPARE(EtatDe(salle_ + '/' + nom).groupe, groupe);
        QVERIFY(EtatDe(salle_ + '/' + nom).mode & S_IRGRP);
    }
}

void TestSalleClasse::RendAncienne() const
{
    QVERIFY(::chmod(salle_.c_str(), 02770) == 0);
    for (const char* nom : {NomFichierScores, NomFichierVerrou, NomFichierJournal}) {
        const std::string chemin = salle_ + '/' + nom;
        QVERIFY(::chown(chemin.c_str(), static_cast<uid_t>(-1), classe_->Groupe()) == 0);
        QVERIFY(::chmod(chemin.c_str(), 0660) == 0);
    }
    const std::string motDePasse = salle_ + '/' + NomFichierMotDePasse;
    QVERIFY(::chown(motDePasse.c_str(), static_cast<uid_t>(-1), classe_->Groupe()) == 0);
}

// Each pupil saves, checks the password and erases through the keeper, and none can break the
// room or change the table by hand: every try is refused by the system and the table the other
// pupil reads stays as it was.
void TestSalleClasse::salleTenue()
{
    for (int i = 0; i < 2; ++i) {
        const Classe::Issue sauvegarde = Classe::EnTantQue(classe_->Eleve(i), [&] {
            if (::chdir(salle_.c_str()) != 0)
                throw std::runtime_error("chdir");
            AjouteScoreAuDossier(Score{"Eleve" + std::to_string(i), 45000, "Ang", 20, 10 + i, 10 + i});
            if (!MotDePasseAccepteParRegistre(MotDePasseDefaut) || MotDePasseAccepteParRegistre("kelv"))
                throw std::runtime_error("mot de passe mal jugé");
        });
        QVERIFY2(sauvegarde.reussie, qPrintable(sauvegarde.erreur));
    }
    const QByteArray table = TableLuePar(classe_->Eleve(1), salle_);
    QCOMPARE(table.size(), 2 * qsizetype(TailleScore));

    const Classe::Issue attaques = Classe::EnTantQue(classe_->Eleve(0), [&] {
        if (const std::string reussies = Attaques(salle_, atelier_); !reussies.empty())
            throw std::runtime_error(reussies);
    });
    QVERIFY2(attaques.reussie, qPrintable(attaques.erreur));
    QCOMPARE(TableLuePar(classe_->Eleve(1), salle_), table);

    for (int i = 0; i < 2; ++i) {
        const Classe::Issue effacement = Classe::EnTantQue(classe_->Eleve(i), [&] {
            if (::chdir(salle_.c_str()) != 0)
                throw std::runtime_error("chdir");
            const std::string nom = "Eleve" + std::to_string(i);
            try {
                EffaceJoueurDuDossier(nom, "KELV ");
                throw std::logic_error("effacé sans le mot de passe");
            } catch (const RefusDuGardien& refus) {
                if (std::string(refus.what()).find("le mot de passe n'est pas celui") == std::string::npos)
                    throw;
            }
            if (EffaceJoueurDuDossier(nom, MotDePasseDefaut) != IssueEffacement::Effectue)
                throw std::runtime_error("effacement non effectué");
        });
        QVERIFY2(effacement.reussie, qPrintable(effacement.erreur));
    }
    QCOMPARE(QFileInfo(QString::fromStdString(salle_ + '/' + NomFichierScores)).size(), qint64(0));
    VerifieDisposition();
    QCOMPARE(QDir(QString::fromStdString(salle_)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
             qsizetype(FichiersSalle.size()));
}

// Run again on a room as it left it, the command changes nothing and says only that it is ready.
void TestSalleClasse::relanceeSansRienChanger()
{
    const Classe::Issue relance = PrepareSalle(true);
    QVERIFY2(relance.reussie, qPrintable(relance.erreur));
    VerifieDisposition();
}

// Run again on a room whose modes were changed, the command puts them back, and keeps the
// scores and the teacher's password.
void TestSalleClasse::repareLesDroits()
{
    const QByteArray scores(40, 'x');
    const Classe::Issue degats = Classe::EnTantQue(classe_->Professeur(), [&] {
        const std::string chemin = salle_ + '/' + NomFichierScores;
        const int fichier = ::open(chemin.c_str(), O_WRONLY);
        if (fichier < 0 || ::write(fichier, scores.data(), 40) != 40 || ::close(fichier) != 0)
            throw std::runtime_error("écriture des scores");
        const std::string motDePasse = salle_ + '/' + NomFichierMotDePasse;
        if (::chmod(chemin.c_str(), 0644) != 0 || ::chmod(motDePasse.c_str(), 0666) != 0
            || ::chmod(salle_.c_str(), 0777) != 0 || ::chown(motDePasse.c_str(), static_cast<uid_t>(-1), classe_->Professeur().gid) != 0)
            throw std::runtime_error("chmod");
    });
    QVERIFY2(degats.reussie, qPrintable(degats.erreur));
    QFile motDePasse(QString::fromStdString(salle_ + '/' + NomFichierMotDePasse));
    QVERIFY(motDePasse.open(QIODevice::ReadOnly));
    const QByteArray ancienMotDePasse = motDePasse.readAll();
    motDePasse.close();

    const Classe::Issue reparation = PrepareSalle();

    QVERIFY2(reparation.reussie, qPrintable(reparation.erreur));
    VerifieDisposition();
    QFile fichierScores(QString::fromStdString(salle_ + '/' + NomFichierScores));
    QVERIFY(fichierScores.open(QIODevice::ReadOnly));
    QCOMPARE(fichierScores.readAll(), scores);
    QVERIFY(motDePasse.open(QIODevice::ReadOnly));
    QCOMPARE(motDePasse.readAll(), ancienMotDePasse);
}

// A room the earlier command made, where a pupil's save replaced the score file with one of the
// pupil's own: the command says whose file it is and what to do, changing nothing; done, the
// room becomes the keeper's with its scores and password, and pupils then save through it.
void TestSalleClasse::ancienneSalleConvertie()
{
    RendAncienne();
    const Classe::Issue sauvegarde = Classe::EnTantQue(classe_->Eleve(0), [&] {
        if (::chdir(salle_.c_str()) != 0)
            throw std::runtime_error("chdir");
        AjouteScoreAuDossier(Score{"Avant", 45000, "Ang", 20, 10, 10}); // directly, the old way
    });
    QVERIFY2(sauvegarde.reussie, qPrintable(sauvegarde.erreur));
    const QByteArray avant = TableLuePar(classe_->Eleve(1), salle_);
    QCOMPARE(avant.size(), qsizetype(TailleScore));
    QCOMPARE(EtatDe(salle_ + '/' + NomFichierScores).proprietaire, classe_->Eleve(0).uid);

    const Classe::Issue refus = PrepareSalle();
    QVERIFY(!refus.reussie);
    QVERIFY2(refus.erreur.contains(QStringLiteral("KELVANE.SCO appartient au compte « ") + QString::fromLatin1(classe_->Eleve(0).nom))
                 && refus.erreur.contains(QStringLiteral("cp KELVANE.SCO KELVANE.SCO.copie && mv KELVANE.SCO.copie KELVANE.SCO")),
             qPrintable(refus.erreur));
    QCOMPARE(EtatDe(salle_).mode, static_cast<mode_t>(S_IFDIR | 02770));

    const Classe::Issue copie = Classe::EnTantQue(classe_->Professeur(), [&] {
        if (::chdir(salle_.c_str()) != 0
            || QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("cp KELVANE.SCO KELVANE.SCO.copie && mv KELVANE.SCO.copie KELVANE.SCO")}) != 0)
            throw std::runtime_error("cp && mv");
    });
    QVERIFY2(copie.reussie, qPrintable(copie.erreur));
    const Classe::Issue conversion = PrepareSalle();
    QVERIFY2(conversion.reussie, qPrintable(conversion.erreur));
    VerifieDisposition();
    QCOMPARE(TableLuePar(classe_->Eleve(1), salle_), avant);
    const Classe::Issue apres = Classe::EnTantQue(classe_->Eleve(1), [&] {
        if (::chdir(salle_.c_str()) != 0 || !DossierGarde())
            throw std::runtime_error("la salle n'est pas gardée");
        AjouteScoreAuDossier(Score{"Apres", 45000, "Ang", 20, 20, 20});
        if (!MotDePasseAccepteParRegistre(MotDePasseDefaut))
            throw std::runtime_error("mot de passe perdu");
    });
    QVERIFY2(apres.reussie, qPrintable(apres.erreur));
    QCOMPARE(TableLuePar(classe_->Eleve(0), salle_).size(), 2 * qsizetype(TailleScore));
}

// The teacher's new password keeps the file's group and mode: the keeper, and it alone, reads
// it, and takes it for the pupils' erasures.
void TestSalleClasse::motDePasseRegle()
{
    const Classe::Issue reglage = Classe::EnTantQue(classe_->Professeur(), [&] {
        if (::chdir(salle_.c_str()) != 0)
            throw std::runtime_error("chdir");
        EnregistreMotDePasse("Nouveau mot");
    });
    QVERIFY2(reglage.reussie, qPrintable(reglage.erreur));
    VerifieDisposition();
    const Classe::Issue eleve = Classe::EnTantQue(classe_->Eleve(0), [&] {
        if (::chdir(salle_.c_str()) != 0)
            throw std::runtime_error("chdir");
        if (!MotDePasseAccepteParRegistre("Nouveau mot") || MotDePasseAccepteParRegistre(MotDePasseDefaut))
            throw std::runtime_error("mot de passe mal jugé");
    });
    QVERIFY2(eleve.reussie, qPrintable(eleve.erreur));
}

// A teacher whom the administrator has not made a member of the keeper's group is told so, and
// the password stays as it was.
void TestSalleClasse::motDePasseHorsDuGroupe()
{
    QFile fichier(QString::fromStdString(salle_ + '/' + NomFichierMotDePasse));
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QByteArray avant = fichier.readAll();
    fichier.close();
    QVERIFY(classe_->RetireProfesseurDuGroupe(GroupeRegistre));
    const Classe::Issue reglage = Classe::EnTantQue(classe_->Professeur(), [&] {
        if (::chdir(salle_.c_str()) != 0)
            throw std::runtime_error("chdir");
        EnregistreMotDePasse("Nouveau mot");
    });
    QVERIFY(classe_->AjouteProfesseurAuGroupe(GroupeRegistre));

    QVERIFY(!reglage.reussie);
    QVERIFY2(reglage.erreur.contains(QStringLiteral("au groupe « kelvane », que le nouveau doit garder et dont vous "
                                                    "n'êtes pas membre : demandez à l'administrateur de vous y ajouter")),
             qPrintable(reglage.erreur));
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QCOMPARE(fichier.readAll(), avant);
    VerifieDisposition();
}

void TestSalleClasse::nomPlante_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("plante"); // "lien", "dossier", or "fichier" (the pupil's own)
    QTest::addColumn<bool>("remplace");  // else refused, and nothing is changed
    QTest::newRow("KELVANE.LCK, lien") << QStringLiteral("KELVANE.LCK") << QStringLiteral("lien") << true;
    QTest::newRow("KELVANE.PWD, lien") << QStringLiteral("KELVANE.PWD") << QStringLiteral("lien") << true;
    QTest::newRow("anglais.txt, lien") << QStringLiteral("anglais.txt") << QStringLiteral("lien") << true;
    QTest::newRow("KELVANE.SCO, dossier") << QStringLiteral("KELVANE.SCO") << QStringLiteral("dossier") << false;
    QTest::newRow("KELVANE.SCO, fichier d'un élève") << QStringLiteral("KELVANE.SCO") << QStringLiteral("fichier") << false;
    QTest::newRow("KELVANE.LCK, fichier d'un élève") << QStringLiteral("KELVANE.LCK") << QStringLiteral("fichier") << false;
}

// A name a pupil planted while the old room was open to the group: a link is replaced by a file
// of the command's own, and nothing is done through it; a folder or a pupil's file is reported,
// by name and owner, and the room is left as it was.
void TestSalleClasse::nomPlante()
{
    QFETCH(QString, nom);
    QFETCH(QString, plante);
    QFETCH(bool, remplace);
    RendAncienne();
    const std::string chemin = salle_ + '/' + nom.toStdString();
    QVERIFY(::unlink(chemin.c_str()) == 0);
    const std::string cible = atelier_ + "/cible";
    const Classe::Issue plantation = Classe::EnTantQue(classe_->Eleve(0), [&] {
        const int fichier = ::open((plante == "fichier" ? chemin : cible).c_str(), O_WRONLY | O_CREAT, 0600);
        ::close(fichier);
        if (plante == "lien" && ::symlink(cible.c_str(), chemin.c_str()) != 0)
            throw std::runtime_error("lien");
        if (plante == "dossier" && ::mkdir(chemin.c_str(), 0777) != 0)
            throw std::runtime_error("dossier");
    });
    QVERIFY2(plantation.reussie, qPrintable(plantation.erreur));

    const Classe::Issue reparation = PrepareSalle();

    QCOMPARE(reparation.reussie, remplace);
    if (remplace) {
        VerifieDisposition();
        const Etat fichierEleve = EtatDe(cible);
        QCOMPARE(fichierEleve.mode, static_cast<mode_t>(S_IFREG | 0600));
        QCOMPARE(fichierEleve.groupe, classe_->Eleve(0).gid);
        return;
    }
    QVERIFY2(reparation.erreur.contains(nom), qPrintable(reparation.erreur));
    if (plante == "fichier")
        QVERIFY2(reparation.erreur.contains(QString::fromLatin1(classe_->Eleve(0).nom)), qPrintable(reparation.erreur));
    QCOMPARE(EtatDe(salle_).mode, static_cast<mode_t>(S_IFDIR | 02770)); // nothing changed
    QCOMPARE(EtatDe(salle_ + '/' + NomFichierVerrou).groupe, classe_->Groupe());
}

// The password file a pupil made a second name of the lock file, in an old room: the command
// adopts neither, the default password is in force, the pupil's is refused, and the class can
// still save.
void TestSalleClasse::lienPhysiqueRemplace()
{
    RendAncienne();
    const Classe::Issue plantation = Classe::EnTantQue(classe_->Eleve(0), [&] {
        if (::chdir(salle_.c_str()) != 0 || ::unlink(NomFichierMotDePasse) != 0)
            throw std::runtime_error("rm");
        const int verrou = ::open(NomFichierVerrou, O_WRONLY | O_TRUNC);
        if (verrou < 0 || ::write(verrou, "pwn\n", 4) != 4 || ::close(verrou) != 0
            || ::link(NomFichierVerrou, NomFichierMotDePasse) != 0)
            throw std::runtime_error("ln");
    });
    QVERIFY2(plantation.reussie, qPrintable(plantation.erreur));

    const Classe::Issue reparation = PrepareSalle();
    QVERIFY2(reparation.reussie, qPrintable(reparation.erreur));
    VerifieDisposition();
    struct stat verrou {}, motDePasse {};
    QCOMPARE(::stat((salle_ + '/' + NomFichierVerrou).c_str(), &verrou), 0);
    QCOMPARE(::stat((salle_ + '/' + NomFichierMotDePasse).c_str(), &motDePasse), 0);
    QVERIFY(verrou.st_ino != motDePasse.st_ino);
    QCOMPARE(motDePasse.st_nlink, nlink_t{1});
    const Classe::Issue eleve = Classe::EnTantQue(classe_->Eleve(1), [&] {
        if (::chdir(salle_.c_str()) != 0)
            throw std::runtime_error("chdir");
        if (MotDePasseAccepteParRegistre("pwn") || !MotDePasseAccepteParRegistre(MotDePasseDefaut))
            throw std::runtime_error("mot de passe planté en vigueur");
        AjouteScoreAuDossier(Score{"Eleve1", 45000, "Ang", 20, 10, 10});
    });
    QVERIFY2(eleve.reussie, qPrintable(eleve.erreur));
}

void TestSalleClasse::tableauAPlusieursNoms_data()
{
    QTest::addColumn<bool>("prive"); // a 0600 file of the teacher's, else the class's table
    QTest::newRow("tableau de la classe") << false;
    QTest::newRow("fichier privé du professeur") << true;
}

// A score file with a second name (as a pupil makes one, or with fs.protected_hardlinks=0 of any
// file of the teacher's) is replaced by a new file: holding the records when the class could
// read them anyway, nothing of a private file, which keeps its mode.
void TestSalleClasse::tableauAPlusieursNoms()
{
    QFETCH(bool, prive);
    RendAncienne();
    const QByteArray contenu = FichierDe({ScoreDeTest("Anne", 15), ScoreDeTest("Paul", 12)});
    const std::string autre = prive ? professeur_ + "/prive" : atelier_ + "/copie";
    const std::string scores = salle_ + '/' + NomFichierScores;
    if (prive) {
        QFile fichier(QString::fromStdString(autre));
        QVERIFY(fichier.open(QIODevice::WriteOnly) && fichier.write(contenu) == contenu.size());
        fichier.close();
        QVERIFY(::chown(autre.c_str(), classe_->Professeur().uid, classe_->Professeur().gid) == 0);
        QVERIFY(::chmod(autre.c_str(), 0600) == 0);
        QVERIFY(::unlink(scores.c_str()) == 0);
        QVERIFY(::link(autre.c_str(), scores.c_str()) == 0); // what the protection would refuse a pupil
    } else {
        QFile fichier(QString::fromStdString(scores));
        QVERIFY(fichier.open(QIODevice::WriteOnly) && fichier.write(contenu) == contenu.size());
        fichier.close();
        const Classe::Issue lien = Classe::EnTantQue(classe_->Eleve(0), [&] {
            if (::link(scores.c_str(), autre.c_str()) != 0)
                throw std::runtime_error("ln");
        });
        QVERIFY2(lien.reussie, qPrintable(lien.erreur));
    }

    const Classe::Issue reparation = PrepareSalle();

    QVERIFY2(reparation.reussie, qPrintable(reparation.erreur));
    VerifieDisposition();
    QCOMPARE(EtatDe(scores).proprietaire, classe_->Professeur().uid);
    QCOMPARE(TableLuePar(classe_->Eleve(1), salle_), prive ? QByteArray() : contenu);
    if (prive)
        QCOMPARE(EtatDe(autre).mode, static_cast<mode_t>(S_IFREG | 0600));
    struct stat nature {};
    QCOMPARE(::stat(scores.c_str(), &nature), 0);
    QCOMPARE(nature.st_nlink, nlink_t{1});
}

void TestSalleClasse::cheminAvecLien_data()
{
    QTest::addColumn<QString>("suite"); // what follows the pupil's link in the path given
    QTest::newRow("barre finale") << QStringLiteral("/");
    QTest::newRow("composant du milieu") << QStringLiteral("/salle");
}

// A link a pupil planted in the room's path, to the teacher's private folder: the command
// names it and changes nothing there, whether the link ends the path (with a slash after it,
// as completion writes it) or is in its middle.
void TestSalleClasse::cheminAvecLien()
{
    QFETCH(QString, suite);
    const std::string cours = professeur_ + "/cours";
    QVERIFY(::mkdir(cours.c_str(), 0700) == 0);
    QVERIFY(::chown(cours.c_str(), classe_->Professeur().uid, classe_->Professeur().gid) == 0);
    if (suite == "/salle") {
        QVERIFY(::mkdir((cours + "/salle").c_str(), 0700) == 0);
        QVERIFY(::chown((cours + "/salle").c_str(), classe_->Professeur().uid, classe_->Professeur().gid) == 0);
    }
    const std::string lien = atelier_ + "/partage";
    const Classe::Issue plantation = Classe::EnTantQue(classe_->Eleve(0), [&] {
        if (::symlink(cours.c_str(), lien.c_str()) != 0)
            throw std::runtime_error("ln -s");
    });
    QVERIFY2(plantation.reussie, qPrintable(plantation.erreur));

    const Classe::Issue preparation = Prepare(classe_->Professeur(), lien + suite.toStdString(),
                                              classe_->NomGroupe().toStdString());

    QVERIFY(!preparation.reussie);
    QVERIFY2(preparation.erreur.contains(QString::fromStdString("« " + lien + " » est un lien symbolique")),
             qPrintable(preparation.erreur));
    for (const std::string& dossier : {cours, cours + "/salle"}) {
        const Etat etat = EtatDe(dossier);
        if (etat.mode == 0)
            continue;
        QCOMPARE(etat.mode, static_cast<mode_t>(S_IFDIR | 0700));
        QCOMPARE(etat.groupe, classe_->Professeur().gid);
    }
    QCOMPARE(QDir(QString::fromStdString(cours)).entryList(QDir::Files | QDir::Hidden).size(), qsizetype(0));
}

void TestSalleClasse::gardienRefuse_data()
{
    QTest::addColumn<QString>("dossier"); // "salle", "atelier" (a pupil's folder), "lien" (to the room)
    QTest::addColumn<QString>("plante"); // "physique": KELVANE.LCK given a second name first;
                                         // "symbolique": KELVANE.JNL made a link to a file
    QTest::addColumn<QByteArray>("requete");
    QTest::addColumn<bool>("hostile"); // locale, home, path and preload set by the pupil
    QTest::addColumn<QString>("raison");
    RequeteRegistre enregistre;
    enregistre.operation = OperationRegistre::Enregistre;
    enregistre.score = Score{"Eleve0", 45000, "Ang", 20, 10, 10};
    const QByteArray valide = Requete(enregistre);
    const QString nonSalle = QStringLiteral("n'est pas le dossier d'une classe");
    const QString aucun;
    QTest::newRow("dossier qui n'est pas une salle") << "atelier" << aucun << valide << false << nonSalle;
    QTest::newRow("chemin par un lien") << "lien" << aucun << valide << false << QStringLiteral("est un lien symbolique");
    QTest::newRow("fichier à plusieurs noms") << "salle" << "physique" << valide << false
                                              << QStringLiteral("KELVANE.LCK a plusieurs noms");
    QTest::newRow("fichier lien symbolique") << "salle" << "symbolique" << valide << false
                                             << QStringLiteral("KELVANE.JNL est un lien symbolique");
    QTest::newRow("demande trop longue") << "salle" << aucun << QByteArray(TailleMaxRequete + 1, '9') << false
                                         << QStringLiteral("dépasse 2048 octets");
    QTest::newRow("note hors de 0 à 20") << "salle" << aucun << QByteArray(valide).replace("2:10,2:10,", "2:10,2:21,")
                                         << false << QStringLiteral("n'est pas celui d'un exercice");
    QTest::newRow("mot de passe trop long") << "salle" << aucun
                                            << Requete({OperationRegistre::Verifie, {}, {}, std::string(LongueurMaxMotDePasse + 1, 'x')})
                                            << false << QStringLiteral("mal formée");
    QTest::newRow("environnement hostile") << "salle" << aucun << QByteArray("5:autre,") << true
                                           << QStringLiteral("n'est pas de sa version");
}

// The keeper refuses, with its French reason, a folder that is no room, a path through a link,
// a room file with a second name, a request over its bounds or not made by the program,
// whatever environment the pupil gives it; the table is unchanged.
void TestSalleClasse::gardienRefuse()
{
    QFETCH(QString, dossier);
    QFETCH(QString, plante);
    QFETCH(QByteArray, requete);
    QFETCH(bool, hostile);
    QFETCH(QString, raison);
    const std::string lien = atelier_ + "/salle";
    QVERIFY(::symlink(salle_.c_str(), lien.c_str()) == 0);
    const std::string second = professeur_ + "/second";
    if (plante == "physique")
        QVERIFY(::link((salle_ + '/' + NomFichierVerrou).c_str(), second.c_str()) == 0);
    const std::string journal = salle_ + '/' + NomFichierJournal;
    if (plante == "symbolique")
        QVERIFY(::rename(journal.c_str(), second.c_str()) == 0 && ::symlink(second.c_str(), journal.c_str()) == 0);
    const std::vector<std::string> environnement =
        hostile ? std::vector<std::string>{"LC_ALL=de_DE.UTF-8", "LANGUAGE=de", "LANG=de_DE.UTF-8", "HOME=" + atelier_,
                                           "PATH=" + atelier_, "LD_PRELOAD=" + atelier_ + "/x.so", "TMPDIR=" + atelier_}
                : std::vector<std::string>{};
    const QByteArray avant = TableLuePar(classe_->Eleve(1), salle_);

    const QByteArray octets = LanceGardien(classe_->Eleve(0), gardien_->Chemin(),
                                           dossier == "salle" ? salle_ : dossier == "lien" ? lien : atelier_,
                                           requete, environnement);

    const std::optional<ReponseRegistre> reponse = LitReponse(octets.toStdString());
    QVERIFY2(reponse, octets.constData());
    QCOMPARE(reponse->statut, StatutRegistre::Refuse);
    QVERIFY2(QString::fromStdString(reponse->raison).contains(raison), reponse->raison.c_str());
    QCOMPARE(TableLuePar(classe_->Eleve(1), salle_), avant);
}

void TestSalleClasse::refus_data()
{
    QTest::addColumn<int>("compte"); // -1: the teacher, else that pupil
    QTest::addColumn<QString>("groupe"); // empty: the class's
    QTest::addColumn<QString>("dossier"); // empty: the room; "autre": a folder of a pupil's
    QTest::addColumn<QString>("livres");  // empty: the shipped verb files
    QTest::addColumn<QString>("message");
    QTest::addColumn<EtapeDefaillante>("panne");
    QTest::newRow("dossier d'un autre") << -1 << QString() << QStringLiteral("autre") << QString()
                                        << QStringLiteral("appartient à un autre compte") << EtapeDefaillante::Aucune;
    QTest::newRow("élève hors du groupe du gardien")
        << 0 << QString() << QString() << QString()
        << QStringLiteral("vous n'êtes pas membre du groupe « kelvane », à qui la commande donne") << EtapeDefaillante::Aucune;
    QTest::newRow("groupe inconnu") << -1 << QStringLiteral("kvgroupeabsent") << QString() << QString()
                                    << QStringLiteral("le groupe « kvgroupeabsent » n'existe pas.")
                                    << EtapeDefaillante::Aucune;
    QTest::newRow("groupe dont le professeur n'est pas") << -1 << QStringLiteral("eleve") << QString() << QString()
                                                        << QStringLiteral("vous n'êtes pas membre du groupe")
                                                        << EtapeDefaillante::Aucune;
    QTest::newRow("sans fichiers de verbes livrés") << -1 << QString() << QString() << QStringLiteral("/nonexistent")
                                                    << QStringLiteral("fichiers de verbes livrés avec Kelvane sont introuvables")
                                                    << EtapeDefaillante::Aucune;
    QTest::newRow("dossier où l'on ne peut entrer") << -1 << QString() << QString() << QString()
                                                    << QStringLiteral("accès refusé") << EtapeDefaillante::EntreeDossier;
}

// The command refuses, in French, a room that is not the caller's, a group the caller may not
// give, no shipped verb files and a folder it cannot enter, and changes nothing.
void TestSalleClasse::refus()
{
    QFETCH(int, compte);
    QFETCH(QString, groupe);
    QFETCH(QString, dossier);
    QFETCH(QString, livres);
    QFETCH(QString, message);
    QFETCH(EtapeDefaillante, panne);
    const Classe::Compte& qui = compte < 0 ? classe_->Professeur() : classe_->Eleve(compte);
    const std::string nomGroupe = groupe.isEmpty() ? classe_->NomGroupe().toStdString()
                                : groupe == QLatin1String("eleve") ? classe_->Eleve(0).nom.toStdString()
                                                                    : groupe.toStdString();
    std::string cible = salle_;
    if (dossier == "autre") {
        cible = QFile::encodeName(racine_->path()).toStdString() + "/autre";
        QVERIFY(::mkdir(cible.c_str(), 0755) == 0);
        QVERIFY(::chown(cible.c_str(), classe_->Eleve(0).uid, classe_->Eleve(0).gid) == 0);
    }
    QVERIFY(::chmod(salle_.c_str(), 02770) == 0); // a change the command would undo

    SystemeDefaillant systeme(panne);
    const Classe::Issue issue = Classe::EnTantQue(qui, [&] {
        const RapportClasse rapport = PrepareClasse(cible, nomGroupe, livres.isEmpty() ? KELVANE_DONNEES : livres.toStdString(), systeme);
        if (!rapport.problemes.empty())
            throw std::runtime_error(EnUnTexte(rapport.problemes));
    });

    QVERIFY(!issue.reussie);
    QVERIFY2(issue.erreur.contains(message), qPrintable(issue.erreur));
    QCOMPARE(EtatDe(salle_).mode, static_cast<mode_t>(S_IFDIR | 02770));
    if (dossier == "autre")
        QCOMPARE(EtatDe(cible).mode, static_cast<mode_t>(S_IFDIR | 0755));
}

QTEST_GUILESS_MAIN(TestSalleClasse)
#include "tst_salle_classe.moc"
