#include "app/LanceKelvane.h"

#include "core/fichiers/DossierTravail.h"
#include "core/exercice/Exercice.h"
#include "scores/FenetresScores.h"
#include "ui/GereErreurs.h"
#include "ui/Messages.h"
#include "ui/Terminaison.h"
#include "ui/TraductionsQt.h"
#include "app/FenetrePrincipale.h"
#include "app/SortieTerminal.h"

#include <QApplication>
#include <QIcon>

bool AffichageGraphiqueDisponible()
{
#ifdef Q_OS_WIN
    // Windows's desktop is always there for a program a person starts.
    return true;
#else
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}

bool EntreDansLeDossierDeTravail()
{
    try {
        PrepareDossierTravail(ChoisitDossierTravail());
        return true;
    } catch (const ErreurDossier& erreur) {
        SignaleErreur(erreur.what());
        AfficheMessage(TypeMessage::Erreur,
                QStringLiteral("Kelvane ne peut pas démarrer : ") + QString::fromUtf8(erreur.what()));
        return false;
    }
}

int LanceKelvane(QApplication& application)
{
    application.setApplicationName(QStringLiteral("Kelvane"));
    // No display name: the toolkit would append it to every dialog's caption.
    application.setDesktopFileName(QStringLiteral("fr.kelvane.Kelvane"));
    application.setWindowIcon(QIcon(QStringLiteral(":/kelvane.svg")));
    ChargeTraductionsQt(application);

    EtatExercice etat;
    // The score windows are made first, to be given to the main window, but read no file until
    // used: the main window's creation, which loads the English verb file, reads first.
    FenetresScores scores;
    FenetrePrincipale fenetrePrincipale(etat, scores);
    // Reads the password file, or creates it; when neither works no password is in force, and
    // an erasure says why.
    ExecuteGere([&] { scores.motDePasse.Initialise(); });

    // The setup chain runs before the main window first appears. A missing verb file requests
    // termination: the program then ends without showing the window.
    ExecuteGere([&] { fenetrePrincipale.PrepareAffichage(); });
    if (TerminaisonDemandee())
        return 0;
    fenetrePrincipale.show();
    return application.exec();
}
