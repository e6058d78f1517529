#include "scores/UKv_sco.h"

#include "core/FichierScores.h"
#include "scores/ModeleScores.h"
#include "scores/Sco_dlg.h"
#include "scores/UKv_pwd.h"
#include "ui/AttenteModale.h"
#include "ui/GereErreurs.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/TexteQt.h"
#include "ui_UKv_sco.h"

#include <QHeaderView>

#include <array>

namespace {

const QString PasDeScores = QStringLiteral("Il n'y a pas de scores enregistrés");

// The header row of the table is the view's header; its first row is a spacer of height 0.
constexpr int LigneIntercalaire = 0;
constexpr int ColonneNom = 1;
constexpr std::array<int, 6> LargeursColonnes = {30, 95, 80, 60, 80, 80}; // the last keeps 50
constexpr int HauteurEntete = 24;

// The wait of a save or an erasure while another instance holds the score file, run in the
// event loop: the windows live on, and after a few seconds a question lets the person give up;
// it goes away by itself once the file is free. The holder may be on this computer or on
// another one. Made for the one change it waits for, as a temporary of the call, so that the
// question is gone when the change returns.
class AttenteDuVerrou {
public:
    // `operation` is what the question says is to be done: "L'enregistrement", "L'effacement".
    AttenteDuVerrou(const QString& operation, const PolitiqueAttente& delais)
        // The question is offered at every try of the lock: it keeps its own pace, counted
        // from the person's "Oui" rather than from when it was asked.
        : politique_{delais.avantQuestion, std::chrono::milliseconds::zero(), {}, {}}
    {
        const QString question =
            QStringLiteral("Le fichier des scores est occupé par un autre programme Kelvane, sur "
                           "ce poste ou sur un autre.\n%1 se fera dès qu'il sera libre.\n"
                           "Voulez-vous continuer à attendre ?")
                .arg(operation);
        politique_.continuer = [this, question, entre = delais.entreQuestions](std::chrono::seconds) {
            attente_.Demande(question, entre);
            return true; // the answer comes while the wait goes on
        };
        politique_.patiente = [this](std::chrono::milliseconds duree) {
            attente_.Patiente(duree);
            return !attente_.Refusee();
        };
    }

    const PolitiqueAttente& Politique() const { return politique_; }

private:
    AttenteModale attente_;
    PolitiqueAttente politique_;
};

} // namespace

// The table has no cancel button: Escape does not close it, only OK and the close box do.
TFormScore::TFormScore(QWidget* parent)
    : DialogueKelvane(Placement::OuLUtilisateurLaLaisse, Echap::SansEffet, parent),
      ui(std::make_unique<Ui::TFormScore>())
{
}

TFormScore::~TFormScore() = default;

void TFormScore::ConstruitFormulaire()
{
    ui->setupUi(this);
    connect(ui->OKButton, &QPushButton::clicked, this, Gere(this, &TFormScore::OKButtonClick));
    FormCreate();
}

void TFormScore::FormCreate()
{
    QTableView& grille = *ui->StringGrid1;
    modele_ = new ModeleScores(this);
    modele_->setFondRang(palette().button());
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
        // Inside the invisible spacer: no data cell shows as selected when the window opens.
        grille.setCurrentIndex(modele_->index(LigneIntercalaire, ColonneNom));
    };
    connect(modele_, &QAbstractItemModel::modelReset, this, intercalaire);
    intercalaire();
}

void TFormScore::FormShow()
{
    ui->OKButton->setFocus();
    RemplitGrille();
}

void TFormScore::RemplitGrille()
{
    std::optional<FichierScores> scores = OuvreScores();
    if (!scores) {
        Message(TypeMessage::Avertissement, PasDeScores);
        return;
    }
    std::vector<OctetsScore> lus;
    try {
        scores->AjouteTout(lus);
    } catch (...) {
        modele_->Remplace(std::move(lus)); // the records read before the error are shown
        throw;
    }
    modele_->Remplace(std::move(lus));
}

void TFormScore::OKButtonClick()
{
    close();
}

void EnregistreScore(const EtatExercice& etat, TFNomdlg& FNomdlg, TFormScore& FormScore,
                     const PolitiqueAttente& delais)
{
    FNomdlg.setCaptionEtInvite(QStringLiteral("Scores : enregistrer"),
                               QStringLiteral("Entrez votre nom  ou sélectionnez-le dans la liste."));
    MontreModal(FNomdlg);
    if (!FNomdlg.NomValide())
        return;
    AjouteScore(NouveauScore(etat, FNomdlg.NomJoueur(), AujourdhuiLocal()), SystemePosix(),
                AttenteDuVerrou(QStringLiteral("L'enregistrement"), delais).Politique());
    MontreModal(FormScore);
}

void EffaceScores(TPasswordDlg& PasswordDlg, TFNomdlg& FNomdlg, TFormScore& FormScore,
                  const PolitiqueAttente& delais)
{
    // The file is only looked for here: no lock and no open file wait on the person answering
    // the dialogs, and the erasure reads the file again when it writes.
    if (!OuvreScores()) {
        Message(TypeMessage::Avertissement, PasDeScores);
        return;
    }
    if (!PasswordDlg.DemandeAcces())
        return;
    FNomdlg.setCaptionEtInvite(QStringLiteral("Scores : effacer"),
                               QStringLiteral("Sélectionnez un nom dans la liste."));
    MontreModal(FNomdlg);
    if (!FNomdlg.NomValide())
        return;
    const std::string nom = FNomdlg.NomJoueur();
    if (!Confirme(QStringLiteral("Voulez-vous réellement effacer les scores de ") + VersQt(nom)
                  + QStringLiteral(" ?")))
        return;
    if (EffaceJoueur(nom, SystemePosix(), AttenteDuVerrou(QStringLiteral("L'effacement"), delais).Politique())
        == IssueEffacement::RenommageEchoue)
        Message(TypeMessage::Avertissement,
                QStringLiteral("Erreur lors du changement de nom du fichier !"));
    MontreModal(FormScore);
}
