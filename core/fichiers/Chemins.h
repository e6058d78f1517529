#pragma once

#include <string>

// Full path of one of the program's files: the process's current directory, the system's
// separator ("/", "\\" on Windows), the name.
// Messages show this path as built. When the current directory no longer exists, the last
// path it had stands in for it (or ".", before any), so the file is simply not found there.
std::string CheminFichier(const std::string& nom);
