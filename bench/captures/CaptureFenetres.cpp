// Shows the language dialog and the main window, each as the program shows it (the main window
// with the face of a right answer), and saves what each draws as a PNG: langue.png and
// fenetre.png in the folder given. Run in a working folder that holds the verb files, on the
// platform to look at (the Windows leg runs it under Wine, on the windows platform of a virtual
// display, to see the pictures its build drew).

#include "app/FenetrePrincipale.h"
#include "core/exercice/Exercice.h"
#include "dialogs/DialogueLangue.h"
#include "scores/FenetresScores.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

namespace {

bool Capture(QWidget& fenetre, const QString& chemin)
{
    // Shown first, so that the deferred forms are built; the picture is the widgets' own
    // drawing, which needs no exposure (a virtual display without a window manager may never
    // say the window is exposed).
    fenetre.show();
    static_cast<void>(QTest::qWaitForWindowExposed(&fenetre));
    return fenetre.grab().save(chemin);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("Usage : capture-fenetres <dossier des captures>\n", stderr);
        return 2;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    DialogueLangue langue;
    EtatExercice etat;
    FenetresScores scores;
    FenetrePrincipale fenetre(etat, scores);
    bool faites = Capture(langue, dossier.filePath(QStringLiteral("langue.png")));
    // With the face a right answer shows, so that its drawing is seen in its place: the form
    // exists once the window is shown.
    fenetre.show();
    if (QWidget* visage = fenetre.findChild<QWidget*>(QStringLiteral("imageRit")))
        visage->show();
    faites = faites && Capture(fenetre, dossier.filePath(QStringLiteral("fenetre.png")));
    if (!faites)
        std::fputs("capture-fenetres : une capture n'a pu être enregistrée.\n", stderr);
    return faites ? 0 : 1;
}
