#pragma once

#include "core/fichiers/SystemeFichiers.h"

#include <array>
#include <string>

// A class room as the keeper uses it: its folder and its four files opened while the keeper
// still has its group, then served to the core's changes through the file layer once the group
// is given up. The core opens its files by name; each name of the room gets a new descriptor of
// the file opened then, provided the name still holds that very file. Nothing else is opened,
// and nothing is created, renamed, removed or given another mode or group: where the core would
// replace the score file it finds the folder refusing, and writes in place through the journal.
class SalleOuverte : public SystemeFichiers {
public:
    SalleOuverte() = default;
    ~SalleOuverte() override;
    SalleOuverte(const SalleOuverte&) = delete;
    SalleOuverte& operator=(const SalleOuverte&) = delete;

    // Opens the room at `dossier`, its path walked from "/" without following any link, and
    // makes it the current directory. A room is a folder that only its owner may add to, whose
    // score, lock and journal files (opened for reading and writing) and password file (for
    // reading) are each a regular file with one link, of the folder's owner and of `groupe`,
    // writable by nobody else, the password file readable by nobody else. False, with the
    // French reason, for anything else.
    bool OuvreSalle(const std::string& dossier, gid_t groupe, std::string& raison);

    int Ouvre(const std::string& chemin, int drapeaux, ModeFichier mode = 0) override;
    int Renomme(const std::string& ancien, const std::string& nouveau) override;
    int Lie(const std::string& ancien, const std::string& nouveau) override;
    int Supprime(const std::string& chemin) override;
    int ChangeMode(int descripteur, ModeFichier mode) override;
    int ChangeGroupe(int descripteur, GroupeFichier groupe) override;
    int CreeDossier(const std::string& chemin, ModeFichier mode) override;
    int ChangeDossier(const std::string& chemin) override;
    int ChangeDossierOuvert(int descripteur) override;

private:
    struct Fichier {
        const char* nom;
        int acces;       // O_RDWR, or O_RDONLY for the password file
        mode_t interdit; // permission bits a room's file never has
        int fd = -1;
    };

    bool OuvreFichier(Fichier& fichier, const struct stat& dossier, gid_t groupe, std::string& raison);

    int dossier_ = -1;
    std::array<Fichier, 4> fichiers_{};
};
