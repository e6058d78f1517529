#pragma once

class QDialog;

// Every dialog and message box of the program is shown through here. Once termination has
// been requested, the dialog is not shown at all: the call returns at once as cancelled,
// without the dialog's close handling, so it changes nothing.
int MontreModal(QDialog& dialogue);

// The same for a question asked while the program goes on: the dialog is shown modal for the
// whole program, and the call returns at once. False, the dialog not shown, once termination
// has been requested.
bool OuvreModal(QDialog& dialogue);
