// The score file shared by several processes, tried from outside: real processes saving and
// erasing at once, a save killed with SIGKILL at random moments, a holder of the lock that
// never lets go, and the files a pupil of a shared folder can plant or protect.
#include "core/scores/FichierScores.h"
#include "core/motdepasse/MotDePasse.h"

#include "support/Classe.h"
#include "support/RepertoireDeTest.h"
#include "support/Scores.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <tuple>

using namespace std::chrono_literals;

namespace {

// A working directory on a memory file system where there is one: the tests are about
// ordering and atomicity, not about the disk, and fsync costs nothing there.
class DossierPartage : public RepertoireDeTest {
public:
    DossierPartage()
        : RepertoireDeTest(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/kelvane-XXXXXX") : QString())
    {
    }
    ~DossierPartage() { ::chmod(cheminLocal(".").constData(), 0700); } // so that it can be removed
    QByteArray cheminLocal(const QString& nom) const { return chemin(nom).toLocal8Bit(); }
    void droits(mode_t mode) const { QCOMPARE(::chmod(cheminLocal(".").constData(), mode), 0); }
};

// Runs `operation` in a child process; as a user without privileges when asked and the test
// runs as root, for whom no file permission would hold. The child's error text comes back.
Classe::Issue DansUnProcessus(const std::function<void()>& operation, bool sansPrivileges = false)
{
    static const Classe::Compte personne{"nobody", 65534, 65534};
    return Classe::DansUnProcessus(operation, sansPrivileges && ::geteuid() == 0 ? &personne : nullptr);
}

// Starts children that all wait at one barrier, so that they really run at the same time.
class Depart {
public:
    Depart() { QVERIFY(::pipe(tube_) == 0); }
    void Lance(const std::function<void()>& travail)
    {
        const pid_t enfant = ::fork();
        if (enfant == 0) {
            ::close(tube_[1]);
            char octet;
            [[maybe_unused]] const ssize_t n = ::read(tube_[0], &octet, 1); // returns when released
            try {
                travail();
            } catch (const std::exception& erreur) {
                std::fprintf(stderr, "enfant : %s\n", erreur.what());
                ::_exit(1);
            }
            ::_exit(0);
        }
        enfants_.push_back(enfant);
    }
    // Releases every child and waits for them; the number that failed.
    int Attends()
    {
        ::close(tube_[0]);
        ::close(tube_[1]);
        int echecs = 0;
        for (pid_t enfant : enfants_) {
            int statut = 0;
            ::waitpid(enfant, &statut, 0);
            echecs += !(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
        }
        return echecs;
    }

private:
    int tube_[2];
    std::vector<pid_t> enfants_;
};

Score Record(const std::string& nom, int note)
{
    return Score{nom, 45000, "Ang", 20, 10, note};
}

// Whole records only, in rank order.
void VerifieClasse(const QByteArray& fichier)
{
    QCOMPARE(fichier.size() % 40, 0);
    const std::vector<OctetsScore> scores = ScoresDe(fichier);
    for (std::size_t i = 1; i < scores.size(); ++i)
        QVERIFY2(NoteDe(scores[i - 1]) >= NoteDe(scores[i]), qPrintable(QString::number(i)));
}

std::multiset<std::string> Noms(const QByteArray& fichier)
{
    std::multiset<std::string> noms;
    for (const OctetsScore& score : ScoresDe(fichier))
        noms.insert(NomDe(score));
    return noms;
}

std::vector<OctetsScore> FichierPlein()
{
    QList<int> notes;
    for (int i = 0; i < 1000; ++i)
        notes << 20 - i / 50;
    return JoueursNotes(notes);
}

mode_t ModeDe(const QByteArray& chemin)
{
    struct stat etat {};
    ::lstat(chemin.constData(), &etat);
    return etat.st_mode & 07777;
}

} // namespace

class TestPartage : public QObject {
    Q_OBJECT

private slots:
    void enregistrementsSimultanes();
    void effacementPendantDesEnregistrements();
    void enregistrementTueAuHasard();
    void attenteDuVerrou();
    void liensJamaisSuivis_data();
    void liensJamaisSuivis();
    void protectionDuFichierGardee();
    void dossierEnLectureSeule_data();
    void dossierEnLectureSeule();
    void motDePasseLienPendant();
};

// 8 processes × 50 saves at once: every record is there, ranked, and among equal marks
// each process's later save comes first.
void TestPartage::enregistrementsSimultanes()
{
    constexpr int Processus = 8, Enregistrements = 50;
    DossierPartage dossier;
    Depart depart;
    std::map<std::string, int> notes;
    for (int p = 0; p < Processus; ++p) {
        std::vector<int> sesNotes;
        for (int k = 0; k < Enregistrements; ++k) {
            sesNotes.push_back(QRandomGenerator::global()->bounded(21));
            notes["P" + std::to_string(p) + "-" + std::to_string(k)] = sesNotes.back();
        }
        depart.Lance([p, sesNotes] {
            for (int k = 0; k < Enregistrements; ++k)
                AjouteScore(Record("P" + std::to_string(p) + "-" + std::to_string(k),
                                   sesNotes[static_cast<std::size_t>(k)]));
        });
    }
    QCOMPARE(depart.Attends(), 0);
    const QByteArray fichier = dossier.lis(NomFichierScores);
    VerifieClasse(fichier);
    QCOMPARE(fichier.size(), Processus * Enregistrements * 40);
    std::multiset<std::string> attendus;
    for (const auto& [nom, note] : notes)
        attendus.insert(nom);
    QVERIFY(Noms(fichier) == attendus);
    std::map<std::pair<int, int>, int> dernierVu; // (process, mark) -> save number seen last
    for (const OctetsScore& score : ScoresDe(fichier)) {
        const std::string nom = NomDe(score);
        const int p = std::stoi(nom.substr(1)), k = std::stoi(nom.substr(nom.find('-') + 1));
        QCOMPARE(NoteDe(score), notes[nom]);
        const auto cle = std::make_pair(p, NoteDe(score));
        if (dernierVu.count(cle))
            QVERIFY2(k < dernierVu[cle], nom.c_str());
        dernierVu[cle] = k;
    }
    QVERIFY(!QFile::exists(dossier.chemin(NomFichierTemporaire)));
}

// An erasure racing four saving processes removes exactly the erased player's records.
void TestPartage::effacementPendantDesEnregistrements()
{
    for (int manche = 0; manche < 5; ++manche) {
        DossierPartage dossier;
        std::vector<OctetsScore> depart;
        for (int i = 0; i < 60; ++i)
            depart.push_back(ScoreDeTest(i % 2 ? "X" : "Y" + std::to_string(i), 20 - i / 3));
        dossier.ecris(NomFichierScores, FichierDe(depart));
        Depart ensemble;
        for (int p = 0; p < 4; ++p)
            ensemble.Lance([p] {
                for (int k = 0; k < 25; ++k)
                    AjouteScore(Record("S" + std::to_string(p) + "-" + std::to_string(k), k % 21));
            });
        const auto retard = std::chrono::microseconds(QRandomGenerator::global()->bounded(20000));
        ensemble.Lance([retard] {
            std::this_thread::sleep_for(retard);
            if (EffaceJoueur("X") != IssueEffacement::Effectue)
                ::_exit(1);
        });
        QCOMPARE(ensemble.Attends(), 0);
        const QByteArray fichier = dossier.lis(NomFichierScores);
        VerifieClasse(fichier);
        const std::multiset<std::string> noms = Noms(fichier);
        QCOMPARE(noms.count("X"), std::size_t{0});
        QCOMPARE(noms.size(), std::size_t{30 + 100});
        for (int i = 0; i < 60; i += 2)
            QCOMPARE(noms.count("Y" + std::to_string(i)), std::size_t{1});
    }
}

// A save into a full file killed at random moments: the file is always the old one or the
// new one, whole, and the next save works, whatever the killed one left behind.
void TestPartage::enregistrementTueAuHasard()
{
    constexpr int Essais = 300;
    DossierPartage dossier;
    const QByteArray ancien = FichierDe(FichierPlein());
    const Score nouveau = Record("Nouveau", 12);
    dossier.ecris(NomFichierScores, ancien);
    QElapsedTimer chrono;
    chrono.start();
    QVERIFY(DansUnProcessus([&] { AjouteScore(nouveau); }).reussie);
    const qint64 dureeNs = chrono.nsecsElapsed();
    const QByteArray attendu = dossier.lis(NomFichierScores);
    QVERIFY(attendu != ancien);

    int anciens = 0, nouveaux = 0, corrompus = 0, temporairesLaisses = 0;
    // The planned tries, then as many as it takes to see both files, whatever the machine's
    // speed: each try beyond the planned ones doubles the window in which the kill falls.
    int essai = 0;
    for (; essai < Essais || anciens == 0 || nouveaux == 0; ++essai) {
        dossier.ecris(NomFichierScores, ancien);
        const pid_t enfant = ::fork();
        if (enfant == 0) {
            AjouteScore(nouveau);
            ::_exit(0);
        }
        const qint64 fenetreNs = dureeNs * 3 / 2 << std::clamp(essai - Essais + 1, 0, 20);
        std::this_thread::sleep_for(std::chrono::nanoseconds(
            QRandomGenerator::global()->bounded(fenetreNs)));
        ::kill(enfant, SIGKILL);
        ::waitpid(enfant, nullptr, 0);
        const QByteArray apres = dossier.lis(NomFichierScores);
        anciens += apres == ancien;
        nouveaux += apres == attendu;
        corrompus += apres != ancien && apres != attendu;
        temporairesLaisses += QFile::exists(dossier.chemin(NomFichierTemporaire));
        AjouteScore(Record("Suivant", 20)); // the next save, in this process
        const QByteArray suivant = dossier.lis(NomFichierScores);
        QCOMPARE(suivant.size(), 40000);
        QCOMPARE(NomDe(ScoresDe(suivant).front()), std::string("Suivant"));
    }
    qInfo("%d essais : %d fois l'ancien fichier, %d fois le nouveau, %d corrompus, "
          "%d fichiers temporaires laissés (puis retirés)",
          essai, anciens, nouveaux, corrompus, temporairesLaisses);
    QCOMPARE(corrompus, 0);
    QVERIFY(!QFile::exists(dossier.chemin(NomFichierTemporaire)));
}

// A lock held by another process: silence first, then the question; giving up writes
// nothing; a holder killed releases the lock and the waiting save goes through.
void TestPartage::attenteDuVerrou()
{
    DossierPartage dossier;
    const QByteArray avant = FichierDe(JoueursNotes({15, 10}));
    dossier.ecris(NomFichierScores, avant);
    int tube[2];
    QVERIFY(::pipe(tube) == 0);
    const pid_t detenteur = ::fork();
    if (detenteur == 0) {
        int raison = 0;
        Descripteur verrou = VerrouilleFichierVerrou(SystemePosix(), PolitiqueAttente{}, raison);
        [[maybe_unused]] const ssize_t n = ::write(tube[1], "v", 1);
        ::pause();
        ::_exit(0);
    }
    // Killed on every way out, so that a failed check leaves no process behind.
    const std::unique_ptr<void, std::function<void(void*)>> finDuDetenteur(
        &tube, [detenteur](void*) { ::kill(detenteur, SIGKILL); ::waitpid(detenteur, nullptr, 0); });
    char octet;
    QCOMPARE(::read(tube[0], &octet, 1), ssize_t{1});

    QList<qint64> questions; // ms of waiting when each question came
    QElapsedTimer chrono;
    PolitiqueAttente politique{200ms, 100ms, [&](std::chrono::seconds) {
                                   questions << chrono.elapsed();
                                   return false;
                               }};
    chrono.start();
    try {
        AjouteScore(Record("Attente", 20), SystemePosix(), politique);
        QFAIL("saved without the lock");
    } catch (const AttenteAbandonnee& erreur) {
        QVERIFY2(QString::fromUtf8(erreur.what()).contains("attente abandonnée"), erreur.what());
    }
    QCOMPARE(questions.size(), 1);
    QVERIFY(questions[0] >= 200);
    QCOMPARE(dossier.lis(NomFichierScores), avant);

    questions.clear();
    politique.continuer = [&](std::chrono::seconds) {
        questions << chrono.elapsed();
        if (questions.size() == 2)
            ::kill(detenteur, SIGKILL); // a holder that crashes
        return true;
    };
    chrono.restart();
    AjouteScore(Record("Attente", 20), SystemePosix(), politique);
    QCOMPARE(questions.size(), 2);
    QVERIFY(questions[1] - questions[0] >= 100);
    QCOMPARE(Noms(dossier.lis(NomFichierScores)).count("Attente"), std::size_t{1});
    ::close(tube[0]);
    ::close(tube[1]);
}

// Links planted in a shared folder are never followed: the file they point to is neither
// read, written nor truncated, and the error says why.
void TestPartage::liensJamaisSuivis_data()
{
    QTest::addColumn<QString>("lien");
    QTest::addColumn<bool>("refuse"); // the operation fails; else it succeeds around the link
    QTest::newRow("KELVANE.TMP vers un autre fichier") << "KELVANE.TMP" << false;
    QTest::newRow("KELVANE.SCO vers un fichier privé") << "KELVANE.SCO" << true;
    // A lock file that is a link counts for nothing: the change does without it, in place.
    QTest::newRow("KELVANE.LCK vers un autre fichier") << "KELVANE.LCK" << false;
}

void TestPartage::liensJamaisSuivis()
{
    QFETCH(QString, lien);
    QFETCH(bool, refuse);
    DossierPartage dossier;
    const QByteArray secret = "-----BEGIN PRIVATE KEY----- 0123456789 0123456789 0123456789";
    dossier.ecris("secret", secret);
    if (lien != NomFichierScores)
        dossier.ecris(NomFichierScores, FichierDe(JoueursNotes({15})));
    QVERIFY(QFile::link(dossier.chemin("secret"), dossier.chemin(lien)));

    for (const auto& operation : std::vector<std::function<void()>>{
             [] { AjouteScore(Record("Pirate", 20)); }, [] { EffaceJoueur("J0"); }}) {
        const Classe::Issue issue = DansUnProcessus(operation);
        QCOMPARE(issue.reussie, !refuse);
        if (refuse)
            QVERIFY2(issue.erreur.contains(QString::fromUtf8(RaisonLienRefuse))
                         && issue.erreur.contains(dossier.chemin(lien)),
                     qPrintable(issue.erreur));
    }
    QCOMPARE(dossier.lis("secret"), secret);
    if (lien == NomFichierScores)
        QVERIFY_THROWS_EXCEPTION(ErreurES, OuvreScores());
    else
        QVERIFY(!QFileInfo(dossier.chemin(NomFichierScores)).isSymLink());
}

// A score file protected against writing refuses saves and erasures, untouched and with
// its mode; a writable one keeps its own mode through the replacement.
void TestPartage::protectionDuFichierGardee()
{
    DossierPartage dossier;
    dossier.droits(0777); // the folder would accept the temporary file
    const QByteArray avant = FichierDe(JoueursNotes({15, 10}));
    dossier.ecris(NomFichierScores, avant);
    const QByteArray sco = dossier.cheminLocal(NomFichierScores);
    QCOMPARE(::chmod(sco.constData(), 0444), 0);
    for (const auto& operation : std::vector<std::function<void()>>{
             [] { AjouteScore(Record("Pirate", 20)); }, [] { EffaceJoueur("J0"); }}) {
        const Classe::Issue issue = DansUnProcessus(operation, true);
        QVERIFY(!issue.reussie);
        QVERIFY2(issue.erreur.contains(dossier.chemin(NomFichierScores))
                     && issue.erreur.contains("accès refusé"),
                 qPrintable(issue.erreur));
    }
    QCOMPARE(dossier.lis(NomFichierScores), avant);
    QCOMPARE(ModeDe(sco), mode_t{0444});

    QCOMPARE(::chmod(sco.constData(), 0664), 0);
    QVERIFY(DansUnProcessus([] { AjouteScore(Record("Anne", 20)); }).reussie);
    QCOMPARE(ModeDe(sco), mode_t{0664});
}

// A read-only folder holding a writable score file: saves and erasures write it in place,
// through the journal the teacher put there, and leave no file beside it; the lock file, when
// there is one, is used. Without the journal, which cannot be created there, the save would not
// be safe from a crash: it is refused and nothing is written.
void TestPartage::dossierEnLectureSeule_data()
{
    QTest::addColumn<bool>("verrouPresent");
    QTest::addColumn<bool>("journalPresent");
    QTest::newRow("sans KELVANE.LCK") << false << true;
    QTest::newRow("avec KELVANE.LCK inscriptible") << true << true;
    QTest::newRow("sans KELVANE.JNL") << true << false;
}

void TestPartage::dossierEnLectureSeule()
{
    QFETCH(bool, verrouPresent);
    QFETCH(bool, journalPresent);
    DossierPartage dossier;
    const std::vector<OctetsScore> avant = JoueursNotes({15, 10, 5});
    const QByteArray octetsAvant = FichierDe(avant) + "fragment";
    for (const auto& [nom, present, contenu] :
         {std::tuple{NomFichierScores, true, octetsAvant}, {NomFichierVerrou, verrouPresent, QByteArray()},
          {"KELVANE.JNL", journalPresent, QByteArray()}}) {
        if (!present)
            continue;
        dossier.ecris(nom, contenu);
        QCOMPARE(::chmod(dossier.cheminLocal(nom).constData(), 0666), 0);
    }
    dossier.droits(0555);
    const Score anne = Record("Anne", 12);
    const Classe::Issue enregistrement = DansUnProcessus([&] { AjouteScore(anne); }, true);
    const Classe::Issue effacement = DansUnProcessus([] { EffaceJoueur("J2"); }, true);
    const qsizetype fichiers = QDir(dossier.chemin(".")).entryList(QDir::Files | QDir::System).size();
    if (!journalPresent) {
        for (const Classe::Issue& issue : {enregistrement, effacement})
            QVERIFY2(!issue.reussie && issue.erreur.contains(dossier.chemin("KELVANE.JNL"))
                         && issue.erreur.contains("le professeur doit l'y mettre"),
                     qPrintable(issue.erreur));
        QCOMPARE(dossier.lis(NomFichierScores), octetsAvant);
        QCOMPARE(fichiers, 2);
        return;
    }
    QVERIFY2(enregistrement.reussie, qPrintable(enregistrement.erreur));
    QVERIFY2(effacement.reussie, qPrintable(effacement.erreur));
    QCOMPARE(dossier.lis(NomFichierScores), FichierDe({avant[0], EncodeScore(anne), avant[1]}));
    QCOMPARE(dossier.lis("KELVANE.JNL"), QByteArray()); // cleared once the file is written
    QCOMPARE(fichiers, verrouPresent ? 3 : 2);
}

// A dangling link at the password file's name gives a French reason, and nothing is
// created where it points.
void TestPartage::motDePasseLienPendant()
{
    DossierPartage dossier;
    QVERIFY(QFile::link(dossier.chemin("ailleurs"), dossier.chemin("KELVANE.PWD")));
    std::string motDePasse;
    try {
        ChargeMotDePasse(motDePasse);
        QFAIL("created through the link");
    } catch (const ErreurES& erreur) {
        QVERIFY2(QString::fromUtf8(erreur.what()).contains("lien symbolique"),
                 erreur.what());
    }
    QVERIFY(!QFile::exists(dossier.chemin("ailleurs")));
}

QTEST_GUILESS_MAIN(TestPartage)
#include "tst_partage.moc"
