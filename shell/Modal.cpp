#include "shell/Modal.h"

#include "shell/Terminaison.h"

#include <QDialog>

int MontreModal(QDialog& dialogue)
{
    if (TerminaisonDemandee())
        return QDialog::Rejected;
    return dialogue.exec();
}
