#pragma once

#include <optional>

// Reads the whole command line before anything else, so that it needs no display. "--dossier
// DOSSIER" names the working folder, for the windows as for the commands. Runs the one
// command that opens no window ("--help", "--version", "--mot-de-passe",
// "--exporter-scores FICHIER", "--preparer-classe DOSSIER --groupe GROUPE") and returns
// the program's exit code; a mistake (an unknown option, a missing or empty value, an option
// given twice, two commands) is told in French with the usage, and ends the program as well.
// Nothing when the command line asks for the windows: no argument but "--dossier" and the
// toolkit's own options, which the application object then reads.
std::optional<int> CommandeSansFenetre(int argc, char** argv);

