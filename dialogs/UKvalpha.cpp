#include "dialogs/UKvalpha.h"

#include "ui_UKvalpha.h"

#include "core/Exercice.h"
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

TFKvAlpha::TFKvAlpha(const EtatExercice& etat, QWidget* parent)
    : DialogueKelvane(Placement::CentreAChaqueAffichage, Echap::SansEffet, parent,
                      Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFKvAlpha>())
{
    ui->setupUi(this);
    move(PositionSurEcran); // placed before its first showing, the dialog is never centred
    // The OK button's handler runs first, then the button closes the dialog in every case.
    connect(ui->BBOk, &QPushButton::clicked, this, Gere(this, &TFKvAlpha::BBOkClick));
    connect(ui->BBOk, &QPushButton::clicked, this, &QDialog::accept);
    // A double click counts anywhere in the list, also below its last line, where the view
    // itself reports none, and a click there keeps the selected line.
    ui->LBAlpha->viewport()->installEventFilter(this);
    FormCreate(etat);
    connect(ui->LBAlpha->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFKvAlpha::GardeLaLigneChoisie);
}

TFKvAlpha::~TFKvAlpha() = default;

bool TFKvAlpha::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet != ui->LBAlpha->viewport())
        return DialogueKelvane::eventFilter(objet, evenement);
    if (evenement->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton) {
        Gere(this, &TFKvAlpha::LBAlphaDblClick)();
        return true;
    }
    return EstUnePressionHorsDesLignes(*ui->LBAlpha, *evenement);
}

void TFKvAlpha::FormCreate(const EtatExercice& etat)
{
    const TableVerbes& table = TableDuMode(etat);
    for (int k = 1; k <= etat.NbVerbes; ++k) {
        const TVerbe& verbe = table[static_cast<std::size_t>(k)];
        ui->LBAlpha->addItem(VersQt(etat.Mode == ModeExercice::Theme ? verbe.Traduction : verbe.Infinitif));
    }
    if (ui->LBAlpha->count() > 0)
        ui->LBAlpha->setCurrentRow(0);
    ui->LBAlpha->setFocus();
}

// A list box keeps its chosen line, while Qt lets Ctrl+click and Ctrl+Space take it away: the
// current line, the one just clicked or pressed, is chosen again.
void TFKvAlpha::GardeLaLigneChoisie()
{
    if (ui->LBAlpha->selectedItems().isEmpty() && ui->LBAlpha->currentItem())
        ui->LBAlpha->currentItem()->setSelected(true);
}

void TFKvAlpha::BBOkClick()
{
    if (LigneChoisie() == 0)
        Message(TypeMessage::Information, QStringLiteral("Vous n'avez rien sélectionné"), this);
    departChoisi_ = LigneChoisie();
}

void TFKvAlpha::LBAlphaDblClick()
{
    departChoisi_ = LigneChoisie();
    accept();
}

int TFKvAlpha::LigneChoisie() const
{
    const QModelIndexList lignes = ui->LBAlpha->selectionModel()->selectedRows();
    return lignes.isEmpty() ? 0 : lignes.first().row() + 1;
}
