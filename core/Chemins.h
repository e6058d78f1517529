#pragma once

#include <string>

// Full path of one of the program's files: the process's current directory, "/", the name.
// Messages show this path as built.
std::string CheminFichier(const std::string& nom);
