#include "app/LanceKelvane.h"
#include "app/LigneDeCommande.h"

#include "core/verbes/VerbesLivres.h"

#include <QApplication>

#include <cstdio>
#include <string_view>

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

// Windows has no launcher script: the program takes --dossier DIR (or --dossier=DIR) out of
// its arguments itself and passes the folder on in KELVANE_DOSSIER, the option winning, as the
// Linux launcher does. False, the reason told, when the option comes last without its folder.
bool PrendDossier(int& argc, char** argv)
{
    constexpr std::string_view option = "--dossier";
    int gardes = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == option) {
            if (i + 1 == argc) {
                std::fputs("Kelvane : l'option --dossier attend le chemin d'un dossier.\n", stderr);
                return false;
            }
            ::_putenv_s("KELVANE_DOSSIER", argv[++i]);
        } else if (argument.starts_with(option) && argument[option.size()] == '=') {
            ::_putenv_s("KELVANE_DOSSIER", argv[i] + option.size() + 1);
        } else {
            argv[gardes++] = argv[i];
        }
    }
    argc = gardes;
    argv[argc] = nullptr;
    return true;
}

} // namespace
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    RelieConsole();
    if (!PrendDossier(argc, argv))
        return 1;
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
    QApplication application(argc, argv);
    if (!EntreDansLeDossierDeTravail())
        return 1;
    InstalleVerbesLivres(DossierVerbesLivres());
    return LanceKelvane(application);
}
