#pragma once

#include "ui/FormulaireDiffere.h"
#include "ui/Modal.h"

#include <QDialog>

#include <initializer_list>
#include <optional>
#include <utility>

class QHideEvent;
class QKeyEvent;
class QRadioButton;

// What every dialog of the program has in common.
//
// Its form is built by its constructor, or, for a dialog created at start-up and shown later
// if at all, by ConstruitFormulaire at its first showing (see FormulaireDiffere).
// Every modal showing runs PrepareAffichage first, before the dialog appears (an error there shows the
// error box and the dialog still opens). The close handling, ConclutFermeture, runs exactly once on
// every close, whatever closes the dialog: a button, Enter, Escape, a flag click or a close
// command from the system all end in done().
// Where the dialog appears and what Escape does are given at its creation.
// A dialog that answers its caller does it one way: its Demande shows it and returns the answer,
// nothing when the person gives up or the dialog is not shown at all (see MontreEtRepond).
class DialogueKelvane : public QDialog, protected FormulaireDiffere {
    Q_OBJECT

public:
    enum class Placement {
        // Centred on the screen, frame included, at every showing, unless the dialog was
        // placed before its first showing. Qt's own centring guesses the frame of a window
        // not yet framed, and guesses it wide of the mark when no other window is shown, as
        // at start-up.
        CentreAChaqueAffichage,
        // Centred by Qt the first time, then shown again where the user last left it.
        OuLUtilisateurLaLaisse,
    };

    enum class Echap {
        Annule,    // Escape closes the dialog as cancelled
        SansEffet, // the dialog has no cancel button: Escape does nothing
    };

    int exec() override;
    void done(int resultat) override;
    void setVisible(bool visible) override;

protected:
    // A fixed dialog frame with a caption and no caption button at all, not even a close box.
    static constexpr Qt::WindowFlags SansBoutonDeTitre =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

    DialogueKelvane(Placement placement, Echap echap, QWidget* parent = nullptr,
                    Qt::WindowFlags drapeaux = {});

    // A dialog whose form waits for its first showing builds it here.
    void ConstruitFormulaire() override {}
    virtual void PrepareAffichage() {}
    virtual void ConclutFermeture() {}

    // Shows the dialog through MontreModal and hands over the answer that its handlers left in
    // `reponse` during this showing: nothing when they left none, or when the dialog was not
    // shown. The dialog keeps no answer once it has been handed over.
    template <typename Reponse>
    std::optional<Reponse> MontreEtRepond(std::optional<Reponse>& reponse)
    {
        reponse.reset();
        MontreModal(*this);
        return std::exchange(reponse, std::nullopt);
    }

    // Of radio buttons that form one group, makes the checked one the only tab stop.
    static void SeulLeCocheEnArretDeTabulation(std::initializer_list<QRadioButton*> groupe);

    void keyPressEvent(QKeyEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;

private:
    const Placement placement_;
    const Echap echap_;
    bool centreAChaqueAffichage_ = false;
};
