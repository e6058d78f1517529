// The whole run as the program makes it: the setup chain at start-up, the main window, one
// answer, then the German language chosen from the menu while its verb file is missing: one
// information box, then the end, with no further dialog and no close handling. The
// termination request cannot be undone, so this case has a program of its own.

#include "support/ChaineDeReglage.h"
#include "support/Controles.h"
#include "support/Modal.h"
#include "support/RepertoireDeTest.h"
#include "support/SeanceKelvane.h"
#include "support/TemoinFenetres.h"
#include "support/Verbes.h"

#include "app/LanceKelvane.h"
#include "ui/Terminaison.h"

#include <QScreen>
#include <QTimer>

#include <optional>

namespace {

TFKelvane* FenetrePrincipaleOuverte()
{
    if (QApplication::activeModalWidget())
        return nullptr;
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (auto* principale = qobject_cast<TFKelvane*>(fenetre); principale && principale->isVisible())
            return principale;
    return nullptr;
}

// Runs `action` once the main window is on screen with no dialog over it; ends the event
// loop when the action fails, so that a fault cannot hang the test.
void QuandFenetrePrincipale(std::function<void(TFKelvane&)> action)
{
    auto* minuterie = new QTimer(qApp);
    minuterie->setInterval(10);
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, action] {
        TFKelvane* fenetre = FenetrePrincipaleOuverte();
        if (!fenetre)
            return;
        minuterie->stop();
        minuterie->deleteLater();
        action(*fenetre);
        if (QTest::currentTestFailed())
            QCoreApplication::exit(1);
    });
    minuterie->start();
}

} // namespace

class TestAllemandAbsent : public QObject {
    Q_OBJECT

private slots:
    void langueDuMenuSansFichier();
};

void TestAllemandAbsent::langueDuMenuSansFichier()
{
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("anglais.txt"), VerbesAnglais);
    TemoinFenetres temoin("TFKelvane", {"Choix de la langue", "Thème - Version", "Tirage",
                                        "Ordre alphabétique", "Kelvane", "Choix de la langue",
                                        "Information"});
    ReponsesEnSuite demarrage(ChaineParDefaut());
    std::optional<ReponsesEnSuite> apres;

    QuandFenetrePrincipale([&](TFKelvane& fenetre) {
        VERIFIE_REPONSES(demarrage);
        // Shown after the chain, centred, with the focus in the first answer field.
        QCOMPARE(fenetre.focusWidget(), Controle(&fenetre, "EInfinitif"));
        const QPoint ecart =
            fenetre.geometry().center() - fenetre.screen()->availableGeometry().center();
        QVERIFY2(ecart.manhattanLength() <= 40, "the main window is not centred on the screen");
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));

        auto* infinitif = Controle<QLineEdit>(&fenetre, "EInfinitif");
        QTest::keyClicks(infinitif, QStringLiteral("go"));
        QTest::keyClick(infinitif, Qt::Key_Return);
        QCOMPARE(Controle<QLabel>(&fenetre, "LN_rep")->text(), QStringLiteral("1"));

        apres.emplace(QList<Etape>{
            DrapeauAllemand(),
            BoiteInformation(QStringLiteral("Fichier %1 introuvable !")
                                 .arg(dossier.chemin(QStringLiteral("allemand.txt"))))});
        QTest::keyClick(&fenetre, Qt::Key_F, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_L);
    });
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(2); });

    const int code = LanceKelvane(*qobject_cast<QApplication*>(qApp));

    QCOMPARE(code, 0);
    QVERIFY(apres);
    VERIFIE_REPONSES(*apres);
    QVERIFY(TerminaisonDemandee());
    // After the box nothing waited for the learner, and the window closed without its close
    // handling, so no score was offered.
    QCOMPARE(temoin.montrees(), temoin.attendues());
    QCOMPARE(temoin.fermetures(), 0);
}

QTEST_MAIN(TestAllemandAbsent)
#include "tst_allemand_absent.moc"
