#pragma once

#include <optional>

// The commands that open no window: "--help", "--exporter-scores FICHIER" and
// "--mot-de-passe". Runs the one
// given and returns the program's exit code; nothing when the command line asks for the
// windows (no argument, or only the toolkit's own options).
std::optional<int> CommandeSansFenetre(int argc, char** argv);
