// The distinct names of the score file, offered by the name dialog.
#include "core/scores/FichierScores.h"

#include "core/fichiers/ErreurES.h"

#include "support/RepertoireDeTest.h"
#include "support/Scores.h"
#include "support/SystemeDefaillant.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

std::vector<std::string> NomsDuFichier(SystemeFichiers& systeme = SystemePosix())
{
    std::vector<OctetsScore> scores;
    LitScores(scores, systeme);
    std::vector<std::string> noms;
    AjouteNomsDistincts(scores, noms);
    return noms;
}

QStringList VersListe(const std::vector<std::string>& noms)
{
    QStringList liste;
    for (const std::string& nom : noms)
        liste << QString::fromLatin1(nom);
    return liste;
}

} // namespace

class TestNoms : public QObject {
    Q_OBJECT

private slots:
    void nomsDistincts_data();
    void nomsDistincts();
    void octetsQuelconques();
    void erreurDeLectureGardeLesNomsLus();
};

void TestNoms::nomsDistincts_data()
{
    QTest::addColumn<QStringList>("stockes");
    QTest::addColumn<QStringList>("attendus"); // in file order: the dialog sorts them
    QTest::newRow("doublons") << QStringList{"Paul", "Anne", "Paul", "Bernard"}
                              << QStringList{"Paul", "Anne", "Bernard"};
    QTest::newRow("casse différente") << QStringList{"Paul", "paul"} << QStringList{"Paul", "paul"};
    QTest::newRow("nom vide") << QStringList{"", "Anne", ""} << QStringList{"", "Anne"};
    QTest::newRow("fichier vide") << QStringList{} << QStringList{};
}

void TestNoms::nomsDistincts()
{
    QFETCH(QStringList, stockes);
    QFETCH(QStringList, attendus);
    RepertoireDeTest repertoire;
    std::vector<OctetsScore> scores;
    for (const QString& nom : stockes)
        scores.push_back(ScoreDeTest(nom.toStdString(), 10));
    repertoire.ecris("KELVANE.SCO", FichierDe(scores));
    QCOMPARE(VersListe(NomsDuFichier()), attendus);
}

void TestNoms::octetsQuelconques()
{
    RepertoireDeTest repertoire;
    QByteArray hasard(40 * 37 + 13, Qt::Uninitialized);
    QRandomGenerator generateur(1252);
    for (char& octet : hasard)
        octet = static_cast<char>(generateur.bounded(256));
    hasard[0] = char(255); // a name length far beyond the field
    repertoire.ecris("KELVANE.SCO", hasard);

    const std::vector<std::string> noms = NomsDuFichier();
    QVERIFY(!noms.empty());
    QVERIFY(noms.size() <= 37);
    QCOMPARE(noms.front(), std::string(hasard.constData() + 1, 12));
    for (const std::string& nom : noms)
        QVERIFY(nom.size() <= 12);
}

void TestNoms::erreurDeLectureGardeLesNomsLus()
{
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.SCO", FichierDe({ScoreDeTest("Paul", 12), ScoreDeTest("Anne", 10)}));
    SystemeDefaillant systeme(EtapeDefaillante::Lecture);
    std::vector<OctetsScore> scores;
    QVERIFY_THROWS_EXCEPTION(ErreurES, LitScores(scores, systeme));
    std::vector<std::string> noms;
    AjouteNomsDistincts(scores, noms);
    QCOMPARE(VersListe(noms), QStringList{"Paul"});
}

QTEST_APPLESS_MAIN(TestNoms)
#include "tst_noms.moc"
