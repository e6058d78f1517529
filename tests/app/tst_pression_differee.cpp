// The delayed press of an access letter, on its own: seen pressed at once, one click a moment
// later, and none at all when it is called off or its button went away meanwhile.

#include "app/PressionDifferee.h"

#include "support/Attente.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

constexpr std::chrono::milliseconds Duree{50};

} // namespace

class TestPressionDifferee : public QObject {
    Q_OBJECT

private slots:
    void pression_data();
    void pression();
    void boutonDetruitPendantLaPression();
};

void TestPressionDifferee::pression_data()
{
    QTest::addColumn<QString>("entreTemps"); // what happens while the press is pending
    QTest::addColumn<int>("clicsAttendus");
    QTest::newRow("rien") << "rien" << 1;
    QTest::newRow("seconde pression, sur un autre bouton") << "autre" << 1;
    QTest::newRow("annulée") << "annule" << 0;
    QTest::newRow("bouton caché") << "cache" << 0;
}

void TestPressionDifferee::pression()
{
    QFETCH(QString, entreTemps);
    QFETCH(int, clicsAttendus);
    QWidget fenetre;
    auto* bouton = new QPushButton(QStringLiteral("&Suivant"), &fenetre);
    auto* autre = new QPushButton(QStringLiteral("&Arrêter"), &fenetre);
    fenetre.show();
    QSignalSpy clics(bouton, &QPushButton::clicked);
    QSignalSpy clicsAutre(autre, &QPushButton::clicked);
    PressionDifferee pression(Duree);

    pression.Presse(*bouton);
    QVERIFY(bouton->isDown());
    QCOMPARE(clics.count(), 0);
    if (entreTemps == u"autre") {
        pression.Presse(*autre);
        QVERIFY(!autre->isDown());
    } else if (entreTemps == u"annule") {
        pression.Annule();
    } else if (entreTemps == u"cache") {
        bouton->hide();
    }

    QTest::qWait(3 * Duree.count());
    QVERIFY(!bouton->isDown());
    QCOMPARE(clics.count(), clicsAttendus);
    QCOMPARE(clicsAutre.count(), 0); // a second press waits for none

    // Nothing is left pending: the next press is shown at once.
    pression.Presse(*autre);
    QVERIFY(autre->isDown());
    pression.Annule();
}

// A button that goes while its press is pending takes nothing with it.
void TestPressionDifferee::boutonDetruitPendantLaPression()
{
    PressionDifferee pression(Duree);
    auto bouton = std::make_unique<QPushButton>(QStringLiteral("&Suivant"));
    bouton->show();
    pression.Presse(*bouton);
    bouton.reset();
    QTest::qWait(3 * Duree.count());

    // The next press works as the first.
    QPushButton suivant(QStringLiteral("&Suivant"));
    suivant.show();
    QSignalSpy clics(&suivant, &QPushButton::clicked);
    pression.Presse(suivant);
    QVERIFY(suivant.isDown());
    ATTEND_COMPARE(clics.count(), 1);
}

QTEST_MAIN(TestPressionDifferee)
#include "tst_pression_differee.moc"
