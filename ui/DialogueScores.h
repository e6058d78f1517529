#pragma once

#include <QDialog>

class QHideEvent;

// What the three score windows have in common. Every showing runs the window's FormShow first,
// before the window appears (an error there shows the error box and the window still opens).
// The window opens centred the first time and, after that, where the user last left it.
//
// The program creates the three windows at start-up, but most runs never show one: each builds
// its form (widgets, theme icon look-ups) on first use rather than at creation, which keeps
// that work out of the time before the first dialog appears.
class DialogueScores : public QDialog {
    Q_OBJECT

public:
    int exec() override;

protected:
    using QDialog::QDialog;

    // Builds the form the first time it is called; then does nothing.
    void PrepareFormulaire();

    // The form and everything that goes with it (connections, initial contents).
    virtual void ConstruitFormulaire() = 0;
    virtual void FormShow() = 0;

    void hideEvent(QHideEvent* evenement) override;

private:
    bool formulaireConstruit_ = false;
};
