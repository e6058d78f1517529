// A verb file that cannot be read ends the program: one information box naming it, then the
// end, with no further dialog and no close handling, so that no score is offered. Each row is a
// whole run of the program: the file missing at start-up, missing when its language is chosen
// from the menu, or gone with the whole working folder. The termination request is withdrawn
// between the rows, as a new start of the program would find it.

#include "support/ChaineDeReglage.h"
#include "support/Controles.h"
#include "support/Modal.h"
#include "support/RepertoireDeTest.h"
#include "support/TemoinFenetres.h"
#include "support/Verbes.h"

#include "app/LanceKelvane.h"
#include "app/FenetrePrincipale.h"
#include "ui/Terminaison.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <optional>

namespace {

FenetrePrincipale* FenetrePrincipaleOuverte()
{
    if (QApplication::activeModalWidget())
        return nullptr;
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (auto* principale = qobject_cast<FenetrePrincipale*>(fenetre); principale && principale->isVisible())
            return principale;
    return nullptr;
}

// Runs `action` once the main window is on screen with no dialog over it; ends the event
// loop when the action fails, so that a fault cannot hang the test. The watch ends with
// `duree`, so that it cannot act in the run of the next row.
void QuandFenetrePrincipale(QObject& duree, std::function<void(FenetrePrincipale&)> action)
{
    auto* minuterie = new QTimer(&duree);
    minuterie->setInterval(10);
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, action] {
        FenetrePrincipale* fenetre = FenetrePrincipaleOuverte();
        if (!fenetre)
            return;
        minuterie->stop();
        action(*fenetre);
        if (QTest::currentTestFailed())
            QCoreApplication::exit(1);
    });
    minuterie->start();
}

// The main window as the setup chain leaves it: centred, with the focus in the first answer
// field, and taking an answer.
void VerifiePremiereReponse(FenetrePrincipale& fenetre)
{
    QCOMPARE(fenetre.focusWidget(), Controle(&fenetre, "champInfinitif"));
    const QPoint ecart = fenetre.geometry().center() - fenetre.screen()->availableGeometry().center();
    QVERIFY2(ecart.manhattanLength() <= 40, "the main window is not centred on the screen");
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));

    auto* infinitif = Controle<QLineEdit>(&fenetre, "champInfinitif");
    QTest::keyClicks(infinitif, QStringLiteral("go"));
    QTest::keyClick(infinitif, Qt::Key_Return);
    QCOMPARE(Controle<QLabel>(&fenetre, "libelleNombreReponses")->text(), QStringLiteral("1"));
}

} // namespace

class TestTerminaison : public QObject {
    Q_OBJECT

private slots:
    void init() { OublieTerminaison(); }
    void uneBoitePuisLaFin_data();
    void uneBoitePuisLaFin();
};

void TestTerminaison::uneBoitePuisLaFin_data()
{
    QTest::addColumn<QByteArray>("anglais");  // the verb files written, none when empty
    QTest::addColumn<QByteArray>("allemand");
    QTest::addColumn<bool>("dossierSupprime"); // the working folder deleted once the window is up
    QTest::addColumn<bool>("allemandAuMenu");  // the language chosen from the menu (else English)
    QTest::addColumn<QString>("introuvable"); // the file the box names
    QTest::addColumn<QStringList>("fenetres"); // every window shown, in order

    const QStringList apresLaChaine = {"Choix de la langue", "Thème - Version", "Tirage",
                                       "Ordre alphabétique", "Kelvane", "Choix de la langue",
                                       "Information"};
    // The setup chain runs without waiting for anything, and the main window never appears.
    QTest::newRow("anglais absent au démarrage")
        << QByteArray() << QByteArray("sein*war*gewesen*\xEAtre\r\n") << false << false
        << QStringLiteral("anglais.txt") << QStringList{"Information"};
    QTest::newRow("allemand absent, choisi au menu")
        << VerbesAnglais << QByteArray() << false << true << QStringLiteral("allemand.txt")
        << apresLaChaine;
    QTest::newRow("dossier supprimé, anglais choisi au menu")
        << VerbesAnglais << QByteArray() << true << false << QStringLiteral("anglais.txt")
        << apresLaChaine;
}

void TestTerminaison::uneBoitePuisLaFin()
{
    QFETCH(QByteArray, anglais);
    QFETCH(QByteArray, allemand);
    QFETCH(bool, dossierSupprime);
    QFETCH(bool, allemandAuMenu);
    QFETCH(QString, introuvable);
    QFETCH(QStringList, fenetres);

    RepertoireDeTest dossier;
    if (!anglais.isEmpty())
        dossier.ecris(QStringLiteral("anglais.txt"), anglais);
    if (!allemand.isEmpty())
        dossier.ecris(QStringLiteral("allemand.txt"), allemand);
    const Etape boite = BoiteInformation(
        QStringLiteral("Fichier %1 introuvable !").arg(dossier.chemin(introuvable)));
    TemoinFenetres temoin("FenetrePrincipale", fenetres);

    // Without the main window, the box comes in the setup chain.
    const bool fenetrePrincipale = fenetres.contains(QStringLiteral("Kelvane"));
    ReponsesEnSuite demarrage(fenetrePrincipale ? ChaineParDefaut() : QList<Etape>{boite});
    std::optional<ReponsesEnSuite> apres;
    QObject duree;
    if (fenetrePrincipale)
        QuandFenetrePrincipale(duree, [&](FenetrePrincipale& fenetre) {
            VERIFIE_REPONSES(demarrage);
            VerifiePremiereReponse(fenetre);
            if (QTest::currentTestFailed())
                return;
            if (dossierSupprime)
                QVERIFY(QDir(dossier.chemin(QString())).removeRecursively());
            apres.emplace(QList<Etape>{allemandAuMenu ? DrapeauAllemand() : DrapeauAnglais(), boite});
            QTest::keyClick(&fenetre, Qt::Key_F, Qt::AltModifier);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QTest::keyClick(menu, Qt::Key_L);
        });
    QTimer garde;
    garde.setSingleShot(true);
    connect(&garde, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
    garde.start(20000);

    const int code = LanceKelvane(*qobject_cast<QApplication*>(qApp));

    if (fenetrePrincipale) {
        QVERIFY(apres);
        VERIFIE_REPONSES(*apres);
    } else {
        VERIFIE_REPONSES(demarrage);
    }
    QCOMPARE(code, 0);
    QVERIFY(TerminaisonDemandee());
    QCOMPARE(temoin.montrees(), temoin.attendues());
    QCOMPARE(temoin.fermetures(), 0);
}

QTEST_MAIN(TestTerminaison)
#include "tst_terminaison.moc"
