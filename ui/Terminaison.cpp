#include "ui/Terminaison.h"

#include <QCoreApplication>

namespace {
bool terminaisonDemandee = false;
}

void DemandeTerminaison()
{
    terminaisonDemandee = true;
    // exit(), not quit(): quit() would first try to close the windows, which runs close handling.
    QCoreApplication::exit(0);
}

bool TerminaisonDemandee()
{
    return terminaisonDemandee;
}
