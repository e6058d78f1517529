#include "ui/Modal.h"

#include "ui/Terminaison.h"

#include <QDialog>

int MontreModal(QDialog& dialogue)
{
    if (TerminaisonDemandee())
        return QDialog::Rejected;
    return dialogue.exec();
}
