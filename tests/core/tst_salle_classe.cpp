// A class's room set up by its teacher's command, tried as the class would: each pupil saves
// and erases there, no pupil can delete, replace, plant or change a file there, and the command
// run again repairs what was changed and reports what was planted, following no link.

#include "support/Classe.h"
#include "support/SystemeDefaillant.h"

#include "core/FichierScores.h"
#include "core/MotDePasse.h"
#include "core/PreparationClasse.h"
#include "core/Score.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Every way a pupil could delete, replace, plant or change a file of the room; the list of the
// ways that worked.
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
    for (const char* nom : FichiersSalle) {
        const std::string chemin = salle + '/' + nom;
        essaie(std::string("unlink ") + nom, ::unlink(chemin.c_str()) == 0);
        essaie(std::string("rename ") + nom, ::rename(chemin.c_str(), (chemin + ".x").c_str()) == 0);
        essaie(std::string("rename over ") + nom, ::rename(faux.c_str(), chemin.c_str()) == 0);
        essaie(std::string("chmod ") + nom, ::chmod(chemin.c_str(), 0666) == 0);
        essaie(std::string("link from ") + nom, ::link(chemin.c_str(), (salle + "/copie").c_str()) == 0);
    }
    essaie("write KELVANE.PWD", ::open((salle + '/' + NomFichierMotDePasse).c_str(), O_WRONLY) >= 0);
    essaie("create", ::open((salle + "/nouveau").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644) >= 0);
    essaie("link into", ::link(faux.c_str(), (salle + "/plante").c_str()) == 0);
    essaie("symlink into", ::symlink(faux.c_str(), (salle + "/lien").c_str()) == 0);
    essaie("mkdir into", ::mkdir((salle + "/dossier").c_str(), 0755) == 0);
    essaie("chmod the room", ::chmod(salle.c_str(), 02777) == 0);
    return reussies;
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
    void nomPlanteSignale_data();
    void nomPlanteSignale();
    void refus_data();
    void refus();

private:
    void VerifieDisposition() const;

    std::unique_ptr<Classe> classe_;
    std::unique_ptr<QTemporaryDir> racine_;
    std::string salle_;
    std::string atelier_; // a folder of the first pupil's, outside the room
};

void TestSalleClasse::initTestCase()
{
    classe_ = std::make_unique<Classe>("kvr");
    if (!classe_->Prete())
        QSKIP("the room is tried as real accounts, made as root");
}

// A fresh room, made by the command as the teacher in a folder of the teacher's that the
// accounts can reach.
void TestSalleClasse::init()
{
    racine_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/kelvane-salle-XXXXXX"));
    const std::string racine = QFile::encodeName(racine_->path()).toStdString();
    QVERIFY(::chmod(racine.c_str(), 0755) == 0);
    const std::string professeur = racine + "/professeur";
    salle_ = professeur + "/salle";
    atelier_ = racine + "/atelier";
    QVERIFY(::mkdir(professeur.c_str(), 0755) == 0);
    QVERIFY(::chown(professeur.c_str(), classe_->Professeur().uid, classe_->Professeur().gid) == 0);
    QVERIFY(::mkdir(atelier_.c_str(), 0700) == 0);
    QVERIFY(::chown(atelier_.c_str(), classe_->Eleve(0).uid, classe_->Eleve(0).gid) == 0);
    const Classe::Issue preparation = Prepare(classe_->Professeur(), salle_, classe_->NomGroupe().toStdString());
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
    for (const char* nom : {NomFichierScores, NomFichierVerrou, NomFichierJournal}) {
        const Etat fichier = EtatDe(salle_ + '/' + nom);
        QCOMPARE(fichier.groupe, groupe);
        QCOMPARE(fichier.mode, static_cast<mode_t>(S_IFREG | 0660));
    }
    const Etat motDePasse = EtatDe(salle_ + '/' + NomFichierMotDePasse);
    QCOMPARE(motDePasse.proprietaire, professeur);
    QCOMPARE(motDePasse.groupe, groupe);
    QCOMPARE(motDePasse.mode, static_cast<mode_t>(S_IFREG | 0640));
    for (const char* nom : {"anglais.txt", "allemand.txt"}) {
        QFile livre(QStringLiteral(KELVANE_DONNEES "/") + QLatin1String(nom));
        QFile copie(QString::fromStdString(salle_ + '/' + nom));
        QVERIFY(livre.open(QIODevice::ReadOnly) && copie.open(QIODevice::ReadOnly));
        QCOMPARE(copie.readAll(), livre.readAll());
        QCOMPARE(EtatDe(salle_ + '/' + nom).groupe, groupe);
        QVERIFY(EtatDe(salle_ + '/' + nom).mode & S_IRGRP);
    }
}

// Each pupil saves, then erases, in the room, and none can break it; the files stay in place.
void TestSalleClasse::salleTenue()
{
    for (int i = 0; i < 2; ++i) {
        const Classe::Issue sauvegarde = Classe::EnTantQue(classe_->Eleve(i), [&] {
            if (::chdir(salle_.c_str()) != 0)
                throw std::runtime_error("chdir");
            AjouteScore(TScore{"Eleve" + std::to_string(i), 45000, "Ang", 20, 10 + i, 10 + i});
            std::string motDePasse;
            ChargeMotDePasse(motDePasse);
        });
        QVERIFY2(sauvegarde.reussie, qPrintable(sauvegarde.erreur));
    }
    QCOMPARE(QFileInfo(QString::fromStdString(salle_ + '/' + NomFichierScores)).size(), 2 * qint64(TailleScore));

    const Classe::Issue attaques = Classe::EnTantQue(classe_->Eleve(0), [&] {
        if (const std::string reussies = Attaques(salle_, atelier_); !reussies.empty())
            throw std::runtime_error(reussies);
    });
    QVERIFY2(attaques.reussie, qPrintable(attaques.erreur));

    for (int i = 0; i < 2; ++i) {
        const Classe::Issue effacement = Classe::EnTantQue(classe_->Eleve(i), [&] {
            if (::chdir(salle_.c_str()) != 0)
                throw std::runtime_error("chdir");
            if (EffaceJoueur("Eleve" + std::to_string(i)) != IssueEffacement::Effectue)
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
    const Classe::Issue relance = Prepare(classe_->Professeur(), salle_, classe_->NomGroupe().toStdString(), true);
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

    const Classe::Issue reparation = Prepare(classe_->Professeur(), salle_, classe_->NomGroupe().toStdString());

    QVERIFY2(reparation.reussie, qPrintable(reparation.erreur));
    VerifieDisposition();
    QFile fichierScores(QString::fromStdString(salle_ + '/' + NomFichierScores));
    QVERIFY(fichierScores.open(QIODevice::ReadOnly));
    QCOMPARE(fichierScores.readAll(), scores);
    QVERIFY(motDePasse.open(QIODevice::ReadOnly));
    QCOMPARE(motDePasse.readAll(), ancienMotDePasse);
}

void TestSalleClasse::nomPlanteSignale_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("lien"); // else a folder
    QTest::newRow("KELVANE.LCK, lien") << QStringLiteral("KELVANE.LCK") << true;
    QTest::newRow("KELVANE.PWD, lien") << QStringLiteral("KELVANE.PWD") << true;
    QTest::newRow("KELVANE.SCO, dossier") << QStringLiteral("KELVANE.SCO") << false;
    QTest::newRow("anglais.txt, lien") << QStringLiteral("anglais.txt") << true;
}

// A name a pupil planted while the room was open to the group is reported, and nothing is
// done through it: the pupil's file it leads to keeps its mode and group.
void TestSalleClasse::nomPlanteSignale()
{
    QFETCH(QString, nom);
    QFETCH(bool, lien);
    const std::string chemin = salle_ + '/' + nom.toStdString();
    QVERIFY(::chmod(salle_.c_str(), 02770) == 0);
    QVERIFY(::unlink(chemin.c_str()) == 0);
    const std::string cible = atelier_ + "/cible";
    const Classe::Issue plante = Classe::EnTantQue(classe_->Eleve(0), [&] {
        const int fichier = ::open(cible.c_str(), O_WRONLY | O_CREAT, 0600);
        ::close(fichier);
        if (::chmod(atelier_.c_str(), 0711) != 0
            || (lien ? ::symlink(cible.c_str(), chemin.c_str()) : ::mkdir(chemin.c_str(), 0777)) != 0)
            throw std::runtime_error("plantation");
    });
    QVERIFY2(plante.reussie, qPrintable(plante.erreur));

    const Classe::Issue reparation = Prepare(classe_->Professeur(), salle_, classe_->NomGroupe().toStdString());

    QVERIFY(!reparation.reussie);
    QVERIFY2(reparation.erreur.contains(nom), qPrintable(reparation.erreur));
    QCOMPARE(EtatDe(chemin).mode & S_IFMT, static_cast<mode_t>(lien ? S_IFLNK : S_IFDIR));
    const Etat fichierEleve = EtatDe(cible);
    QCOMPARE(fichierEleve.mode, static_cast<mode_t>(S_IFREG | 0600));
    QCOMPARE(fichierEleve.groupe, classe_->Eleve(0).gid);
    QCOMPARE(EtatDe(salle_).mode, static_cast<mode_t>(S_IFDIR | 02750)); // the rest is repaired
}

void TestSalleClasse::refus_data()
{
    QTest::addColumn<int>("compte"); // -1: the teacher, else that pupil
    QTest::addColumn<QString>("groupe"); // empty: the class's
    QTest::addColumn<QString>("message");
    QTest::addColumn<EtapeDefaillante>("panne");
    QTest::newRow("dossier d'un autre") << 0 << QString() << QStringLiteral("appartient à un autre compte")
                                        << EtapeDefaillante::Aucune;
    QTest::newRow("groupe inconnu") << -1 << QStringLiteral("kvgroupeabsent")
                                    << QStringLiteral("le groupe « kvgroupeabsent » n'existe pas.")
                                    << EtapeDefaillante::Aucune;
    QTest::newRow("groupe dont le professeur n'est pas") << -1 << QStringLiteral("eleve")
                                                        << QStringLiteral("vous n'êtes pas membre du groupe")
                                                        << EtapeDefaillante::Aucune;
    QTest::newRow("dossier où l'on ne peut entrer") << -1 << QString() << QStringLiteral("accès refusé")
                                                    << EtapeDefaillante::EntreeDossier;
}

// The command refuses, in French, a room that is not the caller's, a group the caller may not
// give and a folder it cannot enter, and changes nothing.
void TestSalleClasse::refus()
{
    QFETCH(int, compte);
    QFETCH(QString, groupe);
    QFETCH(QString, message);
    QFETCH(EtapeDefaillante, panne);
    const Classe::Compte& qui = compte < 0 ? classe_->Professeur() : classe_->Eleve(compte);
    const std::string nomGroupe = groupe.isEmpty() ? classe_->NomGroupe().toStdString()
                                : groupe == QLatin1String("eleve") ? classe_->Eleve(0).nom.toStdString()
                                                                    : groupe.toStdString();

    SystemeDefaillant systeme(panne);
    const Classe::Issue issue = Prepare(qui, salle_, nomGroupe, false, systeme);

    QVERIFY(!issue.reussie);
    QVERIFY2(issue.erreur.contains(message), qPrintable(issue.erreur));
    VerifieDisposition();
}

QTEST_GUILESS_MAIN(TestSalleClasse)
#include "tst_salle_classe.moc"
