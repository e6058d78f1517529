#include "app/FenetrePrincipale.h"

#include "app/CaracteresTapes.h"

#include "ui_FenetrePrincipale.h"

#include "core/verbes/ChargeVerbes.h"
#include "core/exercice/Exercice.h"
#include "core/exercice/OrdreQuestions.h"
#include "dialogs/BoiteAPropos.h"
#include "dialogs/BoiteCopyright.h"
#include "dialogs/BoiteAide.h"
#include "scores/FenetresScores.h"
#include "scores/ModificationsScores.h"
#include "ui/FocusVisible.h"
#include "ui/GereErreurs.h"
#include "ui/ImageSvg.h"
#include "ui/Lisibilite.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/SourdineAccessible.h"
#include "ui/Terminaison.h"
#include "ui/TraitsVisibles.h"
#include "ui/TexteQt.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcutEvent>
#include <QToolButton>
#include <QWindow>

#include <chrono>
#include <optional>
#include <utility>

namespace {

const QColor CouleurNoteSuffisante = Qt::black;
const QColor CouleurNoteInsuffisante = Qt::red;
constexpr int NoteSuffisante = 10;
constexpr std::chrono::milliseconds DureePression{100}; // as long as Qt shows a shortcut press
// Quicker than anyone reads a new verb and decides to leave its first field empty, slower than
// a key that bounces or two Enters struck together.
constexpr std::chrono::milliseconds DureeRebond{250};

// The key of a caption's access letter ("&Suivant" gives S).
int ToucheDAcces(const QString& legende)
{
    return QKeySequence::mnemonic(legende)[0].key();
}

} // namespace

FenetrePrincipale::FenetrePrincipale(EtatExercice& etat, FenetresScores& scores, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::FenetrePrincipale>()), etat_(etat), scores_(scores),
      pression_(DureePression)
{
    MontreToujoursLeFocus(*this);
    RendLesTraitsVisibles(*this);
    ExecuteGere([this] { Initialise(); });
}

FenetrePrincipale::~FenetrePrincipale() = default;

// The window is created at start-up but only appears after the setup chain, and its form (menu
// bar, pictures, fields, condensed fonts) costs as much as the whole first dialog.
void FenetrePrincipale::ConstruitFormulaire()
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

    colonne_.emplace(std::array<ChampVerbe, NombreChamps>{{
        {ui->champInfinitif, ui->libelleInfinitif, ui->boutonValideInfinitif, &Verbe::infinitif,
         QStringLiteral("Infinitif")},
        {ui->champPreterit, ui->libellePreterit, ui->boutonValidePreterit, &Verbe::preterit,
         QStringLiteral("Prétérit")},
        {ui->champParticipe, ui->libelleParticipe, ui->boutonValideParticipe, &Verbe::participe,
         QStringLiteral("Participe passé")},
        {ui->champTraduction, ui->libelleTraduction, ui->boutonValideTraduction, &Verbe::traduction,
         QStringLiteral("Traduction")},
    }});
    ConnecteCommandes();
    DessineSvgALaDensite(*ui->imageRit, QStringLiteral(":/visage-rit.svg"));
    DessineSvgALaDensite(*ui->imagePleure, QStringLiteral(":/visage-pleure.svg"));
    DessineSvgALaDensite(*ui->drapeauAnglais, QStringLiteral(":/drapeau-anglais.svg"));
    DessineSvgALaDensite(*ui->drapeauAllemand, QStringLiteral(":/drapeau-allemand.svg"));

    // A fresh status bar: no answers yet, and the full mark Initialise set, in the form's colour
    // (AfficheScore's black or red comes with the first answer or reset).
    ui->libelleNombreReponses->clear();
    ui->libelleBonnesReponses->clear();
    ui->libelleNote->setNum(etat_.note);
    NommeBarreDEtat();

    adjustSize();
    move(screen()->availableGeometry().center() - rect().center());
}

void FenetrePrincipale::setVisible(bool visible)
{
    if (visible)
        PrepareFormulaire();
    QMainWindow::setVisible(visible);
}

void FenetrePrincipale::ConnecteCommandes()
{
    for (int indice = Infinitif; indice < NombreChamps; ++indice) {
        const ChampVerbe& champ = colonne_->Champ(IndiceChamp(indice));
        champ.edition->installEventFilter(this);
        connect(champ.validation, &QToolButton::clicked, this, [this, indice] {
            ExecuteGere([&] { ValideChamp(IndiceChamp(indice)); });
        });
    }
    for (auto* lettre : ui->cadreLettresAllemandes->findChildren<QToolButton*>())
        connect(lettre, &QToolButton::clicked, this, [this, lettre] {
            ExecuteGere([&] { TapeLettreAllemande(lettre->text().front()); });
        });
    connect(ui->boutonSuivant, &QPushButton::clicked, this, Gere(this, &FenetrePrincipale::PasseAuVerbeSuivant));
    connect(ui->boutonArreter, &QPushButton::clicked, this, Gere(this, &FenetrePrincipale::ArreteExercice));

    // "&Aide" and "&Arrêter" share the letter A. The menu bar keeps the one Alt+A shortcut and
    // hands it to the button while the button is shown (AccesArreter); a second registration
    // would make the key ambiguous, and Qt would then press neither reliably.
    ui->boutonArreter->setShortcut(QKeySequence());
    ui->barreMenus->installEventFilter(this);
    // With the focus on "&Suivant", the access letters work without Alt (AccesLettreSeule);
    // its own Alt+S reaches it as a shortcut event (FiltreSuivant).
    ui->boutonSuivant->installEventFilter(this);

    const std::pair<QAction*, void (FenetrePrincipale::*)()> commandes[] = {
        {ui->actionLangue, &FenetrePrincipale::ChangeDeLangue},
        {ui->actionRemiseAZeroNote, &FenetrePrincipale::RemetNoteAZero},
        {ui->actionConsulterScores, &FenetrePrincipale::MontreScores},
        {ui->actionEffacerScores, &FenetrePrincipale::DemandeEffacementScores},
        {ui->actionQuitter, &FenetrePrincipale::Quitte},
        {ui->actionTheme, &FenetrePrincipale::PasseEnModeTheme},
        {ui->actionVersion, &FenetrePrincipale::PasseEnModeVersion},
        {ui->actionAlphabetique, &FenetrePrincipale::ChoisitOrdreAlphabetique},
        {ui->actionTirageAuSort, &FenetrePrincipale::ChoisitTirageAuSort},
        {ui->actionRevoirErreurs, &FenetrePrincipale::RevoitLesErreurs},
        {ui->actionUtilisation, &FenetrePrincipale::MontreAide},
        {ui->actionCopyright, &FenetrePrincipale::MontreCopyright},
        {ui->actionAPropos, &FenetrePrincipale::MontreAPropos},
    };
    for (const auto& [action, gestionnaire] : commandes)
        connect(action, &QAction::triggered, this, [this, action = action, gestionnaire = gestionnaire] {
            // Qt toggled a checkable item before the command; a command refused changes nothing.
            if (!LanceCommande(gestionnaire) && action->isCheckable())
                action->setChecked(!action->isChecked());
        });
    // An opening menu is a window over the verb: a press still pending would act behind it.
    for (QMenu* menu : {ui->menuFichier, ui->menuOptions, ui->menuAide})
        connect(menu, &QMenu::aboutToShow, &pression_, &PressionDifferee::Annule);
}

bool FenetrePrincipale::LanceCommande(void (FenetrePrincipale::*commande)())
{
    if (commandeEnCours_)
        return false;
    pression_.Annule();
    const QScopedValueRollback enCours(commandeEnCours_, true);
    ExecuteGere([&] { (this->*commande)(); });
    return true;
}

// ---- Creation, show and close ----

void FenetrePrincipale::Initialise()
{
    RemetAZero(etat_);
    etat_.langue = LangueEtudiee::Anglais;
    ChargeLangue();
    etat_.mode = ModeExercice::Theme;
    etat_.ordre = OrdreExercice::Alphabetique;
    etat_.departAlphabetique.reset();
}

void FenetrePrincipale::PrepareAffichage()
{
    LanceCommande(&FenetrePrincipale::ChangeDeLangue);
}

void FenetrePrincipale::closeEvent(QCloseEvent* evenement)
{
    // Once termination is requested, the program ends without any close handling.
    if (TerminaisonDemandee()) {
        evenement->accept();
        return;
    }
    // The save's dialogs are windows like a command's: nothing typed ahead acts behind them.
    pression_.Annule();
    const QScopedValueRollback enCours(commandeEnCours_, true);
    // Qt lets the close box through to a window whose own close runs, even under the save's
    // dialogs, and a second close would destroy the window at once (eventFilter refuses it).
    const QPointer<QWindow> natif = windowHandle();
    if (natif)
        natif->installEventFilter(this);
    const auto retire = qScopeGuard([&] {
        if (natif)
            natif->removeEventFilter(this);
    });
    // An error during the save leaves ConclutFermeture through the error box: the close is abandoned.
    bool fermer = false;
    ExecuteGere([&] {
        ConclutFermeture();
        fermer = true;
    });
    evenement->setAccepted(fermer);
}

// The score save offered at close (name dialog, ranked insertion, score table). It throws
// ErreurES when the score file cannot be written.
void FenetrePrincipale::ConclutFermeture()
{
    if (etat_.reponses > 0)
        EnregistreScore(etat_, scores_.nom, scores_.tableau);
}

void FenetrePrincipale::ChargeLangue()
{
    const RapportChargement rapport = ChargeVerbes(etat_, etat_.langue);
    const QString chemin = QFile::decodeName(rapport.chemin.c_str());
    if (!rapport.ouvert) {
        // A name that holds no file is told with its reason.
        AfficheMessage(TypeMessage::Information,
                rapport.refus.empty()
                    ? QStringLiteral("Fichier ") + chemin + QStringLiteral(" introuvable !")
                    : QString::fromStdString(rapport.refus) + QStringLiteral("."));
        DemandeTerminaison();
        return;
    }
    GardeVerbesCharges(revue_, etat_);
    if (!lectures_.EstNouvelle(rapport.chemin, rapport.empreinte))
        return;
    const QString remarques = TexteRemarques(chemin, rapport.remarques);
    if (!remarques.isEmpty())
        AfficheMessage(TypeMessage::Information, remarques);
}

// ---- The verb and its answers ----

void FenetrePrincipale::AfficheVerbe(std::optional<std::size_t> indice)
{
    // A press still pending was meant for the verb that goes.
    pression_.Annule();
    std::optional<SourdineAccessible> sourdine(std::in_place);
    ui->imageRit->hide();
    ui->imagePleure->hide();

    colonne_->Vide(etat_.mode);
    // "&Suivant" may stay shown beside the new verb: what it said was of the verb before, and
    // what the status bar said was the end of a drill before.
    ui->boutonSuivant->setAccessibleDescription(QString());
    ui->cadreScore->setAccessibleDescription(QString());
    ActualiseRevue();
    OffreLettresAllemandes();
    if (!indice) {
        LibereFocus();
        return;
    }

    colonne_->MontreDonne(TableDuMode(etat_).at(*indice));
    sourdine.reset();
    OuvreChamp(colonne_->PremierDemande());
    verbeMontre_.start();
}

// The field asked next: shown with its label, editable and focused.
void FenetrePrincipale::OuvreChamp(IndiceChamp indice, const QString& verdict)
{
    colonne_->Ouvre(indice);
    DonneLeFocus(*colonne_->Champ(indice).edition, verdict);
    OffreLettresAllemandes();
}

// A screen reader speaks the control that takes the focus, not the faces or the colours: it is
// told the verdict of the answer just given, if any, then the form the verb is shown by. A
// control that kept the focus while the window was refilled in silence is told to screen
// readers as focused anew: it has a new verb to say.
void FenetrePrincipale::DonneLeFocus(QWidget& controle, const QString& verdict)
{
    const QString forme = colonne_->FormeDonnee();
    const QString dit = verdict.isEmpty() ? forme : verdict + u' ' + forme;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Said with the control, as its description.
    controle.setAccessibleDescription(dit);
#endif
    if (controle.hasFocus()) {
        QAccessibleEvent focus(&controle, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    } else {
        controle.setFocus();
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Announced after the focus: a screen reader that takes announcements speaks a focus before
    // the description changed just before it, and would say the verb before.
    QAccessibleAnnouncementEvent annonce(&controle, dit);
    QAccessible::updateAccessibility(&annonce);
#endif
}

// When the focused control is hidden and no shown control can take the focus, Qt leaves it
// where it was, and the keys would go on reaching a hidden field. With no verb shown, the
// focus goes to "&Suivant" if it is shown, and nowhere otherwise.
void FenetrePrincipale::LibereFocus()
{
    if (!ui->boutonSuivant->isHidden())
        ui->boutonSuivant->setFocus();
    else if (QWidget* focus = focusWidget())
        focus->clearFocus();
}

void FenetrePrincipale::AfficheScore()
{
    ui->libelleBonnesReponses->setNum(etat_.reponsesJustes);
    ui->libelleNombreReponses->setNum(etat_.reponses);
    ColoreLisible(*ui->libelleNote, QPalette::WindowText,
                  etat_.note >= NoteSuffisante ? CouleurNoteSuffisante : CouleurNoteInsuffisante);
    ui->libelleNote->setNum(etat_.note);
    NommeBarreDEtat();
}

// A screen reader reads the status bar as one line, on demand: what each figure counts, and
// 0 for the counts still blank before the first answer.
void FenetrePrincipale::NommeBarreDEtat()
{
    ui->cadreScore->setAccessibleName(
        QStringLiteral("Nombre de réponses : %1, Bonnes réponses : %2, Note : %3 /20")
            .arg(etat_.reponses)
            .arg(etat_.reponsesJustes)
            .arg(etat_.note));
}

// The end of a drill, told to a screen reader in one sentence with the pupil's count and mark:
// nothing else is shown to say it. Qt before 6.8 passes no announcement on: the status bar is
// then told to be focused, its description the sentence, while the keyboard focus stays where
// it was (nowhere, the window being empty).
void FenetrePrincipale::AnnonceBilan(const QString& fin)
{
    const auto compte = [](int nombre, const QString& mot) {
        return QStringLiteral("%1 %2%3").arg(nombre).arg(mot, nombre > 1 ? QStringLiteral("s") : QString());
    };
    const QString phrase = QStringLiteral("%1 : %2, %3, note %4 sur 20.")
                               .arg(fin, compte(etat_.reponses, QStringLiteral("réponse")),
                                    compte(etat_.reponsesJustes, QStringLiteral("juste")))
                               .arg(etat_.note);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent annonce(ui->cadreScore, phrase);
    QAccessible::updateAccessibility(&annonce);
#else
    ui->cadreScore->setAccessibleDescription(phrase);
    QAccessibleEvent focus(ui->cadreScore, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
#endif
}

bool FenetrePrincipale::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == windowHandle() && evenement->type() == QEvent::Close) {
        evenement->ignore(); // during the close: see closeEvent
        return true;
    }
    if ((objet == ui->boutonSuivant || colonne_->IndiceDe(objet)) && pression_.Retient(*evenement))
        return true; // a press is pending: see FiltreSuivant
    if (const std::optional<IndiceChamp> indice = colonne_->IndiceDe(objet)) {
        if (evenement->type() == QEvent::FocusIn || evenement->type() == QEvent::FocusOut)
            OffreLettresAllemandes();
        if (const std::optional<QChar> lettre = LettreAllemandeDe(*evenement);
            lettre && ChampAllemandAuFocus() == indice) {
            ExecuteGere([&] { TapeLettreAllemande(*lettre); });
            return true;
        }
        if (const std::optional<QChar> caractere = CaractereDe(*evenement))
            ExecuteGere([&] { CaractereRecu(*indice, *caractere); });
        return false; // the field still takes the character as usual
    }
    if (objet == ui->boutonSuivant)
        return FiltreSuivant(*evenement);
    if (objet == ui->barreMenus && evenement->type() == QEvent::Shortcut)
        return AccesArreter(static_cast<QShortcutEvent&>(*evenement));
    return QMainWindow::eventFilter(objet, evenement);
}

// An access letter presses its button a moment late, so that it is seen pressed. The keys
// typed meanwhile were meant for what the press shows (the next verb): eventFilter holds them
// back for it.
bool FenetrePrincipale::FiltreSuivant(QEvent& evenement)
{
    if (evenement.type() == QEvent::Shortcut) {
        pression_.Presse(*ui->boutonSuivant);
        return true;
    }
    if (evenement.type() == QEvent::KeyPress)
        return AccesLettreSeule(static_cast<QKeyEvent&>(evenement));
    return false;
}

// An access letter typed without Alt on the focused "&Suivant" presses its button.
bool FenetrePrincipale::AccesLettreSeule(QKeyEvent& touche)
{
    if (touche.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    for (QPushButton* bouton : {ui->boutonSuivant, ui->boutonArreter}) {
        if (bouton->isVisible() && touche.key() == ToucheDAcces(bouton->text())) {
            pression_.Presse(*bouton);
            return true;
        }
    }
    return false;
}

// Alt+A reaches the menu bar, which owns it for "&Aide"; while "&Arrêter" is shown it
// presses the button instead and the menu stays closed.
bool FenetrePrincipale::AccesArreter(QShortcutEvent& raccourci)
{
    if (!ui->boutonArreter->isVisible()
        || raccourci.key() != QKeySequence::mnemonic(ui->boutonArreter->text()))
        return false;
    pression_.Presse(*ui->boutonArreter);
    return true;
}

void FenetrePrincipale::CaractereRecu(IndiceChamp indice, QChar caractere)
{
    if (!colonne_->EstOuvert(indice))
        return;
    colonne_->Champ(indice).validation->show();
    if (caractere == u'\r' && !RebondDeSuivant(indice))
        ValideChamp(indice);
}

// An Enter in the new verb's untouched first field, at once after the verb appeared, is the
// one that pressed "&Suivant" struck twice: it would count an answer the pupil never saw.
bool FenetrePrincipale::RebondDeSuivant(IndiceChamp indice) const
{
    return indice == colonne_->PremierDemande()
        && colonne_->Champ(indice).edition->text().isEmpty()
        && !verbeMontre_.hasExpired(DureeRebond.count());
}

// A German letter from its button or its key, typed into the field being answered as if the
// keyboard had it. The buttons never take the focus from the field.
void FenetrePrincipale::TapeLettreAllemande(QChar lettre)
{
    const std::optional<IndiceChamp> champ = ChampAllemandAuFocus();
    if (!champ)
        return;
    colonne_->Champ(*champ).edition->insert(lettre);
    CaractereRecu(*champ, lettre);
}

// The field where German is being typed: open, asking a German form (not the French
// translation), and holding the window's focus.
std::optional<IndiceChamp> FenetrePrincipale::ChampAllemandAuFocus() const
{
    const std::optional<IndiceChamp> ouvert = colonne_->ChampOuvert();
    if (ui->cadreLettresAllemandes->isHidden() || !ouvert || *ouvert == Traduction
        || focusWidget() != colonne_->Champ(*ouvert).edition)
        return std::nullopt;
    return ouvert;
}

// The letters act only there, and look disabled elsewhere.
void FenetrePrincipale::OffreLettresAllemandes()
{
    ui->cadreLettresAllemandes->setEnabled(ChampAllemandAuFocus().has_value());
}

void FenetrePrincipale::ValideChamp(IndiceChamp indice)
{
    // A given, answered or hidden field is not validated, whatever reaches its handler.
    if (!colonne_->EstOuvert(indice))
        return;
    colonne_->Ferme(indice);
    OffreLettresAllemandes();
    const ChampVerbe& champ = colonne_->Champ(indice);

    const std::string& attendu = VerbeDemande(etat_).*champ.forme;
    const QString tapee = champ.edition->text();
    const bool juste = Verifie(etat_, DepuisQt(tapee), attendu);
    NoteReponse(revue_, etat_, juste);
    ActualiseRevue();
    const QString verdict = ColonneVerbe::Verdict(juste, VersQt(attendu), tapee);
    QLabel& visage = juste ? *ui->imageRit : *ui->imagePleure;
    ui->imageRit->setVisible(juste);
    ui->imagePleure->setVisible(!juste);
    visage.setAccessibleName(verdict);
    AfficheScore();
    colonne_->MontreVerdict(indice, juste, VersQt(attendu), tapee);

    // The next field is the next one the mode asks; after the last, the verb is done.
    if (const std::optional<IndiceChamp> suivant = colonne_->DemandeApres(indice)) {
        OuvreChamp(*suivant, verdict);
        return;
    }
    MontreBoutonsDeSuite(true);
    DonneLeFocus(*ui->boutonSuivant, verdict);
}

void FenetrePrincipale::MontreBoutonsDeSuite(bool montres)
{
    // Hidden with the focus, "&Suivant" sends it through the answered fields.
    const SourdineAccessible sourdine;
    ui->boutonSuivant->setVisible(montres);
    ui->boutonArreter->setVisible(montres);
}

void FenetrePrincipale::PasseAuVerbeSuivant()
{
    MontreBoutonsDeSuite(false);
    const bool revue = revue_.enCours;
    if (revue)
        ChoisitErreurSuivante(revue_, etat_);
    else
        ChoisitVerbeSuivant(etat_);
    AfficheVerbe(etat_.indiceVerbe);
    if (!etat_.indiceVerbe)
        AnnonceBilan(revue ? QStringLiteral("Révision terminée") : QStringLiteral("Tirage terminé"));
}

void FenetrePrincipale::ArreteExercice()
{
    MontreBoutonsDeSuite(false);
    AfficheVerbe(std::nullopt);
    AnnonceBilan(QStringLiteral("Exercice arrêté"));
}

// ---- Menu commands and setup chain ----

void FenetrePrincipale::ChangeDeLangue()
{
    // At start-up the form is not built yet and no verb is shown.
    if (FormulaireConstruit())
        AfficheVerbe(std::nullopt);
    reglages_.DemandeLangue();
    PrepareFormulaire();
    const bool allemand = etat_.langue == LangueEtudiee::Allemand;
    ui->drapeauAllemand->setVisible(allemand);
    ui->drapeauAnglais->setVisible(!allemand);
    ui->cadreLettresAllemandes->setVisible(allemand);
    ChargeLangue();
    reglages_.DemandeMode();
    CocheMode();
    ChoisitOrdre();
}

void FenetrePrincipale::ChoisitOrdre()
{
    // The order's command sets the check marks.
    reglages_.DemandeOrdre();
    if (etat_.ordre == OrdreExercice::Aleatoire)
        ChoisitTirageAuSort();
    else
        ChoisitOrdreAlphabetique();
}

void FenetrePrincipale::RemetNoteAZero()
{
    RemetAZero(etat_);
    AfficheScore();
}

void FenetrePrincipale::PasseEnModeTheme()
{
    ChangeMode(ModeExercice::Theme);
}

void FenetrePrincipale::PasseEnModeVersion()
{
    ChangeMode(ModeExercice::Version);
}

void FenetrePrincipale::ChangeMode(ModeExercice mode)
{
    AfficheVerbe(std::nullopt);
    etat_.mode = mode;
    CocheMode();
    ChoisitOrdre();
}

void FenetrePrincipale::ChoisitOrdreAlphabetique()
{
    ArreteRevue(revue_);
    etat_.ordre = OrdreExercice::Alphabetique;
    CocheOrdre();
    reglages_.DemandeDepart();
    DemarreParcours(etat_);
    AfficheVerbe(etat_.indiceVerbe);
}

void FenetrePrincipale::ChoisitTirageAuSort()
{
    ArreteRevue(revue_);
    etat_.ordre = OrdreExercice::Aleatoire;
    CocheOrdre();
    PrepareTirage(etat_);
    AfficheScore();
    reglages_.DemandeNombreATirer();
    TireVerbes(etat_);
    AfficheVerbe(etat_.indiceVerbe);
}

// The verbs missed, asked again with marks of their own, as a draw starts: the order of the
// questions, the mode and the check marks stay as they were for the next start.
void FenetrePrincipale::RevoitLesErreurs()
{
    DemarreRevue(revue_, etat_);
    AfficheScore();
    AfficheVerbe(etat_.indiceVerbe);
}

// The review is offered only when there is something to review.
void FenetrePrincipale::ActualiseRevue()
{
    ui->actionRevoirErreurs->setEnabled(RevuePossible(revue_));
}

// The check marks copy the flags. A click has already toggled the item it hit, so both items
// of the pair are always set.
void FenetrePrincipale::CocheMode()
{
    ui->actionTheme->setChecked(etat_.mode == ModeExercice::Theme);
    ui->actionVersion->setChecked(etat_.mode == ModeExercice::Version);
}

void FenetrePrincipale::CocheOrdre()
{
    ui->actionAlphabetique->setChecked(etat_.ordre == OrdreExercice::Alphabetique);
    ui->actionTirageAuSort->setChecked(etat_.ordre == OrdreExercice::Aleatoire);
}

void FenetrePrincipale::Quitte()
{
    close();
}

void FenetrePrincipale::MontreScores()
{
    MontreModal(scores_.tableau);
}

void FenetrePrincipale::DemandeEffacementScores()
{
    EffaceScores(scores_.motDePasse, scores_.nom, scores_.tableau);
}

void FenetrePrincipale::MontreAide()
{
    BoiteAide boiteAide;
    MontreModal(boiteAide);
}

void FenetrePrincipale::MontreCopyright()
{
    BoiteCopyright boiteCopyright;
    MontreModal(boiteCopyright);
}

void FenetrePrincipale::MontreAPropos()
{
    BoiteAPropos boiteAPropos;
    MontreModal(boiteAPropos);
}
