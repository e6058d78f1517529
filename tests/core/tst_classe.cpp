// The score table of a class, tried as the class uses it: a teacher and two pupils, real
// accounts of one group with the default umask 022, each pupil's instance a process of its own.
// A first save in a fresh folder leaves files the other pupil can write; a room the teacher
// prepared lets every pupil save and erase and resists their attempts to remove or replace its
// files; in a sticky folder open to all, every pupil saves, and a journal planted by someone who
// may not write the score file changes nothing; a lock that one pupil cannot use, or that is
// deleted while saves run, never lets a save reported as done be lost, nor one reported as
// failed be stored.
#include "core/scores/FichierScores.h"
#include "core/scores/JournalScores.h"
#include "core/salle/Registre.h"

#include "support/Classe.h"
#include "support/Gardien.h"
#include "support/RepertoireDeTest.h"
#include "support/Scores.h"

#include <QDir>
#include <QtTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <set>
#include <thread>

namespace {

// A class's folder on a memory file system, where fsync costs nothing, owned by the teacher
// with the class's group.
class DossierDeClasse : public RepertoireDeTest {
public:
    DossierDeClasse(const Classe& classe, mode_t mode)
        : RepertoireDeTest(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/kelvane-classe-XXXXXX")
                                                      : QString()),
          classe_(classe)
    {
        Donne(".", classe.Professeur().uid, mode);
    }
    ~DossierDeClasse() { ::chmod(Local(".").constData(), 0700); } // so that it can be removed

    QByteArray Local(const QString& nom) const { return chemin(nom).toLocal8Bit(); }

    // `nom` given to the account `uid` with the class's group, and `mode`.
    void Donne(const QString& nom, uid_t uid, mode_t mode) const
    {
        QCOMPARE(::chown(Local(nom).constData(), uid, classe_.Groupe()), 0);
        QCOMPARE(::chmod(Local(nom).constData(), mode), 0);
    }

    void Cree(const QString& nom, uid_t uid, mode_t mode, const QByteArray& contenu = {}) const
    {
        ecris(nom, contenu);
        Donne(nom, uid, mode);
    }

    mode_t Mode(const QString& nom) const
    {
        struct stat etat {};
        ::lstat(Local(nom).constData(), &etat);
        return etat.st_mode & 07777;
    }

private:
    const Classe& classe_;
};

Score Record(const std::string& nom, int note)
{
    return Score{nom, 45000, "Ang", 20, 10, note};
}

// The names of the score file, as it lies on disk once every change has ended.
std::multiset<std::string> NomsLus()
{
    QFile fichier(QDir::current().filePath(NomFichierScores));
    std::multiset<std::string> noms;
    if (fichier.open(QIODevice::ReadOnly))
        for (const OctetsScore& score : ScoresDe(fichier.readAll()))
            noms.insert(NomDe(score));
    return noms;
}

// Processes as accounts, started together, each saving records of its own; what each save
// reported comes back through one pipe, a line per save ("+name" done, "-name" failed).
struct Bilan {
    std::set<std::string> faits, echoues;
    QString premiereErreur;
};

Bilan EnregistrementsSimultanes(const std::vector<const Classe::Compte*>& comptes, int parProcessus,
                                const std::function<void()>& pendant = {})
{
    int tube[2], depart[2];
    if (::pipe(tube) != 0 || ::pipe(depart) != 0)
        return {};
    std::vector<pid_t> enfants;
    for (std::size_t p = 0; p < comptes.size(); ++p) {
        const pid_t enfant = ::fork();
        if (enfant == 0) {
            ::close(tube[0]);
            ::close(depart[1]);
            char octet;
            if (!Classe::Devient(*comptes[p]) || ::read(depart[0], &octet, 1) < 0)
                ::_exit(3);
            for (int k = 0; k < parProcessus; ++k) {
                const std::string nom = "P" + std::to_string(p) + "-" + std::to_string(k);
                std::string ligne;
                try {
                    AjouteScoreAuDossier(Record(nom, k % 21));
                    ligne = "+" + nom + "\n";
                } catch (const std::exception& erreur) {
                    ligne = "-" + nom + " " + erreur.what() + "\n";
                }
                [[maybe_unused]] const ssize_t n = ::write(tube[1], ligne.data(), std::min<std::size_t>(ligne.size(), PIPE_BUF));
            }
            ::_exit(0);
        }
        enfants.push_back(enfant);
    }
    ::close(tube[1]);
    ::close(depart[0]);
    ::close(depart[1]); // every child starts now
    std::atomic<bool> fini = false;
    std::thread perturbation;
    if (pendant)
        perturbation = std::thread([&] {
            while (!fini)
                pendant();
        });
    Bilan bilan;
    QByteArray texte;
    char morceau[4096];
    for (ssize_t n; (n = ::read(tube[0], morceau, sizeof morceau)) > 0;)
        texte.append(morceau, n);
    ::close(tube[0]);
    for (pid_t enfant : enfants)
        ::waitpid(enfant, nullptr, 0);
    fini = true;
    if (perturbation.joinable())
        perturbation.join();
    for (const QByteArray& ligne : texte.split('\n')) {
        if (ligne.isEmpty())
            continue;
        const QByteArray nom = ligne.mid(1).split(' ').front();
        (ligne[0] == '+' ? bilan.faits : bilan.echoues).insert(nom.toStdString());
        if (ligne[0] == '-' && bilan.premiereErreur.isEmpty())
            bilan.premiereErreur = QString::fromUtf8(ligne.mid(1 + nom.size() + 1));
    }
    return bilan;
}

// Every save reported as done is in the table, and none reported as failed.
void VerifieBilan(const Bilan& bilan, std::size_t sauvegardes)
{
    const std::multiset<std::string> noms = NomsLus();
    QCOMPARE(bilan.faits.size() + bilan.echoues.size(), sauvegardes);
    std::size_t perdus = 0, presentsMalgreEchec = 0;
    for (const std::string& nom : bilan.faits)
        perdus += noms.count(nom) != 1;
    for (const std::string& nom : bilan.echoues)
        presentsMalgreEchec += noms.count(nom) != 0;
    qInfo("%zu enregistrements dits faits, %zu dits échoués ; %zu records dans la table ; "
          "%zu faits perdus, %zu échoués présents",
          bilan.faits.size(), bilan.echoues.size(), noms.size(), perdus, presentsMalgreEchec);
    QCOMPARE(perdus, std::size_t{0});
    QCOMPARE(presentsMalgreEchec, std::size_t{0});
    QCOMPARE(noms.size(), bilan.faits.size());
}

// The names of the table as LitScores gives it, in its order.
std::vector<std::string> NomsDuTableau()
{
    std::vector<OctetsScore> scores;
    std::vector<std::string> noms;
    if (LitScores(scores))
        for (const OctetsScore& score : scores)
            noms.push_back(NomDe(score));
    return noms;
}

// A child's work: throws unless the table it reads holds `attendus`.
std::function<void()> TableauAttendu(const std::vector<std::string>& attendus)
{
    return [attendus] {
        if (NomsDuTableau() != attendus)
            throw std::runtime_error("le tableau lu n'est pas le vrai");
    };
}

bool Reussit(const Classe::Compte& compte, const std::function<void()>& travail)
{
    const Classe::Issue issue = Classe::EnTantQue(compte, travail);
    if (!issue.reussie)
        qWarning("%s : %s", compte.nom.constData(), qPrintable(issue.erreur));
    return issue.reussie;
}

} // namespace

class TestClasse : public QObject {
    Q_OBJECT

private slots:
    void premierEnregistrementPartage();
    void salleDuProfesseur();
    void dossierCollant();
    void dossierCollantOuvertATous();
    void journalPlante_data();
    void journalPlante();
    void verrouPlante_data();
    void verrouPlante();
    void verrouInutilisable();
    void verrouSupprimePendantLesEnregistrements();
    void salleDuGardienSimultanee();
};

// In a fresh folder the class's group may write, the first pupil's save makes score and lock
// files the other pupil can write, whatever the umask.
void TestClasse::premierEnregistrementPartage()
{
    Classe classe("kcp");
    if (!classe.Prete())
        QSKIP("only root can make the class's accounts");
    DossierDeClasse dossier(classe, 02770);
    QVERIFY(Reussit(classe.Eleve(0), [] { AjouteScore(Record("Anne", 12)); }));
    QCOMPARE(dossier.Mode(NomFichierScores), mode_t{0664});
    QCOMPARE(dossier.Mode(NomFichierVerrou), mode_t{0664});
    QVERIFY(Reussit(classe.Eleve(1), [] { AjouteScore(Record("Bruno", 15)); }));
    QVERIFY(Reussit(classe.Eleve(1), [] { EffaceJoueur("Anne"); }));
    QVERIFY(NomsLus() == std::multiset<std::string>{"Bruno"});
}

// The room as the teacher prepares it: the pupils may read the folder but not add to it or
// delete from it; they save and erase, in place, and cannot remove, replace or plant a file.
void TestClasse::salleDuProfesseur()
{
    Classe classe("kcs");
    if (!classe.Prete())
        QSKIP("only root can make the class's accounts");
    DossierDeClasse dossier(classe, 0700);
    const uid_t professeur = classe.Professeur().uid;
    for (const char* nom : {NomFichierScores, NomFichierVerrou, NomFichierJournal})
        dossier.Cree(nom, professeur, 0660);
    dossier.Cree("KELVANE.PWD", professeur, 0640, "SECRET");
    dossier.Cree("anglais.txt", professeur, 0644, "be*was*been*être\r\n");
    dossier.Donne(".", professeur, 02750);

    for (int i = 0; i < 2; ++i) {
        const std::string nom = "Eleve" + std::to_string(i);
        QVERIFY(Reussit(classe.Eleve(i), [nom, i] { AjouteScore(Record(nom, 10 + 5 * i)); }));
        QVERIFY(Reussit(classe.Eleve(i), [nom] { AjouteScore(Record(nom + "b", 11)); }));
        QVERIFY(Reussit(classe.Eleve(i), [nom] { EffaceJoueur(nom + "b"); }));
    }
    QVERIFY((NomsLus() == std::multiset<std::string>{"Eleve0", "Eleve1"}));

    // What a pupil may try by hand against the room's files: each is refused by the system.
    const QByteArray dossierLocal = dossier.Local(".");
    const auto refuse = [&](const char* quoi, const std::function<int()>& tentative) {
        const Classe::Issue issue = Classe::EnTantQue(classe.Eleve(0), [&] {
            if (::chdir(dossierLocal.constData()) != 0)
                throw std::runtime_error("chdir");
            if (tentative() == 0)
                throw std::runtime_error(std::string(quoi) + " : réussi");
        });
        QVERIFY2(issue.reussie, qPrintable(issue.erreur));
    };
    refuse("supprimer KELVANE.SCO", [] { return ::unlink(NomFichierScores); });
    refuse("supprimer KELVANE.PWD", [] { return ::unlink("KELVANE.PWD"); });
    refuse("supprimer KELVANE.LCK", [] { return ::unlink(NomFichierVerrou); });
    refuse("remplacer KELVANE.PWD par KELVANE.SCO", [] { return ::rename(NomFichierScores, "KELVANE.PWD"); });
    refuse("créer un fichier", [] { return ::open("KELVANE.TMP", O_WRONLY | O_CREAT | O_EXCL, 0600) < 0 ? -1 : 0; });
    refuse("planter un lien", [] { return ::symlink("/etc/passwd", "KELVANE.NEW"); });
    refuse("changer le mode de KELVANE.SCO", [] { return ::chmod(NomFichierScores, 0666); });
    refuse("écrire KELVANE.PWD", [] { return ::open("KELVANE.PWD", O_WRONLY) < 0 ? -1 : 0; });
    refuse("écrire anglais.txt", [] { return ::open("anglais.txt", O_WRONLY) < 0 ? -1 : 0; });
    QCOMPARE(QDir(dossier.chemin(".")).entryList(QDir::Files | QDir::System).size(), 5);
    QCOMPARE(dossier.lis("KELVANE.PWD"), QByteArray("SECRET"));
}

// A sticky folder whose score file is the first pupil's: the other pupil may not rename over
// it, so that pupil's save writes it in place, through a journal of that pupil's own.
void TestClasse::dossierCollant()
{
    Classe classe("kcc");
    if (!classe.Prete())
        QSKIP("only root can make the class's accounts");
    DossierDeClasse dossier(classe, 03770);
    QVERIFY(Reussit(classe.Eleve(0), [] { AjouteScore(Record("Anne", 12)); }));
    QVERIFY(Reussit(classe.Eleve(1), [] { AjouteScore(Record("Bruno", 15)); }));
    QVERIFY(Reussit(classe.Eleve(1), [] { EffaceJoueur("Anne"); }));
    QVERIFY(Reussit(classe.Eleve(0), [] { AjouteScore(Record("Anne", 9)); }));
    QVERIFY((NomsLus() == std::multiset<std::string>{"Bruno", "Anne"}));
    struct stat etat {};
    QCOMPARE(::stat(dossier.Local(NomFichierScores).constData(), &etat), 0);
    QCOMPARE(etat.st_uid, classe.Eleve(0).uid);
    QCOMPARE(dossier.Mode(NomFichierJournal), mode_t{0664});
    QCOMPARE(dossier.lis(NomFichierJournal), QByteArray());
}

// A sticky folder open to every account (1777, no group of its own passed on), the score file
// the teacher's and the class's to write: no pupil may rename over it, so every save is in
// place; the lock and journal files the first pupil makes are the class's to write, as the
// score file is, and not that pupil's alone.
void TestClasse::dossierCollantOuvertATous()
{
    Classe classe("kco");
    if (!classe.Prete())
        QSKIP("only root can make the class's accounts");
    DossierDeClasse dossier(classe, 01777);
    dossier.Cree(NomFichierScores, classe.Professeur().uid, 0664);
    QVERIFY(Reussit(classe.Eleve(0), [] { AjouteScore(Record("Anne", 12)); }));
    QVERIFY(Reussit(classe.Eleve(1), [] { AjouteScore(Record("Bruno", 15)); }));
    QVERIFY(Reussit(classe.Eleve(0), [] { AjouteScore(Record("Anne", 9)); }));
    QVERIFY(Reussit(classe.Eleve(1), [] { EffaceJoueur("Anne"); }));
    // The teacher's save goes by rename: the new score file keeps the class's group.
    QVERIFY(Reussit(classe.Professeur(), [] { AjouteScore(Record("Prof", 20)); }));
    QVERIFY(Reussit(classe.Eleve(0), [] { AjouteScore(Record("Anne", 8)); }));
    for (const Classe::Compte* compte : {&classe.Eleve(0), &classe.Eleve(1), &classe.Professeur()})
        QVERIFY(Reussit(*compte, TableauAttendu({"Prof", "Bruno", "Anne"})));
    QCOMPARE(dossier.Mode(NomFichierScores), mode_t{0664});
    for (const char* nom : {NomFichierVerrou, NomFichierJournal}) {
        struct stat etat {};
        QCOMPARE(::lstat(dossier.Local(nom).constData(), &etat), 0);
        QCOMPARE(etat.st_uid, classe.Eleve(0).uid);
        QCOMPARE(etat.st_gid, classe.Groupe());
        QCOMPARE(etat.st_mode & 07777, mode_t{0664});
    }
    QCOMPARE(dossier.lis(NomFichierJournal), QByteArray());
}

void TestClasse::journalPlante_data()
{
    QTest::addColumn<uint>("mode");
    QTest::newRow("lisible par tous") << 0644u;
    QTest::newRow("que son auteur seul peut lire") << 0600u;
    QTest::newRow("inscriptible par tous") << 0666u;
}

// In a sticky folder open to all, the score file is the first pupil's alone; the other pupil,
// who may not write it, plants a whole journal of their own there. No reader ever shows it as
// the table, and the owner saves, by rename, as if it were not there; it is left as it was.
void TestClasse::journalPlante()
{
    QFETCH(uint, mode);
    Classe classe("kcj");
    if (!classe.Prete())
        QSKIP("only root can make the class's accounts");
    DossierDeClasse dossier(classe, 01777);
    QVERIFY(Reussit(classe.Eleve(0), [] { AjouteScore(Record("Anne", 12)); }));
    const std::vector<unsigned char> faux = ContenuJournal({EncodeScore(Record("Faux", 20))});
    const QByteArray chemin = dossier.Local(NomFichierJournal);
    QVERIFY(Reussit(classe.Eleve(1), [&] {
        const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0 || ::write(fd, faux.data(), faux.size()) != static_cast<ssize_t>(faux.size())
            || ::fchmod(fd, static_cast<mode_t>(mode)) != 0 || ::close(fd) != 0)
            throw std::runtime_error("journal non planté");
    }));
    for (const Classe::Compte* compte : {&classe.Eleve(0), &classe.Eleve(1), &classe.Professeur()})
        QVERIFY(Reussit(*compte, TableauAttendu({"Anne"})));
    QVERIFY(Reussit(classe.Eleve(0), [] {
        AvisLecture avis;
        std::vector<OctetsScore> scores;
        LitScores(scores, SystemePosix(), {}, &avis);
        if (avis.journalIgnore != Confiance::ProprietaireEtranger)
            throw std::runtime_error("journal ignoré sans le dire");
    }));
    QVERIFY(Reussit(classe.Eleve(0), [] { AjouteScore(Record("Anne", 15)); }));
    QVERIFY(Reussit(classe.Eleve(0), [] { EffaceJoueur("Personne"); }));
    QVERIFY(Reussit(classe.Eleve(1), TableauAttendu({"Anne", "Anne"})));
    QVERIFY((NomsLus() == std::multiset<std::string>{"Anne", "Anne"}));
    QCOMPARE(dossier.lis(NomFichierJournal), QByteArray(reinterpret_cast<const char*>(faux.data()),
                                                          static_cast<qsizetype>(faux.size())));
}

void TestClasse::verrouPlante_data()
{
    journalPlante_data();
}

// The same folder before any lock file was made: the pupil who may not write the score file
// plants one of their own. The owner's saves and erasures do without it, rewriting the file in
// place under its own lock, instead of failing for good.
void TestClasse::verrouPlante()
{
    QFETCH(uint, mode);
    Classe classe("kcl");
    if (!classe.Prete())
        QSKIP("only root can make the class's accounts");
    DossierDeClasse dossier(classe, 01777);
    dossier.Cree(NomFichierScores, classe.Eleve(0).uid, 0644, FichierDe({EncodeScore(Record("Anne", 12))}));
    const QByteArray chemin = dossier.Local(NomFichierVerrou);
    QVERIFY(Reussit(classe.Eleve(1), [&] {
        const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0 || ::fchmod(fd, static_cast<mode_t>(mode)) != 0 || ::close(fd) != 0)
            throw std::runtime_error("verrou non planté");
    }));
    QVERIFY(Reussit(classe.Eleve(0), [] { AjouteScore(Record("Anne", 15)); }));
    QVERIFY(Reussit(classe.Eleve(0), [] { AjouteScore(Record("Alain", 9)); }));
    QVERIFY(Reussit(classe.Eleve(0), [] { EffaceJoueur("Alain"); }));
    QVERIFY(Reussit(classe.Eleve(1), TableauAttendu({"Anne", "Anne"})));
    struct stat etat {};
    QCOMPARE(::lstat(chemin.constData(), &etat), 0);
    QCOMPARE(etat.st_uid, classe.Eleve(1).uid);
    QCOMPARE(dossier.lis(NomFichierJournal), QByteArray());
}

// A lock file that one pupil owns and the other cannot write, in a folder both may add to:
// 8 processes × 50 saves, half of them the other pupil's, which fail without writing.
void TestClasse::verrouInutilisable()
{
    Classe classe("kcv");
    if (!classe.Prete())
        QSKIP("only root can make the class's accounts");
    DossierDeClasse dossier(classe, 02770);
    dossier.Cree(NomFichierScores, classe.Eleve(0).uid, 0664);
    dossier.Cree(NomFichierVerrou, classe.Eleve(0).uid, 0644);
    std::vector<const Classe::Compte*> comptes;
    for (int p = 0; p < 8; ++p)
        comptes.push_back(&classe.Eleve(p % 2));
    const Bilan bilan = EnregistrementsSimultanes(comptes, 50);
    VerifieBilan(bilan, 400);
    QCOMPARE(bilan.echoues.size(), std::size_t{200});
    QVERIFY2(bilan.premiereErreur.contains(dossier.chemin(NomFichierVerrou))
                 && bilan.premiereErreur.contains("rien n'a été écrit"),
             qPrintable(bilan.premiereErreur));
}

// The lock file deleted over and over while 8 processes × 50 saves run: a holder whose lock
// file went away gives up before writing, so that no newcomer's save and its own both count.
void TestClasse::verrouSupprimePendantLesEnregistrements()
{
    Classe classe("kcd");
    if (!classe.Prete())
        QSKIP("only root can make the class's accounts");
    DossierDeClasse dossier(classe, 02770);
    dossier.Cree(NomFichierScores, classe.Eleve(0).uid, 0664);
    std::vector<const Classe::Compte*> comptes;
    for (int p = 0; p < 8; ++p)
        comptes.push_back(&classe.Eleve(p % 2));
    const QByteArray verrou = dossier.Local(NomFichierVerrou);
    int suppressions = 0;
    const Bilan bilan = EnregistrementsSimultanes(comptes, 50, [&] {
        suppressions += ::unlink(verrou.constData()) == 0;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    qInfo("%d suppressions du verrou", suppressions);
    VerifieBilan(bilan, 400);
    QVERIFY(suppressions > 0);
}

// The room the keeper keeps: 8 processes × 50 saves of both pupils, each through its own run of
// the keeper, lose none, and the files stay the teacher's, of the keeper's group.
void TestClasse::salleDuGardienSimultanee()
{
    Classe classe("kcg");
    if (!classe.Prete())
        QSKIP("only root can make the class's accounts");
    GardienInstalle gardien;
    QVERIFY(gardien.Pret());
    DossierDeClasse dossier(classe, 0700);
    const uid_t professeur = classe.Professeur().uid;
    for (const char* nom : {NomFichierScores, NomFichierVerrou, NomFichierJournal, "KELVANE.PWD"}) {
        dossier.Cree(nom, professeur, 0640);
        QCOMPARE(::chown(dossier.Local(nom).constData(), professeur, gardien.Groupe()), 0);
        QCOMPARE(::chmod(dossier.Local(nom).constData(), nom == std::string("KELVANE.PWD") ? 0640 : 0664), 0);
    }
    dossier.Donne(".", professeur, 02750);
    std::vector<const Classe::Compte*> comptes;
    for (int p = 0; p < 8; ++p)
        comptes.push_back(&classe.Eleve(p % 2));
    const Bilan bilan = EnregistrementsSimultanes(comptes, 50);
    VerifieBilan(bilan, 400);
    QVERIFY2(bilan.echoues.empty(), qPrintable(bilan.premiereErreur));
    struct stat etat {};
    QCOMPARE(::stat(dossier.Local(NomFichierScores).constData(), &etat), 0);
    QCOMPARE(etat.st_uid, professeur);
    QCOMPARE(etat.st_gid, gardien.Groupe());
    QCOMPARE(QDir(dossier.chemin(".")).entryList(QDir::Files).size(), 4);
}

QTEST_GUILESS_MAIN(TestClasse)
#include "tst_classe.moc"
