// Cost of a save into a full score file and of an erasure on it, beside what the disk itself
// asks for the same result: 40,000 bytes written to a new file, flushed and renamed into place.
// Both hold the score file's lock; the lock's own cost (open the lock file, lock, release) is
// measured apart. Given the class rooms' keeper, installed set-group-ID to its group, the save
// is also measured through it, in a room of its group (made by the bench, which must then run as
// root or as a member of that group): a run of the keeper and a write in place through the
// journal.
//
//   bench-scores [directory [keeper]]   (default: the current directory; use one on the real disk)
#include "core/scores/FichierScores.h"
#include "core/salle/Registre.h"

#include "HachageDefaut.h"
#include "Reglages.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

constexpr int NbMesures = 31;

double Millisecondes(const std::function<void()>& operation)
{
    const auto debut = Horloge::now();
    operation();
    return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
}

double Mediane(std::vector<double> mesures)
{
    std::sort(mesures.begin(), mesures.end());
    return mesures[mesures.size() / 2];
}

void Verifie(bool condition, const char* quoi)
{
    if (!condition) {
        std::fprintf(stderr, "échec : %s\n", quoi);
        std::exit(1);
    }
}

// The floor: a new 40,000-byte file, fsync, close, rename over the target.
void EcritureBrute(bool synchroniseDossier)
{
    static const std::vector<unsigned char> octets(MaxScores * TailleScore, 0x5A);
    const int fd = ::open("PLANCHER.TMP", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    Verifie(fd >= 0, "open");
    Verifie(::write(fd, octets.data(), octets.size()) == static_cast<ssize_t>(octets.size()), "write");
    Verifie(::fsync(fd) == 0, "fsync");
    Verifie(::close(fd) == 0, "close");
    Verifie(std::rename("PLANCHER.TMP", "PLANCHER.DAT") == 0, "rename");
    if (synchroniseDossier) {
        const int dossier = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dossier);
        ::close(dossier);
    }
}

Score Score(const std::string& nom, std::int32_t note)
{
    return Score{nom, 45000, "Ang", 20, 10, note};
}

// Makes the current directory, holding a full score file, a room the keeper keeps: its files of
// the keeper's group with their modes, a password file beside them, the folder closed to others'
// additions.
void FaitUneSalle()
{
    const group* groupe = ::getgrnam(GroupeRegistre);
    Verifie(groupe != nullptr, "groupe du gardien");
    const int motDePasse = ::open("KELVANE.PWD", O_WRONLY | O_CREAT | O_EXCL, 0640);
    Verifie(motDePasse >= 0 && ::write(motDePasse, HachageMotDePasseDefaut, std::strlen(HachageMotDePasseDefaut)) > 0
                && ::close(motDePasse) == 0,
            "KELVANE.PWD");
    for (const char* nom : {NomFichierScores, NomFichierVerrou, NomFichierJournal, "KELVANE.PWD"}) {
        const int fichier = ::open(nom, O_RDWR | O_CREAT, 0600);
        Verifie(fichier >= 0 && ::fchown(fichier, ::geteuid(), groupe->gr_gid) == 0
                    && ::fchmod(fichier, std::string(nom) == "KELVANE.PWD" ? 0640 : 0664) == 0 && ::close(fichier) == 0,
                nom);
    }
    Verifie(::chmod(".", 0755) == 0 && DossierGarde(), "salle du gardien");
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path parent = argc > 1 ? argv[1] : std::filesystem::current_path();
    std::string modele = (parent / "kelvane-bench-XXXXXX").string();
    Verifie(::mkdtemp(modele.data()) != nullptr, "mkdtemp");
    std::filesystem::current_path(modele);

    for (int i = 0; i < 1000; ++i)
        AjouteScore(Score("Joueur" + std::to_string(i % 50), 20 - i / 50));

    std::vector<double> plancher, plancherEtDossier, enregistrement, effacement, verrou;
    for (int mesure = 0; mesure < NbMesures; ++mesure) {
        plancher.push_back(Millisecondes([] { EcritureBrute(false); }));
        plancherEtDossier.push_back(Millisecondes([] { EcritureBrute(true); }));
        // A mark of 12 enters the middle of the full file; the last record drops out.
        enregistrement.push_back(Millisecondes([] { AjouteScore(Score("Nouveau", 12)); }));
        // One record of a player on a full file: it is erased, then put back untimed.
        AjouteScore(Score("Efface", 20));
        effacement.push_back(Millisecondes([] {
            Verifie(EffaceJoueur("Efface") == IssueEffacement::Effectue, "effacement");
        }));
        verrou.push_back(Millisecondes([] {
            int raison = 0;
            Verifie(VerrouilleFichierVerrou(SystemePosix(), PolitiqueAttente{}, raison).Ouvert(),
                    "verrou");
        }));
        AjouteScore(Score("Remplace", 0)); // back to 1000 records
        Verifie(std::filesystem::file_size(NomFichierScores) == MaxScores * TailleScore, "1000 records");
    }
    std::vector<double> parGardien;
    if (argc > 2) {
        ChangeCheminRegistre(argv[2]);
        FaitUneSalle();
        for (int mesure = 0; mesure < NbMesures; ++mesure) {
            parGardien.push_back(Millisecondes([] { AjouteScoreAuDossier(Score("Nouveau", 12)); }));
            plancher.push_back(Millisecondes([] { EcritureBrute(false); }));
        }
    }
    std::filesystem::current_path(parent);
    std::filesystem::remove_all(modele);

    const double p = Mediane(plancher);
    const double pd = Mediane(plancherEtDossier);
    const double e = Mediane(enregistrement);
    const double f = Mediane(effacement);
    const double v = Mediane(verrou);
    std::printf("Médianes sur %d mesures, dossier %s\n", NbMesures, parent.c_str());
    std::printf("  plancher : 40 000 octets, fsync, rename          %8.3f ms\n", p);
    std::printf("  plancher + fsync du dossier                      %8.3f ms\n", pd);
    std::printf("  enregistrement, fichier plein de 1000            %8.3f ms  (%.2f × plancher, %.2f × plancher + dossier)\n",
                e, e / p, e / pd);
    std::printf("  effacement d'un joueur, fichier plein de 1000    %8.3f ms  (%.2f × plancher, %.2f × plancher + dossier)\n",
                f, f / p, f / pd);
    std::printf("  verrou seul : ouvrir KELVANE.LCK, verrouiller, libérer %8.3f ms\n", v);
    if (!parGardien.empty()) {
        const double g = Mediane(parGardien);
        std::printf("  enregistrement par le gardien, fichier plein     %8.3f ms  (%.2f × plancher, %.2f × plancher + dossier)\n",
                    g, g / p, g / pd);
    }
}
