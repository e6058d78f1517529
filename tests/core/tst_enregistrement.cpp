// Ranked insertion of a new record into the score file.
#include "core/scores/FichierScores.h"

#include "support/RepertoireDeTest.h"
#include "support/Scores.h"

#include <QtTest>

namespace {

// Negative, so it cannot be taken for a record number, which starts at 0.
constexpr int Nouveau = -1; // in an expected order: the place of the new record

QList<int> Repetes(int nombre, int valeur)
{
    // The parentheses matter: with braces, QList would hold the two numbers themselves instead of
    // `nombre` copies of `valeur`.
    return QList<int>(nombre, valeur);
}

// `fin` is excluded: Suite(990, 999) gives the nine numbers 990 to 998.
QList<int> Suite(int debut, int fin)
{
    QList<int> suite;
    for (int i = debut; i < fin; ++i)
        suite << i;
    return suite;
}

} // namespace

class TestEnregistrement : public QObject {
    Q_OBJECT

private slots:
    void insertionClassee_data();
    void insertionClassee();
    void aucunFichierCreeExactement40Octets();
};

void TestEnregistrement::insertionClassee_data()
{
    QTest::addColumn<bool>("fichierPresent");
    QTest::addColumn<QList<int>>("notes");
    QTest::addColumn<QByteArray>("fragmentFinal");
    QTest::addColumn<int>("noteNouvelle");
    QTest::addColumn<QList<int>>("ordreAttendu"); // former record numbers, Nouveau for the new

    QTest::newRow("pas de fichier") << false << QList<int>{} << QByteArray() << 12
                                    << QList<int>{Nouveau};
    QTest::newRow("fichier vide") << true << QList<int>{} << QByteArray() << 12
                                  << QList<int>{Nouveau};
    // The new 15 goes below 18 but above both older 15s, so an equal mark is enough to pass a
    // former record.
    QTest::newRow("égalité : le plus récent d'abord")
        << true << QList<int>{18, 15, 15, 12} << QByteArray() << 15
        << QList<int>{0, Nouveau, 1, 2, 3};
    QTest::newRow("meilleure note en tête") << true << QList<int>{18, 15} << QByteArray() << 20
                                            << QList<int>{Nouveau, 0, 1};
    QTest::newRow("plus basse que toutes : ajoutée à la fin")
        << true << QList<int>{18, 15} << QByteArray() << 3 << QList<int>{0, 1, Nouveau};
    // Read as unsigned, -1 would exceed 5 and the new record would wrongly come first.
    QTest::newRow("notes négatives, comparaison signée")
        << true << QList<int>{5, -2} << QByteArray() << -1 << QList<int>{0, Nouveau, 1};
    // The expected file is built from whole records only, so the seven stray bytes must be gone
    // after the save.
    QTest::newRow("fragment final ignoré") << true << QList<int>{18, 15} << QByteArray(7, 'z')
                                           << 16 << QList<int>{0, Nouveau, 1};
    // The new 4 goes ahead of the ten old ones: 990 records, the new one, then nine of the ten.
    // Record 999 falls off and the total stays at 1000.
    QTest::newRow("fichier plein : le dernier disparaît")
        << true << Repetes(990, 10) + Repetes(10, 4) << QByteArray() << 4
        << Suite(0, 990) + QList<int>{Nouveau} + Suite(990, 999);
    // The new record would rank 1001st, so it is not kept. This is the row that reaches the
    // unchanged-file checks at the end of the test.
    QTest::newRow("fichier plein, note plus basse que toutes : inchangé")
        << true << Repetes(1000, 10) << QByteArray() << 9 << Suite(0, 1000);
}

void TestEnregistrement::insertionClassee()
{
    QFETCH(bool, fichierPresent);
    QFETCH(QList<int>, notes);
    QFETCH(QByteArray, fragmentFinal);
    QFETCH(int, noteNouvelle);
    QFETCH(QList<int>, ordreAttendu);
    RepertoireDeTest repertoire;
    const std::vector<OctetsScore> anciens = JoueursNotes(notes);
    const QByteArray avant = FichierDe(anciens) + fragmentFinal;
    const QString chemin = repertoire.chemin("KELVANE.SCO");
    // A date far in the past, so that any later write would visibly move the modification time.
    const QDateTime autrefois(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    EtatFichier etatAvant;
    if (fichierPresent) {
        repertoire.ecris("KELVANE.SCO", avant);
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::ReadWrite));
        QVERIFY(fichier.setFileTime(autrefois, QFileDevice::FileModificationTime));
        fichier.close();
        // The state is taken once the date is set and the file closed, so the preparation itself
        // cannot alter what is compared later.
        QCOMPARE(SystemePosix().Etat(chemin.toStdString(), etatAvant), 0);
    }

    const Score nouveau{"Nouveau", 45000, "All", 9, 4, noteNouvelle};
    AjouteScore(nouveau);

    QByteArray attendu;
    for (int numero : ordreAttendu)
        attendu += numero == Nouveau ? OctetsDe(EncodeScore(nouveau))
                                     : OctetsDe(anciens.at(static_cast<std::size_t>(numero)));
    // Sizes are compared first: a wrong record count is then reported as two numbers, before the
    // plain yes-or-no check on the bytes.
    const QByteArray obtenu = repertoire.lis("KELVANE.SCO");
    QCOMPARE(obtenu.size(), attendu.size());
    QVERIFY(obtenu == attendu);
    QVERIFY(!repertoire.existe("KELVANE.TMP"));
    if (fichierPresent && obtenu == avant) { // a save that changes nothing writes nothing
        EtatFichier etatApres;
        QCOMPARE(SystemePosix().Etat(chemin.toStdString(), etatApres), 0);
        // The identity tells whether another file was put in its place, the date whether the same
        // file was rewritten. Neither check alone would cover both.
        QVERIFY(etatApres.identite == etatAvant.identite);
        QCOMPARE(QFileInfo(chemin).lastModified(), autrefois);
    }
}

void TestEnregistrement::aucunFichierCreeExactement40Octets()
{
    RepertoireDeTest repertoire;
    AjouteScore(Score{"Paul", 36526, "Ang", 40, 30, 15});
    // The bytes are spelled out because the ranked insertion test builds its expectation with
    // EncodeScore: a change in the record layout would alter both sides there and go unnoticed,
    // but fails here.
    QCOMPARE(repertoire.lis("KELVANE.SCO"),
             QByteArray::fromHex("04 50 61 75 6C 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                 " C0 D5 E1 40 03 41 6E 67 28 00 00 00 1E 00 00 00 0F 00 00 00"));
}

QTEST_APPLESS_MAIN(TestEnregistrement)
#include "tst_enregistrement.moc"
