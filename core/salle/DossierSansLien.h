#pragma once

#include <sys/types.h>

#include <string>

// A folder opened by its path without following any symbolic link on the way: each component is
// opened from the one before (from "/", or from the current directory's real path for a
// relative path) with O_NOFOLLOW, so that a link planted anywhere in the path, at its end or
// with slashes after it, is refused by its name rather than followed into another account's
// folder.
struct DossierOuvert {
    int fd = -1;         // the folder, open for reading; -1 when refused
    bool cree = false;   // the last component was missing and was made
    std::string refus;   // why it was refused, a French sentence naming the component
};

// Opens the folder `chemin`. With `creer`, a missing last component is made, with `mode`, in its
// parent, which must exist. The descriptor is the caller's to close.
DossierOuvert OuvreDossierSansLien(const std::string& chemin, bool creer = false, mode_t mode = 0700);
