#include "ui/Terminaison.h"

#include <QCoreApplication>
#include <QTimer>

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

void OublieTerminaison()
{
    terminaisonDemandee = false;
    // The exit asked with the request holds, and makes every dialog return at once, until the
    // application's event loop runs again: one brief turn of it clears it.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}
