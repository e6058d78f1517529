#pragma once

#include "core/ErreurES.h"
#include "scores/SystemeFichiers.h"

#include <cstddef>
#include <string>
#include <vector>

// The rename that puts a new file in place failed; the old file is untouched.
class ErreurRenommage : public ErreurES {
public:
    using ErreurES::ErreurES;
};

// Replaces a file as a whole: the new content goes into a temporary file beside it, which is
// flushed to disk and then renamed over the file. At every moment the directory holds either
// the old file or the new one, complete. Until Valide() succeeds the old file is untouched, and
// the temporary file is removed on every failure and whenever the object is dropped unfinished.
class RemplacementFichier {
public:
    // Creates (or empties) the temporary file; throws ErreurES when it cannot.
    RemplacementFichier(std::string cible, std::string temporaire,
                        SystemeFichiers& systeme = SystemePosix());
    ~RemplacementFichier();
    RemplacementFichier(const RemplacementFichier&) = delete;
    RemplacementFichier& operator=(const RemplacementFichier&) = delete;

    // Appends bytes to the new content; throws ErreurES when the disk refuses them.
    void Ecrit(const unsigned char* octets, std::size_t taille);

    // Flushes and closes the temporary file and renames it over the target. Throws ErreurES,
    // or ErreurRenommage when only the rename failed.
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
