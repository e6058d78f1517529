// What the style draws in lines and small pieces stays visible under a light and a dark
// palette: the group frames against their window, the caret, a button's text inside its
// border.

#include "core/exercice/Exercice.h"
#include "dialogs/DialogueNombreATirer.h"
#include "dialogs/DialogueMode.h"
#include "dialogs/DialogueOrdre.h"
#include "scores/DialogueNom.h"
#include "ui/Lisibilite.h"
#include "ui/Modal.h"

#include "support/DialoguesScriptes.h"
#include "support/Palettes.h"

#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>

namespace {

// Shows the dialog as the program does and runs `action` in it while it is open.
template <typename Dialogue>
void DansLeDialogue(Dialogue&& dialogue, const QString& titre, const ActionModale& action)
{
    // The answer is queued before MontreModal, because the dialog must be open for the step to run
    // and nothing after that call runs until it closes.
    ReponsesEnSuite reponses({Etape{titre, [&action](QWidget* ouvert) {
                                        action(ouvert);
                                        // A failed check inside `action` returns only from
                                        // `action`, so control still comes back here and the
                                        // dialog closes instead of blocking the run.
                                        qobject_cast<QDialog*>(ouvert)->done(QDialog::Rejected);
                                    }}});
    MontreModal(dialogue);
    VERIFIE_REPONSES(reponses);
}

// The strongest contrast with the window along the frame's left side, at mid-height, where
// only the frame is drawn.
double ContrasteDuCadre(QGroupBox& groupe)
{
    const QImage image = groupe.grab().toImage();
    const QColor fenetre = groupe.palette().color(QPalette::Active, QPalette::Window);
    // 1 is the contrast of a colour with itself, so a groupe with no visible frame yields 1.
    double plusFort = 1;
    // The frame line may lie in any of the first four columns and the others show plain
    // background, hence the maximum: contrasts of 1, 4.2, 1 and 1 give 4.2.
    for (int x = 0; x < 4; ++x)
        plusFort = std::max(plusFort, RapportDeContraste(image.pixelColor(x, image.height() / 2), fenetre));
    return plusFort;
}

} // namespace

// Each test sets the application's palette, and where needed its style, before it builds a dialog,
// so that the dialog is created with them; cleanup() then undoes both.
class TestTraitsVisibles : public QObject {
    Q_OBJECT

private slots:
    void cadresDesGroupes_data();
    void cadresDesGroupes();
    void curseurVisible_data();
    void curseurVisible();
    void annulerTientDansSonBouton_data();
    void annulerTientDansSonBouton();
    void cleanup();
};

namespace {

void AjouteLesPalettes()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("palette claire") << PaletteClaire();
    QTest::newRow("palette sombre") << PaletteSombre();
}

} // namespace

void TestTraitsVisibles::cadresDesGroupes_data()
{
    AjouteLesPalettes();
}

void TestTraitsVisibles::cadresDesGroupes()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    // Weak frames are gathered from both dialogs and judged once at the end, so one run names them
    // all.
    QStringList faibles;
    const ActionModale mesure = [&faibles](QWidget* ouvert) {
        for (QGroupBox* groupe : ouvert->findChildren<QGroupBox*>())
            if (const double rapport = ContrasteDuCadre(*groupe); rapport < 3)
                faibles << QStringLiteral("%1/%2 : %3").arg(ouvert->objectName(), groupe->objectName()).arg(rapport);
    };
    // The temporary dialog lives until the end of this full statement, so it outlasts the modal
    // loop that shows it.
    DansLeDialogue(DialogueMode(ModeExercice::Theme), QStringLiteral("Thème - Version"), mesure);
    DansLeDialogue(DialogueOrdre(OrdreExercice::Alphabetique), QStringLiteral("Tirage"), mesure);
    QVERIFY2(faibles.isEmpty(), qPrintable(faibles.join(u'\n')));
}

void TestTraitsVisibles::curseurVisible_data()
{
    AjouteLesPalettes();
}

void TestTraitsVisibles::curseurVisible()
{
    // The caret of every field, the name dialog's and the number field's among them, is drawn
    // at least two pixels wide.
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    QStringList etroits;
    const ActionModale mesure = [&etroits](QWidget* ouvert) {
        // The search is recursive, so an edit inside a compound widget such as a spin box is
        // measured too, and its parent's name is what identifies it in the message.
        for (QLineEdit* champ : ouvert->findChildren<QLineEdit*>())
            if (champ->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, champ) < 2)
                etroits << champ->parentWidget()->objectName();
    };
    DansLeDialogue(DialogueNom(), QStringLiteral("Score : enregistrer"), mesure);
    DansLeDialogue(DialogueNombreATirer(), QStringLiteral("Tirage aléatoire"), mesure);
    QVERIFY2(etroits.isEmpty(), qPrintable(etroits.join(u'\n')));
}

void TestTraitsVisibles::annulerTientDansSonBouton_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QPalette>("palette");
    // The rows depend on the styles installed on the machine; each style gives two.
    for (const QString& style : QStyleFactory::keys()) {
        QTest::addRow("%s, palette claire", qPrintable(style)) << style << PaletteClaire();
        QTest::addRow("%s, palette sombre", qPrintable(style)) << style << PaletteSombre();
    }
}

void TestTraitsVisibles::annulerTientDansSonBouton()
{
    QFETCH(QString, style);
    QFETCH(QPalette, palette);
    // The style goes first, because changing it can reset the application's palette.
    QApplication::setStyle(style);
    QApplication::setPalette(palette);
    DansLeDialogue(DialogueNom(), QStringLiteral("Score : enregistrer"), [](QWidget* ouvert) {
        auto* annuler = ouvert->findChild<QPushButton*>(QStringLiteral("boutonAnnuler"));
        auto* ok = ouvert->findChild<QPushButton*>(QStringLiteral("boutonOk"));
        QVERIFY(annuler && ok);
        // The hint is the width the style wants for text and border together. A hint of 90 in a
        // button laid out at 80 fails, as the text would run into the border.
        QVERIFY2(annuler->sizeHint().width() <= annuler->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(annuler->sizeHint().width()).arg(annuler->width())));
        // A button wide enough for its text must not gain that width by covering OK or leaving the
        // dialog.
        QVERIFY(!annuler->geometry().intersects(ok->geometry()));
        QVERIFY(ouvert->rect().contains(annuler->geometry()));
    });
}

// Qt Test calls this after each data row, failed ones included, so no row inherits the style or
// palette of the one before.
void TestTraitsVisibles::cleanup()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(QPalette());
}

QTEST_MAIN(TestTraitsVisibles)
#include "tst_traits_visibles.moc"
