#include "ui/DialogueDeReglage.h"

#include "ui/Centrage.h"
#include "ui/GereErreurs.h"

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

void DialogueDeReglage::setVisible(bool visible)
{
    // Qt's own centring guesses the frame of a window not yet framed, and guesses it wide of the
    // mark when no other window is shown, as at start-up.
    if (visible && !isVisible()) {
        // A dialog placed before its first showing keeps its place.
        if (!testAttribute(Qt::WA_Moved))
            centreAChaqueAffichage_ = true;
        if (centreAChaqueAffichage_)
            CentreSurLEcran(*this);
    }
    QDialog::setVisible(visible);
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
