#include "core/LectureScores.h"

#include "core/Chemins.h"
#include "core/ErreurES.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr std::size_t TailleLecture = MaxScores * TailleScore; // a full file in one read

} // namespace

FichierScores::FichierScores(SystemeFichiers& systeme, int descripteur, std::string chemin)
    : systeme_(systeme), fichier_(systeme, descripteur), chemin_(std::move(chemin))
{
}

bool FichierScores::Suivant(OctetsScore& score)
{
    while (tampon_.size() - position_ < TailleScore) {
        tampon_.erase(tampon_.begin(), tampon_.begin() + static_cast<std::ptrdiff_t>(position_));
        position_ = 0;
        const std::size_t deja = tampon_.size();
        tampon_.resize(deja + TailleLecture);
        const ssize_t n = systeme_.Lit(fichier_.fd(), tampon_.data() + deja, TailleLecture);
        const int raison = errno;
        tampon_.resize(deja + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n < 0)
            throw ErreurES(chemin_, raison);
        if (n == 0)
            return false;
    }
    const auto debut = tampon_.begin() + static_cast<std::ptrdiff_t>(position_);
    std::copy(debut, debut + static_cast<std::ptrdiff_t>(TailleScore), score.begin());
    position_ += TailleScore;
    return true;
}

std::vector<OctetsScore> FichierScores::LitTout()
{
    std::vector<OctetsScore> scores;
    AjouteTout(scores);
    return scores;
}

void FichierScores::AjouteTout(std::vector<OctetsScore>& scores)
{
    // Growing one record at a time would at moments hold twice a large file.
    struct stat etat {};
    if (::fstat(fichier_.fd(), &etat) == 0 && etat.st_size > 0)
        scores.reserve(scores.size() + static_cast<std::size_t>(etat.st_size) / TailleScore);
    OctetsScore score;
    while (Suivant(score))
        scores.push_back(score);
}

mode_t FichierScores::Mode() const
{
    struct stat etat {};
    if (::fstat(fichier_.fd(), &etat) != 0)
        throw ErreurES(chemin_, errno);
    return etat.st_mode & 07777;
}

std::optional<FichierScores> FichierScores::Ouvre(SystemeFichiers& systeme, int acces)
{
    std::string chemin = CheminFichier(NomFichierScores);
    const int descripteur = OuvreSansLien(systeme, chemin, acces);
    if (descripteur >= 0)
        return FichierScores(systeme, descripteur, std::move(chemin));
    if (errno == ENOENT)
        return std::nullopt;
    throw ErreurES(chemin, errno);
}

std::optional<FichierScores> OuvreScores(SystemeFichiers& systeme)
{
    return FichierScores::Ouvre(systeme, O_RDONLY);
}

std::optional<FichierScores> OuvreScoresPourModifier(SystemeFichiers& systeme)
{
    return FichierScores::Ouvre(systeme, O_RDWR);
}
