#pragma once

class QApplication;

// Whether a graphical display can be reached: a platform chosen through QT_QPA_PLATFORM, or
// an X11 or Wayland display named in the environment.
bool AffichageGraphiqueDisponible();

// Chooses the working folder, makes it ready and enters it. When it cannot be used, says why
// on standard error and, for a learner started from the menu who sees no terminal, in an error
// box; false then, and the program ends before its first window. The application object must
// exist.
bool EntreDansLeDossierDeTravail();

// The whole run once the application object exists: the windows of the run, the setup chain,
// then the main window and the event loop. Returns the program's exit code.
int LanceKelvane(QApplication& application);
