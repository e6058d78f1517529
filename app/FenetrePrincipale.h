#pragma once

#include "app/ChaineReglages.h"
#include "app/ColonneVerbe.h"
#include "app/PressionDifferee.h"
#include "app/RemarquesVerbes.h"
#include "core/exercice/RevueErreurs.h"
#include "ui/FormulaireDiffere.h"

#include <QElapsedTimer>
#include <QMainWindow>

#include <memory>
#include <optional>

struct EtatExercice;
struct FenetresScores;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QShortcutEvent;

namespace Ui {
class FenetrePrincipale;
}

// The main window: one verb at a time with its three answers, the status bar, the menu and the
// setup chain of dialogs. It reads and writes the drill state it is given; every rule that
// needs no window (the answer check, the mark, the next verb) is the core's.
class FenetrePrincipale : public QMainWindow, private FormulaireDiffere {
    Q_OBJECT

public:
    // Creation is Initialise: initial state, first load of the English verb file. The form is
    // built later, when the window is first needed: once the language is chosen, or when the
    // window is shown. The score windows of the run serve the save at close and the score
    // commands.
    FenetrePrincipale(EtatExercice& etat, FenetresScores& scores, QWidget* parent = nullptr);
    ~FenetrePrincipale() override;

    // The setup chain. Start-up runs it once, before the window is first shown.
    void PrepareAffichage();

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void ConstruitFormulaire() override;
    void Initialise();
    void ConclutFermeture();
    void ConnecteCommandes();
    // Runs a menu command, unless one is already running: its dialogs run nested loops, in
    // which keys typed ahead could otherwise start a second command over the first. False when
    // refused.
    bool LanceCommande(void (FenetrePrincipale::*commande)());

    // Loads the verb file of Langue and tells the learner what went wrong or was skipped.
    void ChargeLangue();

    // Shows verb indice of the table of the mode, or the empty form.
    void AfficheVerbe(std::optional<std::size_t> indice);
    void AfficheScore();
    void NommeBarreDEtat();
    void AnnonceBilan(const QString& fin);
    void DonneLeFocus(QWidget& controle, const QString& verdict = {});

    void PasseAuVerbeSuivant();
    void ArreteExercice();

    void CaractereRecu(IndiceChamp indice, QChar caractere);
    void TapeLettreAllemande(QChar lettre);
    std::optional<IndiceChamp> ChampAllemandAuFocus() const;
    void OffreLettresAllemandes();
    bool RebondDeSuivant(IndiceChamp indice) const;
    void ValideChamp(IndiceChamp indice);
    void OuvreChamp(IndiceChamp indice, const QString& verdict = {});
    void LibereFocus();
    void MontreBoutonsDeSuite(bool montres);

    void ChangeDeLangue();
    void RemetNoteAZero();
    void MontreScores();
    void DemandeEffacementScores();
    void Quitte();
    void PasseEnModeTheme();
    void PasseEnModeVersion();
    void ChoisitOrdreAlphabetique();
    void ChoisitTirageAuSort();
    void RevoitLesErreurs();
    void ActualiseRevue();
    void MontreAide();
    void MontreCopyright();
    void MontreAPropos();
    void ChoisitOrdre();

    void ChangeMode(ModeExercice mode);
    void CocheMode();
    void CocheOrdre();

    bool FiltreSuivant(QEvent& evenement);
    bool AccesLettreSeule(QKeyEvent& touche);
    bool AccesArreter(QShortcutEvent& raccourci);

    std::unique_ptr<Ui::FenetrePrincipale> ui;
    EtatExercice& etat_;
    ChaineReglages reglages_{etat_};
    FenetresScores& scores_;
    // An access letter shows its button pressed for a moment before it acts; one at a time.
    PressionDifferee pression_;
    // Set while a command or the close handling runs, dialogs included.
    bool commandeEnCours_ = false;
    // Since the verb being asked was shown: an Enter that follows too soon was meant for the
    // verb before.
    QElapsedTimer verbeMontre_;
    // Made with the form.
    std::optional<ColonneVerbe> colonne_;
    LecturesVerbes lectures_;
    RevueErreurs revue_;
};
