#pragma once

#include "support/Controles.h"
#include "support/DialoguesScriptes.h"

#include <QString>
#include <QtTest>

#include <functional>

// The setup dialogs as a learner answers them, one step each (see ReponsesEnSuite).

inline Etape DrapeauAnglais()
{
    return {QStringLiteral("Choix de la langue"), [](QWidget* f) { Clique(f, "drapeauAnglais"); }};
}

inline Etape DrapeauAllemand()
{
    return {QStringLiteral("Choix de la langue"), [](QWidget* f) { Clique(f, "drapeauAllemand"); }};
}

// The choice of the named radio button, then Enter.
inline Etape Choix(const QString& titre, const char* bouton)
{
    return {titre, [bouton](QWidget* f) {
                Clique(f, bouton);
                Entree(f);
            }};
}

inline Etape ModeParDefaut() { return {QStringLiteral("Thème - Version"), Entree}; }
inline Etape ModeVersion() { return Choix(QStringLiteral("Thème - Version"), "choixVersion"); }
inline Etape OrdreParDefaut() { return {QStringLiteral("Tirage"), Entree}; }
inline Etape OrdreAleatoire() { return Choix(QStringLiteral("Tirage"), "choixAleatoire"); }

// The walk starts at line `ligne` (from 1) of the start-verb list, chosen with the arrow keys.
inline Etape VerbeDeDepart(int ligne = 1)
{
    return {QStringLiteral("Ordre alphabétique"), [ligne](QWidget* f) {
                for (int i = 1; i < ligne; ++i)
                    QTest::keyClick(CibleClavier(f), Qt::Key_Down);
                Entree(f);
            }};
}

// The draw count typed over the field's preset, then Enter; `avant` runs first, while the
// dialog is open, to look at the main window behind it.
inline Etape NombreATirer(int nombre, std::function<void()> avant = {})
{
    return {QStringLiteral("Tirage aléatoire"), [nombre, avant](QWidget* f) {
                if (avant)
                    avant();
                QWidget* champ = CibleClavier(f);
                QTest::keyClick(champ, Qt::Key_End);
                QTest::keyClick(champ, Qt::Key_Backspace); // the preset "1"
                QTest::keyClicks(champ, QString::number(nombre));
                Entree(f);
            }};
}

// The chain of a first start-up in the default choices: English, Theme, alphabetical order,
// the walk from verb `ligne`.
inline QList<Etape> ChaineParDefaut(int ligne = 1)
{
    return {DrapeauAnglais(), ModeParDefaut(), OrdreParDefaut(), VerbeDeDepart(ligne)};
}
