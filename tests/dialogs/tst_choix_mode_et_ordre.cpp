#include "dialogs/DialogueMode.h"
#include "dialogs/DialogueOrdre.h"

#include "ui/Modal.h"
#include "ui/Terminaison.h"

#include "support/Apparence.h"
#include "support/Controles.h"
#include "support/DialoguesScriptes.h"

#include <QAccessible>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// What tells the mode dialog and the order dialog apart, for tests that hold for both. Each
// dialog has two radio buttons, the first checked in the design.
struct Dialogue {
    QString titre;
    const char* premier;
    const char* second;
    bool focusSurOK; // the order dialog opens with the focus on OK, the mode dialog on the choice
    // The dialog opened on the choice in force: the second one, or the first.
    std::function<std::unique_ptr<QDialog>(bool second)> cree;
    // Its answer, read as "second"; nothing when it has none.
    std::function<std::optional<bool>(const QDialog&)> secondChoisi;
};

// The dialog of class Fenetre, whose two choices are `premier` and `second`, answered by
// `reponse`.
template <typename Fenetre, typename Choix>
Dialogue DialogueDe(const QString& titre, const char* nomPremier, const char* nomSecond,
                    bool focusSurOK, Choix premier, Choix second,
                    std::optional<Choix> (Fenetre::*reponse)() const)
{
    return {titre, nomPremier, nomSecond, focusSurOK,
            [=](bool estSecond) { return std::make_unique<Fenetre>(estSecond ? second : premier); },
            [=](const QDialog& d) {
                const std::optional<Choix> choix = (static_cast<const Fenetre&>(d).*reponse)();
                return choix ? std::optional(*choix == second) : std::nullopt;
            }};
}

Dialogue DialogueNomme(const QString& nom)
{
    if (nom == "mode")
        return DialogueDe(QStringLiteral("Thème - Version"), "choixTheme", "choixVersion", false,
                          ModeExercice::Theme, ModeExercice::Version, &DialogueMode::ModeChoisi);
    return DialogueDe(QStringLiteral("Tirage"), "choixAlphabetique", "choixAleatoire", true,
                      OrdreExercice::Alphabetique, OrdreExercice::Aleatoire, &DialogueOrdre::OrdreChoisi);
}

void Entree() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

} // namespace

class TestChoixModeEtOrdre : public QObject {
    Q_OBJECT

private slots:
    void choixRepris_data();
    void choixRepris();
    void ordreDeTabulation_data();
    void ordreDeTabulation();
    void apparence_data();
    void apparence();
    // Last: the termination request cannot be withdrawn.
    void rienNEstEcritApresLaDemandeDeTerminaison();
};

void TestChoixModeEtOrdre::choixRepris_data()
{
    QTest::addColumn<QString>("dialogue");
    QTest::addColumn<bool>("secondCoche");
    QTest::addColumn<QString>("geste");
    QTest::addColumn<bool>("secondAttendu");
    for (const char* dialogue : {"mode", "ordre"}) {
        for (bool second : {false, true}) {
            const QByteArray depart = QByteArray(dialogue) + (second ? " second coché" : " premier coché");
            QTest::newRow(depart + ", Entrée") << dialogue << second << "Entrée" << second;
            QTest::newRow(depart + ", Échap puis Entrée") << dialogue << second << "Échap" << second;
            QTest::newRow(depart + ", clic sur l'autre puis OK") << dialogue << second << "autre" << !second;
            QTest::newRow(depart + ", flèche puis Entrée") << dialogue << second << "flèche" << !second;
            QTest::newRow(depart + ", fermeture système") << dialogue << second << "fermeture" << second;
        }
    }
}

// The dialog opens with the choice in force, with the focus where the learner expects it;
// however it closes, it answers the one chosen.
void TestChoixModeEtOrdre::choixRepris()
{
    QFETCH(QString, dialogue);
    QFETCH(bool, secondCoche);
    QFETCH(QString, geste);
    QFETCH(bool, secondAttendu);
    const Dialogue d = DialogueNomme(dialogue);
    auto fenetre = d.cree(secondCoche);
    bool presetJuste = false;
    bool focusJuste = false;
    bool ouvertApresEchap = true;

    QuandModal({d.titre, [&](QWidget* modal) {
        auto* premier = Controle<QRadioButton>(modal, d.premier);
        auto* second = Controle<QRadioButton>(modal, d.second);
        auto* ok = Controle<QPushButton>(modal, "boutonOk");
        presetJuste = second->isChecked() == secondCoche && premier->isChecked() == !secondCoche;
        QWidget* attendu = d.focusSurOK ? static_cast<QWidget*>(ok) : secondCoche ? second : premier;
        focusJuste = QApplication::focusWidget() == attendu;
        if (geste == "Entrée") {
            Entree();
        } else if (geste == "Échap") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ouvertApresEchap = modal->isVisible();
            Entree();
        } else if (geste == "autre") {
            QTest::mouseClick(secondCoche ? premier : second, Qt::LeftButton);
            QTest::mouseClick(ok, Qt::LeftButton);
        } else if (geste == "flèche") {
            (secondCoche ? second : premier)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), secondCoche ? Qt::Key_Up : Qt::Key_Down);
            Entree();
        } else {
            modal->close();
        }
    }});
    MontreModal(*fenetre);

    QVERIFY(!fenetre->isVisible());
    QVERIFY(presetJuste);
    QVERIFY(focusJuste);
    QVERIFY(ouvertApresEchap);
    QCOMPARE(d.secondChoisi(*fenetre), std::optional(secondAttendu));
}

void TestChoixModeEtOrdre::ordreDeTabulation_data()
{
    QTest::addColumn<QString>("dialogue");
    QTest::addColumn<bool>("secondCoche");
    for (const char* dialogue : {"mode", "ordre"})
        for (bool second : {false, true})
            QTest::newRow(QByteArray(dialogue) + (second ? " second coché" : " premier coché"))
                << dialogue << second;
}

// Tab goes between OK and the checked radio button only; the frame takes no focus.
void TestChoixModeEtOrdre::ordreDeTabulation()
{
    QFETCH(QString, dialogue);
    QFETCH(bool, secondCoche);
    const Dialogue d = DialogueNomme(dialogue);
    auto fenetre = d.cree(secondCoche);
    QList<QWidget*> parcours;
    QWidget* coche = nullptr;
    QWidget* ok = nullptr;

    QuandModal({d.titre, [&](QWidget* modal) {
        coche = Controle<QRadioButton>(modal, secondCoche ? d.second : d.premier);
        ok = Controle<QPushButton>(modal, "boutonOk");
        parcours << QApplication::focusWidget();
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            parcours << QApplication::focusWidget();
        }
        modal->close();
    }});
    MontreModal(*fenetre);

    const QList<QWidget*> attendu = d.focusSurOK ? QList<QWidget*>{ok, coche, ok, coche}
                                                 : QList<QWidget*>{coche, ok, coche, ok};
    QCOMPARE(parcours, attendu);
}

void TestChoixModeEtOrdre::apparence_data()
{
    QTest::addColumn<QString>("dialogue");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("premierTexte");
    QTest::addColumn<QString>("secondTexte");
    QTest::newRow("mode") << "mode" << "Thème - Version" << "Thème" << "Version";
    QTest::newRow("ordre") << "ordre" << "Tirage" << "Alphabétique" << "Aléatoire";
}

void TestChoixModeEtOrdre::apparence()
{
    QFETCH(QString, dialogue);
    QFETCH(QString, titre);
    QFETCH(QString, premierTexte);
    QFETCH(QString, secondTexte);
    const Dialogue d = DialogueNomme(dialogue);
    auto fenetre = d.cree(false);

    VerifieBarreDeTitre(*fenetre, titre, QSize(210, 156), false);
    auto* cadre = Controle<QGroupBox>(fenetre.get(), "groupeChoix");
    QCOMPARE(cadre->title(), QString("Choisissez :"));
    QCOMPARE(cadre->geometry(), QRect(18, 16, 174, 85));
    auto* premier = Controle<QRadioButton>(fenetre.get(), d.premier);
    auto* second = Controle<QRadioButton>(fenetre.get(), d.second);
    QCOMPARE(premier->text(), premierTexte);
    QCOMPARE(second->text(), secondTexte);
    // The frame holds its two buttons, so a screen reader gives its caption with them; they
    // stay where they were designed in the window.
    QCOMPARE(cadre->findChildren<QAbstractButton*>(), (QList<QAbstractButton*>{premier, second}));
    QCOMPARE(second->mapTo(fenetre.get(), QPoint()), QPoint(35, 68));
    QAccessibleInterface* groupe = QAccessible::queryAccessibleInterface(cadre);
    QCOMPARE(groupe->text(QAccessible::Name), QString("Choisissez :"));
    QCOMPARE(groupe->indexOfChild(QAccessible::queryAccessibleInterface(second)), 1);
    auto* ok = Controle<QPushButton>(fenetre.get(), "boutonOk");
    QCOMPARE(ok->text(), QString("OK"));
    QVERIFY(ok->isDefault());
    QVERIFY(!ok->icon().isNull());
    QCOMPARE(ok->geometry(), QRect(68, 119, 75, 25));
}

// Once termination is requested the dialogs are not shown, and as nothing closes them their
// close handling does not run: they answer nothing, and the caller changes nothing.
void TestChoixModeEtOrdre::rienNEstEcritApresLaDemandeDeTerminaison()
{
    DemandeTerminaison();
    for (const char* nom : {"mode", "ordre"}) {
        const Dialogue d = DialogueNomme(nom);
        for (bool second : {false, true}) {
            auto fenetre = d.cree(second);
            QCOMPARE(MontreModal(*fenetre), int(QDialog::Rejected));
            QVERIFY(!d.secondChoisi(*fenetre));
        }
    }
}

QTEST_MAIN(TestChoixModeEtOrdre)
#include "tst_choix_mode_et_ordre.moc"
