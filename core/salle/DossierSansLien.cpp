/*
 * Opens a folder by walking its path from the root one name at a time, each name opened relative
 * to the descriptor of the folder before it, so that a symbolic link anywhere on the way is
 * refused rather than followed. The path is made absolute and split first; the walk then holds one
 * descriptor at a time and can create the last folder. A failure comes back as a sentence for the
 * user, with a negative descriptor, not as an exception.
 */
#include "core/salle/DossierSansLien.h"

#include "core/fichiers/ErreurES.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int DrapeauxDossier = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// The folders on the way are only crossed: opened for their path alone, they need no right to
// be read, as a path given to open() would not.
#ifdef O_PATH
constexpr int DrapeauxPassage = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
#else
constexpr int DrapeauxPassage = DrapeauxDossier;
#endif

std::string Guillemets(const std::string& texte)
{
    return "« " + texte + " »";
}

// Empty pieces and "." are dropped, so "/a//b/" gives "a" and "b", and "/" gives an empty list.
// ".." is kept and opened like any other name.
std::vector<std::string> Composants(const std::string& chemin)
{
    std::vector<std::string> composants;
    std::size_t debut = 0;
    while (debut <= chemin.size()) {
        const std::size_t fin = std::min(chemin.find('/', debut), chemin.size());
        if (std::string composant = chemin.substr(debut, fin - debut); !composant.empty() && composant != ".")
            composants.push_back(std::move(composant));
        debut = fin + 1;
    }
    return composants;
}

int OuvreDans(int parent, const std::string& nom, int drapeaux)
{
    int fd;
    do
        fd = ::openat(parent, nom.c_str(), drapeaux);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Why `nom` in `parent` (named `chemin` so far) could not be opened as a folder.
std::string Refus(int parent, const std::string& nom, const std::string& chemin, int raison)
{
    // The kind is looked up without following links because the error number of the failed open
    // does not reliably tell a link from a plain file.
    struct stat nature {};
    if (::fstatat(parent, nom.c_str(), &nature, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(nature.st_mode))
            return Guillemets(chemin) + " est un lien symbolique, que Kelvane ne suit pas dans le chemin d'un "
                                        "dossier de classe : donnez le chemin du dossier lui-même.";
        if (!S_ISDIR(nature.st_mode))
            return Guillemets(chemin) + " n'est pas un dossier.";
    }
    return ErreurES(chemin, raison).what();
}

} // namespace

DossierOuvert OuvreDossierSansLien(const std::string& chemin, bool creer, mode_t mode)
{
    std::string absolu = chemin;
    // A relative path also starts from the root, so the folders above the working folder are
    // checked too.
    if (absolu.empty() || absolu.front() != '/') {
        std::error_code erreur;
        const std::filesystem::path ici = std::filesystem::current_path(erreur);
        if (erreur)
            return {-1, false, ErreurES(chemin, erreur.value()).what()};
        absolu = ici.string() + '/' + absolu;
    }
    const std::vector<std::string> composants = Composants(absolu);
    DossierOuvert ouvert;
    ouvert.fd = ::open("/", composants.empty() ? DrapeauxDossier : DrapeauxPassage);
    std::string parcouru;
    for (std::size_t i = 0; ouvert.fd >= 0 && i < composants.size(); ++i) {
        const std::string& nom = composants[i];
        parcouru += '/' + nom;
        const int drapeaux = i + 1 == composants.size() ? DrapeauxDossier : DrapeauxPassage;
        int suivant = OuvreDans(ouvert.fd, nom, drapeaux);
        // Only the last name may be created: for "/a/b", a missing "a" is refused. The new folder
        // is reopened with the same flags, so a link put there meanwhile is still refused.
        if (suivant < 0 && errno == ENOENT && creer && i + 1 == composants.size()) {
            if (::mkdirat(ouvert.fd, nom.c_str(), mode) == 0) {
                ouvert.cree = true;
                suivant = OuvreDans(ouvert.fd, nom, drapeaux);
            } else if (errno != EEXIST) {
                ouvert.refus = ErreurES(parcouru, errno).what();
            }
        }
        if (suivant < 0 && ouvert.refus.empty())
            ouvert.refus = Refus(ouvert.fd, nom, parcouru, errno);
        ::close(ouvert.fd);
        // A failed step stores a negative descriptor here, which ends the loop.
        ouvert.fd = suivant;
    }
    // Each failed step has already set its reason, so an empty one means the root itself could not
    // be opened.
    if (ouvert.fd < 0 && ouvert.refus.empty())
        ouvert.refus = ErreurES("/", errno).what();
    return ouvert;
}
