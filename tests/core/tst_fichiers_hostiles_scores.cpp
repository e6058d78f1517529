// A score file of any length and content, or a name that stands for no file at all: reading
// the records, listing the names and the ranked insertion neither crash nor wait, names stay
// within 12 characters, and a save never makes the file longer than the rules allow.
#include "core/FichierScores.h"

#include "core/ErreurES.h"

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

const TScore Nouveau{"Nouveau", 45000, "Ang", 10, 5, 10};

} // namespace

class TestFichiersHostilesScores : public QObject {
    Q_OBJECT

private slots:
    void contenuQuelconque_data();
    void contenuQuelconque();
    void cheminQuiNEstPasUnFichier_data();
    void cheminQuiNEstPasUnFichier();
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

    // Only the first 1000 records count: no more are ever written.
    std::vector<OctetsScore> records;
    QVERIFY(LitScores(records));
    std::vector<OctetsScore> attendus = ScoresDe(contenu);
    attendus.resize(std::min(attendus.size(), MaxScores));
    QCOMPARE(records, attendus);
    for (const OctetsScore& record : records) {
        const TScore score = DecodeScore(record);
        QVERIFY(score.Nom.size() <= LongueurNomScore);
        QVERIFY(score.Langue.size() <= 3);
        if (longueurs255)
            QCOMPARE(score.Nom.size(), LongueurNomScore);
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

QTEST_GUILESS_MAIN(TestFichiersHostilesScores)
#include "tst_fichiers_hostiles_scores.moc"
