// The main window with the score windows of the run: the save offered at close, the score
// commands of the menu and the three information boxes, driven as a learner would.

#include "support/Attente.h"
#include "support/Controles.h"
#include "support/DetenteurDuVerrou.h"
#include "support/DialoguesScriptes.h"
#include "support/SeanceKelvane.h"


#include <QDir>
#include <QMessageBox>

namespace {

// A learner's session whose password dialog has read the folder's password file, as the
// program's start-up has it read once the main window is created.
struct SeanceAvecScores : SeanceKelvane {
    void Demarre()
    {
        SeanceKelvane::Demarre();
        if (QTest::currentTestFailed())
            return;
        scores.motDePasse.Initialise();
    }
};

Etape NomSaisi(const QString& nom)
{
    return {QStringLiteral("Scores : enregistrer"), [nom](QWidget* f) {
                QTest::keyClicks(CibleClavier(f), nom);
                Entree(f);
            }};
}

Etape Annule(const QString& titre)
{
    return {titre, [](QWidget* f) { QTest::keyClick(CibleClavier(f), Qt::Key_Escape); }};
}

Etape Ferme(const QString& titre)
{
    return {titre, [](QWidget* f) { f->close(); }};
}

// The error box of a handler: caption "Kelvane", its text checked to name the file.
Etape BoiteErreur(const QString& fichier)
{
    return {QStringLiteral("Kelvane"), [fichier](QWidget* f) {
                auto* boite = qobject_cast<QMessageBox*>(f);
                QVERIFY2(boite, "a message box");
                QVERIFY(boite->text().contains(fichier));
                Entree(f);
            }};
}

} // namespace

class TestFermetureScores : public QObject {
    Q_OBJECT

private slots:
    void fermetureEnregistreLeScoreEtMontreLeTableau();
    void nomAnnuleNeCreeAucunFichier();
    void erreurDEnregistrementGardeLaFenetreOuverte_data();
    void erreurDEnregistrementGardeLaFenetreOuverte();
    void sansReponseAucuneBoite();
    void attenteDuVerrouSansSecondeCommande();
    void commandesDuMenu_data();
    void commandesDuMenu();
};

void TestFermetureScores::fermetureEnregistreLeScoreEtMontreLeTableau()
{
    SeanceAvecScores seance;
    DEMARRE(seance);
    QVERIFY2(seance.dossier.existe(QStringLiteral("KELVANE.PWD")),
             "the password file exists once the windows of the run are created");
    seance.Repond("champInfinitif", QStringLiteral("faux"));

    ReponsesEnSuite reponses({NomSaisi(QStringLiteral("Paul")), Ferme(QStringLiteral("Score"))});
    QVERIFY(seance.fenetre->close());
    VERIFIE_REPONSES(reponses);
    QVERIFY(!seance.fenetre->isVisible());

    const QByteArray fichier = seance.dossier.lis(QStringLiteral("KELVANE.SCO"));
    QCOMPARE(fichier.size(), 40);
    QCOMPARE(fichier.mid(0, 5), QByteArray("\x04Paul"));
    QCOMPARE(fichier.mid(24, 4), QByteArray("\x03" "Ang"));
    QCOMPARE(fichier.mid(28, 12), QByteArray("\x01\0\0\0\0\0\0\0\0\0\0\0", 12)); // 1, 0, mark 0
    QVERIFY(!seance.dossier.existe(QStringLiteral("KELVANE.TMP")));
}

void TestFermetureScores::nomAnnuleNeCreeAucunFichier()
{
    SeanceAvecScores seance;
    DEMARRE(seance);
    seance.Repond("champInfinitif", QStringLiteral("go"));

    ReponsesEnSuite reponses({Annule(QStringLiteral("Scores : enregistrer"))});
    QVERIFY(seance.fenetre->close());
    VERIFIE_REPONSES(reponses);
    QVERIFY(!seance.dossier.existe(QStringLiteral("KELVANE.SCO")));
}

void TestFermetureScores::erreurDEnregistrementGardeLaFenetreOuverte_data()
{
    QTest::addColumn<bool>("caseDeFermeture");
    QTest::newRow("nom donné") << false;
    // Qt lets the close box through to a window whose own close is running, dialog or not.
    QTest::newRow("case de fermeture pendant le nom") << true;
}

// A score file that cannot be replaced (here a directory stands in its place): the error box,
// the window stays open, and the next close offers the save again. A close box used while the
// save runs is refused.
void TestFermetureScores::erreurDEnregistrementGardeLaFenetreOuverte()
{
    QFETCH(bool, caseDeFermeture);
    SeanceAvecScores seance;
    DEMARRE(seance);
    seance.Repond("champInfinitif", QStringLiteral("go"));
    QVERIFY(QDir(seance.dossier.chemin(QString())).mkdir(QStringLiteral("KELVANE.SCO")));
    QSignalSpy derniereFenetreFermee(qApp, &QGuiApplication::lastWindowClosed);

    // The name list cannot be read either: its own error box comes first.
    const Etape nom = NomSaisi(QStringLiteral("Anne"));
    ReponsesEnSuite echec({BoiteErreur(QStringLiteral("KELVANE.SCO")),
                           {nom.titre,
                            [&](QWidget* f) {
                                if (caseDeFermeture)
                                    CaseDeFermeture(seance.fenetre.get());
                                nom.action(f);
                            }},
                           BoiteErreur(QStringLiteral("KELVANE.SCO"))});
    seance.action("actionQuitter")->trigger();
    VERIFIE_REPONSES(echec);
    QVERIFY(seance.fenetre->isVisible());
    QCOMPARE(derniereFenetreFermee.count(), 0);
    QCOMPARE(seance.etat.reponses, 1);

    ReponsesEnSuite encore({BoiteErreur(QStringLiteral("KELVANE.SCO")),
                            Annule(QStringLiteral("Scores : enregistrer"))});
    QVERIFY(seance.fenetre->close());
    VERIFIE_REPONSES(encore);
}

void TestFermetureScores::sansReponseAucuneBoite()
{
    SeanceAvecScores seance;
    DEMARRE(seance);
    ReponsesEnSuite aucune({});
    QVERIFY(seance.fenetre->close());
    VERIFIE_REPONSES(aucune);
}

// While the save offered at close waits for the lock that another process holds, the close box
// and the menu's access letter do nothing: the save is not offered a second time, and the
// window closes once, when the save is done.
void TestFermetureScores::attenteDuVerrouSansSecondeCommande()
{
    SeanceAvecScores seance;
    DEMARRE(seance);
    seance.Repond("champInfinitif", QStringLiteral("faux"));
    DetenteurDuVerrou detenteur;
    bool visiblePendantLAttente = false;
    bool menuOuvert = true;
    const Etape nom = NomSaisi(QStringLiteral("Paul"));
    ReponsesEnSuite reponses({{nom.titre,
                               [&](QWidget* f) {
                                   nom.action(f);
                                   QTimer::singleShot(100, seance.fenetre.get(), [&] {
                                       CaseDeFermeture(seance.fenetre.get());
                                       QTest::keyClick(seance.fenetre.get(), Qt::Key_S, Qt::AltModifier);
                                       menuOuvert = QApplication::activePopupWidget() != nullptr;
                                       visiblePendantLAttente = seance.fenetre->isVisible();
                                       detenteur.Libere();
                                   });
                               }},
                              Ferme(QStringLiteral("Score"))});
    QVERIFY(seance.fenetre->close());
    VERIFIE_REPONSES(reponses);
    QVERIFY(visiblePendantLAttente);
    QVERIFY(!menuOuvert);
    QVERIFY(!seance.fenetre->isVisible());
    QCOMPARE(seance.dossier.lis(QStringLiteral("KELVANE.SCO")).size(), 40);
}

void TestFermetureScores::commandesDuMenu_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("item");
    QTest::addColumn<QList<Etape>>("fenetres");

    QTest::newRow("Score : consulter, sans fichier")
        << int(Qt::Key_F) << int(Qt::Key_C)
        << QList<Etape>{Boite(QStringLiteral("Avertissement"),
                              QStringLiteral("Il n'y a pas de scores enregistrés")),
                        Ferme(QStringLiteral("Score"))};
    QTest::newRow("Score : effacer, sans fichier")
        << int(Qt::Key_F) << int(Qt::Key_E)
        << QList<Etape>{Boite(QStringLiteral("Avertissement"),
                              QStringLiteral("Il n'y a pas de scores enregistrés"))};
    QTest::newRow("Utilisation") << int(Qt::Key_A) << int(Qt::Key_U)
                                 << QList<Etape>{Ferme(QStringLiteral("Kelvane : utilisation"))};
    QTest::newRow("Copyright") << int(Qt::Key_A) << int(Qt::Key_C)
                               << QList<Etape>{Ferme(QStringLiteral("Copyright"))};
    QTest::newRow("A propos") << int(Qt::Key_A) << int(Qt::Key_A)
                              << QList<Etape>{Ferme(QStringLiteral("A propos"))};
}

void TestFermetureScores::commandesDuMenu()
{
    QFETCH(int, menu);
    QFETCH(int, item);
    QFETCH(QList<Etape>, fenetres);

    SeanceAvecScores seance;
    DEMARRE(seance);
    // Between verbs, so that Alt+A opens the "Aide" menu rather than pressing "Arrêter".
    ReponsesEnSuite reponses(fenetres);
    seance.Commande(Qt::Key(menu), Qt::Key(item));
    ATTEND_COMPARE(reponses.titresVus().size(), fenetres.size());
    VERIFIE_REPONSES(reponses);
}

QTEST_MAIN(TestFermetureScores)
#include "tst_fermeture_scores.moc"
