// The readable-colour rules every window uses: the WCAG 2 contrast ratio, and the nearest
// readable shade of a designed colour.

#include "ui/Lisibilite.h"

#include <QColor>
#include <QtTest>

class TestLisibilite : public QObject {
    Q_OBJECT

private slots:
    void rapportsConnus_data();
    void rapportsConnus();
    void couleurDessineeGardeeSiElleSeLit();
};

void TestLisibilite::rapportsConnus_data()
{
    QTest::addColumn<QColor>("texte");
    QTest::addColumn<QColor>("fond");
    QTest::addColumn<double>("rapport");
    QTest::newRow("noir sur blanc") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("blanc sur noir") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("même couleur") << QColor(Qt::red) << QColor(Qt::red) << 1.0;
    QTest::newRow("rouge sur blanc") << QColor(Qt::red) << QColor(Qt::white) << 3.998;
    QTest::newRow("bleu sur blanc") << QColor(Qt::blue) << QColor(Qt::white) << 8.592;
    QTest::newRow("gris 118 sur blanc") << QColor(118, 118, 118) << QColor(Qt::white) << 4.542;
}

// The WCAG 2 figures, to three decimals.
void TestLisibilite::rapportsConnus()
{
    QFETCH(QColor, texte);
    QFETCH(QColor, fond);
    QFETCH(double, rapport);
    QCOMPARE(std::round(RapportDeContraste(texte, fond) * 1000) / 1000, rapport);
}

// A colour that reads well stays exactly; one that does not becomes the nearest readable
// shade of its hue, darker on a light background and lighter on a dark one.
void TestLisibilite::couleurDessineeGardeeSiElleSeLit()
{
    QCOMPARE(CouleurLisible(Qt::blue, Qt::white), QColor(Qt::blue));
    QCOMPARE(CouleurLisible(QColor(0, 0, 128), QColor(239, 239, 239)), QColor(0, 0, 128));
    for (const auto& [dessinee, fond] : {std::pair{QColor(Qt::red), QColor(Qt::white)},
                                         std::pair{QColor(Qt::red), QColor(192, 192, 192)},
                                         std::pair{QColor(Qt::blue), QColor(35, 35, 35)},
                                         std::pair{QColor(0, 0, 128), QColor(53, 53, 53)},
                                         std::pair{QColor(Qt::black), QColor(53, 53, 53)},
                                         std::pair{QColor(190, 190, 190), QColor(Qt::white)},
                                         // a dark desktop's text on a page designed white
                                         std::pair{QColor(238, 238, 236), QColor(Qt::white)},
                                         std::pair{QColor(Qt::white), QColor(Qt::white)}}) {
        const QColor lisible = CouleurLisible(dessinee, fond);
        // As drawn on the screen too, with eight bits a channel.
        const QColor affichee = QColor::fromRgb(lisible.rgb());
        QVERIFY2(RapportDeContraste(affichee, fond) >= ContrasteMinimal,
                 qPrintable(QStringLiteral("%1 : %2").arg(affichee.name()).arg(RapportDeContraste(affichee, fond))));
        QVERIFY2(RapportDeContraste(lisible, fond) < ContrasteMinimal + 0.1, "the nearest shade");
        QCOMPARE(lisible.hslHue(), dessinee.hslHue());
        const bool fondSombre = fond.lightnessF() < 0.5;
        QCOMPARE(lisible.lightnessF() > dessinee.lightnessF(), fondSombre);
    }
}

QTEST_GUILESS_MAIN(TestLisibilite)
#include "tst_lisibilite.moc"
