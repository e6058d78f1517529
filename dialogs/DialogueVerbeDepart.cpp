#include "dialogs/DialogueVerbeDepart.h"

#include "ui_DialogueVerbeDepart.h"

#include "core/exercice/Exercice.h"
#include "ui/GereErreurs.h"
#include "ui/Messages.h"
#include "ui/TexteQt.h"

#include <QMouseEvent>

namespace {

// A press of the mouse where the list has no line: Qt would take it to clear the
// selection, while a list box keeps its chosen line.
bool EstUnePressionHorsDesLignes(const QListWidget& liste, const QEvent& evenement)
{
    if (evenement.type() != QEvent::MouseButtonPress)
        return false;
    const auto& souris = static_cast<const QMouseEvent&>(evenement);
    return !liste.indexAt(souris.position().toPoint()).isValid();
}

} // namespace

DialogueVerbeDepart::DialogueVerbeDepart(const EtatExercice& etat, QWidget* parent)
    : DialogueKelvane(Placement::CentreAChaqueAffichage, Echap::SansEffet, parent,
                      Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::DialogueVerbeDepart>())
{
    ui->setupUi(this);
    move(PositionSurEcran); // placed before its first showing, the dialog is never centred
    // The OK button's handler runs first, then the button closes the dialog in every case.
    connect(ui->boutonOk, &QPushButton::clicked, this, Gere(this, &DialogueVerbeDepart::ValideChoix));
    connect(ui->boutonOk, &QPushButton::clicked, this, &QDialog::accept);
    // A double click counts anywhere in the list, also below its last line, where the view
    // itself reports none, and a click there keeps the selected line.
    ui->listeVerbes->viewport()->installEventFilter(this);
    Initialise(etat);
    connect(ui->listeVerbes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DialogueVerbeDepart::GardeLaLigneChoisie);
}

DialogueVerbeDepart::~DialogueVerbeDepart() = default;

bool DialogueVerbeDepart::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet != ui->listeVerbes->viewport())
        return DialogueKelvane::eventFilter(objet, evenement);
    if (evenement->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton) {
        Gere(this, &DialogueVerbeDepart::ValideParDoubleClic)();
        return true;
    }
    return EstUnePressionHorsDesLignes(*ui->listeVerbes, *evenement);
}

void DialogueVerbeDepart::Initialise(const EtatExercice& etat)
{
    for (const Verbe& verbe : TableDuMode(etat))
        ui->listeVerbes->addItem(VersQt(etat.mode == ModeExercice::Theme ? verbe.traduction : verbe.infinitif));
    if (ui->listeVerbes->count() > 0)
        ui->listeVerbes->setCurrentRow(0);
    ui->listeVerbes->setFocus();
}

// A list box keeps its chosen line, while Qt lets Ctrl+click and Ctrl+Space take it away: the
// current line, the one just clicked or pressed, is chosen again.
void DialogueVerbeDepart::GardeLaLigneChoisie()
{
    if (ui->listeVerbes->selectedItems().isEmpty() && ui->listeVerbes->currentItem())
        ui->listeVerbes->currentItem()->setSelected(true);
}

void DialogueVerbeDepart::ValideChoix()
{
    if (!LigneChoisie())
        AfficheMessage(TypeMessage::Information, QStringLiteral("Vous n'avez rien sélectionné"), this);
    departChoisi_ = LigneChoisie();
}

void DialogueVerbeDepart::ValideParDoubleClic()
{
    departChoisi_ = LigneChoisie();
    accept();
}

std::optional<std::size_t> DialogueVerbeDepart::LigneChoisie() const
{
    const QModelIndexList lignes = ui->listeVerbes->selectionModel()->selectedRows();
    if (lignes.isEmpty())
        return std::nullopt;
    return static_cast<std::size_t>(lignes.first().row());
}
