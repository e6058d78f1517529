#include "ui/Modal.h"

#include "ui/Terminaison.h"

#include <QDialog>

int MontreModal(QDialog& dialogue)
{
    if (TerminaisonDemandee())
        return QDialog::Rejected;
    return dialogue.exec();
}

bool OuvreModal(QDialog& dialogue)
{
    if (TerminaisonDemandee())
        return false;
    dialogue.setWindowModality(Qt::ApplicationModal);
    dialogue.show();
    return true;
}
