// The in-place write of a class room, where a pupil may write the score file, or have the
// keeper write it, but add no file beside it: saves and erasures killed with SIGKILL at random
// moments, as a pupil's account with the keeper it runs, or
// failing at any step, always leave the next reader the whole old table or the whole new one (the
// old one whenever an error is reported), and the next save works; the journal a change cut short
// leaves is taken when whole and dropped otherwise.
#include "core/scores/FichierScores.h"
#include "core/scores/JournalScores.h"
#include "core/salle/Registre.h"

#include "support/Classe.h"
#include "support/FichiersHostiles.h"
#include "support/Gardien.h"
#include "support/RepertoireDeTest.h"
#include "support/Scores.h"
#include "support/SystemeDefaillant.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <new>
#include <set>
#include <thread>

namespace {

// A room the class's group may only read (2750), the teacher's. Its score, lock and journal
// files are the teacher's and, as the earlier room command made them, writable by the class's
// group (0660), or, given the keeper, of the keeper's group (0664) beside a password file of
// that group, the pupils' changes then going through the keeper. On a memory file system, where
// fsync costs nothing: the test is about ordering.
class Salle : public RepertoireDeTest {
public:
    explicit Salle(const Classe& classe, const GardienInstalle* gardien = nullptr)
        : RepertoireDeTest(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/kelvane-salle-XXXXXX")
                                                      : QString())
    {
        const gid_t groupe = gardien ? gardien->Groupe() : classe.Groupe();
        for (const char* nom : {NomFichierScores, NomFichierVerrou, "KELVANE.JNL"}) {
            ecris(QString::fromLatin1(nom), {});
            Donne(classe.Professeur().uid, groupe, chemin(QString::fromLatin1(nom)), gardien ? 0664 : 0660);
        }
        if (gardien) {
            ecris(QStringLiteral("KELVANE.PWD"), MotDePasse);
            Donne(classe.Professeur().uid, groupe, chemin(QStringLiteral("KELVANE.PWD")), 0640);
        }
        Donne(classe.Professeur().uid, classe.Groupe(), chemin("."), 02750);
        // The folder's parent is the system's temporary folder or /dev/shm, which all may cross.
    }

    // The password of a room with the keeper, in the clear: no hash to check at every erasure.
    static constexpr const char* MotDePasse = "SECRET";

    static void Donne(uid_t proprietaire, gid_t groupe, const QString& chemin, mode_t mode)
    {
        const QByteArray local = chemin.toLocal8Bit();
        QCOMPARE(::chown(local.constData(), proprietaire, groupe), 0);
        QCOMPARE(::chmod(local.constData(), mode), 0);
    }
};

// The table as the next reader sees it.
QByteArray TableLue()
{
    std::vector<OctetsScore> scores;
    LitScores(scores);
    return FichierDe(scores);
}

std::vector<OctetsScore> TablePleine()
{
    std::vector<OctetsScore> scores;
    for (int i = 0; i < 1000; ++i)
        scores.push_back(ScoreDeTest(i % 7 == 3 && i > 200 ? "X" : "J" + std::to_string(i), 20 - i / 50, i + 1));
    return scores;
}

using Multiensemble = std::multiset<QByteArray>;

Multiensemble Records(const QByteArray& table)
{
    Multiensemble records;
    for (qsizetype debut = 0; debut + 40 <= table.size(); debut += 40)
        records.insert(table.mid(debut, 40));
    return records;
}

// What a table that is neither the old nor the new one holds wrong, counted by record.
struct Degats {
    int tables = 0, dechires = 0, doubles = 0, perdus = 0;
    void Compte(const QByteArray& lue, const QByteArray& ancienne, const QByteArray& nouvelle)
    {
        if (lue == ancienne || lue == nouvelle)
            return;
        ++tables;
        const Multiensemble vus = Records(lue), avant = Records(ancienne), apres = Records(nouvelle);
        for (const QByteArray& record : std::set<QByteArray>(vus.begin(), vus.end())) {
            const std::size_t fois = vus.count(record);
            if (!avant.count(record) && !apres.count(record))
                dechires += static_cast<int>(fois);
            else if (fois > std::max(avant.count(record), apres.count(record)))
                doubles += static_cast<int>(fois - std::max(avant.count(record), apres.count(record)));
        }
        for (const QByteArray& record : apres)
            perdus += !vus.count(record) && !avant.count(record);
    }
};

} // namespace

namespace {

const Score Suivant{"Suivant", 45000, "Ang", 20, 20, 20};

// The table `table` with a save of `Suivant`, which ranks first.
QByteArray AvecSuivant(const QByteArray& table)
{
    return (OctetsDe(EncodeScore(Suivant)) + table).left(1000 * 40);
}

// A save or an erasure rewriting the full table in place, tried again and again from the same
// start.
class ChangementEnPlace {
public:
    explicit ChangementEnPlace(bool effacement, const QString& modeleDossier = {})
        : repertoire(modeleDossier), effacement_(effacement)
    {
    }

    void Change(SystemeFichiers& systeme) const
    {
        if (effacement_)
            EffaceJoueur("X", systeme);
        else
            AjouteScore(Score{"Nouveau", 45000, "Ang", 20, 10, 12}, systeme);
    }

    void RemetAncienne() const
    {
        repertoire.ecris(NomFichierScores, ancienne);
        repertoire.ecris(NomFichierJournal, {});
    }

    RepertoireDeTest repertoire;
    const QByteArray ancienne = FichierDe(TablePleine());

private:
    bool effacement_;
};

QByteArray Octets(const std::vector<unsigned char>& octets)
{
    return QByteArray(reinterpret_cast<const char*>(octets.data()), static_cast<qsizetype>(octets.size()));
}

} // namespace

class TestEcritureSurPlace : public QObject {
    Q_OBJECT

private slots:
    void tueAuHasard_data();
    void tueAuHasard();
    void erreurAChaqueEtape_data();
    void erreurAChaqueEtape();
    void deuxErreurs_data();
    void deuxErreurs();
    void lecteurPendantLesEcritures();
    void journalEntierRepris();
    void journalIncompletIgnore_data();
    void journalIncompletIgnore();
};

void TestEcritureSurPlace::tueAuHasard_data()
{
    QTest::addColumn<bool>("effacement");
    QTest::newRow("enregistrements") << false;
    QTest::newRow("effacements") << true;
}

// Each kill takes the pupil's process and the keeper it runs, their process group, together.
void TestEcritureSurPlace::tueAuHasard()
{
    QFETCH(bool, effacement);
    // Under the sanitizers each process starts far slower: fewer runs keep the suite's time.
    constexpr int Essais = SousSanitiseur ? 60 : 600;
    Classe classe(effacement ? "kje" : "kjs");
    if (!classe.Prete())
        QSKIP("only root can make the class's accounts");
    GardienInstalle gardien;
    QVERIFY(gardien.Pret());
    Salle salle(classe, &gardien);
    const QByteArray ancienne = FichierDe(TablePleine());
    const std::function<void()> operation = [effacement] {
        if (effacement)
            EffaceJoueurDuDossier("X", Salle::MotDePasse);
        else
            AjouteScoreAuDossier(Score{"Nouveau", 45000, "Ang", 20, 10, 12});
    };
    const auto remetAncienne = [&] {
        salle.ecris(NomFichierScores, ancienne);
        salle.ecris("KELVANE.JNL", {});
    };

    // The kills fall within the operation itself, timed from the moment the child starts it:
    // the account change before it takes far longer than the write.
    int tube[2];
    QVERIFY(::pipe(tube) == 0);
    const auto lance = [&](bool donneDuree) {
        const pid_t enfant = ::fork();
        if (enfant == 0) {
            if (::setpgid(0, 0) != 0 || !Classe::Devient(classe.Eleve(0)))
                ::_exit(3);
            const auto debut = std::chrono::steady_clock::now();
            [[maybe_unused]] ssize_t n = ::write(tube[1], "", 1);
            operation();
            const qint64 duree = std::chrono::nanoseconds(std::chrono::steady_clock::now() - debut).count();
            if (donneDuree)
                n = ::write(tube[1], &duree, sizeof duree);
            ::_exit(0);
        }
        char depart;
        [[maybe_unused]] const ssize_t n = ::read(tube[0], &depart, 1);
        return enfant;
    };
    remetAncienne();
    const pid_t mesure = lance(true);
    qint64 dureeNs = 0;
    QCOMPARE(::read(tube[0], &dureeNs, sizeof dureeNs), ssize_t{sizeof dureeNs});
    int statut = 0;
    ::waitpid(mesure, &statut, 0);
    QVERIFY(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
    const QByteArray nouvelle = TableLue();
    QVERIFY(nouvelle != ancienne);
    QCOMPARE(QDir(salle.chemin(".")).entryList(QDir::Files).size(), 4); // nothing added

    int anciennes = 0, nouvelles = 0;
    Degats degats;
    // The planned tries, then as many as it takes to see both tables, whatever the machine's
    // speed: each try beyond the planned ones doubles the window in which the kill falls.
    int essai = 0;
    for (; essai < Essais || anciennes == 0 || nouvelles == 0; ++essai) {
        remetAncienne();
        const pid_t enfant = lance(false);
        const qint64 fenetreNs = dureeNs * 5 / 4 << std::clamp(essai - Essais + 1, 0, 20);
        const auto fin = std::chrono::steady_clock::now()
            + std::chrono::nanoseconds(QRandomGenerator::global()->bounded(fenetreNs));
        while (std::chrono::steady_clock::now() < fin) {
        } // a sleep would overshoot by tens of microseconds
        ::kill(-enfant, SIGKILL);
        ::waitpid(enfant, nullptr, 0);
        const QByteArray lue = TableLue();
        anciennes += lue == ancienne;
        nouvelles += lue == nouvelle;
        degats.Compte(lue, ancienne, nouvelle);

        // The other pupil's save goes through, on the table the reader saw.
        const Classe::Issue suivante =
            Classe::EnTantQue(classe.Eleve(1), [] { AjouteScoreAuDossier(Suivant); });
        QVERIFY2(suivante.reussie, qPrintable(suivante.erreur));
        if (lue == ancienne || lue == nouvelle) // the rest is counted above
            QVERIFY(TableLue() == AvecSuivant(lue));
    }
    qInfo("%d essais : %d fois l'ancienne table, %d fois la nouvelle ; %d tables abîmées : "
          "%d records déchirés, %d en double, %d perdus",
          essai, anciennes, nouvelles, degats.tables, degats.dechires, degats.doubles, degats.perdus);
    QCOMPARE(degats.tables, 0);
    ::close(tube[0]);
    ::close(tube[1]);
}

void TestEcritureSurPlace::erreurAChaqueEtape_data()
{
    QTest::addColumn<bool>("effacement");
    QTest::newRow("enregistrement") << false;
    QTest::newRow("effacement") << true;
}

// Each step that writes to disk fails in turn (journal, score file, clearing the journal, and
// putting back the old table after a failed write).
void TestEcritureSurPlace::erreurAChaqueEtape()
{
    QFETCH(bool, effacement);
    const ChangementEnPlace changement(effacement);
    const RepertoireDeTest& repertoire = changement.repertoire;
    const QByteArray& ancienne = changement.ancienne;
    const auto change = [&](SystemeFichiers& systeme) { changement.Change(systeme); };
    const auto remetAncienne = [&] { changement.RemetAncienne(); };
    remetAncienne();
    SystemeSurPlaceDefaillant sansDefaillance(0);
    change(sansDefaillance);
    const QByteArray nouvelle = TableLue();
    QVERIFY(nouvelle != ancienne);
    QVERIFY(sansDefaillance.etapes >= 8);

    int signalees = 0, reussies = 0;
    for (int etape = 1; etape <= sansDefaillance.etapes; ++etape) {
        remetAncienne();
        SystemeSurPlaceDefaillant systeme(etape);
        bool signalee = false;
        try {
            change(systeme);
        } catch (const ErreurES& erreur) {
            signalee = true;
            QVERIFY2(QString::fromUtf8(erreur.what()).contains("erreur matérielle"), erreur.what());
        }
        const QByteArray lue = TableLue();
        QVERIFY2(lue == (signalee ? ancienne : nouvelle), qPrintable(QString::number(etape)));
        if (signalee)
            QVERIFY2(repertoire.lis(NomFichierScores) == ancienne, qPrintable(QString::number(etape)));
        signalees += signalee;
        reussies += !signalee;

        SystemeSurPlaceDefaillant suivant(0);
        AjouteScore(Suivant, suivant);
        QVERIFY(TableLue() == AvecSuivant(lue));
        QCOMPARE(repertoire.lis(NomFichierJournal), QByteArray());
    }
    qInfo("%d étapes : %d erreurs signalées, l'ancienne table en place ; %d réussites, la nouvelle",
          sansDefaillance.etapes, signalees, reussies);
    QVERIFY(signalees > 0 && reussies > 0); // clearing the journal is not reported
}

void TestEcritureSurPlace::deuxErreurs_data()
{
    erreurAChaqueEtape_data();
}

// Two steps fail, every pair in turn, the second one often in what follows the first failure
// (putting back the old table, making the journal unusable): still, an error is reported only
// when every reader sees the old table, and no later save takes the failed one.
void TestEcritureSurPlace::deuxErreurs()
{
    QFETCH(bool, effacement);
    // Hundreds of changes: on a memory file system where there is one, fsync costs nothing.
    const ChangementEnPlace changement(
        effacement, QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/kelvane-deux-XXXXXX") : QString());
    changement.RemetAncienne();
    SystemeSurPlaceDefaillant sansDefaillance(0);
    changement.Change(sansDefaillance);
    const QByteArray nouvelle = TableLue();
    // The steps taken after a failure come on top of those of a change that succeeds.
    const int etapes = sansDefaillance.etapes + 8;

    for (int premiere = 1; premiere < etapes; ++premiere)
        for (int seconde = premiere + 1; seconde <= etapes; ++seconde) {
            const QByteArray cas = QByteArray::number(premiere) + " et " + QByteArray::number(seconde);
            changement.RemetAncienne();
            SystemeSurPlaceDefaillant systeme{premiere, seconde};
            bool signalee = false;
            try {
                changement.Change(systeme);
            } catch (const ErreurES&) {
                signalee = true;
            }
            const QByteArray lue = TableLue();
            QVERIFY2(lue == (signalee ? changement.ancienne : nouvelle), cas.constData());

            SystemeSurPlaceDefaillant suivant(0);
            AjouteScore(Suivant, suivant);
            QVERIFY2(TableLue() == AvecSuivant(lue), cas.constData());
        }
}

// A reader reading again and again while a pupil saves and erases in place sees only whole
// tables: ranked, each record of the first table at most once. The two meet by design, whatever
// the machine's speed: the pupil goes on changing the table until the reader has read it often.
void TestEcritureSurPlace::lecteurPendantLesEcritures()
{
    Classe classe("kjl");
    if (!classe.Prete())
        QSKIP("only root can make the class's accounts");
    GardienInstalle gardien;
    QVERIFY(gardien.Pret());
    Salle salle(classe, &gardien);
    std::vector<OctetsScore> depart = TablePleine();
    depart.resize(900);
    salle.ecris(NomFichierScores, FichierDe(depart));
    const std::set<QByteArray> connus = [&] {
        std::set<QByteArray> records;
        for (const OctetsScore& score : depart)
            records.insert(OctetsDe(score));
        return records;
    }();
    // The reader's count, shared with the pupil's process.
    void* partage = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                           MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    QVERIFY(partage != MAP_FAILED);
    auto* lectures = new (partage) std::atomic<int>(0);
    constexpr int ChangementsAuMoins = 300, LecturesAuMoins = 30;
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        if (!Classe::Devient(classe.Eleve(0)))
            ::_exit(3);
        // A short pause between changes lets the reader in: it polls for its lock.
        for (int k = 0; k < ChangementsAuMoins || lectures->load() < LecturesAuMoins; ++k) {
            if (k % 2 == 0)
                AjouteScoreAuDossier(Score{"Y", 45000, "Ang", 20, 10, 12});
            else
                EffaceJoueurDuDossier("Y", Salle::MotDePasse);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        ::_exit(0);
    }
    int abimees = 0, statut = 0;
    while (::waitpid(enfant, &statut, WNOHANG) == 0) {
        std::vector<OctetsScore> lus;
        LitScores(lus);
        std::set<QByteArray> vus;
        bool entiere = true;
        for (std::size_t i = 0; i < lus.size(); ++i) {
            const QByteArray record = OctetsDe(lus[i]);
            entiere = entiere && (i == 0 || NoteDe(lus[i - 1]) >= NoteDe(lus[i]))
                && (NomDe(lus[i]) == "Y" || (connus.count(record) && vus.insert(record).second));
        }
        abimees += !entiere;
        ++*lectures;
    }
    const int lues = lectures->load();
    ::munmap(partage, sizeof(std::atomic<int>));
    qInfo("%d lectures pendant les écritures sur place, %d tables abîmées", lues, abimees);
    QVERIFY2(WIFEXITED(statut) && WEXITSTATUS(statut) == 0, "the pupil's changes did not all go through");
    QCOMPARE(abimees, 0);
}

// A journal left whole is the table being written: the reader takes it without writing, the
// next change puts it in place first.
void TestEcritureSurPlace::journalEntierRepris()
{
    RepertoireDeTest repertoire;
    const std::vector<OctetsScore> ancienne = JoueursNotes({18, 15, 12}), nouvelle = JoueursNotes({19, 9});
    repertoire.ecris(NomFichierScores, FichierDe(ancienne));
    repertoire.ecris(NomFichierJournal, Octets(ContenuJournal(nouvelle)));
    QCOMPARE(TableLue(), FichierDe(nouvelle));
    QCOMPARE(repertoire.lis(NomFichierScores), FichierDe(ancienne));

    AjouteScore(Suivant);
    QCOMPARE(repertoire.lis(NomFichierScores), AvecSuivant(FichierDe(nouvelle)));
    QCOMPARE(repertoire.lis(NomFichierJournal), QByteArray());
}

void TestEcritureSurPlace::journalIncompletIgnore_data()
{
    QTest::addColumn<QByteArray>("journal");
    const QByteArray entier = Octets(ContenuJournal(JoueursNotes({19, 9})));
    QByteArray altere = entier;
    altere[20] = static_cast<char>(altere[20] ^ 1);
    QByteArray tropDeRecords = entier;
    tropDeRecords[8] = static_cast<char>(0xE9); // 1001 records announced
    tropDeRecords[9] = 0x03;
    QTest::newRow("coupé avant sa fin") << entier.left(entier.size() - 1);
    QTest::newRow("coupé dans son en-tête") << entier.left(5);
    QTest::newRow("un octet changé") << altere;
    QTest::newRow("suivi d'octets d'un journal plus long") << entier + QByteArray(40, 'x');
    QTest::newRow("plus de 1000 records annoncés") << tropDeRecords;
    QTest::newRow("autre chose") << QByteArray(5000, 'z');
}

// A journal that is not whole was cut short before the score file was touched: dropped.
void TestEcritureSurPlace::journalIncompletIgnore()
{
    QFETCH(QByteArray, journal);
    RepertoireDeTest repertoire;
    const QByteArray ancienne = FichierDe(JoueursNotes({18, 15, 12}));
    repertoire.ecris(NomFichierScores, ancienne);
    repertoire.ecris(NomFichierJournal, journal);
    QCOMPARE(TableLue(), ancienne);
    AjouteScore(Suivant);
    QCOMPARE(repertoire.lis(NomFichierScores), AvecSuivant(ancienne));
    QCOMPARE(repertoire.lis(NomFichierJournal), QByteArray());
}

QTEST_GUILESS_MAIN(TestEcritureSurPlace)
#include "tst_ecriture_sur_place.moc"
