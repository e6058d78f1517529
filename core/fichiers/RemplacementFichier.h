#pragma once

#include "core/fichiers/ErreurES.h"
#include "core/fichiers/SystemeFichiers.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The rename that puts a new file in place failed; the old file is untouched.
class ErreurRenommage : public ErreurES {
public:
    using ErreurES::ErreurES;
};

// The folder refuses the temporary file (no right to create files there, or a read-only file
// system), or refuses its rename over a file of another account (a sticky folder); the old file
// is untouched.
class ErreurDossierRefuse : public ErreurES {
public:
    using ErreurES::ErreurES;
};

// Replaces a file as a whole: the new content goes into a temporary file beside it, which is
// flushed to disk and then renamed over the file. At every moment the directory holds either
// the old file or the new one, complete. Until Valide() succeeds the old file is untouched, and
// the temporary file is removed on every failure and whenever the object is dropped unfinished.
class RemplacementFichier {
public:
    // Creates the temporary file, a new one every time: exclusive creation never opens an
    // existing file, nor a link planted at its name, and one left by a crash is removed first
    // (the link itself, never what it points to). With `mode`, the new file gets exactly that
    // mode, so that a replaced file keeps its own; without, the umask's, shared with the group
    // where the folder is (PartageAvecLeGroupe). With `groupe`, the new file gets that group
    // too. Throws ErreurDossierRefuse when the folder refuses the file, ErreurES on any other
    // failure.
    RemplacementFichier(std::string cible, std::string temporaire,
                        SystemeFichiers& systeme = SystemePosix(),
                        std::optional<ModeFichier> mode = std::nullopt,
                        std::optional<GroupeFichier> groupe = std::nullopt);
    ~RemplacementFichier();
    RemplacementFichier(const RemplacementFichier&) = delete;
    RemplacementFichier& operator=(const RemplacementFichier&) = delete;

    // Gives the new file the group `groupe`, so that a replaced file keeps its own; false, errno
    // set, when the person running may not give it (they are no member of it).
    bool GardeLeGroupe(GroupeFichier groupe);

    // Appends bytes to the new content; throws ErreurES when the disk refuses them.
    void Ecrit(const unsigned char* octets, std::size_t taille);

    // Flushes and closes the temporary file and renames it over the target. Throws ErreurES,
    // ErreurDossierRefuse when the folder refuses the rename, or ErreurRenommage when the rename
    // failed otherwise.
    void Valide();

private:
    void VideTampon();
    void AbandonneTemporaire();
    [[noreturn]] void Echoue(const std::string& chemin, int numeroErreur);

    std::string cible_;
    std::string temporaire_;
    SystemeFichiers& systeme_;
    Descripteur fichier_;
    std::vector<unsigned char> tampon_;
    bool temporaireRegle_ = false; // renamed into place, or removed
};
