#pragma once

#include "support/ChaineDeReglage.h"
#include "support/Controles.h"
#include "support/DialoguesScriptes.h"
#include "support/RepertoireDeTest.h"
#include "support/Verbes.h"

#include "core/exercice/Exercice.h"
#include "ui/Lisibilite.h"
#include "app/FenetrePrincipale.h"
#include "scores/FenetresScores.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <memory>

// Longer than the moment after a new verb appears in which an Enter in its untouched first
// field is taken for a bounce of the key that showed it: the time a pupil takes to read it.
inline constexpr int LectureDuVerbeMs = 300;

// The main window in a fresh directory, with the score windows of the run, driven through the
// setup chain as at start-up.
class SeanceKelvane {
public:
    explicit SeanceKelvane(const QByteArray& verbesAnglais = VerbesAnglais)
    {
        dossier.ecris(QStringLiteral("anglais.txt"), verbesAnglais);
    }

    // Creation, the chain answered step by step, then the window shown and active.
    void Demarre(const QList<Etape>& chaine = ChaineParDefaut())
    {
        fenetre = std::make_unique<FenetrePrincipale>(etat, scores);
        ReponsesEnSuite reponses(chaine);
        fenetre->PrepareAffichage();
        VERIFIE_REPONSES(reponses);
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    }

    template <typename Classe = QWidget>
    Classe* c(const char* nom) const
    {
        return Controle<Classe>(fenetre.get(), nom);
    }

    QAction* action(const char* nom) const { return c<QAction>(nom); }

    // Opens a menu with its access letter and chooses an item with its own, as with the
    // keyboard; the dialogs the command opens must have been armed before.
    void Commande(Qt::Key menu, Qt::Key item) const
    {
        // Without a window manager, nothing gives the keyboard back after a dialog closed.
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
        QTest::keyClick(fenetre.get(), menu, Qt::AltModifier);
        auto* ouvert = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY2(ouvert, "the menu did not open");
        QTest::keyClick(ouvert, item);
    }

    // Types into the field that has the focus, which must be `champ`, then presses Enter. An
    // empty answer is given once the verb has been read.
    void Repond(const char* champ, const QString& texte) const
    {
        QCOMPARE(QApplication::focusWidget(), c(champ));
        if (texte.isEmpty())
            QTest::qWait(LectureDuVerbeMs);
        for (QChar caractere : texte)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(caractere), Qt::NoModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // The status bar: answers, correct answers, mark and the mark's colour.
    void VerifieBarre(const QString& reponses, const QString& bonnes, const QString& note,
                      QColor couleurNote) const
    {
        QCOMPARE(c<QLabel>("libelleNombreReponses")->text(), reponses);
        QCOMPARE(c<QLabel>("libelleBonnesReponses")->text(), bonnes);
        QCOMPARE(c<QLabel>("libelleNote")->text(), note);
        const QPalette& paletteNote = c<QLabel>("libelleNote")->palette();
        QCOMPARE(paletteNote.color(QPalette::WindowText),
                 CouleurLisible(couleurNote, paletteNote.color(QPalette::Window)));
    }

    // Which designed colour the field shows, each made readable on the field's background.
    QColor CouleurTexte(const char* champ) const
    {
        const QPalette& palette = c<QLineEdit>(champ)->palette();
        const QColor montree = palette.color(QPalette::Text);
        for (const QColor dessinee : {QColor(Qt::blue), QColor(Qt::red)})
            if (montree == CouleurLisible(dessinee, palette.color(QPalette::Base)))
                return dessinee;
        return montree;
    }

    // The fields shown, in the order of the four fields.
    QStringList ChampsMontres() const
    {
        QStringList montres;
        for (const char* nom : {"champInfinitif", "champPreterit", "champParticipe", "champTraduction"})
            if (c(nom)->isVisible())
                montres << QString::fromLatin1(nom);
        return montres;
    }

    RepertoireDeTest dossier;
    EtatExercice etat;
    FenetresScores scores; // outlives every main window it is given to
    std::unique_ptr<FenetrePrincipale> fenetre;
};

// Starts the session and leaves the test function at once when the start failed.
#define DEMARRE(seance, ...)                                                                   \
    do {                                                                                       \
        (seance).Demarre(__VA_ARGS__);                                                         \
        if (QTest::currentTestFailed())                                                        \
            return;                                                                            \
    } while (false)
