#include "app/UKelvane.h"

#include "ui_UKelvane.h"

#include "core/ChargeVerbes.h"
#include "core/Exercice.h"
#include "core/OrdreQuestions.h"
#include "dialogs/Apropos.h"
#include "dialogs/UKvCopyright.h"
#include "dialogs/UKv_Aide.h"
#include "dialogs/UKvaleat.h"
#include "dialogs/UKvalpha.h"
#include "dialogs/ULangue.h"
#include "dialogs/UThemVer.h"
#include "dialogs/Utirage.h"
#include "scores/Sco_dlg.h"
#include "scores/UKv_pwd.h"
#include "scores/UKv_sco.h"
#include "ui/FocusVisible.h"
#include "ui/GereErreurs.h"
#include "ui/ImageSvg.h"
#include "ui/Lisibilite.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/Terminaison.h"
#include "ui/TraitsVisibles.h"
#include "ui/TexteQt.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcutEvent>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

namespace {

const QColor CouleurJuste = Qt::blue;
const QColor CouleurFausse = Qt::red;
const QColor CouleurNoteSuffisante = Qt::black;
const QColor CouleurNoteInsuffisante = Qt::red;
constexpr int NoteSuffisante = 10;
constexpr std::chrono::milliseconds DureePression{100}; // as long as Qt shows a shortcut press
// Quicker than anyone reads a new verb and decides to leave its first field empty, slower than
// a key that bounces or two Enters struck together.
constexpr std::chrono::milliseconds DureeRebond{250};

void ChangeCouleur(QWidget& controle, QPalette::ColorRole role, const QColor& couleur)
{
    QPalette palette = controle.palette();
    palette.setColor(role, couleur);
    controle.setPalette(palette);
    RendLisible(controle, role);
}

// The character a key event brings to an answer field, if any. Tab moves the focus and
// Alt or Meta combinations are commands, not characters; Enter, Backspace and Escape are
// characters like the others.
std::optional<QChar> CaractereDe(const QEvent& evenement)
{
    if (evenement.type() == QEvent::InputMethod) {
        const QString texte = static_cast<const QInputMethodEvent&>(evenement).commitString();
        return texte.isEmpty() ? std::nullopt : std::optional<QChar>(texte.front());
    }
    if (evenement.type() != QEvent::KeyPress)
        return std::nullopt;
    const auto& touche = static_cast<const QKeyEvent&>(evenement);
    if (touche.key() == Qt::Key_Tab || touche.key() == Qt::Key_Backtab)
        return std::nullopt;
    if (touche.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    if (touche.key() == Qt::Key_Return || touche.key() == Qt::Key_Enter)
        return QChar(u'\r');
    if (touche.text().isEmpty())
        return std::nullopt;
    return touche.text().front();
}

// The German letters a French keyboard lacks, typed as Ctrl with the plain letter (Shift
// too for a capital): the letter they look like, and S for "ß". Qt's own meanings of these
// keys in a field (select all, erase the line) give way while German is drilled.
std::optional<QChar> LettreAllemandeDe(const QEvent& evenement)
{
    if (evenement.type() != QEvent::KeyPress)
        return std::nullopt;
    const auto& touche = static_cast<const QKeyEvent&>(evenement);
    const Qt::KeyboardModifiers modificateurs = touche.modifiers() & ~Qt::KeypadModifier;
    const bool majuscule = modificateurs == (Qt::ControlModifier | Qt::ShiftModifier);
    if (modificateurs != Qt::ControlModifier && !majuscule)
        return std::nullopt;
    switch (touche.key()) {
    case Qt::Key_A:
        return majuscule ? u'Ä' : u'ä';
    case Qt::Key_O:
        return majuscule ? u'Ö' : u'ö';
    case Qt::Key_U:
        return majuscule ? u'Ü' : u'ü';
    case Qt::Key_S:
        return u'ß';
    default:
        return std::nullopt;
    }
}

// The key of a caption's access letter ("&Suivant" gives S).
int ToucheDAcces(const QString& legende)
{
    return QKeySequence::mnemonic(legende)[0].key();
}

} // namespace

TFKelvane::TFKelvane(EtatExercice& etat, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TFKelvane>()), etat_(etat)
{
    MontreToujoursLeFocus(*this);
    RendLesTraitsVisibles(*this);
    ExecuteGere([this] { FormCreate(); });
}

TFKelvane::~TFKelvane() = default;

// The window is created at start-up but only appears after the setup chain, and its form (menu
// bar, pictures, fields, condensed fonts) costs as much as the whole first dialog.
void TFKelvane::ConstruitFormulaire()
{
    ui->setupUi(this);
    // The texts were laid out for a narrow system font: in the width of the usual Linux
    // families they would overrun the places the design gives them (the status bar captions
    // would run into the counts). The semi-condensed width of the same family fits them. The
    // form cannot say this (its fonts have no width), and every control inherits it.
    QFont police = font();
    police.setStretch(QFont::SemiCondensed);
    setFont(police);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    champs_ = {{
        {ui->EInfinitif, ui->LInfinitif, ui->SBInfinitif, &TVerbe::Infinitif,
         QStringLiteral("Infinitif"), &TFKelvane::EInfinitifKeyPress,
         &TFKelvane::SBInfinitifClick},
        {ui->EPreterit, ui->LPreterit, ui->SBPreterit, &TVerbe::Preterit,
         QStringLiteral("Prétérit"), &TFKelvane::EPreteritKeyPress, &TFKelvane::SBPreteritClick},
        {ui->EParticipe, ui->LParticipe, ui->SBParticipe, &TVerbe::Participe,
         QStringLiteral("Participe passé"), &TFKelvane::EParticipeKeyPress,
         &TFKelvane::SBParticipeClick},
        {ui->ETraduction, ui->LTraduction, ui->SBTraduction, &TVerbe::Traduction,
         QStringLiteral("Traduction"), &TFKelvane::ETraductionKeyPress,
         &TFKelvane::SBTraductionClick},
    }};
    LitRangees();
    ConnecteCommandes();
    DessineSvgALaDensite(*ui->IRit, QStringLiteral(":/visage-rit.svg"));
    DessineSvgALaDensite(*ui->IPleure, QStringLiteral(":/visage-pleure.svg"));
    DessineSvgALaDensite(*ui->IAnglais, QStringLiteral(":/drapeau-anglais.svg"));
    DessineSvgALaDensite(*ui->IAllemand, QStringLiteral(":/drapeau-allemand.svg"));
    for (const Champ& champ : champs_)
        RendLisible(*champ.libelle, QPalette::WindowText);

    // A fresh status bar: no answers yet, and the full mark FormCreate set, in the form's colour
    // (AfficheScore's black or red comes with the first answer or reset).
    ui->LN_rep->clear();
    ui->LB_rep->clear();
    ui->LNote->setNum(etat_.Note);
    NommeChiffres();

    adjustSize();
    move(screen()->availableGeometry().center() - rect().center());
}

void TFKelvane::setVisible(bool visible)
{
    if (visible)
        PrepareFormulaire();
    QMainWindow::setVisible(visible);
}

void TFKelvane::ConnecteCommandes()
{
    for (const Champ& champ : champs_) {
        champ.edition->installEventFilter(this);
        connect(champ.validation, &QToolButton::clicked, this, Gere(this, champ.Click));
    }
    for (auto* lettre : ui->LettresAllemandes->findChildren<QToolButton*>())
        connect(lettre, &QToolButton::clicked, this, [this, lettre] {
            ExecuteGere([&] { TapeLettreAllemande(lettre->text().front()); });
        });
    connect(ui->BBsuivant, &QPushButton::clicked, this, Gere(this, &TFKelvane::BBsuivantClick));
    connect(ui->SBArreter, &QPushButton::clicked, this, Gere(this, &TFKelvane::SBArreterClick));
    pressionDifferee_.setSingleShot(true);
    pressionDifferee_.setInterval(DureePression);
    connect(&pressionDifferee_, &QTimer::timeout, this, Gere(this, &TFKelvane::TerminePression));

    // "&Aide" and "&Arrêter" share the letter A. The menu bar keeps the one Alt+A shortcut and
    // hands it to the button while the button is shown (AccesArreter); a second registration
    // would make the key ambiguous, and Qt would then press neither reliably.
    ui->SBArreter->setShortcut(QKeySequence());
    ui->MainMenu1->installEventFilter(this);
    // With the focus on "&Suivant", the access letters work without Alt (AccesLettreSeule);
    // its own Alt+S reaches it as a shortcut event (FiltreSuivant).
    ui->BBsuivant->installEventFilter(this);

    const std::pair<QAction*, void (TFKelvane::*)()> commandes[] = {
        {ui->Langue1, &TFKelvane::Langue1Click},
        {ui->NoteRAZ1, &TFKelvane::NoteRAZ1Click},
        {ui->Scoreconsulter1, &TFKelvane::Scoreconsulter1Click},
        {ui->Scoreeffacer1, &TFKelvane::Scoreeffacer1Click},
        {ui->Quitter1, &TFKelvane::Quitter1Click},
        {ui->Thme1, &TFKelvane::Thme1Click},
        {ui->Version1, &TFKelvane::Version1Click},
        {ui->Alphabtique1, &TFKelvane::Alphabtique1Click},
        {ui->Tirageausort1, &TFKelvane::Tirageausort1Click},
        {ui->Revoirleserreurs1, &TFKelvane::Revoirleserreurs1Click},
        {ui->Utilisation1, &TFKelvane::Utilisation1Click},
        {ui->Copyright1, &TFKelvane::Copyright1Click},
        {ui->Apropos1, &TFKelvane::Apropos1Click},
    };
    for (const auto& [action, gestionnaire] : commandes)
        connect(action, &QAction::triggered, this, [this, gestionnaire = gestionnaire] {
            LanceCommande(gestionnaire);
        });
    // An opening menu is a window over the verb: a press still pending would act behind it.
    for (QMenu* menu : {ui->Fichier1, ui->Options1, ui->Aide1})
        connect(menu, &QMenu::aboutToShow, this, &TFKelvane::AnnulePression);
}

void TFKelvane::LanceCommande(void (TFKelvane::*commande)())
{
    if (commandeEnCours_)
        return;
    AnnulePression();
    const QScopedValueRollback enCours(commandeEnCours_, true);
    ExecuteGere([&] { (this->*commande)(); });
}

// ---- Creation, show and close ----

void TFKelvane::FormCreate()
{
    RemiseAZero(etat_);
    etat_.Langue = "anglais";
    ChargeLangue();
    etat_.ModeTheme = true;
    etat_.Aleatoire = false;
    etat_.DepartAlpha = 0;
}

void TFKelvane::FormShow()
{
    LanceCommande(&TFKelvane::Langue1Click);
}

void TFKelvane::closeEvent(QCloseEvent* evenement)
{
    // Once termination is requested, the program ends without any close handling.
    if (TerminaisonDemandee()) {
        evenement->accept();
        return;
    }
    // The save's dialogs are windows like a command's: nothing typed ahead acts behind them.
    AnnulePression();
    const QScopedValueRollback enCours(commandeEnCours_, true);
    // An error during the save leaves FormClose through the error box: the close is abandoned.
    bool fermer = false;
    ExecuteGere([&] {
        FormClose();
        fermer = true;
    });
    evenement->setAccepted(fermer);
}

void TFKelvane::FormClose()
{
    if (etat_.NbRep > 0)
        OffreEnregistrement();
}

void TFKelvane::BrancheFenetresScores(TFormScore& FormScore, TPasswordDlg& PasswordDlg,
                                      TFNomdlg& FNomdlg)
{
    FormScore_ = &FormScore;
    PasswordDlg_ = &PasswordDlg;
    FNomdlg_ = &FNomdlg;
}

// The score save offered at close (name dialog, ranked insertion, score table). It throws
// ErreurES when the score file cannot be written.
void TFKelvane::OffreEnregistrement()
{
    if (FNomdlg_ && FormScore_)
        EnregistreScore(etat_, *FNomdlg_, *FormScore_);
}

void TFKelvane::ChargeLangue()
{
    const RapportChargement rapport = ChargeVerbes(etat_, etat_.Langue);
    const QString chemin = QFile::decodeName(rapport.chemin.c_str());
    if (!rapport.ouvert) {
        Message(TypeMessage::Information,
                QStringLiteral("Fichier ") + chemin + QStringLiteral(" introuvable !"));
        DemandeTerminaison();
        return;
    }
    GardeVerbesCharges(revue_, etat_);
    if (!lectures_.EstNouvelle(rapport.chemin, rapport.empreinte))
        return;
    const QString remarques = TexteRemarques(chemin, rapport.remarques);
    if (!remarques.isEmpty())
        Message(TypeMessage::Information, remarques);
}

// ---- The verb and its answers ----

void TFKelvane::AfficheVerbe(int n)
{
    // A press still pending was meant for the verb that goes.
    AnnulePression();
    ui->IRit->hide();
    ui->IPleure->hide();

    const RolesChamps& roles = RolesDuMode(etat_.ModeTheme);
    DisposeColonne(roles);
    for (const Champ& champ : champs_) {
        champ.edition->hide();
        // Only the field being asked is editable: a hidden field takes no answer.
        champ.edition->setReadOnly(true);
        champ.edition->clear();
        MontreReponseTapee(*champ.edition, std::nullopt);
        champ.libelle->hide();
        champ.validation->hide();
        ChangeCouleur(*champ.edition, QPalette::Text, CouleurJuste);
    }
    // "&Suivant" may stay shown beside the new verb: what it said was of the verb before.
    ui->BBsuivant->setAccessibleDescription(QString());
    ActualiseRevue();
    OffreLettresAllemandes(false);
    if (n == 0) {
        LibereFocus();
        return;
    }

    const TVerbe& verbe = TableDuMode(etat_).at(static_cast<std::size_t>(n));
    const Champ& donne = champs_[roles.donne];
    donne.edition->setText(VersQt(verbe.*donne.forme));
    donne.edition->show();
    OuvreChamp(roles.demandes.front());
    verbeMontre_.start();
}

// The form lays the column out as Version mode shows it: the given field in the first row, the
// asked ones in the rows below, in the order asked. Its rows serve both modes.
void TFKelvane::LitRangees()
{
    const RolesChamps& dessin = RolesDuMode(false);
    rangees_.front() = champs_[dessin.donne].edition->y();
    for (std::size_t k = 0; k < dessin.demandes.size(); ++k)
        rangees_[k + 1] = champs_[dessin.demandes[k]].edition->y();
}

// Each mode puts its given field in the first row and the fields it asks in the rows below, in
// the order asked: Theme mode puts the translation on top and the three foreign forms a row
// lower.
void TFKelvane::DisposeColonne(const RolesChamps& roles)
{
    PlaceChamp(champs_[roles.donne], rangees_.front());
    for (std::size_t k = 0; k < roles.demandes.size(); ++k)
        PlaceChamp(champs_[roles.demandes[k]], rangees_[k + 1]);
}

// The field's label and validation button keep the places the form gives them beside it.
void TFKelvane::PlaceChamp(const Champ& champ, int haut)
{
    const int decalage = haut - champ.edition->y();
    const auto deplace = [decalage](QWidget& controle) {
        controle.move(controle.x(), controle.y() + decalage);
    };
    deplace(*champ.edition);
    deplace(*champ.libelle);
    deplace(*champ.validation);
}

const TFKelvane::RolesChamps& TFKelvane::RolesDuMode(bool theme)
{
    static constexpr RolesChamps Theme{Traduction, {Infinitif, Preterit, Participe}};
    static constexpr RolesChamps Version{Infinitif, {Preterit, Participe, Traduction}};
    return theme ? Theme : Version;
}

// The field asked next: shown with its label, editable and focused.
void TFKelvane::OuvreChamp(IndiceChamp indice, const QString& verdict)
{
    const Champ& champ = champs_[indice];
    champ.edition->setReadOnly(false);
    champ.edition->show();
    champ.libelle->show();
    OffreLettresAllemandes(true);
    DonneLeFocus(*champ.edition, verdict);
}

// A screen reader speaks the control that takes the focus, not the faces or the colours: its
// description gives the verdict of the answer just given, if any, then the form the verb is
// shown by. Where Qt can announce a text without a change of focus, the verdict is announced
// as well.
void TFKelvane::DonneLeFocus(QWidget& controle, const QString& verdict)
{
    const Champ& donne = champs_[RolesDuMode(etat_.ModeTheme).donne];
    const QString forme = QStringLiteral("%1 : %2.").arg(donne.nomForme, donne.edition->text());
    controle.setAccessibleDescription(verdict.isEmpty() ? forme : verdict + u' ' + forme);
    controle.setFocus();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (!verdict.isEmpty()) {
        QAccessibleAnnouncementEvent annonce(&controle, verdict);
        QAccessible::updateAccessibility(&annonce);
    }
#endif
}

// The field that takes the answer being asked: shown and editable. There is at most one.
bool TFKelvane::EstOuvert(const Champ& champ)
{
    return !champ.edition->isHidden() && !champ.edition->isReadOnly();
}

// When the focused control is hidden and no shown control can take the focus, Qt leaves it
// where it was, and the keys would go on reaching a hidden field. With no verb shown, the
// focus goes to "&Suivant" if it is shown, and nowhere otherwise.
void TFKelvane::LibereFocus()
{
    if (!ui->BBsuivant->isHidden())
        ui->BBsuivant->setFocus();
    else if (QWidget* focus = focusWidget())
        focus->clearFocus();
}

void TFKelvane::AfficheScore()
{
    ui->LB_rep->setNum(etat_.BonRep);
    ui->LN_rep->setNum(etat_.NbRep);
    ChangeCouleur(*ui->LNote, QPalette::WindowText,
                  etat_.Note >= NoteSuffisante ? CouleurNoteSuffisante : CouleurNoteInsuffisante);
    ui->LNote->setNum(etat_.Note);
    NommeChiffres();
}

// A screen reader reads a bare figure; its accessible name says what it counts. A blank
// figure, before the first answer, says nothing either.
void TFKelvane::NommeChiffres()
{
    const auto nomme = [](QLabel& chiffre, const QString& nom) {
        chiffre.setAccessibleName(chiffre.text().isEmpty() ? QString() : nom.arg(chiffre.text()));
    };
    nomme(*ui->LN_rep, QStringLiteral("Nombre de réponses : %1"));
    nomme(*ui->LB_rep, QStringLiteral("Nombre de bonnes réponses : %1"));
    nomme(*ui->LNote, QStringLiteral("Note : %1 sur 20"));
}

bool TFKelvane::eventFilter(QObject* objet, QEvent* evenement)
{
    for (const Champ& champ : champs_) {
        if (objet != champ.edition)
            continue;
        if (const std::optional<QChar> lettre = LettreAllemandeDe(*evenement);
            lettre && !ui->LettresAllemandes->isHidden()) {
            ExecuteGere([&] { TapeLettreAllemande(*lettre); });
            return true;
        }
        if (const std::optional<QChar> caractere = CaractereDe(*evenement))
            ExecuteGere([&] { (this->*champ.KeyPress)(*caractere); });
        return false; // the field still takes the character as usual
    }
    if (objet == ui->BBsuivant)
        return FiltreSuivant(*evenement);
    if (objet == ui->MainMenu1 && evenement->type() == QEvent::Shortcut)
        return AccesArreter(static_cast<QShortcutEvent&>(*evenement));
    return QMainWindow::eventFilter(objet, evenement);
}

// An access letter presses its button a moment late, so that it is seen pressed. Until then
// "&Suivant", which has the focus, takes no further key: a second press, or Enter, would act
// on whatever the first one leaves (an empty window, the next verb).
bool TFKelvane::FiltreSuivant(QEvent& evenement)
{
    if (evenement.type() == QEvent::Shortcut) {
        PresseBouton(*ui->BBsuivant);
        return true;
    }
    if (evenement.type() == QEvent::KeyPress)
        return pressionDifferee_.isActive() || AccesLettreSeule(static_cast<QKeyEvent&>(evenement));
    return false;
}

// Qt's animateClick() cannot be called off, and a press left pending when its button went
// away would act on the next verb done. This press is the window's own: one at a time, ended
// by any action of the two buttons, and acting only if its button is still shown.
void TFKelvane::PresseBouton(QPushButton& bouton)
{
    if (pressionDifferee_.isActive())
        return;
    boutonPresse_ = &bouton;
    bouton.setDown(true);
    pressionDifferee_.start();
}

void TFKelvane::TerminePression()
{
    QPushButton* bouton = std::exchange(boutonPresse_, nullptr);
    bouton->setDown(false);
    if (!bouton->isHidden())
        bouton->click();
}

void TFKelvane::AnnulePression()
{
    pressionDifferee_.stop();
    if (QPushButton* bouton = std::exchange(boutonPresse_, nullptr))
        bouton->setDown(false);
}

// An access letter typed without Alt on the focused "&Suivant" presses its button.
bool TFKelvane::AccesLettreSeule(QKeyEvent& touche)
{
    if (touche.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    for (QPushButton* bouton : {ui->BBsuivant, ui->SBArreter}) {
        if (bouton->isVisible() && touche.key() == ToucheDAcces(bouton->text())) {
            PresseBouton(*bouton);
            return true;
        }
    }
    return false;
}

// Alt+A reaches the menu bar, which owns it for "&Aide"; while "&Arrêter" is shown it
// presses the button instead and the menu stays closed.
bool TFKelvane::AccesArreter(QShortcutEvent& raccourci)
{
    if (!ui->SBArreter->isVisible()
        || raccourci.key() != QKeySequence::mnemonic(ui->SBArreter->text()))
        return false;
    PresseBouton(*ui->SBArreter);
    return true;
}

void TFKelvane::EInfinitifKeyPress(QChar caractere)
{
    CaractereRecu(Infinitif, caractere);
}

void TFKelvane::EPreteritKeyPress(QChar caractere)
{
    CaractereRecu(Preterit, caractere);
}

void TFKelvane::EParticipeKeyPress(QChar caractere)
{
    CaractereRecu(Participe, caractere);
}

void TFKelvane::ETraductionKeyPress(QChar caractere)
{
    CaractereRecu(Traduction, caractere);
}

void TFKelvane::CaractereRecu(IndiceChamp indice, QChar caractere)
{
    const Champ& champ = champs_[indice];
    if (!EstOuvert(champ))
        return;
    champ.validation->show();
    if (caractere == u'\r' && !RebondDeSuivant(indice))
        (this->*champ.Click)();
}

// An Enter in the new verb's untouched first field, at once after the verb appeared, is the
// one that pressed "&Suivant" struck twice: it would count an answer the pupil never saw.
bool TFKelvane::RebondDeSuivant(IndiceChamp indice) const
{
    return indice == RolesDuMode(etat_.ModeTheme).demandes.front()
        && champs_[indice].edition->text().isEmpty()
        && !verbeMontre_.hasExpired(DureeRebond.count());
}

// A German letter from its button or its key, typed into the field being answered as if the
// keyboard had it. The buttons never take the focus from the field.
void TFKelvane::TapeLettreAllemande(QChar lettre)
{
    const auto ouvert = std::find_if(champs_.begin(), champs_.end(), EstOuvert);
    if (ouvert == champs_.end())
        return;
    ouvert->edition->insert(lettre);
    CaractereRecu(IndiceChamp(ouvert - champs_.begin()), lettre);
}

// The letters act while a field takes an answer, and look disabled otherwise.
void TFKelvane::OffreLettresAllemandes(bool offertes)
{
    ui->LettresAllemandes->setEnabled(offertes);
}

void TFKelvane::SBInfinitifClick()
{
    ValideChamp(Infinitif);
}

void TFKelvane::SBPreteritClick()
{
    ValideChamp(Preterit);
}

void TFKelvane::SBParticipeClick()
{
    ValideChamp(Participe);
}

void TFKelvane::SBTraductionClick()
{
    ValideChamp(Traduction);
}

void TFKelvane::ValideChamp(IndiceChamp indice)
{
    const Champ& champ = champs_[indice];
    // A given, answered or hidden field is not validated, whatever reaches its handler.
    if (!EstOuvert(champ))
        return;
    champ.validation->hide();
    champ.libelle->hide();
    champ.edition->setReadOnly(true);
    OffreLettresAllemandes(false);

    const std::string& attendu =
        TableDuMode(etat_).at(static_cast<std::size_t>(etat_.NumVerbe)).*champ.forme;
    const QString tapee = champ.edition->text();
    const bool juste = Verifie(etat_, DepuisQt(tapee), attendu);
    NoteReponse(revue_, etat_, juste);
    ActualiseRevue();
    const QString verdict = Verdict(juste, VersQt(attendu), tapee);
    QLabel& visage = juste ? *ui->IRit : *ui->IPleure;
    ui->IRit->setVisible(juste);
    ui->IPleure->setVisible(!juste);
    visage.setAccessibleName(verdict);
    AfficheScore();
    ChangeCouleur(*champ.edition, QPalette::Text, juste ? CouleurJuste : CouleurFausse);
    champ.edition->setText(VersQt(attendu));
    MontreReponseTapee(*champ.edition, juste ? std::nullopt : std::optional(tapee));

    // The next field is the next one the mode asks; after the last, the verb is done.
    const auto& demandes = RolesDuMode(etat_.ModeTheme).demandes;
    const auto place = std::find(demandes.begin(), demandes.end(), indice);
    if (place == demandes.end() || std::next(place) == demandes.end()) {
        MontreBoutonsDeSuite(true);
        DonneLeFocus(*ui->BBsuivant, verdict);
        return;
    }
    OuvreChamp(*std::next(place), verdict);
}

void TFKelvane::MontreReponseTapee(QLineEdit& edition, const std::optional<QString>& tapee)
{
    // The field shows the stored form; a wrong answer keeps what the pupil typed within reach,
    // so that "brang" can be set beside "brought".
    const QString texte = tapee ? ReponseTapee(*tapee) : QString();
    edition.setToolTip(texte);
    edition.setAccessibleDescription(texte);
}

// The verdict as a screen reader says it: right or wrong, the stored form, and for a wrong
// answer what was typed.
QString TFKelvane::Verdict(bool juste, const QString& attendu, const QString& tapee)
{
    if (juste)
        return QStringLiteral("Réponse juste : %1.").arg(attendu);
    return QStringLiteral("Réponse fausse : %1. %2.").arg(attendu, ReponseTapee(tapee));
}

QString TFKelvane::ReponseTapee(const QString& tapee)
{
    return QStringLiteral("Votre réponse : ") + (tapee.isEmpty() ? QStringLiteral("(rien)") : tapee);
}

void TFKelvane::MontreBoutonsDeSuite(bool montres)
{
    ui->BBsuivant->setVisible(montres);
    ui->SBArreter->setVisible(montres);
}

void TFKelvane::BBsuivantClick()
{
    MontreBoutonsDeSuite(false);
    if (revue_.enCours)
        VerbeSuivantRevue(revue_, etat_);
    else
        VerbeSuivant(etat_);
    AfficheVerbe(etat_.NumVerbe);
}

void TFKelvane::SBArreterClick()
{
    MontreBoutonsDeSuite(false);
    AfficheVerbe(0);
}

// ---- Menu commands and setup chain ----

void TFKelvane::Langue1Click()
{
    // At start-up the form is not built yet and no verb is shown.
    if (FormulaireConstruit())
        AfficheVerbe(0);
    {
        TFLangue FLangue(etat_);
        MontreModal(FLangue);
    }
    PrepareFormulaire();
    const bool allemand = etat_.Langue == "allemand";
    ui->IAllemand->setVisible(allemand);
    ui->IAnglais->setVisible(!allemand);
    ui->LettresAllemandes->setVisible(allemand);
    ChargeLangue();
    {
        TFThemVer FThemVer(etat_, *ui->Thme1, *ui->Version1);
        MontreModal(FThemVer);
    }
    ChoixOrdre();
}

void TFKelvane::ChoixOrdre()
{
    {
        TFTirage FTirage(etat_, *ui->Alphabtique1, *ui->Tirageausort1);
        MontreModal(FTirage);
    }
    if (etat_.Aleatoire)
        Tirageausort1Click();
    else
        Alphabtique1Click();
}

void TFKelvane::NoteRAZ1Click()
{
    RemiseAZero(etat_);
    AfficheScore();
}

void TFKelvane::Thme1Click()
{
    ChangeMode(true);
}

void TFKelvane::Version1Click()
{
    ChangeMode(false);
}

void TFKelvane::ChangeMode(bool theme)
{
    AfficheVerbe(0);
    etat_.ModeTheme = theme;
    CocheMode();
    ChoixOrdre();
}

void TFKelvane::Alphabtique1Click()
{
    ArreteRevue(revue_);
    etat_.Aleatoire = false;
    CocheOrdre();
    {
        TFKvAlpha FKvAlpha(etat_);
        MontreModal(FKvAlpha);
    }
    DemarreParcours(etat_);
    AfficheVerbe(etat_.NumVerbe);
}

void TFKelvane::Tirageausort1Click()
{
    ArreteRevue(revue_);
    etat_.Aleatoire = true;
    CocheOrdre();
    PrepareTirage(etat_);
    AfficheScore();
    {
        TFKvAleat FKvAleat(etat_);
        MontreModal(FKvAleat);
    }
    TireVerbes(etat_);
    AfficheVerbe(etat_.NumVerbe);
}

// The verbs missed, asked again with marks of their own, as a draw starts: the order of the
// questions, the mode and the check marks stay as they were for the next start.
void TFKelvane::Revoirleserreurs1Click()
{
    DemarreRevue(revue_, etat_);
    AfficheScore();
    AfficheVerbe(etat_.NumVerbe);
}

// The review is offered only when there is something to review.
void TFKelvane::ActualiseRevue()
{
    ui->Revoirleserreurs1->setEnabled(RevuePossible(revue_));
}

// The check marks copy the flags. A click has already toggled the item it hit, so both items
// of the pair are always set.
void TFKelvane::CocheMode()
{
    ui->Thme1->setChecked(etat_.ModeTheme);
    ui->Version1->setChecked(!etat_.ModeTheme);
}

void TFKelvane::CocheOrdre()
{
    ui->Alphabtique1->setChecked(!etat_.Aleatoire);
    ui->Tirageausort1->setChecked(etat_.Aleatoire);
}

void TFKelvane::Quitter1Click()
{
    close();
}

void TFKelvane::Scoreconsulter1Click()
{
    if (FormScore_)
        MontreModal(*FormScore_);
}

void TFKelvane::Scoreeffacer1Click()
{
    if (PasswordDlg_ && FNomdlg_ && FormScore_)
        EffaceScores(*PasswordDlg_, *FNomdlg_, *FormScore_);
}

void TFKelvane::Utilisation1Click()
{
    TFKv_Aide FKv_Aide;
    MontreModal(FKv_Aide);
}

void TFKelvane::Copyright1Click()
{
    TFKvCopyright FKvCopyright;
    MontreModal(FKvCopyright);
}

void TFKelvane::Apropos1Click()
{
    TFApropos FApropos;
    MontreModal(FApropos);
}
