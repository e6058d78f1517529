// The control that holds the focus when a window opens shows it before any key is pressed:
// drawn focused, it differs from the same control drawn without the focus.

#include "core/exercice/Exercice.h"
#include "dialogs/DialogueMode.h"
#include "dialogs/DialogueOrdre.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include "support/DialoguesScriptes.h"

#include <QDialog>
#include <QImage>

namespace {

using Ouvre = std::function<void()>;

// The focus widget of the window open now, drawn with the focus and again without it.
bool FocusVisible(QWidget* fenetre)
{
    QWidget* focus = fenetre->focusWidget();
    if (!focus)
        return false;
    const QImage avec = focus->grab().toImage();
    focus->clearFocus();
    const QImage sans = focus->grab().toImage();
    return avec != sans;
}

} // namespace

class TestFocusVisible : public QObject {
    Q_OBJECT

private slots:
    void focusMontreDesLOuverture_data();
    void focusMontreDesLOuverture();
};

void TestFocusVisible::focusMontreDesLOuverture_data()
{
    QTest::addColumn<QString>("titre");
    QTest::addColumn<Ouvre>("ouvre");
    // The checked radio button, the OK button (also the default one), a message box's OK.
    QTest::newRow("bouton radio") << QStringLiteral("Thème - Version")
                                  << Ouvre([] {
                                      DialogueMode dialogue(ModeExercice::Theme);
                                      MontreModal(dialogue);
                                  });
    QTest::newRow("bouton OK") << QStringLiteral("Tirage")
                               << Ouvre([] {
                                   DialogueOrdre dialogue(OrdreExercice::Alphabetique);
                                   MontreModal(dialogue);
                               });
    QTest::newRow("boîte de message")
        << QStringLiteral("Information")
        << Ouvre([] { AfficheMessage(TypeMessage::Information, QStringLiteral("Texte")); });
}

void TestFocusVisible::focusMontreDesLOuverture()
{
    QFETCH(QString, titre);
    QFETCH(Ouvre, ouvre);
    bool visible = false;
    ReponsesEnSuite reponses({Etape{titre, [&visible](QWidget* fenetre) {
                                        visible = FocusVisible(fenetre);
                                        qobject_cast<QDialog*>(fenetre)->done(QDialog::Rejected);
                                    }}});
    ouvre();
    VERIFIE_REPONSES(reponses);
    QVERIFY(visible);
}

QTEST_MAIN(TestFocusVisible)
#include "tst_focus_visible.moc"
