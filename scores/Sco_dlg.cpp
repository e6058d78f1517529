#include "scores/Sco_dlg.h"

#include "core/FichierScores.h"
#include "scores/AttenteDuVerrou.h"
#include "ui/GereErreurs.h"
#include "ui/Messages.h"
#include "ui/TexteQt.h"
#include "ui_Sco_dlg.h"

#include <QCollator>
#include <QLineEdit>

#include <algorithm>

namespace {

// Without stored names the prompt is shorter and sits further right.
const QString InviteSansListe = QStringLiteral("Entrez votre nom");
constexpr int GaucheInviteSansListe = 70;

// The first character of the text that Windows-1252 cannot hold, if any.
std::optional<QString> CaractereHors1252(const QString& texte)
{
    for (char32_t caractere : texte.toUcs4()) {
        const QString seul = QString::fromUcs4(&caractere, 1);
        if (!DepuisQt(seul))
            return seul;
    }
    return std::nullopt;
}

} // namespace

TFNomdlg::TFNomdlg(QWidget* parent)
    : DialogueKelvane(Placement::OuLUtilisateurLaLaisse, Echap::Annule, parent),
      ui(std::make_unique<Ui::TFNomdlg>())
{
}

TFNomdlg::~TFNomdlg() = default;

void TFNomdlg::ConstruitFormulaire()
{
    ui->setupUi(this);
    invite_ = ui->Label1->text();
    placeInvite_ = ui->Label1->pos();
    // No completion: OK and Enter take exactly the typed text, so "Jo" is never saved as a
    // stored "Jonathan", nor "Lu" taken for "Luc" in an erasure. A stored name is taken only
    // when the player picks it from the list.
    ui->CBDlg->setCompleter(nullptr);
    connect(ui->BBOk, &QPushButton::clicked, this, Gere(this, &TFNomdlg::BBOkClick));
    connect(ui->BBCancel, &QPushButton::clicked, this, Gere(this, &TFNomdlg::BBCancelClick));
}

void TFNomdlg::setCaptionEtInvite(const QString& titre, const QString& invite)
{
    PrepareFormulaire(); // the form's own caption and prompt must not override these later
    setWindowTitle(titre);
    invite_ = invite;
    MontreInvite(invite_, placeInvite_.x());
}

void TFNomdlg::FormShow()
{
    nomValide_ = false;
    ui->CBDlg->clearEditText();
    ui->CBDlg->setFocus();
    Constitueliste();
}

void TFNomdlg::BBOkClick()
{
    const QString texte = ui->CBDlg->currentText();
    if (texte.isEmpty())
        return;
    const std::optional<std::string> nom = DepuisQt(texte);
    if (!nom) {
        Message(TypeMessage::Avertissement,
                QStringLiteral("Le caractère « %1 » ne peut pas figurer dans un nom de joueur.\n"
                               "Tapez le nom avec des lettres, des chiffres ou des signes courants.")
                    .arg(CaractereHors1252(texte).value_or(QString())),
                this);
        ui->CBDlg->setFocus();
        return;
    }
    nomJoueur_ = *nom;
    nomValide_ = true;
    accept();
}

void TFNomdlg::BBCancelClick()
{
    nomValide_ = false;
    reject();
}

void TFNomdlg::Constitueliste()
{
    ui->CBDlg->clear();
    std::vector<OctetsScore> scores;
    bool present = false;
    try {
        present = LitScores(scores, SystemePosix(), AttenteDuVerrou(QStringLiteral("La lecture")).Politique());
    } catch (...) {
        RemplitListe(scores); // the names read before the error are still offered
        throw;
    }
    ui->CBDlg->setAvecListe(present);
    if (!present) {
        MontreInvite(InviteSansListe, GaucheInviteSansListe);
        return;
    }
    MontreInvite(invite_, placeInvite_.x());
    RemplitListe(scores);
}

void TFNomdlg::RemplitListe(const std::vector<OctetsScore>& scores)
{
    std::vector<std::string> noms;
    AjouteNomsDistincts(scores, noms);
    QStringList liste;
    for (const std::string& nom : noms)
        liste << VersQt(nom);
    // Alphabetical, ignoring case, as the user's language sorts.
    QCollator ordre;
    ordre.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(liste.begin(), liste.end(), ordre);
    ui->CBDlg->addItems(liste);
    ui->CBDlg->setCurrentIndex(-1); // the field stays empty until a name is typed or picked
}

void TFNomdlg::MontreInvite(const QString& texte, int gauche)
{
    QLabel& invite = *ui->Label1;
    invite.setText(texte);
    invite.move(gauche, placeInvite_.y());
    // A screen reader names the field by the prompt the player reads above it.
    ui->CBDlg->setAccessibleName(texte);
    ui->CBDlg->lineEdit()->setAccessibleName(texte);
    // Wrapped over as many lines as the text needs.
    invite.resize(invite.width(), invite.heightForWidth(invite.width()));
}
