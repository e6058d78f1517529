#include "dialogs/ULangue.h"

#include "core/Exercice.h"
#include "shell/Modal.h"

#include "QuandActif.h"

#include <QLabel>
#include <QtTest>

namespace {

QLabel* Controle(QWidget* dialogue, const char* nom)
{
    return dialogue->findChild<QLabel*>(QString::fromLatin1(nom));
}

} // namespace

class TestULangue : public QObject {
    Q_OBJECT

private slots:
    void unDrapeauChoisitLaLangueEtFerme_data();
    void unDrapeauChoisitLaLangueEtFerme();
    void toucheEtClicHorsDesDrapeauxNeFontRien();
    void commandeDeFermetureGardeLaLangue();
    void apparence();
};

void TestULangue::unDrapeauChoisitLaLangueEtFerme_data()
{
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("drapeau");
    QTest::addColumn<QString>("apres");
    QTest::newRow("anglais depuis allemand") << "allemand" << "IAnglais" << "anglais";
    QTest::newRow("allemand depuis anglais") << "anglais" << "IAllemand" << "allemand";
    QTest::newRow("même langue réécrite") << "allemand" << "IAllemand" << "allemand";
}

void TestULangue::unDrapeauChoisitLaLangueEtFerme()
{
    QFETCH(QString, avant);
    QFETCH(QString, drapeau);
    QFETCH(QString, apres);
    EtatExercice etat;
    etat.Langue = avant.toStdString();
    TFLangue dialogue(etat);

    QuandModalActif([&](QWidget* modal) {
        QTest::mouseClick(Controle(modal, drapeau.toLatin1().constData()), Qt::LeftButton, {},
                          QPoint(60, 40));
    });
    MontreModal(dialogue);

    QCOMPARE(QString::fromStdString(etat.Langue), apres);
    QVERIFY(!dialogue.isVisible());
}

// Enter, Escape and clicks on the labels or the white background leave the dialog open
// and the language unchanged; only the flag click at the end closes it.
void TestULangue::toucheEtClicHorsDesDrapeauxNeFontRien()
{
    EtatExercice etat;
    etat.Langue = "anglais";
    TFLangue dialogue(etat);
    bool ouvertApres = false;
    std::string langueApres;
    QWidget* focusApres = nullptr;

    QuandModalActif([&](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_Return);
        QTest::keyClick(modal, Qt::Key_Enter);
        QTest::keyClick(modal, Qt::Key_Escape);
        QTest::keyClick(modal, Qt::Key_Tab);
        for (const char* libelle : {"Label1", "Label2", "Label3"})
            QTest::mouseClick(Controle(modal, libelle), Qt::LeftButton);
        QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(10, 150));
        // A press on a flag released outside it is no click.
        QLabel* anglais = Controle(modal, "IAnglais");
        QTest::mousePress(anglais, Qt::LeftButton, {}, QPoint(60, 40));
        QTest::mouseRelease(anglais, Qt::LeftButton, {}, QPoint(60, 120));
        QTest::mouseClick(Controle(modal, "IAllemand"), Qt::RightButton);
        ouvertApres = modal->isVisible();
        langueApres = etat.Langue;
        focusApres = QApplication::focusWidget();
        QTest::mouseClick(Controle(modal, "IAllemand"), Qt::LeftButton);
    });
    MontreModal(dialogue);

    QVERIFY(ouvertApres);
    QCOMPARE(langueApres, std::string("anglais"));
    QVERIFY2(focusApres == nullptr || focusApres == &dialogue, "no control takes the focus");
    QCOMPARE(etat.Langue, std::string("allemand"));
}

void TestULangue::commandeDeFermetureGardeLaLangue()
{
    EtatExercice etat;
    etat.Langue = "allemand";
    TFLangue dialogue(etat);

    QuandModalActif([](QWidget* modal) { modal->close(); });
    MontreModal(dialogue);

    QVERIFY(!dialogue.isVisible());
    QCOMPARE(etat.Langue, std::string("allemand"));
}

void TestULangue::apparence()
{
    EtatExercice etat;
    TFLangue dialogue(etat);

    QCOMPARE(dialogue.windowTitle(), QString("Choix de la langue"));
    QCOMPARE(dialogue.size(), QSize(328, 164));
    QCOMPARE(dialogue.minimumSize(), dialogue.maximumSize());
    QCOMPARE(dialogue.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                       Qt::WindowMinMaxButtonsHint),
             Qt::WindowFlags());
    QCOMPARE(dialogue.palette().color(QPalette::Window), QColor(Qt::white));
    QLabel* consigne = Controle(&dialogue, "Label3");
    QCOMPARE(consigne->text(), QString("Cliquez sur le drapeau pour sélectionner une langue"));
    QCOMPARE(consigne->palette().color(QPalette::WindowText), QColor(Qt::red));
    for (const auto& [nom, texte] : {std::pair{"IAnglais", "Drapeau anglais"},
                                     std::pair{"IAllemand", "Drapeau allemand"}}) {
        QLabel* drapeau = Controle(&dialogue, nom);
        QCOMPARE(drapeau->size(), QSize(130, 80));
        QVERIFY(!drapeau->pixmap().isNull());
        QCOMPARE(drapeau->toolTip(), QString(texte));
        QCOMPARE(drapeau->accessibleName(), QString(texte));
    }
}

QTEST_MAIN(TestULangue)
#include "TestULangue.moc"
