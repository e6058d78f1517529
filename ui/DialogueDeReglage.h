#pragma once

#include <QDialog>

#include <initializer_list>

class QKeyEvent;
class QRadioButton;

// What the setup dialogs have in common. None has a cancel button, so Escape does not close
// them. Their close handling (FormClose) runs exactly once on every close, whatever closes
// them: their OK button, Enter, a flag click or a close command from the system all end in
// done().
class DialogueDeReglage : public QDialog {
    Q_OBJECT

public:
    void done(int resultat) override;
    // Each showing is centred on the screen, frame included, unless the dialog was placed.
    void setVisible(bool visible) override;

protected:
    // A fixed dialog frame with a caption and no caption button at all, not even a close box.
    static constexpr Qt::WindowFlags SansBoutonDeTitre =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

    DialogueDeReglage(QWidget* parent, Qt::WindowFlags drapeaux);

    virtual void FormClose() {}

    // Of radio buttons that form one group, makes the checked one the only tab stop.
    static void SeulLeCocheEnArretDeTabulation(std::initializer_list<QRadioButton*> groupe);

    void keyPressEvent(QKeyEvent* evenement) override;

private:
    bool centreAChaqueAffichage_ = false;
};
