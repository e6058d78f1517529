/*
 * Checks a dialog that asks for a starting verb: the lines it lists in each mode, the answer each
 * gesture gives, its behaviour with no verb, its place and its look. The tests that want an answer
 * arm a scripted action first, then call Depart(), which opens the dialog and reduces its answer
 * to one int. The action runs while that call waits and stores what it sees in captured locals,
 * compared after the dialog has closed. A sample of four verbs, whose two tables differ in order,
 * shows which table the dialog reads.
 */
#include "dialogs/DialogueVerbeDepart.h"

#include "core/exercice/Exercice.h"
#include "ui/Modal.h"

#include "support/Apparence.h"
#include "support/Controles.h"
#include "support/DialoguesScriptes.h"
#include "support/TemoinFenetres.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

const QString Titre = QStringLiteral("Ordre alphabétique");

// Shows the dialog and gives its answer: the index chosen, RienDeSelectionne for OK with no
// line selected, AucunChoix for no answer at all.
constexpr int RienDeSelectionne = -1;
// Both special values are negative, so neither can be taken for a line number, and they differ so
// that closing the dialog is not confused with OK on nothing.
constexpr int AucunChoix = -2;
int Depart(DialogueVerbeDepart& dialogue)
{
    const auto choix = dialogue.Demande();
    if (!choix)
        return AucunChoix;
    return *choix ? static_cast<int>(**choix) : RienDeSelectionne;
}

// The two middle texts stay empty, as these tests compare only infinitives and translations.
Verbe VerbeDe(const char* infinitif, const char* traduction)
{
    return {infinitif, "", "", traduction};
}

// Four verbs; the translation table is in another order than the file's, and the texts hold
// Windows-1252 accents and a trailing blank, which the list keeps.
EtatExercice EtatAQuatreVerbes(bool modeTheme)
{
    EtatExercice etat;
    etat.mode = modeTheme ? ModeExercice::Theme : ModeExercice::Version;
    // A hexadecimal escape runs on through every hex digit that follows it. Here "t" and "l" end
    // it, so each accent stays a single byte; a text going on with a letter from a to f would need
    // its literal split.
    etat.verbesDuFichier = {VerbeDe("go", "aller"), VerbeDe("take ", "prendre"), VerbeDe("be", "\xEAtre"),
                         VerbeDe("arise", "s'\xE9lever ")};
    etat.verbesParTraduction = {etat.verbesDuFichier[0], etat.verbesDuFichier[2], etat.verbesDuFichier[1],
                       etat.verbesDuFichier[3]};
    return etat;
}

QStringList Lignes(const QListWidget& liste)
{
    QStringList lignes;
    for (int i = 0; i < liste.count(); ++i)
        lignes << liste.item(i)->text();
    return lignes;
}

QListWidget* Liste(QWidget* dialogue) { return Controle<QListWidget>(dialogue, "listeVerbes"); }
QPushButton* BoutonOK(QWidget* dialogue) { return Controle<QPushButton>(dialogue, "boutonOk"); }

// The point is in the viewport's coordinates, so mouse events using it must be sent to viewport(),
// not to the list.
QPoint CentreDeLigne(QListWidget* liste, int ligne)
{
    return liste->visualItemRect(liste->item(ligne)).center();
}

// A person's double click: the first click, then the second press, which comes as the
// double click.
void DoubleClic(QWidget* surface, QPoint point)
{
    QTest::mouseClick(surface, Qt::LeftButton, {}, point);
    QTest::mouseDClick(surface, Qt::LeftButton, {}, point);
}

} // namespace

class TestDialogueVerbeDepart : public QObject {
    Q_OBJECT

private slots:
    void listeDuMode_data();
    void listeDuMode();
    void choixDuDepart_data();
    void choixDuDepart();
    void listeVide_data();
    void listeVide();
    void ouvertAuCoinPrevu();
    void apparence();
};

void TestDialogueVerbeDepart::listeDuMode_data()
{
    QTest::addColumn<bool>("modeTheme");
    QTest::addColumn<QStringList>("attendu");
    QTest::newRow("Thème : traductions de verbesParTraduction")
        << true << QStringList{"aller", "être", "prendre", "s'élever "};
    QTest::newRow("Version : infinitifs de verbesDuFichier")
        << false << QStringList{"go", "take ", "be", "arise"};
}

// Return is pressed without touching the list, so an answer of 0 shows that the first line was
// already selected on opening.
void TestDialogueVerbeDepart::listeDuMode()
{
    QFETCH(bool, modeTheme);
    QFETCH(QStringList, attendu);
    EtatExercice etat = EtatAQuatreVerbes(modeTheme);
    DialogueVerbeDepart dialogue(etat);
    QStringList lignes;
    QList<QListWidgetItem*> selection;
    bool focusSurLaListe = false;

    QuandModal({Titre, [&](QWidget* modal) {
        lignes = Lignes(*Liste(modal));
        // These pointers are dereferenced only after Depart() returns, so the list must keep its
        // items until the dialog is destroyed.
        selection = Liste(modal)->selectedItems();
        // The dialog's own focus: the first window a Wine process shows on a display without a
        // window manager is not made active, and then the application's focus is nowhere.
        focusSurLaListe = modal->focusWidget() == Liste(modal);
        // Sent to the dialog's own focus widget, since the application's may be null, as said
        // above.
        QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
    }});
    const int depart = Depart(dialogue);

    QCOMPARE(lignes, attendu);
    QCOMPARE(selection.size(), 1);
    QCOMPARE(selection.first()->text(), attendu.first());
    QVERIFY(focusSurLaListe);
    QCOMPARE(depart, 0);
}

void TestDialogueVerbeDepart::choixDuDepart_data()
{
    QTest::addColumn<QString>("geste");
    QTest::addColumn<int>("attendu");
    QTest::newRow("Entrée sur la première ligne") << "Entrée" << 0;
    QTest::newRow("flèches puis Entrée") << "flèches" << 2;
    QTest::newRow("clic sur une ligne puis OK") << "OK" << 3;
    QTest::newRow("double clic sur une ligne") << "double clic" << 1;
    QTest::newRow("double clic sous la dernière ligne") << "double clic dessous" << 2;
    // In single selection Qt lets Ctrl+click deselect the chosen line. This row and the next
    // require that it stay selected.
    QTest::newRow("Ctrl+clic sur la ligne choisie puis OK") << "Ctrl+clic" << 3;
    QTest::newRow("Ctrl+Espace puis Entrée") << "Ctrl+Espace" << 0;
    QTest::newRow("double clic droit, puis la case de fermeture") << "double clic droit" << AucunChoix;
    QTest::newRow("Échap, puis la case de fermeture") << "Échap" << AucunChoix;
    QTest::newRow("case de fermeture après un choix") << "fermeture" << AucunChoix;
}

// The answer is the chosen line's number; the close box and Escape answer nothing, and only a
// double click of the left button chooses.
void TestDialogueVerbeDepart::choixDuDepart()
{
    QFETCH(QString, geste);
    QFETCH(int, attendu);
    DialogueVerbeDepart dialogue(EtatAQuatreVerbes(false));
    // Both flags start true because only some gestures set them; for the others the checks at the
    // end pass unchanged.
    bool ouvertApresEchap = true;
    bool unSeulChoisi = true;

    QuandModal({Titre, [&](QWidget* modal) {
        QListWidget* liste = Liste(modal);
        QWidget* surface = liste->viewport();
        if (geste == "Entrée") {
            QTest::keyClick(liste, Qt::Key_Return);
        } else if (geste == "flèches") {
            QTest::keyClick(liste, Qt::Key_Down);
            QTest::keyClick(liste, Qt::Key_Down);
            QTest::keyClick(liste, Qt::Key_Return);
        } else if (geste == "OK") {
            QTest::mouseClick(surface, Qt::LeftButton, {}, CentreDeLigne(liste, 3));
            QTest::mouseClick(BoutonOK(modal), Qt::LeftButton);
        } else if (geste == "double clic") {
            DoubleClic(surface, CentreDeLigne(liste, 1));
        } else if (geste == "double clic dessous") {
            QTest::mouseClick(surface, Qt::LeftButton, {}, CentreDeLigne(liste, 2));
            // Five pixels above the bottom of the viewport, in the space that the four lines leave
            // blank.
            DoubleClic(surface, QPoint(20, surface->height() - 5));
        } else if (geste == "Ctrl+clic") {
            QTest::mouseClick(surface, Qt::LeftButton, {}, CentreDeLigne(liste, 3));
            QTest::mouseClick(surface, Qt::LeftButton, Qt::ControlModifier, CentreDeLigne(liste, 3));
            // Counted before OK is clicked, so that it shows the selection left by the gesture
            // itself.
            unSeulChoisi = liste->selectedItems().size() == 1;
            QTest::mouseClick(BoutonOK(modal), Qt::LeftButton);
        } else if (geste == "Ctrl+Espace") {
            QTest::keyClick(liste, Qt::Key_Space, Qt::ControlModifier);
            unSeulChoisi = liste->selectedItems().size() == 1;
            QTest::keyClick(liste, Qt::Key_Return);
        } else if (geste == "Échap" || geste == "double clic droit") {
            if (geste == "Échap") {
                QTest::keyClick(liste, Qt::Key_Escape);
            } else {
                QTest::mouseClick(surface, Qt::RightButton, {}, CentreDeLigne(liste, 1));
                QTest::mouseDClick(surface, Qt::RightButton, {}, CentreDeLigne(liste, 1));
            }
            // Neither gesture may close the dialog, so its visibility is noted before close() ends
            // the modal call.
            ouvertApresEchap = modal->isVisible();
            modal->close();
        } else {
            QTest::mouseClick(surface, Qt::LeftButton, {}, CentreDeLigne(liste, 2));
            modal->close();
        }
    }});
    const int depart = Depart(dialogue);

    QVERIFY(!dialogue.isVisible());
    QVERIFY(ouvertApresEchap);
    QVERIFY2(unSeulChoisi, "a line stays chosen");
    QCOMPARE(depart, attendu);
}

void TestDialogueVerbeDepart::listeVide_data()
{
    QTest::addColumn<QString>("geste");
    QTest::addColumn<QStringList>("messages"); // the texts of the information boxes shown
    QTest::newRow("OK") << "OK" << QStringList{"Vous n'avez rien sélectionné"};
    QTest::newRow("Entrée") << "Entrée" << QStringList{"Vous n'avez rien sélectionné"};
    // A double click on the empty list closes the dialog with no message, yet with the same answer
    // as OK.
    QTest::newRow("double clic") << "double clic" << QStringList{};
}

// With no verb loaded nothing is selected: OK says so, and the dialog closes on 0.
void TestDialogueVerbeDepart::listeVide()
{
    QFETCH(QString, geste);
    QFETCH(QStringList, messages);
    DialogueVerbeDepart dialogue(EtatExercice{});
    QList<Etape> etapes{{Titre, [&](QWidget* modal) {
        QListWidget* liste = Liste(modal);
        if (geste == "OK")
            QTest::mouseClick(BoutonOK(modal), Qt::LeftButton);
        else if (geste == "Entrée")
            QTest::keyClick(liste, Qt::Key_Return);
        else
            DoubleClic(liste->viewport(), QPoint(20, 20));
    }}};
    // The steps follow the order in which windows open: the dialog, then one box per expected
    // message. The double click row adds none.
    for (const QString& message : messages)
        etapes << Boite(QStringLiteral("Information"), message);
    ReponsesEnSuite reponses(etapes);
    // Takes its expected titles from the script, so it is built after it, and both must exist
    // before Depart() opens the dialog.
    TemoinFenetres temoin("DialogueVerbeDepart", reponses.titresAttendus()); // closes any other box
    const int depart = Depart(dialogue);

    QVERIFY(!dialogue.isVisible());
    QCOMPARE(Liste(&dialogue)->count(), 0);
    VERIFIE_REPONSES(reponses);
    QCOMPARE(temoin.montrees(), temoin.attendues());
    QCOMPARE(depart, RienDeSelectionne);
}

void TestDialogueVerbeDepart::ouvertAuCoinPrevu()
{
    EtatExercice etat = EtatAQuatreVerbes(true);
    DialogueVerbeDepart dialogue(etat);
    QPoint coin;

    QuandModal({Titre, [&](QWidget* modal) {
        // frameGeometry() includes the window's frame, so this is the outer corner and not that of
        // the contents. It is read while the dialog is open.
        coin = modal->frameGeometry().topLeft();
        modal->close();
    }});
    MontreModal(dialogue);

    QCOMPARE(coin, QPoint(308, 103));
}

// Neither Demande() nor MontreModal() is called here, so no scripted action is armed.
void TestDialogueVerbeDepart::apparence()
{
    EtatExercice etat = EtatAQuatreVerbes(true);
    DialogueVerbeDepart dialogue(etat);

    VerifieBarreDeTitre(dialogue, Titre, QSize(262, 328), true);
    QCOMPARE(Controle<QLabel>(&dialogue, "libelleInvite")->text(),
             QString("Dans la liste ci-dessous, \nchoisissez un verbe de départ"));
    QListWidget* liste = Liste(&dialogue);
    QCOMPARE(liste->geometry(), QRect(36, 57, 189, 217));
    QVERIFY(!liste->isSortingEnabled());
    QCOMPARE(liste->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!liste->accessibleName().isEmpty());
    QPushButton* ok = BoutonOK(&dialogue);
    QCOMPARE(ok->geometry(), QRect(93, 287, 75, 25));
    // In a QDialog, Return clicks the default button, which lets the keyboard confirm the choice
    // from the list.
    QVERIFY(ok->isDefault());
    QVERIFY(!ok->icon().isNull());
}

QTEST_MAIN(TestDialogueVerbeDepart)
#include "tst_dialogue_verbe_depart.moc"
