// Every text of every window against its own background, under the light palette of the
// style and under a dark desktop's palette (the pages designed white included): the WCAG
// contrast ratio of the colours as drawn stays at 4.5 or more.

#include "support/SeanceKelvane.h"

#include "dialogs/BoiteAPropos.h"
#include "dialogs/BoiteCopyright.h"
#include "dialogs/BoiteAide.h"
#include "dialogs/DialogueNombreATirer.h"
#include "dialogs/DialogueVerbeDepart.h"
#include "dialogs/DialogueLangue.h"
#include "dialogs/DialogueMode.h"
#include "dialogs/DialogueOrdre.h"
#include "scores/DialogueNom.h"
#include "scores/DialogueMotDePasse.h"
#include "scores/TableauScores.h"
#include "ui/Lisibilite.h"
#include "ui/Modal.h"

#include "support/DialoguesScriptes.h"
#include "support/Palettes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace {

// The colour behind a text drawn straight onto its parents: the nearest one that paints its
// background.
QColor FondSousLeTexte(const QWidget& controle, QPalette::ColorGroup groupe)
{
    const QWidget* peint = &controle;
    while (!peint->isWindow() && !peint->autoFillBackground())
        peint = peint->parentWidget();
    return peint->palette().color(groupe, peint->backgroundRole());
}

struct Paire {
    QColor texte;
    QColor fond;
};

// The text and background a control shows, as the style draws them; none for a control that
// shows no text.
std::optional<Paire> PaireDe(const QWidget& w, QPalette::ColorGroup groupe)
{
    const QPalette& p = w.palette();
    const auto surSonFond = [&](QPalette::ColorRole texte, QPalette::ColorRole fond) {
        return Paire{p.color(groupe, texte), p.color(groupe, fond)};
    };
    const auto surLeParent = [&] { return Paire{p.color(groupe, QPalette::WindowText), FondSousLeTexte(w, groupe)}; };
    if (const auto* libelle = qobject_cast<const QLabel*>(&w))
        return libelle->text().isEmpty() ? std::nullopt : std::optional(surLeParent());
    if (qobject_cast<const QRadioButton*>(&w) || qobject_cast<const QCheckBox*>(&w))
        return surLeParent();
    if (const auto* cadre = qobject_cast<const QGroupBox*>(&w))
        return cadre->title().isEmpty() ? std::nullopt : std::optional(surLeParent());
    if (const auto* bouton = qobject_cast<const QAbstractButton*>(&w))
        return bouton->text().isEmpty() ? std::nullopt : std::optional(surSonFond(QPalette::ButtonText, QPalette::Button));
    if (qobject_cast<const QHeaderView*>(&w))
        return surSonFond(QPalette::ButtonText, QPalette::Button);
    if (qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QAbstractItemView*>(&w)
        || qobject_cast<const QPlainTextEdit*>(&w) || qobject_cast<const QTextEdit*>(&w))
        return surSonFond(QPalette::Text, QPalette::Base);
    if (qobject_cast<const QMenuBar*>(&w))
        return surSonFond(QPalette::WindowText, QPalette::Window);
    return std::nullopt;
}

// Every text of the window that reads below the threshold, named by its control.
QStringList TextesPeuLisibles(QWidget* fenetre)
{
    QStringList peuLisibles;
    QList<QWidget*> controles = fenetre->findChildren<QWidget*>();
    controles.prepend(fenetre);
    for (QWidget* controle : controles) {
        if (!controle->isEnabled())
            continue;
        for (const QPalette::ColorGroup groupe : {QPalette::Active, QPalette::Inactive}) {
            const std::optional<Paire> paire = PaireDe(*controle, groupe);
            if (!paire)
                continue;
            // The colours as the screen draws them, eight bits a channel.
            const QColor texte = QColor::fromRgb(paire->texte.rgb());
            const QColor fond = QColor::fromRgb(paire->fond.rgb());
            const double rapport = RapportDeContraste(texte, fond);
            if (rapport < ContrasteMinimal)
                peuLisibles << QStringLiteral("%1/%2 %3 sur %4 : %5")
                                   .arg(fenetre->objectName(), controle->objectName(),
                                        texte.name(), fond.name())
                                   .arg(rapport, 0, 'f', 3);
        }
    }
    return peuLisibles;
}

// Shows the dialog as the program does, and looks at it and at every box it opens in turn,
// with the given captions, while they are open.
void AjouteTextesPeuLisibles(QStringList& peuLisibles, QDialog&& dialogue, const QStringList& titres)
{
    QList<Etape> etapes;
    for (const QString& titre : titres)
        etapes << Etape{titre, [&peuLisibles](QWidget* ouvert) {
                            peuLisibles << TextesPeuLisibles(ouvert);
                            qobject_cast<QDialog*>(ouvert)->done(QDialog::Rejected);
                        }};
    ReponsesEnSuite reponses(etapes);
    MontreModal(dialogue);
    VERIFIE_REPONSES(reponses);
}

} // namespace

class TestContrastes : public QObject {
    Q_OBJECT

private slots:
    void toutesLesFenetres_data();
    void toutesLesFenetres();
    void cleanup();
};

void TestContrastes::toutesLesFenetres_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("palette claire") << PaletteClaire();
    QTest::newRow("palette sombre") << PaletteSombre();
}

void TestContrastes::toutesLesFenetres()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    QStringList peuLisibles;

    // The main window with a wrong answer (red, and a red mark) and a right one (blue), the
    // next prompt shown.
    SeanceKelvane s;
    DEMARRE(s);
    s.Repond("champInfinitif", QStringLiteral("faux"));
    s.Repond("champPreterit", QStringLiteral("went"));
    peuLisibles << TextesPeuLisibles(s.fenetre.get());

    AjouteTextesPeuLisibles(peuLisibles, DialogueLangue(), {"Choix de la langue"});
    AjouteTextesPeuLisibles(peuLisibles, DialogueMode(ModeExercice::Theme), {"Thème - Version"});
    AjouteTextesPeuLisibles(peuLisibles, DialogueOrdre(OrdreExercice::Alphabetique), {"Tirage"});
    AjouteTextesPeuLisibles(peuLisibles, DialogueVerbeDepart(s.etat), {"Ordre alphabétique"});
    AjouteTextesPeuLisibles(peuLisibles, DialogueNombreATirer(), {"Tirage aléatoire"});
    AjouteTextesPeuLisibles(peuLisibles, BoiteAide(), {"Kelvane : utilisation"});
    AjouteTextesPeuLisibles(peuLisibles, BoiteCopyright(), {"Copyright"});
    AjouteTextesPeuLisibles(peuLisibles, BoiteAPropos(), {"A propos"});
    // No score file here: the warning box comes before the table.
    AjouteTextesPeuLisibles(peuLisibles, TableauScores(), {"Avertissement", "Score"});
    AjouteTextesPeuLisibles(peuLisibles, DialogueMotDePasse(), {"Mot de passe"});
    AjouteTextesPeuLisibles(peuLisibles, DialogueNom(), {"Score : enregistrer"});
    QVERIFY2(peuLisibles.isEmpty(), qPrintable(peuLisibles.join(u'\n')));
}

void TestContrastes::cleanup()
{
    QApplication::setPalette(QPalette());
}

QTEST_MAIN(TestContrastes)
#include "tst_contrastes.moc"
