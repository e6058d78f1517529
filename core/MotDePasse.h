#pragma once

#include "core/SystemeFichiers.h"

#include <string>

inline constexpr const char* NomFichierMotDePasse = "KELVANE.PWD";

// Loads the password of <current directory>/KELVANE.PWD into `motDePasse`: the text before the
// first carriage return, line feed or Ctrl-Z, read no further than that, in Windows-1252, UTF-8
// or UTF-16 as a verb file is (core/Decodage.h). When the file cannot
// be opened it is created, readable by its owner only, holding the default password alone.
// `motDePasse` is the default password from the start, so that when the file can neither be
// read nor created, ErreurES is thrown with the default in force.
void ChargeMotDePasse(std::string& motDePasse, SystemeFichiers& systeme = SystemePosix());
