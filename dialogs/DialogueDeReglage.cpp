#include "dialogs/DialogueDeReglage.h"

#include "shell/GereErreurs.h"

#include <QKeyEvent>
#include <QRadioButton>

DialogueDeReglage::DialogueDeReglage(QWidget* parent, Qt::WindowFlags drapeaux)
    : QDialog(parent, drapeaux)
{
}

void DialogueDeReglage::done(int resultat)
{
    ExecuteGere([this] { FormClose(); });
    QDialog::done(resultat);
}

void DialogueDeReglage::keyPressEvent(QKeyEvent* evenement)
{
    if (evenement->matches(QKeySequence::Cancel)) {
        evenement->accept();
        return;
    }
    QDialog::keyPressEvent(evenement);
}

void DialogueDeReglage::SeulLeCocheEnArretDeTabulation(std::initializer_list<QRadioButton*> groupe)
{
    // Qt moves the tab stop to a radio button when it gets the focus; until one has had it,
    // every button of the group would be a tab stop.
    for (QRadioButton* bouton : groupe)
        if (!bouton->isChecked())
            bouton->setFocusPolicy(Qt::FocusPolicy(bouton->focusPolicy() & ~Qt::TabFocus));
}
