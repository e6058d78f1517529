/*
 * Plays a learner's gestures on the number dialog and checks the field's text after each one and
 * the number kept at the end. Each data row pairs a list of steps with the texts they must leave,
 * and regles() runs them through Fait() inside the action armed with QuandModal. That action has
 * to be armed before MontreModal() opens the dialog, and it fills captured locals that are
 * compared once the dialog has closed. A separate test looks at the initial focus, the title bar,
 * the texts and the geometry.
 */
#include "dialogs/DialogueNombreATirer.h"

#include "dialogs/ChampNombre.h"
#include "ui/Lisibilite.h"
#include "ui/Modal.h"

#include "support/Apparence.h"
#include "support/Controles.h"
#include "support/DialoguesScriptes.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QtTest>

namespace {

const QString Titre = QStringLiteral("Tirage aléatoire");

ChampNombre* Champ(QWidget* dialogue) { return Controle<ChampNombre>(dialogue, "champNombre"); }

// What a screen reader reads of the field: its value and its bounds.
QList<int> ValeursAccessibles(ChampNombre* champ)
{
    // Goes through the accessibility interface rather than value(), so that regles() can compare
    // the two and catch an announced value that differs from the counted one.
    QAccessibleValueInterface* valeur = QAccessible::queryAccessibleInterface(champ)->valueInterface();
    return {valeur->currentValue().toInt(), valeur->minimumValue().toInt(),
            valeur->maximumValue().toInt()};
}

// The arrows are not child widgets but sub-controls placed by the style, so the point to click is
// computed from the style and the click goes to the field itself.
QPoint CentreDeLaFleche(ChampNombre* champ, QStyle::SubControl fleche)
{
    QStyleOptionSpinBox option;
    // Gives the option the field's rectangle; without it the style would lay the arrows out in an
    // empty box.
    option.initFrom(champ);
    option.subControls = QStyle::SC_All;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return champ->style()->subControlRect(QStyle::CC_SpinBox, &option, fleche, champ).center();
}

// One step of what the learner does, written "kind:argument": "tape:60" types the
// characters one by one, "colle:999" pastes, "touche:Up" presses a key, "flèche:haut"
// clicks an arrow button, "tout" selects the whole text, "OK" clicks the OK button.
void Fait(QWidget* dialogue, const QString& etape)
{
    ChampNombre* champ = Champ(dialogue);
    const QString genre = etape.section(u':', 0, 0);
    // Takes all that follows the first colon: "tape: " gives a single blank, and "tout", which has
    // no colon, gives an empty argument.
    const QString argument = etape.section(u':', 1);
    if (genre == "tape") {
        // The key code comes from the upper-case letter, as Qt::Key_A is the code of "A", while
        // the text sent keeps the character as written in the step.
        for (QChar caractere : argument)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                                Qt::Key(caractere.toUpper().unicode()), QString(caractere), {});
    } else if (genre == "colle") {
        QApplication::clipboard()->setText(argument);
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
    } else if (genre == "touche") {
        const QKeySequence touche = QKeySequence::fromString(argument);
        QTest::keyClick(QApplication::focusWidget(), touche[0].key(), touche[0].keyboardModifiers());
    } else if (genre == "flèche") {
        QTest::mouseClick(champ, Qt::LeftButton, {},
                          CentreDeLaFleche(champ, argument == "haut" ? QStyle::SC_SpinBoxUp
                                                                     : QStyle::SC_SpinBoxDown));
    } else if (genre == "tout") {
        // With everything selected, the next characters typed or pasted replace the initial 1
        // instead of joining it.
        champ->selectAll();
    } else if (genre == "OK") {
        Clique(dialogue, "boutonOk");
    } else {
        // QFAIL leaves only this function: the failure is recorded and the caller goes on.
        QFAIL(qPrintable("unknown step " + etape));
    }
}

} // namespace

class TestDialogueNombreATirer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void regles_data();
    void regles();
    void apparence();
};

// Runs once before the other tests. A top-level widget takes the default locale, so it must be set
// before a dialog is built.
void TestDialogueNombreATirer::initTestCase()
{
    // The decimal separator that typing accepts is the user's; French gives ",".
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void TestDialogueNombreATirer::regles_data()
{
    QTest::addColumn<QStringList>("etapes");
    QTest::addColumn<QStringList>("textes"); // the field's text after each step
    QTest::addColumn<int>("nbTirage");      // after Enter, or after the last step if it closed
    using L = QStringList;
    QTest::newRow("confirmé à l'ouverture") << L{} << L{} << 1;
    QTest::newRow("25 tapé") << L{"tout", "tape:25"} << L{"1", "25"} << 25;
    // 6 is within the bounds and stays; the 0 would make 60, above the maximum, so the field shows
    // 50 at once.
    QTest::newRow("60 tapé : 6 puis 50") << L{"tout", "tape:6", "tape:0"} << L{"1", "6", "50"} << 50;
    QTest::newRow("999 collé") << L{"tout", "colle:999"} << L{"1", "50"} << 50;
    // Pasted letters are not refused as typed ones are: they stay in the field and count as 1.
    QTest::newRow("texte collé gardé, compté 1") << L{"tout", "colle:abc"} << L{"1", "abc"} << 1;
    // Unlike 999, which is brought down to 50, a number too large for an int is left as pasted and
    // counts as 1.
    QTest::newRow("hors des 32 bits collé, compté 1")
        << L{"tout", "colle:99999999999"} << L{"1", "99999999999"} << 1;
    QTest::newRow("0 puis Entrée") << L{"tout", "tape:0"} << L{"1", "0"} << 1;
    QTest::newRow("-5 puis Entrée") << L{"tout", "tape:-5"} << L{"1", "-5"} << 1;
    // The last text is read after the click has been handled: -5 has been rewritten as 1, whereas
    // the empty field two rows below stays empty.
    QTest::newRow("-5 puis clic sur OK") << L{"tout", "tape:-5", "OK"} << L{"1", "-5", "1"} << 1;
    QTest::newRow("vide puis Entrée") << L{"tout", "touche:Backspace"} << L{"1", ""} << 1;
    QTest::newRow("vide puis clic sur OK") << L{"tout", "touche:Del", "OK"} << L{"1", "", ""} << 1;
    QTest::newRow("signe plus") << L{"tout", "tape:+7"} << L{"1", "+7"} << 7;
    // Each refused character leaves the text at 2, so the final 3 makes 23.
    QTest::newRow("lettre, blanc et accent refusés")
        << L{"tout", "tape:2", "tape:a", "tape: ", "tape:é", "tape:3"} << L{"1", "2", "2", "2", "2", "23"} << 23;
    QTest::newRow("séparateur décimal admis, compté 1") << L{"tout", "tape:3,5"} << L{"1", "3,5"} << 1;
    QTest::newRow("point refusé en français") << L{"tout", "tape:3.5"} << L{"1", "35"} << 35;
    QTest::newRow("haut depuis 7") << L{"tout", "tape:7", "touche:Up"} << L{"1", "7", "8"} << 8;
    QTest::newRow("haut à 50 reste 50") << L{"tout", "tape:50", "touche:Up"} << L{"1", "50", "50"} << 50;
    QTest::newRow("bas à 1 reste 1") << L{"touche:Down"} << L{"1"} << 1;
    QTest::newRow("bas depuis -5 donne 1") << L{"tout", "tape:-5", "touche:Down"} << L{"1", "-5", "1"} << 1;
    // The step starts from the counted value: "x" counts as 1, so Up gives 2 and replaces the
    // text.
    QTest::newRow("haut sur du texte compté 1") << L{"tout", "colle:x", "touche:Up"} << L{"1", "x", "2"} << 2;
    QTest::newRow("flèches à la souris")
        << L{"flèche:haut", "flèche:haut", "flèche:bas"} << L{"2", "3", "2"} << 2;
    QTest::newRow("focus perdu avec 0") << L{"tout", "tape:0", "touche:Tab"} << L{"1", "0", "1"} << 1;
    // Leaving the field corrects a number out of bounds, as 0 above, but leaves alone a text that
    // is no number.
    QTest::newRow("focus perdu avec du texte, gardé")
        << L{"tout", "colle:x", "touche:Tab"} << L{"1", "x", "x"} << 1;
}

void TestDialogueNombreATirer::regles()
{
    QFETCH(QStringList, etapes);
    QFETCH(QStringList, textes);
    QFETCH(int, nbTirage);
    DialogueNombreATirer dialogue;
    QString texteInitial;
    QStringList vus;

    QuandModal({Titre, [&](QWidget* modal) {
        texteInitial = Champ(modal)->text();
        for (const QString& etape : etapes) {
            Fait(modal, etape);
            vus << Champ(modal)->text();
            // A screen reader reads the value the field counts, and its bounds.
            QCOMPARE(ValeursAccessibles(Champ(modal)),
                     (QList<int>{Champ(modal)->value(), 1, 50}));
        }
        // A row ending with "OK" has already closed the dialog, so Return is sent only if it is
        // still open.
        if (modal->isVisible())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }});
    MontreModal(dialogue);

    QVERIFY(!dialogue.isVisible());
    QCOMPARE(texteInitial, QString("1"));
    QCOMPARE(vus, textes);
    // The comparison is between optionals, so a dialog closed with no number chosen fails here
    // too.
    QCOMPARE(dialogue.NombreChoisi(), std::optional(nbTirage));
}

void TestDialogueNombreATirer::apparence()
{
    DialogueNombreATirer dialogue;
    QWidget* focus = nullptr;

    QuandModal({Titre, [&](QWidget* modal) {
        focus = QApplication::focusWidget();
        // close() follows Escape so that the modal call returns even if Escape leaves the dialog
        // open.
        QTest::keyClick(focus, Qt::Key_Escape);
        modal->close();
    }});
    MontreModal(dialogue);

    QCOMPARE(focus, Champ(&dialogue));
    VerifieBarreDeTitre(dialogue, Titre, QSize(205, 158), false);
    auto* consigne = Controle<QLabel>(&dialogue, "libelleInvite");
    QCOMPARE(consigne->text(), QString("Choisissez le nombre de verbes\ntirés au sort (1 à 50)"));
    // The expected red is derived from the window's background, so the check follows the palette
    // in use.
    QCOMPARE(consigne->palette().color(QPalette::WindowText),
             CouleurLisible(Qt::red, dialogue.palette().color(QPalette::Window)));
    QCOMPARE(Champ(&dialogue)->geometry(), QRect(73, 61, 59, 26));
    QVERIFY(!Champ(&dialogue)->accessibleName().isEmpty());
    auto* ok = Controle<QPushButton>(&dialogue, "boutonOk");
    QCOMPARE(ok->geometry(), QRect(70, 107, 62, 25));
    QVERIFY(ok->isDefault());
    QVERIFY(!ok->icon().isNull());
}

QTEST_MAIN(TestDialogueNombreATirer)
#include "tst_dialogue_nombre_a_tirer.moc"
