/*
 * Checks the BoiteAide dialog: its text line by line, how it opens and closes, and what the Enter
 * key does in it. The tests that show the window first give QuandModal a script with the window
 * title, then call MontreModal; the script receives the window, drives it with simulated clicks
 * and keys, and closes it. Flags captured by reference or the dialog's state are read once
 * MontreModal has returned.
 */
#include "dialogs/BoiteAide.h"
#include "ui/Modal.h"

#include "support/Attente.h"
#include "support/Controles.h"
#include "support/DialoguesScriptes.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>

namespace {

const QString Titre = QStringLiteral("Kelvane : utilisation");

// The help text, line by line; the blanks that end lines 2, 8 and 17 belong to them.
const QStringList LignesAide{
    "",
    "D'emblée, le logiciel Kelvane vous guide à l'aide ",
    "d'une succession de boîtes de dialogue.",
    "",
    "Chaque boîte peut, par la suite, être relancée avec",
    "le menu.",
    "",
    "Fichier-Langue permet de choisir la langue en cliquant ",
    "sur le drapeau correspondant.",
    "",
    "Options-Thème bascule en mode Thème",
    "(Français-->Anglais ou Français-->Allemand)",
    "Options-Version bascule en mode Version",
    "(Anglais-->Français ou Allemand-->Français)",
    "",
    "Options-Alphabétique ouvre une boîte vous permettant",
    "de choisir le verbe de départ ; les verbes se succèdent ",
    "ensuite par ordre alphabétique.",
    "",
    "Options-Aléatoire simule une séance de contrôle :",
    "vous choisissez un nombre de verbes (1 à 50)",
    "et l'ordinateur vous questionnera sur autant de",
    "verbes différents tirés au sort.",
    "Cette option remet automatiquement le score en cours",
    "à zéro.",
    "",
    "Le fait de quitter le logiciel ouvre une boîte de dialogue",
    "permettant d'enregistrer son score.",
    "Les scores peuvent être consultés à tout moment par le",
    "menu Fichier-Scores : consulter.",
    "A l'aide d'un mot de passe, on peut les effacer par le",
    "menu Fichier-Scores : effacer.",
};

QPlainTextEdit* ChampTexte(QWidget* fenetre)
{
    return Controle<QPlainTextEdit>(fenetre, "texteAide");
}

QPushButton* BoutonFermer(QWidget* fenetre)
{
    return Controle<QPushButton>(fenetre, "boutonOk");
}

// Reads the document block by block rather than as one string, so empty lines and the blanks at
// line ends take part in the comparison with LignesAide.
QStringList Lignes(const QPlainTextEdit* memo)
{
    QStringList lignes;
    for (auto bloc = memo->document()->begin(); bloc.isValid(); bloc = bloc.next())
        lignes << bloc.text();
    return lignes;
}

} // namespace

class TestBoiteAide : public QObject {
    Q_OBJECT

private slots:
    void texteAide();
    void ouvertureEtFermeture();
    void entreeOuvreUneLigne();
};

void TestBoiteAide::texteAide()
{
    BoiteAide aide;
    // A null pointer ends the test here, before Lignes would dereference it.
    QVERIFY(ChampTexte(&aide));
    QCOMPARE(Lignes(ChampTexte(&aide)), LignesAide);
    // LignesAide has 32 entries, one block each; the Enter test counts from this number.
    QCOMPARE(ChampTexte(&aide)->document()->blockCount(), 32);
}

void TestBoiteAide::ouvertureEtFermeture()
{
    BoiteAide aide;
    // A failed check inside the lambda leaves only the lambda, so this flag, set after the checks
    // on the open window, also shows that the script ran that far.
    bool vu = false;
    QuandModal({Titre, [&](QWidget* fenetre) {
        QCOMPARE(fenetre, &aide);
        QCOMPARE(fenetre->size(), QSize(398, 326));
        ATTEND_COMPARE(QApplication::focusWidget(), ChampTexte(fenetre));
        QCOMPARE(ChampTexte(fenetre)->textCursor().position(), 0);
        QPushButton* fermer = BoutonFermer(fenetre);
        QCOMPARE(fermer->text(), QString("&Fermer"));
        QVERIFY(!fermer->icon().isNull());
        vu = true;
        QTest::mouseClick(fermer, Qt::LeftButton);
        QVERIFY(!fenetre->isVisible());
    }});
    MontreModal(aide);
    QVERIFY(vu);
    QVERIFY(!aide.isVisible());
}

// Enter belongs to the text field: it starts a new line and never closes the window, not
// even once the focus has moved to the close button. What was typed is gone at the next
// opening.
void TestBoiteAide::entreeOuvreUneLigne()
{
    {
        BoiteAide aide;
        QuandModal({Titre, [&](QWidget* fenetre) {
                QPlainTextEdit* memo = ChampTexte(fenetre);
            ATTEND_COMPARE(QApplication::focusWidget(), memo);
            // The cursor starts at position 0 and the first line is empty, so the word becomes the
            // whole first block; Return then splits after it, giving 32 + 1 = 33 blocks.
            QTest::keyClicks(memo, "Bonjour");
            QTest::keyClick(memo, Qt::Key_Return);
            QCOMPARE(memo->document()->blockCount(), 33);
            QCOMPARE(memo->document()->firstBlock().text(), QString("Bonjour"));
            // Tab has to move the focus here, whereas a QPlainTextEdit by default inserts a tab
            // character.
            QTest::keyClick(memo, Qt::Key_Tab);
            ATTEND_COMPARE(QApplication::focusWidget(), BoutonFermer(fenetre));
            QTest::keyClick(BoutonFermer(fenetre), Qt::Key_Return);
            // Runs the event loop for 50 ms, so that a close queued by the key press would have
            // taken effect before the visibility check.
            QTest::qWait(50);
            QVERIFY(fenetre->isVisible());
            QTest::mouseClick(BoutonFermer(fenetre), Qt::LeftButton);
            QVERIFY(!fenetre->isVisible());
        }});
        MontreModal(aide);
    }
    // The edited dialog is already destroyed at the end of the block above, so this one must build
    // its text afresh.
    BoiteAide nouvelle;
    QCOMPARE(Lignes(ChampTexte(&nouvelle)), LignesAide);
}

QTEST_MAIN(TestBoiteAide)
#include "tst_boite_aide.moc"
