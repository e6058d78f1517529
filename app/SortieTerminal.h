#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// What the program writes to a terminal. A control character (an escape sequence typed or pasted
// by mistake in an argument, or in a folder's name) is shown as "?", never sent to the terminal.

// The text as it may be shown on a terminal.
std::string Affichable(std::string_view texte);

// One line of a command's report, on `sortie`.
void Dit(std::FILE* sortie, const std::string& ligne);

// Tells the user on the standard error, in French, what stopped the program.
void SignaleErreur(const std::string& texte);
