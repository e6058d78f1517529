// The information box text about the lines of a verb file that were not loaded.

#include "core/verbes/ChargeVerbes.h"
#include "app/RemarquesVerbes.h"

#include <QtTest>

// Checks the French text that TexteRemarques builds from a RemarquesLecture, then how
// LecturesVerbes tells a new reading from a repeated one. Small helpers fill one kind of remark
// each, and the table in texte_data pairs such values, or combinations of them, with the exact
// text expected. Qt Test runs texte once per row, while lecturesNouvelles is a single sequence of
// calls on one object. The metatype declaration lets the struct travel as a column of the table.
Q_DECLARE_METATYPE(RemarquesLecture)

namespace {

// The total and the listed line numbers are given separately, because the total may exceed the
// list: 4 with {3, 7, 12} must end in "(et 1 autre)".
LignesSignalees Lignes(int nombre, std::vector<int> premieres)
{
    return {nombre, std::move(premieres)};
}

// Fields not set here keep their defaults, so a row shows only the remarks it names.
RemarquesLecture Remarques(int enTrop, int malFormees, std::vector<int> premieres)
{
    RemarquesLecture remarques;
    remarques.lignesIgnorees = enTrop;
    remarques.horsFormat = Lignes(malFormees, std::move(premieres));
    return remarques;
}

RemarquesLecture Remplacements(LignesSignalees lignes)
{
    RemarquesLecture remarques;
    remarques.caracteresRemplaces = std::move(lignes);
    return remarques;
}

RemarquesLecture FormesIgnorees(LignesSignalees lignes)
{
    RemarquesLecture remarques;
    remarques.formesIgnorees = std::move(lignes);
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

    // The path must stay the one texte() passes to TexteRemarques, since the comparison is exact.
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
    // With two remarks the file is named in the first line only, and 7 - 3 = 4 unlisted lines take
    // the plural "autres".
    QTest::newRow("les deux")
        << Remarques(12, 7, {3, 7, 12})
        << capacite + "12 lignes de verbes ont été ignorées.\n"
                      "Lignes hors format ignorées : 3, 7, 12 (et 4 autres).";
    QTest::newRow("un caractère remplacé")
        << Remplacements(Lignes(1, {4}))
        << "Ligne où un caractère inconnu de Windows-1252 a été remplacé par « ? » dans le fichier "
           "/d/anglais.txt : 4.";
    QTest::newRow("caractères remplacés sur deux lignes")
        << Remplacements(Lignes(2, {4, 9}))
        << "Lignes où des caractères inconnus de Windows-1252 ont été remplacés par « ? » dans le "
           "fichier /d/anglais.txt : 4, 9.";
    QTest::newRow("une forme ignorée")
        << FormesIgnorees(Lignes(1, {2}))
        << "Ligne où une forme au-delà des 20 caractères du champ a été ignorée dans le fichier "
           "/d/anglais.txt : 2.";
    // Three kinds at once fix their order in the text. The last has 11 lines with 10 listed, so
    // one is left over.
    RemarquesLecture toutes = Remarques(0, 1, {1});
    toutes.caracteresRemplaces = Lignes(1, {3});
    toutes.formesIgnorees = Lignes(11, {2, 3, 5, 6, 7, 8, 9, 10, 11, 12});
    QTest::newRow("chaque sorte, le fichier nommé une fois")
        << toutes
        << "Ligne hors format ignorée dans le fichier /d/anglais.txt : 1.\n"
           "Ligne où un caractère inconnu de Windows-1252 a été remplacé par « ? » : 3.\n"
           "Lignes où des formes au-delà des 20 caractères du champ ont été ignorées : 2, 3, 5, 6, "
           "7, 8, 9, 10, 11, 12 (et 1 autre).";
    // Unlike the lines above, the one about the cut names the file again, even after the capacity
    // line has named it.
    RemarquesLecture tropGrand = Remarques(12, 0, {});
    tropGrand.ligneCoupee = 4321;
    QTest::newRow("suite non lue")
        << tropGrand << capacite + "12 lignes de verbes ont été ignorées.\n"
                                   "Le fichier /d/anglais.txt dépasse 1 Mo : la suite n'a pas été "
                                   "lue, à partir de la ligne 4321.";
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
    // One object serves all the calls, and their order matters: each answer depends on the
    // readings before it.
    LecturesVerbes lectures;
    QVERIFY(lectures.EstNouvelle("/d/anglais.txt", 1));
    QVERIFY(!lectures.EstNouvelle("/d/anglais.txt", 1));
    QVERIFY(lectures.EstNouvelle("/d/allemand.txt", 1));
    QVERIFY(lectures.EstNouvelle("/d/anglais.txt", 2));
    // The value 1 was seen before, but 2 came last for this path, so it counts as a change.
    QVERIFY(lectures.EstNouvelle("/d/anglais.txt", 1));
    // The readings of the other file in between have not disturbed what is remembered for this
    // one.
    QVERIFY(!lectures.EstNouvelle("/d/allemand.txt", 1));
}

QTEST_MAIN(TestRemarquesVerbes)
#include "tst_remarques_verbes.moc"
