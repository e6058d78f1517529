// The name dialog, driven as a player would.
#include "scores/ChampNom.h"
#include "scores/DialogueNom.h"
#include "ui/Modal.h"

#include "support/RepertoireDeTest.h"
#include "support/Scores.h"
#include "support/Controles.h"
#include "support/DialoguesScriptes.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QtTest>

namespace {

const QString InviteEnregistrer = QStringLiteral("Entrez votre nom  ou sélectionnez-le dans la liste.");
const QString TitreDessine = QStringLiteral("Score : enregistrer"); // before any caller sets one
const QString TitreEnregistrer = QStringLiteral("Scores : enregistrer");
const QString TitreEffacer = QStringLiteral("Scores : effacer");

ChampNom* Champ(QWidget* fenetre) { return Controle<ChampNom>(fenetre, "champNom"); }
QLabel* Invite(QWidget* fenetre) { return Controle<QLabel>(fenetre, "libelleInvite"); }

QStringList Elements(ChampNom* champ)
{
    QStringList elements;
    for (int i = 0; i < champ->count(); ++i)
        elements << champ->itemText(i);
    return elements;
}

void Echap(QWidget* fenetre) { QTest::keyClick(Champ(fenetre), Qt::Key_Escape); }

void EcritNoms(const RepertoireDeTest& repertoire, const QStringList& noms)
{
    std::vector<OctetsScore> scores;
    for (const QString& nom : noms)
        scores.push_back(ScoreDeTest(nom.toLatin1().toStdString(), 10));
    repertoire.ecris("KELVANE.SCO", FichierDe(scores));
}

} // namespace

class TestDialogueNom : public QObject {
    Q_OBJECT

private slots:
    void okRefuseSiVidePuisNomTape();
    void fermeturesSansOk_data();
    void fermeturesSansOk();
    void sansFichierChampSimple();
    void listeDesNoms_data();
    void listeDesNoms();
    void casseDifferenteDeuxEntreesEtNomTapeTelQuel();
    void nomTapeTelQuel_data();
    void nomTapeTelQuel();
    void champNommeParLInvite();
    void nomHorsWindows1252Refuse();
};

void TestDialogueNom::okRefuseSiVidePuisNomTape()
{
    RepertoireDeTest repertoire;
    DialogueNom dialogueNom;
    dialogueNom.DonneTitreEtInvite("Scores : enregistrer", InviteEnregistrer);
    bool ouvertApresOkVide = false;
    QuandModal({TitreEnregistrer, [&](QWidget* fenetre) {
        Clique(fenetre, "boutonOk");
        QTest::keyClick(Champ(fenetre), Qt::Key_Return);
        ouvertApresOkVide = fenetre->isVisible();
        Tape(Champ(fenetre), "Bernard-Marie Dupré");
        QTest::keyClick(Champ(fenetre), Qt::Key_Return);
    }});
    MontreModal(dialogueNom);
    QVERIFY(ouvertApresOkVide);
    QVERIFY(dialogueNom.NomValide());
    QCOMPARE(dialogueNom.NomJoueur(), std::string("Bernard-Marie Dupr\xE9")); // whole, Windows-1252
}

void TestDialogueNom::fermeturesSansOk_data()
{
    FermeturesSansOk_data();
}

void TestDialogueNom::fermeturesSansOk()
{
    QFETCH(FermetureSansOk, fermeture);
    RepertoireDeTest repertoire;
    DialogueNom dialogueNom;
    QuandModal({TitreDessine, [](QWidget* fenetre) {
        Tape(Champ(fenetre), "Paul");
        Clique(fenetre, "boutonOk");
    }});
    MontreModal(dialogueNom);
    QVERIFY(dialogueNom.NomValide());

    QString texteAuDebut = QStringLiteral("?");
    QuandModal({TitreDessine, [&](QWidget* fenetre) {
        texteAuDebut = Champ(fenetre)->currentText();
        Tape(Champ(fenetre), "Anne");
        FermeSansOk(fenetre, Champ(fenetre), "boutonAnnuler", fermeture);
    }});
    MontreModal(dialogueNom);
    QVERIFY(texteAuDebut.isEmpty());
    QVERIFY(!dialogueNom.NomValide());
}

void TestDialogueNom::sansFichierChampSimple()
{
    RepertoireDeTest repertoire;
    DialogueNom dialogueNom;
    dialogueNom.DonneTitreEtInvite("Scores : enregistrer", InviteEnregistrer);
    QImage sansListe, avecListe;
    QuandModal({TitreEnregistrer, [&](QWidget* fenetre) {
        sansListe = Champ(fenetre)->grab().toImage();
        Echap(fenetre);
    }});
    MontreModal(dialogueNom);
    QVERIFY(!Champ(&dialogueNom)->AvecListe());
    QCOMPARE(Invite(&dialogueNom)->text(), QStringLiteral("Entrez votre nom"));
    QCOMPARE(Invite(&dialogueNom)->x(), 70);

    // With a score file, even an empty one, the drop-down arrow is back.
    repertoire.ecris("KELVANE.SCO", {});
    QuandModal({TitreEnregistrer, [&](QWidget* fenetre) {
        avecListe = Champ(fenetre)->grab().toImage();
        Echap(fenetre);
    }});
    MontreModal(dialogueNom);
    QVERIFY(Champ(&dialogueNom)->AvecListe());
    QCOMPARE(Invite(&dialogueNom)->text(), InviteEnregistrer);
    QCOMPARE(Invite(&dialogueNom)->x(), 41);
    const QRect coteFleche(sansListe.width() - 18, 0, 18, sansListe.height());
    QVERIFY(sansListe.copy(coteFleche) != avecListe.copy(coteFleche));
}

void TestDialogueNom::listeDesNoms_data()
{
    QTest::addColumn<QStringList>("stockes");
    QTest::addColumn<QStringList>("proposes");
    QTest::newRow("triés, chacun une fois")
        << QStringList{"Paul", "Anne", "Paul", "Bernard"} << QStringList{"Anne", "Bernard", "Paul"};
    QTest::newRow("sans égard à la casse") << QStringList{"bob", "Zoé", "Alice"}
                                           << QStringList{"Alice", "bob", "Zoé"};
    QTest::newRow("fichier vide") << QStringList{} << QStringList{};
}

void TestDialogueNom::listeDesNoms()
{
    QFETCH(QStringList, stockes);
    QFETCH(QStringList, proposes);
    RepertoireDeTest repertoire;
    EcritNoms(repertoire, stockes);
    DialogueNom dialogueNom;
    // Shown once without a file first: the list and the caller's prompt come back.
    {
        RepertoireDeTest sansFichier;
        QuandModal({TitreDessine, Echap});
        MontreModal(dialogueNom);
    }
    dialogueNom.DonneTitreEtInvite(TitreEffacer, "Sélectionnez un nom dans la liste.");
    QuandModal({TitreEffacer, Echap});
    MontreModal(dialogueNom);
    QVERIFY(Champ(&dialogueNom)->AvecListe());
    QCOMPARE(Elements(Champ(&dialogueNom)), proposes);
    QVERIFY(Champ(&dialogueNom)->currentText().isEmpty());
    QCOMPARE(Invite(&dialogueNom)->text(), QStringLiteral("Sélectionnez un nom dans la liste."));
    QCOMPARE(Invite(&dialogueNom)->x(), 41);
}

void TestDialogueNom::casseDifferenteDeuxEntreesEtNomTapeTelQuel()
{
    RepertoireDeTest repertoire;
    EcritNoms(repertoire, {"Paul", "paul"});
    DialogueNom dialogueNom;
    QuandModal({TitreDessine, [](QWidget* fenetre) {
        Tape(Champ(fenetre), "PAUL");
        QTest::keyClick(Champ(fenetre), Qt::Key_Return);
    }});
    MontreModal(dialogueNom);
    QStringList elements = Elements(Champ(&dialogueNom));
    elements.sort();
    QCOMPARE(elements, (QStringList{"Paul", "paul"}));
    QCOMPARE(dialogueNom.NomJoueur(), std::string("PAUL"));
}

// A stored name that begins with what was typed is never taken in its place: OK and one
// Enter take the typed text; a stored name is taken when picked from the list.
void TestDialogueNom::nomTapeTelQuel_data()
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

void TestDialogueNom::nomTapeTelQuel()
{
    QFETCH(QString, tape);
    QFETCH(int, flechesBas);
    QFETCH(bool, parEntree);
    QFETCH(QString, attendu);
    RepertoireDeTest repertoire;
    EcritNoms(repertoire, {"Jonathan", "Luc"});
    DialogueNom dialogueNom;
    bool ouvertApres = true;
    QuandModal({TitreDessine, [&](QWidget* fenetre) {
        Tape(Champ(fenetre), tape);
        for (int i = 0; i < flechesBas; ++i)
            QTest::keyClick(Champ(fenetre), Qt::Key_Down);
        if (parEntree)
            QTest::keyClick(Champ(fenetre), Qt::Key_Return);
        else
            Clique(fenetre, "boutonOk");
        ouvertApres = fenetre->isVisible();
        if (ouvertApres)
            Echap(fenetre);
    }});
    MontreModal(dialogueNom);
    QVERIFY(!ouvertApres);
    QVERIFY(dialogueNom.NomValide());
    QCOMPARE(QString::fromLatin1(dialogueNom.NomJoueur()), attendu);
}

// A screen reader names the field by the prompt shown above it, whichever it is.
void TestDialogueNom::champNommeParLInvite()
{
    RepertoireDeTest repertoire;
    DialogueNom dialogueNom;
    dialogueNom.DonneTitreEtInvite(TitreEffacer, "Sélectionnez un nom dans la liste.");
    QStringList noms;
    const auto noteNom = [&](QWidget* fenetre) {
        QAccessibleInterface* champ = QAccessible::queryAccessibleInterface(Champ(fenetre));
        noms << (champ ? champ->text(QAccessible::Name) : QString());
        Echap(fenetre);
    };
    QuandModal({TitreEffacer, noteNom});
    MontreModal(dialogueNom);
    repertoire.ecris("KELVANE.SCO", {});
    QuandModal({TitreEffacer, noteNom});
    MontreModal(dialogueNom);
    QCOMPARE(noms, (QStringList{"Entrez votre nom", "Sélectionnez un nom dans la liste."}));
}

void TestDialogueNom::nomHorsWindows1252Refuse()
{
    RepertoireDeTest repertoire;
    DialogueNom dialogueNom;
    QString message;
    bool ouvertApresRefus = false;
    QuandModal({TitreDessine, [&](QWidget* fenetre) {
        Tape(Champ(fenetre), QStringLiteral("Ali\u0107e"));
        QuandModal(BoiteNotee(QStringLiteral("Avertissement"), &message));
        Clique(fenetre, "boutonOk");
        ouvertApresRefus = fenetre->isVisible();
        Echap(fenetre);
    }});
    MontreModal(dialogueNom);
    QVERIFY(ouvertApresRefus);
    QVERIFY2(message.contains(QStringLiteral("« \u0107 »")), qPrintable(message));
    QVERIFY(!dialogueNom.NomValide());
}

QTEST_MAIN(TestDialogueNom)
#include "tst_dialogue_nom.moc"
