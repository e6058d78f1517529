#include "dialogs/DialogueLangue.h"

#include "ui/Lisibilite.h"
#include "ui/Modal.h"

#include "support/Apparence.h"
#include "support/Controles.h"
#include "support/DialoguesScriptes.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QScreen>
#include <QtTest>

namespace {

const QString Titre = QStringLiteral("Choix de la langue");

// The dialog's answer as the stem of its verb file; empty for none.
QString Choix(const DialogueLangue& dialogue)
{
    const std::optional<LangueEtudiee> langue = dialogue.LangueChoisie();
    return langue ? QString::fromStdString(RadicalDuFichier(*langue)) : QString();
}

} // namespace

class TestDialogueLangue : public QObject {
    Q_OBJECT

private slots:
    void unDrapeauChoisitLaLangueEtFerme_data();
    void unDrapeauChoisitLaLangueEtFerme();
    void toucheEtClicHorsDesDrapeauxNeFontRien();
    void leClavierChoisitUnDrapeau_data();
    void leClavierChoisitUnDrapeau();
    void unCadreMontreLeDrapeauQuiALeFocus();
    void commandeDeFermetureGardeLaLangue();
    void centreSurLEcranDesLaPremiereOuverture();
    void apparence();
};

void TestDialogueLangue::unDrapeauChoisitLaLangueEtFerme_data()
{
    QTest::addColumn<QString>("drapeau");
    QTest::addColumn<QString>("apres");
    QTest::newRow("anglais") << "drapeauAnglais" << "anglais";
    QTest::newRow("allemand") << "drapeauAllemand" << "allemand";
}

void TestDialogueLangue::unDrapeauChoisitLaLangueEtFerme()
{
    QFETCH(QString, drapeau);
    QFETCH(QString, apres);
    DialogueLangue dialogue;

    QuandModal({Titre, [&](QWidget* modal) {
        QTest::mouseClick(Controle(modal, drapeau.toLatin1().constData()), Qt::LeftButton, {},
                          QPoint(60, 40));
    }});
    MontreModal(dialogue);

    QCOMPARE(Choix(dialogue), apres);
    QVERIFY(!dialogue.isVisible());
}

// At the opening no flag has the focus: Enter and Escape, and clicks on the labels or the
// white background leave the dialog open and no language chosen; only the flag click at the
// end closes it.
void TestDialogueLangue::toucheEtClicHorsDesDrapeauxNeFontRien()
{
    DialogueLangue dialogue;
    bool ouvertApres = false;
    QString langueApres = QStringLiteral("pas encore lue");
    QWidget* focusApres = nullptr;

    QuandModal({Titre, [&](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_Return);
        QTest::keyClick(modal, Qt::Key_Enter);
        QTest::keyClick(modal, Qt::Key_Escape);
        for (const char* libelle : {"libelleAnglais", "libelleAllemand", "libelleConsigne"})
            QTest::mouseClick(Controle(modal, libelle), Qt::LeftButton);
        QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(10, 150));
        // A press on a flag released outside it is no click.
        QWidget* anglais = Controle(modal, "drapeauAnglais");
        QTest::mousePress(anglais, Qt::LeftButton, {}, QPoint(60, 40));
        QTest::mouseRelease(anglais, Qt::LeftButton, {}, QPoint(60, 120));
        QTest::mouseClick(Controle(modal, "drapeauAllemand"), Qt::RightButton);
        ouvertApres = modal->isVisible();
        langueApres = Choix(dialogue);
        focusApres = QApplication::focusWidget();
        QTest::mouseClick(Controle(modal, "drapeauAllemand"), Qt::LeftButton);
    }});
    MontreModal(dialogue);

    QVERIFY(ouvertApres);
    QCOMPARE(langueApres, QString());
    QVERIFY2(focusApres == nullptr || focusApres == &dialogue, "no control takes the focus");
    QCOMPARE(Choix(dialogue), QString("allemand"));
}

void TestDialogueLangue::leClavierChoisitUnDrapeau_data()
{
    QTest::addColumn<QList<int>>("touches");
    QTest::addColumn<QString>("langue");
    QTest::newRow("Tab, Entrée") << QList<int>{Qt::Key_Tab, Qt::Key_Return} << "anglais";
    QTest::newRow("Tab, Tab, Espace") << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}
                                      << "allemand";
    QTest::newRow("Maj+Tab, Entrée du pavé") << QList<int>{Qt::Key_Backtab, Qt::Key_Enter}
                                              << "allemand";
    QTest::newRow("Droite, Entrée") << QList<int>{Qt::Key_Right, Qt::Key_Return} << "anglais";
    QTest::newRow("Gauche, Espace") << QList<int>{Qt::Key_Left, Qt::Key_Space} << "allemand";
    QTest::newRow("Tab, Bas, Entrée") << QList<int>{Qt::Key_Tab, Qt::Key_Down, Qt::Key_Return}
                                      << "allemand";
    QTest::newRow("Tab, Droite, Haut, Espace")
        << QList<int>{Qt::Key_Tab, Qt::Key_Right, Qt::Key_Up, Qt::Key_Space} << "anglais";
    QTest::newRow("Tab, Échap, Entrée") << QList<int>{Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Return}
                                        << "anglais";
}

// A pupil without a mouse reaches a flag with Tab or the arrow keys and chooses it with Enter
// or Space; the keys before the last one choose nothing.
void TestDialogueLangue::leClavierChoisitUnDrapeau()
{
    QFETCH(QList<int>, touches);
    QFETCH(QString, langue);
    DialogueLangue dialogue;
    QString langueAvantLaDerniere = QStringLiteral("pas encore lue");
    bool ouvertAvantLaDerniere = false;

    QuandModal({Titre, [&](QWidget* modal) {
        for (qsizetype i = 0; i + 1 < touches.size(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(touches[i]));
        langueAvantLaDerniere = Choix(dialogue);
        ouvertAvantLaDerniere = modal->isVisible();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(touches.last()),
                        touches.last() == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        if (modal->isVisible())
            modal->close();
    }});
    MontreModal(dialogue);

    QVERIFY(ouvertAvantLaDerniere);
    QCOMPARE(langueAvantLaDerniere, QString());
    QCOMPARE(Choix(dialogue), langue);
    QVERIFY(!dialogue.isVisible());
}

// The flag that has the focus wears a frame in the highlight colour; the other is drawn bare.
void TestDialogueLangue::unCadreMontreLeDrapeauQuiALeFocus()
{
    DialogueLangue dialogue;
    QImage avecFocus, sansFocus;

    QuandModal({Titre, [&](QWidget* modal) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        avecFocus = Controle(modal, "drapeauAnglais")->grab().toImage();
        sansFocus = Controle(modal, "drapeauAllemand")->grab().toImage();
        modal->close();
    }});
    MontreModal(dialogue);

    const QColor surbrillance = dialogue.palette().color(QPalette::Highlight);
    for (const QPoint point : {QPoint(1, 1), QPoint(65, 1), QPoint(1, 40), QPoint(128, 78)}) {
        QCOMPARE(avecFocus.pixelColor(point), surbrillance);
        QVERIFY(sansFocus.pixelColor(point) != surbrillance);
    }
    // Inside the frame the picture is unchanged.
    const QImage nu = QPixmap(QStringLiteral(":/drapeau-anglais.svg")).toImage();
    QCOMPARE(avecFocus.pixelColor(65, 40), nu.pixelColor(65, 40));
}

void TestDialogueLangue::commandeDeFermetureGardeLaLangue()
{
    DialogueLangue dialogue;

    QuandModal({Titre, [](QWidget* modal) { modal->close(); }});
    MontreModal(dialogue);

    QVERIFY(!dialogue.isVisible());
    QVERIFY(!dialogue.LangueChoisie());
}

// At start-up no other window is shown, and Qt's own centring would guess the frame wrong.
void TestDialogueLangue::centreSurLEcranDesLaPremiereOuverture()
{
    DialogueLangue dialogue;
    QList<QPoint> ecartsAuCentre;
    const auto regarde = [&](QWidget* modal) {
        const QRect ecran = modal->screen()->availableGeometry();
        const QRect cadre = modal->frameGeometry();
        ecartsAuCentre << QPoint(cadre.left() - ecran.left() - (ecran.right() - cadre.right()),
                                 cadre.top() - ecran.top() - (ecran.bottom() - cadre.bottom()));
        modal->close();
    };
    for (int ouverture = 0; ouverture < 2; ++ouverture) {
        QuandModal({Titre, regarde});
        MontreModal(dialogue);
    }
    // The margins left and right, and above and below, differ by one pixel at most.
    for (const QPoint ecart : ecartsAuCentre)
        QVERIFY2(std::abs(ecart.x()) <= 1 && std::abs(ecart.y()) <= 1,
                 qPrintable(QStringLiteral("%1, %2").arg(ecart.x()).arg(ecart.y())));
    QCOMPARE(ecartsAuCentre.size(), 2);
}

void TestDialogueLangue::apparence()
{
    DialogueLangue dialogue;

    VerifieBarreDeTitre(dialogue, Titre, QSize(328, 164), false);
    QCOMPARE(dialogue.palette().color(QPalette::Window), QColor(Qt::white));
    auto* consigne = Controle<QLabel>(&dialogue, "libelleConsigne");
    QCOMPARE(consigne->text(), QString("Cliquez sur le drapeau pour sélectionner une langue"));
    // The designed red, as dark as it must be to read well on the white.
    QCOMPARE(consigne->palette().color(QPalette::WindowText), CouleurLisible(Qt::red, Qt::white));
    for (const auto& [nom, texte] : {std::pair{"drapeauAnglais", "Drapeau anglais"},
                                     std::pair{"drapeauAllemand", "Drapeau allemand"}}) {
        auto* drapeau = Controle<QAbstractButton>(&dialogue, nom);
        QCOMPARE(drapeau->size(), QSize(130, 80));
        QVERIFY(!drapeau->property("pixmap").value<QPixmap>().isNull());
        QCOMPARE(drapeau->toolTip(), QString(texte));
        // A screen reader announces a button it can press, by its name.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(drapeau);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), QString(texte));
    }
}

QTEST_MAIN(TestDialogueLangue)
#include "tst_dialogue_langue.moc"
