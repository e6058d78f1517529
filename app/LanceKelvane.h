#pragma once

class QApplication;

// Whether a graphical display can be reached: a platform chosen through QT_QPA_PLATFORM, or
// an X11 or Wayland display named in the environment.
bool AffichageGraphiqueDisponible();

// The whole run once the application object exists: the windows of the run, the setup chain,
// then the main window and the event loop. Returns the program's exit code.
int LanceKelvane(QApplication& application);
