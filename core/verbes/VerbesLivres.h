#pragma once

#include "core/fichiers/SystemeFichiers.h"

#include <array>
#include <string>
#include <vector>

// The verb files shipped with the program, copied into the working folder (the current
// directory) where they are missing, and brought up to date there where they are still, byte
// for byte, a version shipped earlier: scores and a list a teacher edited are never touched.

inline constexpr const char* NomListeVersionsLivrees = "versions-livrees.sha256";
// The verb files shipped, under their names in the working folder.
inline constexpr std::array<const char*, 2> NomsVerbesLivres = {"anglais.txt", "allemand.txt"};

// The verb files of a working folder.
inline constexpr std::array<const char*, 2> NomsVerbes = {"anglais.txt", "allemand.txt"};

// The folder of the shipped verb files: KELVANE_DONNEES_LIVREES when set (the build tree's run
// command), otherwise the installed one, found from the program's own place.
std::string DossierVerbesLivres(SystemeFichiers& systeme = SystemePosix());

// What became of one verb file of the working folder.
enum class IssueVerbes {
    DejaAJour, // the shipped version is there, or the file is not the program's to change
    Copie,     // it was missing: the shipped file is in place
    MisAJour,  // an earlier shipped version was replaced by the new one, its mode kept
    Laisse,    // missing or an earlier version, but the folder, its owner or the mode forbid it
};

struct EtatVerbes {
    std::string nom;
    IssueVerbes issue;
};

// Seeds and updates both verb files of the current directory from `dossierLivre`. Nothing is
// ever written through a name: each new file is created exclusively (no link followed) under a
// name of its own, written, given its mode and flushed through its descriptor, then put in place
// without replacing anything that appeared meanwhile (a copy) or over the old file (an update),
// and the name is checked to hold that very file afterwards. A step that fails leaves the folder
// as it was, with no temporary file: the verb file is then simply left as it is.
std::vector<EtatVerbes> InstalleVerbesLivres(const std::string& dossierLivre,
                                             SystemeFichiers& systeme = SystemePosix());
