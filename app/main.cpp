#include "app/LanceKelvane.h"
#include "app/LigneDeCommande.h"

#include "core/VerbesLivres.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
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
