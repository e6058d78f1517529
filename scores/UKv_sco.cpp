#include "scores/UKv_sco.h"

#include "scores/DateScore.h"
#include "scores/EffacementScores.h"
#include "scores/EnregistrementScores.h"
#include "scores/LectureScores.h"
#include "scores/Sco_dlg.h"
#include "scores/UKv_pwd.h"
#include "shell/GereErreurs.h"
#include "shell/Messages.h"
#include "shell/Modal.h"
#include "shell/TexteQt.h"
#include "ui_UKv_sco.h"

#include <QDate>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLocale>

#include <array>

namespace {

const QString PasDeScores = QStringLiteral("Il n'y a pas de scores enregistrés");

// The header row of the table is the grid's header; its first row is a spacer of height 0,
// record k is in row k, and ten rows are always there.
constexpr int LigneIntercalaire = 0;
constexpr int LignesToujoursPresentes = 10;
constexpr int NbColonnes = 7;
constexpr std::array<int, 6> LargeursColonnes = {30, 95, 80, 60, 80, 80}; // the last keeps 50
constexpr int HauteurEntete = 24;

enum Colonne { ColRang, ColNom, ColDate, ColLangue, ColRepTot, ColRepJust, ColNote };

QString DateCourte(double date)
{
    const std::optional<std::int32_t> jour = JourStocke(date);
    if (!jour)
        return {};
    return QLocale::system().toString(QDate(1899, 12, 30).addDays(*jour), QLocale::ShortFormat);
}

} // namespace

TFormScore::TFormScore(QWidget* parent) : DialogueScores(parent), ui(std::make_unique<Ui::TFormScore>())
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
    QTableWidget& grille = *ui->StringGrid1;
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
    grille.setRowHeight(LigneIntercalaire, 0);
    VideLignes();
    // Inside the invisible spacer: no data cell shows as selected when the window opens.
    grille.setCurrentCell(LigneIntercalaire, ColNom);
}

void TFormScore::keyPressEvent(QKeyEvent* evenement)
{
    if (evenement->key() == Qt::Key_Escape && evenement->modifiers() == Qt::NoModifier)
        return;
    DialogueScores::keyPressEvent(evenement);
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
    QTableWidget& grille = *ui->StringGrid1;
    grille.setRowCount(1 + LignesToujoursPresentes);
    VideLignes();
    OctetsScore lu;
    for (int rang = 1; scores->Suivant(lu); ++rang) {
        if (rang > LignesToujoursPresentes)
            grille.setRowCount(rang + 1);
        EcritLigne(rang, DecodeScore(lu));
    }
}

void TFormScore::VideLignes()
{
    for (int ligne = 1; ligne <= LignesToujoursPresentes; ++ligne)
        for (int colonne = 0; colonne < NbColonnes; ++colonne)
            EcritCellule(ligne, colonne, QString());
}

void TFormScore::EcritLigne(int rang, const TScore& score)
{
    EcritCellule(rang, ColRang, QString::number(rang));
    EcritCellule(rang, ColNom, VersQt(score.Nom));
    EcritCellule(rang, ColDate, DateCourte(score.Date));
    EcritCellule(rang, ColLangue, VersQt(score.Langue));
    EcritCellule(rang, ColRepTot, QString::number(score.RepTot));
    EcritCellule(rang, ColRepJust, QString::number(score.RepJust));
    EcritCellule(rang, ColNote, QString::number(score.Note));
}

void TFormScore::EcritCellule(int ligne, int colonne, const QString& texte)
{
    QTableWidget& grille = *ui->StringGrid1;
    QTableWidgetItem* cellule = grille.item(ligne, colonne);
    if (!cellule) {
        cellule = new QTableWidgetItem;
        cellule->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (colonne == ColRang) // the rank column is fixed, drawn like the header
            cellule->setBackground(palette().button());
        grille.setItem(ligne, colonne, cellule);
    }
    cellule->setText(texte);
}

void TFormScore::OKButtonClick()
{
    close();
}

void EnregistreScore(const EtatExercice& etat, TFNomdlg& FNomdlg, TFormScore& FormScore)
{
    FNomdlg.setCaptionEtInvite(QStringLiteral("Scores : enregistrer"),
                               QStringLiteral("Entrez votre nom  ou sélectionnez-le dans la liste."));
    MontreModal(FNomdlg);
    if (!FNomdlg.NomValide())
        return;
    AjouteScore(NouveauScore(etat, FNomdlg.NomJoueur(), AujourdhuiLocal()));
    MontreModal(FormScore);
}

void EffaceScores(TPasswordDlg& PasswordDlg, TFNomdlg& FNomdlg, TFormScore& FormScore)
{
    // Every way out below closes the score file, as it goes out of scope.
    std::optional<FichierScores> scores = OuvreScores();
    if (!scores) {
        Message(TypeMessage::Avertissement, PasDeScores);
        return;
    }
    MontreModal(PasswordDlg);
    if (!PasswordDlg.AccesAutorise())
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
    if (EffaceJoueur(*scores, nom) == IssueEffacement::RenommageEchoue)
        Message(TypeMessage::Avertissement,
                QStringLiteral("Erreur lors du changement de nom du fichier !"));
    MontreModal(FormScore);
}
