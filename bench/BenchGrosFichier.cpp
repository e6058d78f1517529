// Cost of each operation on a planted score file far larger than any table: a sparse file of
// zeros, 4 GB by default, as a pupil can make in a shared folder with one command. Each
// operation runs in a child process of its own, so that its peak memory is its own; the file is
// planted again before each.
//
//   bench-gros-fichier <directory> [size in MB, default 4096]   (use a directory on a real disk)
#include "core/scores/ExportScores.h"
#include "core/scores/FichierScores.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Cout {
    double millisecondes = 0;
    long picKo = 0; // peak resident memory of the operation's process, beyond where it started
};

bool PlanteFichier(const std::string& dossier, long long taille)
{
    const std::string chemin = dossier + "/" + NomFichierScores;
    ::unlink(chemin.c_str());
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    return fd >= 0 && ::ftruncate(fd, taille) == 0 && ::close(fd) == 0;
}

long PicKo()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs `operation` in a child process working in `dossier`; its cost, or nothing on failure.
bool Mesure(const std::string& dossier, const std::function<void()>& operation, Cout& cout)
{
    int tube[2];
    if (::pipe(tube) != 0)
        return false;
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        ::close(tube[0]);
        if (::chdir(dossier.c_str()) != 0)
            ::_exit(2);
        Cout mesure;
        const long avant = PicKo();
        const auto debut = std::chrono::steady_clock::now();
        try {
            operation();
        } catch (const std::exception& erreur) {
            std::fprintf(stderr, "  erreur : %s\n", erreur.what());
        }
        mesure.millisecondes =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
        mesure.picKo = PicKo() - avant;
        [[maybe_unused]] const ssize_t n = ::write(tube[1], &mesure, sizeof mesure);
        ::_exit(0);
    }
    ::close(tube[1]);
    const bool lu = ::read(tube[0], &cout, sizeof cout) == static_cast<ssize_t>(sizeof cout);
    ::close(tube[0]);
    ::waitpid(enfant, nullptr, 0);
    return lu;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage : %s <dossier> [taille en Mo, 4096 par défaut]\n", argv[0]);
        return 2;
    }
    const std::string dossier = argv[1];
    const long long taille = (argc > 2 ? std::atoll(argv[2]) : 4096) * 1024 * 1024;
    const std::string csv = dossier + "/scores.csv";
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"enregistrement", [] { AjouteScore(Score{"Nouveau", 45000, "Ang", 20, 10, 15}); }},
        {"tableau et liste des noms",
         [] {
             std::vector<OctetsScore> scores;
             LitScores(scores);
             std::vector<std::string> noms;
             AjouteNomsDistincts(scores, noms);
         }},
        {"export CSV", [csv] { ExporteScores(csv); }},
    };
    std::printf("fichier de scores creux de %lld Mo\n", taille / (1024 * 1024));
    for (const auto& [nom, operation] : operations) {
        Cout cout;
        if (!PlanteFichier(dossier, taille) || !Mesure(dossier, operation, cout)) {
            std::fprintf(stderr, "échec : %s\n", nom);
            return 1;
        }
        struct stat apres {};
        ::stat((dossier + "/" + NomFichierScores).c_str(), &apres);
        std::printf("%-26s %10.1f ms  pic de mémoire +%ld Ko  fichier ensuite : %lld octets\n", nom,
                    cout.millisecondes, cout.picKo, static_cast<long long>(apres.st_size));
    }
    ::unlink((dossier + "/" + NomFichierScores).c_str());
    ::unlink(csv.c_str());
    return 0;
}
