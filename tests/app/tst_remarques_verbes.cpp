// The information box text about the lines of a verb file that were not loaded.

#include "core/ChargeVerbes.h"
#include "app/RemarquesVerbes.h"

#include <QtTest>

Q_DECLARE_METATYPE(RemarquesLecture)

namespace {

RemarquesLecture Remarques(int enTrop, int malFormees, std::vector<int> premieres)
{
    RemarquesLecture remarques;
    remarques.lignesIgnorees = enTrop;
    remarques.nbLignesMalFormees = malFormees;
    remarques.premieresLignesMalFormees = std::move(premieres);
    return remarques;
}

} // namespace

class TestRemarquesVerbes : public QObject {
    Q_OBJECT

private slots:
    void texte_data();
    void texte();
    void lecturesNouvelles();
};

void TestRemarquesVerbes::texte_data()
{
    QTest::addColumn<RemarquesLecture>("remarques");
    QTest::addColumn<QString>("attendu");

    const QString capacite = QStringLiteral("Le fichier /d/anglais.txt contient plus de 200 verbes : ");
    QTest::newRow("rien à dire") << Remarques(0, 0, {}) << QString();
    QTest::newRow("une ligne en trop")
        << Remarques(1, 0, {}) << capacite + "1 ligne de verbe a été ignorée.";
    QTest::newRow("douze lignes en trop")
        << Remarques(12, 0, {}) << capacite + "12 lignes de verbes ont été ignorées.";
    QTest::newRow("une ligne hors format")
        << Remarques(0, 1, {5})
        << "Ligne hors format ignorée dans le fichier /d/anglais.txt : 5.";
    QTest::newRow("toutes nommées")
        << Remarques(0, 3, {3, 7, 12})
        << "Lignes hors format ignorées dans le fichier /d/anglais.txt : 3, 7, 12.";
    QTest::newRow("une de plus que la liste")
        << Remarques(0, 4, {3, 7, 12})
        << "Lignes hors format ignorées dans le fichier /d/anglais.txt : 3, 7, 12 (et 1 autre).";
    QTest::newRow("les deux")
        << Remarques(12, 7, {3, 7, 12})
        << capacite + "12 lignes de verbes ont été ignorées.\n"
                      "Lignes hors format ignorées : 3, 7, 12 (et 4 autres).";
    RemarquesLecture tropGrand = Remarques(12, 0, {});
    tropGrand.suiteNonLue = true;
    QTest::newRow("suite non lue")
        << tropGrand << capacite + "12 lignes de verbes ont été ignorées.\n"
                                   "Le fichier /d/anglais.txt dépasse 1 Mo : la suite n'a pas été lue.";
}

void TestRemarquesVerbes::texte()
{
    QFETCH(RemarquesLecture, remarques);
    QFETCH(QString, attendu);
    QCOMPARE(TexteRemarques(QStringLiteral("/d/anglais.txt"), remarques), attendu);
}

// A file read again unchanged is not new; a change, even back to earlier bytes, is.
void TestRemarquesVerbes::lecturesNouvelles()
{
    LecturesVerbes lectures;
    QVERIFY(lectures.EstNouvelle("/d/anglais.txt", 1));
    QVERIFY(!lectures.EstNouvelle("/d/anglais.txt", 1));
    QVERIFY(lectures.EstNouvelle("/d/allemand.txt", 1));
    QVERIFY(lectures.EstNouvelle("/d/anglais.txt", 2));
    QVERIFY(lectures.EstNouvelle("/d/anglais.txt", 1));
    QVERIFY(!lectures.EstNouvelle("/d/allemand.txt", 1));
}

QTEST_MAIN(TestRemarquesVerbes)
#include "tst_remarques_verbes.moc"
