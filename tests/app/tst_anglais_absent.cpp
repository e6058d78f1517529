// Start-up without the English verb file: one information box, then the end of the program,
// even though the German file is there. The termination request cannot be undone, so this
// case has a program of its own.

#include "support/Controles.h"
#include "support/Modal.h"
#include "support/RepertoireDeTest.h"
#include "support/TemoinFenetres.h"

#include "app/LanceKelvane.h"
#include "ui/Terminaison.h"

class TestAnglaisAbsent : public QObject {
    Q_OBJECT

private slots:
    void uneBoitePuisLaFin();
};

void TestAnglaisAbsent::uneBoitePuisLaFin()
{
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("allemand.txt"), "sein*war*gewesen*\xEAtre\r\n");
    TemoinFenetres temoin("TFKelvane", {"Information"});
    ReponsesEnSuite reponses({BoiteInformation(
        QStringLiteral("Fichier %1 introuvable !").arg(dossier.chemin(QStringLiteral("anglais.txt"))))});

    const int code = LanceKelvane(*qobject_cast<QApplication*>(qApp));

    VERIFIE_REPONSES(reponses);
    QCOMPARE(code, 0);
    QVERIFY(TerminaisonDemandee());
    // The setup chain ran without waiting for anything, and the main window never appeared.
    QCOMPARE(temoin.montrees(), temoin.attendues());
    QCOMPARE(temoin.fermetures(), 0);
}

QTEST_MAIN(TestAnglaisAbsent)
#include "tst_anglais_absent.moc"
