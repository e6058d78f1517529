#include "scores/TableauScores.h"

#include "core/scores/FichierScores.h"
#include "scores/AttenteDuVerrou.h"
#include "scores/ModeleScores.h"
#include "ui/GereErreurs.h"
#include "ui/Messages.h"
#include "ui_TableauScores.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <array>

namespace {

// The header row of the table is the view's header; its first row is a spacer of height 0.
constexpr int LigneIntercalaire = 0;
constexpr int PremierRecord = LigneIntercalaire + 1;
constexpr int ColonneNom = 1;
constexpr std::array<int, 6> LargeursColonnes = {30, 95, 80, 60, 80, 80}; // the last keeps 50
constexpr int HauteurEntete = 24;

} // namespace

// The table has no cancel button: Escape does not close it, only OK and the close box do.
TableauScores::TableauScores(QWidget* parent)
    : DialogueKelvane(Placement::OuLUtilisateurLaLaisse, Echap::SansEffet, parent),
      ui(std::make_unique<Ui::TableauScores>())
{
}

TableauScores::~TableauScores() = default;

void TableauScores::ConstruitFormulaire()
{
    ui->setupUi(this);
    connect(ui->boutonOk, &QPushButton::clicked, this, Gere(this, &TableauScores::FermeLeTableau));
    Initialise();
}

void TableauScores::Initialise()
{
    QTableView& grille = *ui->grilleScores;
    modele_ = new ModeleScores(this);
    modele_->DonneFondRang(palette().button());
    grille.setModel(modele_);
    // The columns were laid out for a narrow system font; in the width of the usual Linux
    // families a short date ("20/12/2026") would not fit its 80 pixels. The semi-condensed
    // width of the same family fits it, as in the main window, and a cell that is still too
    // narrow is cut at its edge, as the grid was designed, rather than ended with "...".
    QFont police = grille.font();
    police.setStretch(QFont::SemiCondensed);
    grille.setFont(police);
    grille.setTextElideMode(Qt::ElideNone);
    for (std::size_t colonne = 0; colonne < LargeursColonnes.size(); ++colonne)
        grille.setColumnWidth(static_cast<int>(colonne), LargeursColonnes[colonne]);
    grille.horizontalHeader()->setFixedHeight(HauteurEntete);
    grille.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The view forgets row heights and the current cell when the records are replaced.
    const auto intercalaire = [&grille, this] {
        grille.setRowHeight(LigneIntercalaire, 0);
        // The current cell is where Tab into the grid lands and what a screen reader reads
        // first: the first record's name, not the invisible spacer. It is current without
        // being selected, so no data cell shows as selected when the window opens.
        grille.selectionModel()->setCurrentIndex(modele_->index(PremierRecord, ColonneNom),
                                                 QItemSelectionModel::NoUpdate);
    };
    connect(modele_, &QAbstractItemModel::modelReset, this, intercalaire);
    intercalaire();
}

void TableauScores::PrepareAffichage()
{
    ui->boutonOk->setFocus();
    RemplitGrille();
}

void TableauScores::RemplitGrille()
{
    std::vector<OctetsScore> lus;
    AvisLecture avis;
    try {
        if (!LitScores(lus, SystemePosix(), AttenteDuVerrou(QStringLiteral("La lecture")).Politique(),
                       &avis)) {
            AvertitAucunScore();
            return;
        }
    } catch (...) {
        modele_->Remplace(std::move(lus)); // the records read before the error are shown
        throw;
    }
    modele_->Remplace(std::move(lus));
    SignaleAvis(avis);
}

void TableauScores::SignaleAvis(AvisLecture avis)
{
    if (journalSignale_)
        avis.journalIgnore.reset();
    journalSignale_ = journalSignale_ || avis.journalIgnore;
    if (const std::string texte = TexteAvis(avis); !texte.empty())
        AfficheMessage(TypeMessage::Avertissement, QString::fromStdString(texte));
}

void AvertitAucunScore()
{
    AfficheMessage(TypeMessage::Avertissement, QStringLiteral("Il n'y a pas de scores enregistrés"));
}

void TableauScores::FermeLeTableau()
{
    close();
}
