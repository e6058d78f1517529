#pragma once

class QWidget;

// Places a top-level window, frame included, at the centre of its screen's available area.
// Before the window first appears its frame is not known yet: the frame last seen on a window
// of the program stands for it (none at the very first), and once the window manager has
// framed the window and it is shown, its real frame corrects the place if need be.
void CentreSurLEcran(QWidget& fenetre);
