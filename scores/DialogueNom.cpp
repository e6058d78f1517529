#include "scores/DialogueNom.h"

#include "core/scores/FichierScores.h"
#include "scores/AttenteDuVerrou.h"
#include "ui/GereErreurs.h"
#include "ui/Messages.h"
#include "ui/TexteQt.h"
#include "ui_DialogueNom.h"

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

DialogueNom::DialogueNom(QWidget* parent)
    : DialogueKelvane(Placement::OuLUtilisateurLaLaisse, Echap::Annule, parent),
      ui(std::make_unique<Ui::DialogueNom>())
{
}

DialogueNom::~DialogueNom() = default;

void DialogueNom::ConstruitFormulaire()
{
    ui->setupUi(this);
    invite_ = ui->libelleInvite->text();
    placeInvite_ = ui->libelleInvite->pos();
    // No completion: OK and Enter take exactly the typed text, so "Jo" is never saved as a
    // stored "Jonathan", nor "Lu" taken for "Luc" in an erasure. A stored name is taken only
    // when the player picks it from the list.
    ui->champNom->setCompleter(nullptr);
    connect(ui->boutonOk, &QPushButton::clicked, this, Gere(this, &DialogueNom::ValideChoix));
    connect(ui->boutonAnnuler, &QPushButton::clicked, this, Gere(this, &DialogueNom::AnnuleSaisie));
}

void DialogueNom::DonneTitreEtInvite(const QString& titre, const QString& invite)
{
    PrepareFormulaire(); // the form's own caption and prompt must not override these later
    setWindowTitle(titre);
    invite_ = invite;
    MontreInvite(invite_, placeInvite_.x());
}

void DialogueNom::PrepareAffichage()
{
    nomValide_ = false;
    ui->champNom->clearEditText();
    ui->champNom->setFocus();
    ConstitueListeDesNoms();
}

void DialogueNom::ValideChoix()
{
    const QString texte = ui->champNom->currentText();
    if (texte.isEmpty())
        return;
    const std::optional<std::string> nom = DepuisQt(texte);
    if (!nom) {
        AfficheMessage(TypeMessage::Avertissement,
                QStringLiteral("Le caractère « %1 » ne peut pas figurer dans un nom de joueur.\n"
                               "Tapez le nom avec des lettres, des chiffres ou des signes courants.")
                    .arg(CaractereHors1252(texte).value_or(QString())),
                this);
        ui->champNom->setFocus();
        return;
    }
    nomJoueur_ = *nom;
    nomValide_ = true;
    accept();
}

void DialogueNom::AnnuleSaisie()
{
    nomValide_ = false;
    reject();
}

void DialogueNom::ConstitueListeDesNoms()
{
    ui->champNom->clear();
    std::vector<OctetsScore> scores;
    bool present = false;
    try {
        present = LitScores(scores, SystemePosix(), AttenteDuVerrou(QStringLiteral("La lecture")).Politique());
    } catch (...) {
        RemplitListe(scores); // the names read before the error are still offered
        throw;
    }
    ui->champNom->OffreListe(present);
    if (!present) {
        MontreInvite(InviteSansListe, GaucheInviteSansListe);
        return;
    }
    MontreInvite(invite_, placeInvite_.x());
    RemplitListe(scores);
}

void DialogueNom::RemplitListe(const std::vector<OctetsScore>& scores)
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
    ui->champNom->addItems(liste);
    ui->champNom->setCurrentIndex(-1); // the field stays empty until a name is typed or picked
}

void DialogueNom::MontreInvite(const QString& texte, int gauche)
{
    QLabel& invite = *ui->libelleInvite;
    invite.setText(texte);
    invite.move(gauche, placeInvite_.y());
    // A screen reader names the field by the prompt the player reads above it.
    ui->champNom->setAccessibleName(texte);
    ui->champNom->lineEdit()->setAccessibleName(texte);
    // Wrapped over as many lines as the text needs.
    invite.resize(invite.width(), invite.heightForWidth(invite.width()));
}
