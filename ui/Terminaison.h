#pragma once

// The request to end the program at once, made when a verb file cannot be opened. From then
// on no dialog waits for the user, the main window's close handling does not run, and the
// event loop ends at its next turn.
void DemandeTerminaison();
bool TerminaisonDemandee();

// Withdraws the request and the exit it asked, as a new start of the program finds them: for
// the tests, which start the program several times in one process. Runs the event loop briefly.
void OublieTerminaison();
