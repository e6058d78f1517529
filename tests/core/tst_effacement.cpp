// Erasure of one player's records from the score file.
#include "core/scores/FichierScores.h"

#include "support/RepertoireDeTest.h"
#include "support/Scores.h"

#include <QtTest>

class TestEffacement : public QObject {
    Q_OBJECT

private slots:
    void effaceUnJoueur_data();
    void effaceUnJoueur();
    void ancienFichierTemporaireRemplace();
};

void TestEffacement::effaceUnJoueur_data()
{
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<QString>("nomEfface");
    QTest::addColumn<QList<int>>("gardes"); // former record numbers, in their order

    // Anne holds records 0, 2 and 4; the four others must close up without changing their order.
    QTest::newRow("3 des 7 enregistrements")
        << QStringList{"Anne", "Paul", "Anne", "Marc", "Anne", "Zoé", "Luc"} << "Anne"
        << QList<int>{1, 3, 5, 6};
    // Expects an empty file, not a missing one.
    QTest::newRow("seul joueur") << QStringList{"Paul", "Paul"} << "Paul" << QList<int>{};
    QTest::newRow("nom absent") << QStringList{"Paul", "Anne"} << "Marc" << QList<int>{0, 1};
    QTest::newRow("casse différente") << QStringList{"Paul", "Anne"} << "paul" << QList<int>{0, 1};
    // The asked name has 13 characters and its first 12 equal the stored name. Cutting it before
    // comparing would erase another player's record.
    QTest::newRow("nom de plus de 12 caractères")
        << QStringList{"Abcdefghijkl"} << "Abcdefghijklm" << QList<int>{0};
}

void TestEffacement::effaceUnJoueur()
{
    QFETCH(QStringList, noms);
    QFETCH(QString, nomEfface);
    QFETCH(QList<int>, gardes);
    RepertoireDeTest repertoire;
    std::vector<OctetsScore> anciens;
    // The size read before each push is the index of the record being built. It goes into the
    // record, so two entries of one player can be told apart.
    for (const QString& nom : noms)
        anciens.push_back(ScoreDeTest(nom.toLatin1().toStdString(), 20 - static_cast<int>(anciens.size()),
                                      static_cast<int>(anciens.size())));
    repertoire.ecris("KELVANE.SCO", FichierDe(anciens));

    // Effectue is expected in every row, even where no record bears the name.
    QCOMPARE(EffaceJoueur(nomEfface.toLatin1().toStdString()), IssueEffacement::Effectue);

    QByteArray attendu;
    for (int numero : gardes)
        attendu += OctetsDe(anciens.at(static_cast<std::size_t>(numero)));
    // When the last record goes, the expected bytes are empty, so the file's presence is checked
    // on its own.
    QVERIFY(repertoire.existe("KELVANE.SCO"));
    QCOMPARE(repertoire.lis("KELVANE.SCO").toHex(), attendu.toHex());
    QVERIFY(!repertoire.existe("KELVANE.TMP"));
}

void TestEffacement::ancienFichierTemporaireRemplace()
{
    RepertoireDeTest repertoire;
    // The leftover is longer than the single record kept, so any of its bytes surviving would show
    // in the comparison below.
    repertoire.ecris("KELVANE.TMP", QByteArray(1000, 'q'));
    const OctetsScore paul = ScoreDeTest("Paul", 12);
    repertoire.ecris("KELVANE.SCO", FichierDe({paul, ScoreDeTest("Anne", 10)}));
    EffaceJoueur("Anne");
    QCOMPARE(repertoire.lis("KELVANE.SCO"), OctetsDe(paul));
    QVERIFY(!repertoire.existe("KELVANE.TMP"));
}

QTEST_APPLESS_MAIN(TestEffacement)
#include "tst_effacement.moc"
