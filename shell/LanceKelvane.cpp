#include "shell/LanceKelvane.h"

#include "core/Exercice.h"
#include "shell/GereErreurs.h"
#include "shell/Terminaison.h"
#include "shell/TraductionsQt.h"
#include "shell/UKelvane.h"

#include <QApplication>
#include <QIcon>

bool AffichageGraphiqueDisponible()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int LanceKelvane(QApplication& application)
{
    application.setApplicationName(QStringLiteral("Kelvane"));
    application.setApplicationDisplayName(QStringLiteral("Kelvane"));
    application.setWindowIcon(QIcon(QStringLiteral(":/kelvane.svg")));
    ChargeTraductionsQt(application);

    EtatExercice etat;
    TFKelvane FKelvane(etat);
    // The score windows that live for the whole run are created here, in this order:
    // FormScore, PasswordDlg (which reads or creates the password file), FNomdlg.

    // The setup chain runs before the main window first appears. A missing verb file requests
    // termination: the program then ends without showing the window.
    ExecuteGere([&] { FKelvane.FormShow(); });
    if (TerminaisonDemandee())
        return 0;
    FKelvane.show();
    return application.exec();
}
