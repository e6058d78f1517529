// The name dialog, driven as a player would.
#include "scores/ChampNom.h"
#include "scores/Sco_dlg.h"
#include "ui/Modal.h"

#include "RepertoireDeTest.h"
#include "scores/FixtureScores.h"
#include "scores/PiloteFenetres.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QtTest>

namespace {

const QString InviteEnregistrer = QStringLiteral("Entrez votre nom  ou sélectionnez-le dans la liste.");

ChampNom* Champ(QWidget* fenetre)
{
    return fenetre->findChild<ChampNom*>(QStringLiteral("CBDlg"));
}

QLabel* Invite(QWidget* fenetre)
{
    return fenetre->findChild<QLabel*>(QStringLiteral("Label1"));
}

QStringList Elements(ChampNom* champ)
{
    QStringList elements;
    for (int i = 0; i < champ->count(); ++i)
        elements << champ->itemText(i);
    return elements;
}

void EcritNoms(const RepertoireDeTest& repertoire, const QStringList& noms)
{
    std::vector<OctetsScore> scores;
    for (const QString& nom : noms)
        scores.push_back(ScoreDeTest(nom.toLatin1().toStdString(), 10));
    repertoire.ecris("KELVANE.SCO", FichierDe(scores));
}

} // namespace

class TestScoDlg : public QObject {
    Q_OBJECT

private slots:
    void okRefuseSiVidePuisNomTape()
    {
        RepertoireDeTest repertoire;
        TFNomdlg FNomdlg;
        FNomdlg.setCaptionEtInvite("Scores : enregistrer", InviteEnregistrer);
        bool ouvertApresOkVide = false;
        QString titre;
        QuandModal([&](QWidget* fenetre) {
            titre = fenetre->windowTitle();
            Clique(fenetre, "BBOk");
            QTest::keyClick(Champ(fenetre), Qt::Key_Return);
            ouvertApresOkVide = fenetre->isVisible();
            Tape(Champ(fenetre), "Bernard-Marie Dupré");
            QTest::keyClick(Champ(fenetre), Qt::Key_Return);
        });
        MontreModal(FNomdlg);
        QCOMPARE(titre, QStringLiteral("Scores : enregistrer"));
        QVERIFY(ouvertApresOkVide);
        QVERIFY(FNomdlg.NomValide());
        QCOMPARE(FNomdlg.NomJoueur(), std::string("Bernard-Marie Dupr\xE9")); // whole, Windows-1252
    }

    void fermeturesSansOk_data()
    {
        QTest::addColumn<int>("maniere");
        QTest::newRow("Échap") << 0;
        QTest::newRow("Annuler") << 1;
        QTest::newRow("case de fermeture") << 2;
    }

    void fermeturesSansOk()
    {
        QFETCH(int, maniere);
        RepertoireDeTest repertoire;
        TFNomdlg FNomdlg;
        QuandModal([](QWidget* fenetre) {
            Tape(Champ(fenetre), "Paul");
            Clique(fenetre, "BBOk");
        });
        MontreModal(FNomdlg);
        QVERIFY(FNomdlg.NomValide());

        QString texteAuDebut = QStringLiteral("?");
        QuandModal([&](QWidget* fenetre) {
            texteAuDebut = Champ(fenetre)->currentText();
            Tape(Champ(fenetre), "Anne");
            if (maniere == 0)
                QTest::keyClick(Champ(fenetre), Qt::Key_Escape);
            else if (maniere == 1)
                Clique(fenetre, "BBCancel");
            else
                fenetre->close();
        });
        MontreModal(FNomdlg);
        QVERIFY(texteAuDebut.isEmpty());
        QVERIFY(!FNomdlg.NomValide());
    }

    void sansFichierChampSimple()
    {
        RepertoireDeTest repertoire;
        TFNomdlg FNomdlg;
        FNomdlg.setCaptionEtInvite("Scores : enregistrer", InviteEnregistrer);
        QImage sansListe, avecListe;
        QuandModal([&](QWidget* fenetre) {
            sansListe = Champ(fenetre)->grab().toImage();
            QTest::keyClick(Champ(fenetre), Qt::Key_Escape);
        });
        MontreModal(FNomdlg);
        QVERIFY(!Champ(&FNomdlg)->AvecListe());
        QCOMPARE(Invite(&FNomdlg)->text(), QStringLiteral("Entrez votre nom"));
        QCOMPARE(Invite(&FNomdlg)->x(), 70);

        // With a score file, even an empty one, the drop-down arrow is back.
        repertoire.ecris("KELVANE.SCO", {});
        QuandModal([&](QWidget* fenetre) {
            avecListe = Champ(fenetre)->grab().toImage();
            QTest::keyClick(Champ(fenetre), Qt::Key_Escape);
        });
        MontreModal(FNomdlg);
        QVERIFY(Champ(&FNomdlg)->AvecListe());
        QCOMPARE(Invite(&FNomdlg)->text(), InviteEnregistrer);
        QCOMPARE(Invite(&FNomdlg)->x(), 41);
        const QRect coteFleche(sansListe.width() - 18, 0, 18, sansListe.height());
        QVERIFY(sansListe.copy(coteFleche) != avecListe.copy(coteFleche));
    }

    void listeDesNoms_data()
    {
        QTest::addColumn<QStringList>("stockes");
        QTest::addColumn<QStringList>("proposes");
        QTest::newRow("triés, chacun une fois")
            << QStringList{"Paul", "Anne", "Paul", "Bernard"} << QStringList{"Anne", "Bernard", "Paul"};
        QTest::newRow("sans égard à la casse") << QStringList{"bob", "Zoé", "Alice"}
                                               << QStringList{"Alice", "bob", "Zoé"};
        QTest::newRow("fichier vide") << QStringList{} << QStringList{};
    }

    void listeDesNoms()
    {
        QFETCH(QStringList, stockes);
        QFETCH(QStringList, proposes);
        RepertoireDeTest repertoire;
        EcritNoms(repertoire, stockes);
        TFNomdlg FNomdlg;
        // Shown once without a file first: the list and the caller's prompt come back.
        {
            RepertoireDeTest sansFichier;
            QuandModal([](QWidget* fenetre) { QTest::keyClick(Champ(fenetre), Qt::Key_Escape); });
            MontreModal(FNomdlg);
        }
        FNomdlg.setCaptionEtInvite("Scores : effacer", "Sélectionnez un nom dans la liste.");
        QuandModal([](QWidget* fenetre) { QTest::keyClick(Champ(fenetre), Qt::Key_Escape); });
        MontreModal(FNomdlg);
        QVERIFY(Champ(&FNomdlg)->AvecListe());
        QCOMPARE(Elements(Champ(&FNomdlg)), proposes);
        QVERIFY(Champ(&FNomdlg)->currentText().isEmpty());
        QCOMPARE(Invite(&FNomdlg)->text(), QStringLiteral("Sélectionnez un nom dans la liste."));
        QCOMPARE(Invite(&FNomdlg)->x(), 41);
    }

    void casseDifferenteDeuxEntreesEtNomTapeTelQuel()
    {
        RepertoireDeTest repertoire;
        EcritNoms(repertoire, {"Paul", "paul"});
        TFNomdlg FNomdlg;
        QuandModal([](QWidget* fenetre) {
            Tape(Champ(fenetre), "PAUL");
            QTest::keyClick(Champ(fenetre), Qt::Key_Return);
        });
        MontreModal(FNomdlg);
        QStringList elements = Elements(Champ(&FNomdlg));
        elements.sort();
        QCOMPARE(elements, (QStringList{"Paul", "paul"}));
        QCOMPARE(FNomdlg.NomJoueur(), std::string("PAUL"));
    }

    // A stored name that begins with what was typed is never taken in its place: OK and one
    // Enter take the typed text; a stored name is taken when picked from the list.
    void nomTapeTelQuel_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<int>("flechesBas"); // Down presses after typing: a pick from the list
        QTest::addColumn<bool>("parEntree"); // one Enter, else a click on OK
        QTest::addColumn<QString>("attendu");
        QTest::newRow("début d'un nom, OK") << "Jo" << 0 << false << "Jo";
        QTest::newRow("début d'un nom, une Entrée") << "Jo" << 0 << true << "Jo";
        QTest::newRow("début d'un autre nom, une Entrée") << "Lu" << 0 << true << "Lu";
        QTest::newRow("nom entier") << "Luc" << 0 << true << "Luc";
        QTest::newRow("choisi dans la liste") << "" << 2 << true << "Luc";
        QTest::newRow("choisi dans la liste, OK") << "" << 1 << false << "Jonathan";
    }

    void nomTapeTelQuel()
    {
        QFETCH(QString, tape);
        QFETCH(int, flechesBas);
        QFETCH(bool, parEntree);
        QFETCH(QString, attendu);
        RepertoireDeTest repertoire;
        EcritNoms(repertoire, {"Jonathan", "Luc"});
        TFNomdlg FNomdlg;
        bool ouvertApres = true;
        QuandModal([&](QWidget* fenetre) {
            Tape(Champ(fenetre), tape);
            for (int i = 0; i < flechesBas; ++i)
                QTest::keyClick(Champ(fenetre), Qt::Key_Down);
            if (parEntree)
                QTest::keyClick(Champ(fenetre), Qt::Key_Return);
            else
                Clique(fenetre, "BBOk");
            ouvertApres = fenetre->isVisible();
            if (ouvertApres)
                QTest::keyClick(Champ(fenetre), Qt::Key_Escape);
        });
        MontreModal(FNomdlg);
        QVERIFY(!ouvertApres);
        QVERIFY(FNomdlg.NomValide());
        QCOMPARE(QString::fromLatin1(FNomdlg.NomJoueur()), attendu);
    }

    // A screen reader names the field by the prompt shown above it, whichever it is.
    void champNommeParLInvite()
    {
        RepertoireDeTest repertoire;
        TFNomdlg FNomdlg;
        FNomdlg.setCaptionEtInvite("Scores : effacer", "Sélectionnez un nom dans la liste.");
        QStringList noms;
        const auto noteNom = [&](QWidget* fenetre) {
            QAccessibleInterface* champ = QAccessible::queryAccessibleInterface(Champ(fenetre));
            noms << (champ ? champ->text(QAccessible::Name) : QString());
            QTest::keyClick(Champ(fenetre), Qt::Key_Escape);
        };
        QuandModal(noteNom);
        MontreModal(FNomdlg);
        repertoire.ecris("KELVANE.SCO", {});
        QuandModal(noteNom);
        MontreModal(FNomdlg);
        QCOMPARE(noms, (QStringList{"Entrez votre nom", "Sélectionnez un nom dans la liste."}));
    }

    void nomHorsWindows1252Refuse()
    {
        RepertoireDeTest repertoire;
        TFNomdlg FNomdlg;
        QString message;
        bool ouvertApresRefus = false;
        QuandModal([&](QWidget* fenetre) {
            Tape(Champ(fenetre), QStringLiteral("Ali\u0107e"));
            QuandModal(RepondBoite(&message));
            Clique(fenetre, "BBOk");
            ouvertApresRefus = fenetre->isVisible();
            QTest::keyClick(Champ(fenetre), Qt::Key_Escape);
        });
        MontreModal(FNomdlg);
        QVERIFY(ouvertApresRefus);
        QVERIFY2(message.startsWith(QStringLiteral("Avertissement | ")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("« \u0107 »")), qPrintable(message));
        QVERIFY(!FNomdlg.NomValide());
    }
};

QTEST_MAIN(TestScoDlg)
#include "tst_sco_dlg.moc"
