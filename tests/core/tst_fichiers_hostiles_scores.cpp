// A score file of any length and content, or a name that stands for no file at all: reading
// the records, listing the names and the ranked insertion neither crash nor wait, names stay
// within 12 characters, and a save never makes the file longer than the rules allow. A file
// longer than the table (files joined by hand) keeps its best records, and one longer than what
// is read is shown with a warning and never changed.
#include "core/scores/FichierScores.h"

#include "core/fichiers/ErreurES.h"

#include "support/Scores.h"
#include "support/RepertoireDeTest.h"
#include "support/FichiersHostiles.h"

#include <QtTest>

#include <sys/stat.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

QByteArray OctetsAleatoires(qsizetype taille)
{
    QByteArray octets(taille, Qt::Uninitialized);
    for (char& octet : octets)
        octet = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return octets;
}

const Score Nouveau{"Nouveau", 45000, "Ang", 10, 5, 10};

bool ParNote(const OctetsScore& a, const OctetsScore& b)
{
    return NoteDe(a) > NoteDe(b);
}

// `nombre` records named `prefixe` and their number, all with the mark `note`.
std::vector<OctetsScore> Records(const std::string& prefixe, int nombre, int note)
{
    std::vector<OctetsScore> scores;
    for (int i = 0; i < nombre; ++i)
        scores.push_back(ScoreDeTest(prefixe + std::to_string(i), note));
    return scores;
}

std::vector<OctetsScore> Joints(std::vector<OctetsScore> a, const std::vector<OctetsScore>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<OctetsScore> Tranche(const std::vector<OctetsScore>& scores, std::size_t debut, std::size_t fin)
{
    return {scores.begin() + static_cast<std::ptrdiff_t>(debut), scores.begin() + static_cast<std::ptrdiff_t>(fin)};
}

} // namespace

using Records_t = std::vector<OctetsScore>;
Q_DECLARE_METATYPE(Records_t)

class TestFichiersHostilesScores : public QObject {
    Q_OBJECT

private slots:
    void contenuQuelconque_data();
    void contenuQuelconque();
    void cheminQuiNEstPasUnFichier_data();
    void cheminQuiNEstPasUnFichier();
    void plusLongQueLeTableau_data();
    void plusLongQueLeTableau();
    void plusLongQueCeQuiEstLu();
};

void TestFichiersHostilesScores::contenuQuelconque_data()
{
    QTest::addColumn<qsizetype>("taille");
    QTest::addColumn<bool>("longueurs255"); // every name length byte set to 255
    QTest::newRow("vide") << qsizetype{0} << false;
    QTest::newRow("fragment seul") << qsizetype{17} << false;
    QTest::newRow("3 records et un fragment") << qsizetype{3 * 40 + 17} << true;
    QTest::newRow("1000 records et un fragment") << qsizetype{40 * 1000 + 17} << true;
    QTest::newRow("1000 records, octets bruts") << qsizetype{40 * 1000} << false;
    QTest::newRow("5000 records, plus que le programme n'en écrit") << qsizetype{40 * 5000} << true;
}

void TestFichiersHostilesScores::contenuQuelconque()
{
    QFETCH(qsizetype, taille);
    QFETCH(bool, longueurs255);
    RepertoireDeTest repertoire;
    QByteArray contenu = OctetsAleatoires(taille);
    if (longueurs255)
        for (qsizetype debut = 0; debut < taille; debut += 40)
            contenu[debut] = '\xFF';
    repertoire.ecris(NomFichierScores, contenu);
    const std::size_t nbRecords = static_cast<std::size_t>(taille) / TailleScore;

    // Up to 1000 records are read in file order; beyond, the best 1000, ranked, the file's order
    // kept among equal marks.
    std::vector<OctetsScore> records;
    QVERIFY(LitScores(records));
    std::vector<OctetsScore> attendus = ScoresDe(contenu);
    if (attendus.size() > MaxScores) {
        std::stable_sort(attendus.begin(), attendus.end(), ParNote);
        attendus.resize(MaxScores);
    }
    QCOMPARE(records, attendus);
    for (const OctetsScore& record : records) {
        const Score score = DecodeScore(record);
        QVERIFY(score.nom.size() <= LongueurNomScore);
        QVERIFY(score.langue.size() <= 3);
        if (longueurs255)
            QCOMPARE(score.nom.size(), LongueurNomScore);
    }

    std::vector<std::string> noms;
    AjouteNomsDistincts(records, noms);
    QVERIFY(noms.size() <= nbRecords);
    QVERIFY(std::all_of(noms.begin(), noms.end(),
                        [](const std::string& nom) { return nom.size() <= LongueurNomScore; }));
    std::vector<std::string> tries = noms;
    std::sort(tries.begin(), tries.end());
    QVERIFY(std::adjacent_find(tries.begin(), tries.end()) == tries.end());

    // The save keeps every whole record it reads and drops the fragment; a file of 1000 or
    // more comes out with 1000.
    AjouteScore(Nouveau);
    const QByteArray apres = repertoire.lis(NomFichierScores);
    const std::size_t gardes = std::min(nbRecords + 1, MaxScores);
    QCOMPARE(static_cast<std::size_t>(apres.size()), gardes * TailleScore);
    QVERIFY(!repertoire.existe(NomFichierTemporaire));
}

void TestFichiersHostilesScores::cheminQuiNEstPasUnFichier_data()
{
    CiblesQuiNeSontPasDesFichiers();
}

// Listing the names and saving are refused with an error, at once: a pipe would block the open
// until a writer came, and /dev/zero would give records without end. Nothing is replaced.
void TestFichiersHostilesScores::cheminQuiNEstPasUnFichier()
{
    QFETCH(QString, cible);
    RepertoireDeTest repertoire;
    LieVersCible(repertoire, cible, NomFichierScores);
    if (QTest::currentTestFailed())
        return;

    const auto verifieRefus = [&](auto&& operation) {
        auto fin = FinitAvant(5s, operation);
        QVERIFY2(fin, "l'opération attend encore après 5 s");
        QVERIFY_THROWS_EXCEPTION(ErreurES, fin->get());
    };
    verifieRefus([] {
        std::vector<OctetsScore> scores;
        return LitScores(scores);
    });
    if (QTest::currentTestFailed())
        return;
    verifieRefus([] { AjouteScore(Nouveau); });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(QFileInfo(repertoire.chemin(NomFichierScores)).symLinkTarget(),
             QFileInfo(cible).absoluteFilePath());
    QVERIFY(!repertoire.existe(NomFichierTemporaire));
}

// A file of more than 1000 records, as two score files joined with cat make: the table shows its
// best 1000, ranked, and says how many it holds; a save or an erasure keeps the best 1000 after
// the change, whatever the change, so that no record better than those kept is dropped.
void TestFichiersHostilesScores::plusLongQueLeTableau_data()
{
    QTest::addColumn<Records_t>("fichier");
    QTest::addColumn<QString>("efface"); // the name erased; empty: Nouveau (mark 10) is saved
    QTest::addColumn<Records_t>("apres");

    const Records_t moyens = Records("M", 1000, 5), bons = Records("B", 500, 20);
    const Records_t joints = Joints(moyens, bons);
    QTest::newRow("deux fichiers joints, enregistrement")
        << joints << QString() << Joints(Joints(bons, {EncodeScore(Nouveau)}), Tranche(moyens, 0, 499));
    QTest::newRow("deux fichiers joints, effacement d'un absent")
        << joints << QStringLiteral("Personne") << Joints(bons, Tranche(moyens, 0, 500));
    const Records_t classe = Joints(Records("C", 1100, 12), Records("D", 100, 11));
    QTest::newRow("fichier classé trop long, note plus basse que toutes")
        << classe << QString() << Tranche(classe, 0, 1000);
    QTest::newRow("fichier classé trop long, effacement d'un absent")
        << classe << QStringLiteral("Personne") << Tranche(classe, 0, 1000);
    Records_t cible = Records("C", 1200, 12);
    cible[1003] = ScoreDeTest("Cible", 12);
    Records_t sansCible = cible;
    sansCible.erase(sansCible.begin() + 1003);
    QTest::newRow("effacement du record 1004") << cible << QStringLiteral("Cible") << Tranche(sansCible, 0, 1000);
}

void TestFichiersHostilesScores::plusLongQueLeTableau()
{
    QFETCH(Records_t, fichier);
    QFETCH(QString, efface);
    QFETCH(Records_t, apres);
    RepertoireDeTest repertoire;
    repertoire.ecris(NomFichierScores, FichierDe(fichier));

    std::vector<OctetsScore> lus;
    AvisLecture avis;
    QVERIFY(LitScores(lus, SystemePosix(), {}, &avis));
    Records_t meilleurs = fichier;
    std::stable_sort(meilleurs.begin(), meilleurs.end(), ParNote);
    meilleurs.resize(MaxScores);
    QCOMPARE(lus, meilleurs);
    QCOMPARE(avis.lus, fichier.size());
    QVERIFY(!avis.incomplet);
    const QString texte = QString::fromStdString(TexteAvis(avis));
    QVERIFY2(texte.contains(QStringLiteral("compte %1 records : seuls les 1000 meilleurs sont repris").arg(fichier.size())),
             qPrintable(texte));

    if (efface.isEmpty())
        AjouteScore(Nouveau);
    else
        QCOMPARE(EffaceJoueur(efface.toStdString()), IssueEffacement::Effectue);
    QCOMPARE(ScoresDe(repertoire.lis(NomFichierScores)), apres);
    lus.clear();
    QVERIFY(LitScores(lus, SystemePosix(), {}, &avis));
    QCOMPARE(TexteAvis(avis), std::string());
}

// Past the 100,000 records that are read, the table shows the best of those with a warning,
// and no change is made: the records never read might be better than any kept.
void TestFichiersHostilesScores::plusLongQueCeQuiEstLu()
{
    RepertoireDeTest repertoire;
    Records_t fichier = Records("R", static_cast<int>(MaxScoresLus), 10);
    fichier.push_back(ScoreDeTest("Meilleur", 20)); // never read
    const QByteArray octets = FichierDe(fichier);
    repertoire.ecris(NomFichierScores, octets);

    std::vector<OctetsScore> lus;
    AvisLecture avis;
    QVERIFY(LitScores(lus, SystemePosix(), {}, &avis));
    QCOMPARE(lus, Tranche(fichier, 0, MaxScores));
    QVERIFY(avis.incomplet);
    const QString texte = QString::fromStdString(TexteAvis(avis));
    QVERIFY2(texte.contains(QStringLiteral("compte plus de 100000 records")), qPrintable(texte));

    const auto refuse = [&](auto&& changement) {
        try {
            changement();
            QFAIL("le changement n'a pas été refusé");
        } catch (const ErreurES& erreur) {
            QVERIFY2(QString::fromUtf8(erreur.what()).contains(QStringLiteral("rien n'a été écrit")), erreur.what());
        }
        QCOMPARE(repertoire.lis(NomFichierScores), octets);
    };
    refuse([] { AjouteScore(Nouveau); });
    refuse([] { EffaceJoueur("R0"); });
}

QTEST_GUILESS_MAIN(TestFichiersHostilesScores)
#include "tst_fichiers_hostiles_scores.moc"
