// The working folder deleted while the program runs: choosing the language again reads a verb
// file that is no longer there. The learner gets the usual French box naming it, then the
// end, not the library's English text about the current directory. The termination request
// cannot be undone, so this case has a program of its own.

#include "support/SeanceKelvane.h"

#include "ui/Terminaison.h"

class TestDossierSupprime : public QObject {
    Q_OBJECT

private slots:
    void langueApresSuppression();
};

void TestDossierSupprime::langueApresSuppression()
{
    SeanceKelvane s;
    DEMARRE(s);
    const QString anglais = s.dossier.chemin(QStringLiteral("anglais.txt"));
    QVERIFY(QDir(s.dossier.chemin(QString())).removeRecursively());

    ReponsesEnSuite reponses(
        {DrapeauAnglais(),
         BoiteInformation(QStringLiteral("Fichier %1 introuvable !").arg(anglais))});
    s.Commande(Qt::Key_F, Qt::Key_L);
    VERIFIE_REPONSES(reponses);
    QVERIFY(TerminaisonDemandee());
}

QTEST_MAIN(TestDossierSupprime)
#include "tst_dossier_supprime.moc"
