// A verb file that cannot be read ends the program: one information box naming it, then the
// end, with no further dialog and no close handling, so that no score is offered. Each row is a
// whole run of the program: the file missing at start-up, a folder in its place, missing when
// its language is chosen from the menu, or gone with the whole working folder. The termination
// request is withdrawn between the rows, as a new start of the program would find it. A working
// folder that cannot be used stops the program before that, telling why in a box too.

#include "support/ChaineDeReglage.h"
#include "support/Controles.h"
#include "support/DialoguesScriptes.h"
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
    void dossierInutilisable_data();
    void dossierInutilisable();
};

void TestTerminaison::uneBoitePuisLaFin_data()
{
    QTest::addColumn<QByteArray>("anglais");  // the verb files written, none when empty
    QTest::addColumn<QByteArray>("allemand");
    QTest::addColumn<bool>("dossierAnglais");  // a folder named anglais.txt
    QTest::addColumn<bool>("dossierSupprime"); // the working folder deleted once the window is up
    QTest::addColumn<bool>("allemandAuMenu");  // the language chosen from the menu (else English)
    QTest::addColumn<QString>("introuvable"); // the file the box names
    QTest::addColumn<QString>("texte");       // of the box, %1 standing for that file's path
    QTest::addColumn<QStringList>("fenetres"); // every window shown, in order

    const QStringList apresLaChaine = {"Choix de la langue", "Thème - Version", "Tirage",
                                       "Ordre alphabétique", "Kelvane", "Choix de la langue",
                                       "Information"};
    const QString introuvable = QStringLiteral("Fichier %1 introuvable !");
    // The setup chain runs without waiting for anything, and the main window never appears.
    QTest::newRow("anglais absent au démarrage")
        << QByteArray() << QByteArray("sein*war*gewesen*\xEAtre\r\n") << false << false << false
        << QStringLiteral("anglais.txt") << introuvable << QStringList{"Information"};
    QTest::newRow("un dossier à la place de l'anglais")
        << QByteArray() << QByteArray("sein*war*gewesen*\xEAtre\r\n") << true << false << false
        << QStringLiteral("anglais.txt")
        << QStringLiteral("Erreur d'entrée/sortie sur le fichier %1 : ce n'est pas un fichier ordinaire.")
        << QStringList{"Information"};
    QTest::newRow("allemand absent, choisi au menu")
        << VerbesAnglais << QByteArray() << false << false << true << QStringLiteral("allemand.txt")
        << introuvable << apresLaChaine;
    QTest::newRow("dossier supprimé, anglais choisi au menu")
        << VerbesAnglais << QByteArray() << false << true << false << QStringLiteral("anglais.txt")
        << introuvable << apresLaChaine;
}

void TestTerminaison::uneBoitePuisLaFin()
{
    QFETCH(QByteArray, anglais);
    QFETCH(QByteArray, allemand);
    QFETCH(bool, dossierAnglais);
    QFETCH(bool, dossierSupprime);
    QFETCH(bool, allemandAuMenu);
    QFETCH(QString, introuvable);
    QFETCH(QString, texte);
    QFETCH(QStringList, fenetres);
#ifdef _WIN32
    if (dossierSupprime)
        QSKIP("Windows removes no folder that is a process's current one, as the working folder is");
#endif

    RepertoireDeTest dossier;
    if (!anglais.isEmpty())
        dossier.ecris(QStringLiteral("anglais.txt"), anglais);
    if (!allemand.isEmpty())
        dossier.ecris(QStringLiteral("allemand.txt"), allemand);
    if (dossierAnglais)
        QVERIFY(QDir(dossier.chemin(QString())).mkdir(QStringLiteral("anglais.txt")));
    const Etape boite = BoiteInformation(texte.arg(dossier.chemin(introuvable)));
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

void TestTerminaison::dossierInutilisable_data()
{
    QTest::addColumn<QString>("nom"); // in the test's folder
    QTest::addColumn<QString>("raison"); // %1: the folder's path
    QTest::newRow("absent") << "absent" << "le dossier « %1 » n'existe pas.";
    QTest::newRow("un fichier") << "fichier" << "« %1 » n'est pas un dossier.";
}

// A learner started from the menu sees no standard error: why the program cannot start is
// told in a box too.
void TestTerminaison::dossierInutilisable()
{
    QFETCH(QString, nom);
    QFETCH(QString, raison);
    RepertoireDeTest repertoire;
    repertoire.ecris(QStringLiteral("fichier"), "x");
    const QString dossier = repertoire.chemin(nom);
    const QByteArray ancien = qgetenv("KELVANE_DOSSIER");
    qputenv("KELVANE_DOSSIER", QFile::encodeName(dossier));
    const QString avant = QDir::currentPath();
    ReponsesEnSuite boite({Boite(QStringLiteral("Erreur"),
                                 QStringLiteral("Kelvane ne peut pas démarrer : ") + raison.arg(dossier))});
    const bool entre = EntreDansLeDossierDeTravail();
    qputenv("KELVANE_DOSSIER", ancien);
    VERIFIE_REPONSES(boite);
    QVERIFY(!entre);
    QCOMPARE(QDir::currentPath(), avant);
}

QTEST_MAIN(TestTerminaison)
#include "tst_terminaison.moc"
