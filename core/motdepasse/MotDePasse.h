#pragma once

#include "core/fichiers/SystemeFichiers.h"

#include <cstddef>
#include <string>

inline constexpr const char* NomFichierMotDePasse = "KELVANE.PWD";

// The longest first line a password file may have: far more than any password typed by hand or
// any hash, little enough that a planted file of any size costs nothing to read.
inline constexpr std::size_t LongueurMaxMotDePasse = 1024;

// Loads the first line of <current directory>/KELVANE.PWD into `motDePasse`: the password's
// hash (EstUnHachage) or, as older files have it, the password in the clear. The line ends at
// the first carriage return, line feed or Ctrl-Z, and nothing after it is read; the file may be in
// Windows-1252, UTF-8 or UTF-16, as a verb file may (core/texte/Decodage.h).
//
// In a shared folder anyone may have planted the name, so the file is trusted only when it is a
// regular file with one name, not reached through a link, that only the folder's owner or the
// person running may write (core/fichiers/ConfianceFichier.h). When it is missing and the person running owns the folder, it is created, readable by
// its owner only, holding the default password's hash. In every other case ErreurES says why and
// `motDePasse` is left as it was: no password is then in force, and erasing scores is refused.
void ChargeMotDePasse(std::string& motDePasse, SystemeFichiers& systeme = SystemePosix());

// True when `saisi` is the password that the file's first line stores, hashed or in the clear
// (then exactly: case and spaces count).
bool MotDePasseAccepte(const std::string& saisi, const std::string& premiereLigne);

// Sets the password: <current directory>/KELVANE.PWD is replaced by a file holding its hash,
// written beside it and renamed into place, with the old file's mode and group (0600 for a new
// one): in a class room the group is the keeper's, which the person must then be a member of.
// Only the folder's owner may, since no one else's file would be trusted; ErreurES otherwise, or
// when the file cannot be written, with the old file left as it was.
void EnregistreMotDePasse(const std::string& motDePasse, SystemeFichiers& systeme = SystemePosix());
