#include "app/LanceKelvane.h"
#include "app/LigneDeCommande.h"

#include "core/DossierTravail.h"
#include "core/VerbesLivres.h"

#include <QApplication>

#include <cstdio>

#ifdef _WIN32
#include <windows.h>

namespace {

// A windowed program has no console: the command line's answers (--help, --version...) go to
// the console of the prompt that started it, in UTF-8, unless they are redirected.
void RelieConsole()
{
    if (::GetStdHandle(STD_OUTPUT_HANDLE) == nullptr && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
    ::SetConsoleOutputCP(CP_UTF8);
}

} // namespace
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    RelieConsole();
#endif
    if (const std::optional<int> code = CommandeSansFenetre(argc, argv))
        return *code;
    // Without a display the toolkit would abort with a message of its own, in English.
    if (!AffichageGraphiqueDisponible()) {
        std::fputs("Kelvane : aucun affichage graphique disponible "
                   "(variable DISPLAY ou WAYLAND_DISPLAY absente).\n",
                   stderr);
        return 1;
    }
    // The drill's folder is made ready only now that its window is sure to open.
    try {
        PrepareDossierTravail(ChoisitDossierTravail());
    } catch (const ErreurDossier& erreur) {
        std::fprintf(stderr, "Kelvane : %s\n", erreur.what());
        return 1;
    }
    InstalleVerbesLivres(DossierVerbesLivres());
    QApplication application(argc, argv);
    return LanceKelvane(application);
}
