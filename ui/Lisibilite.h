#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// The contrast ratio every text keeps against its background (WCAG 2, level AA).
inline constexpr double ContrasteMinimal = 4.5;

// The WCAG 2 contrast ratio of two opaque colours: from 1 (the same) to 21 (black on white).
double RapportDeContraste(const QColor& premiere, const QColor& seconde);

// A designed colour as it is shown on a background: the colour itself when it reads well
// there (a contrast ratio of at least `seuil`), otherwise the nearest shade of the same hue
// that does, lighter on a dark background and darker on a light one. So the designed colours
// stay on the backgrounds they were drawn for, and stay readable on a dark desktop.
QColor CouleurLisible(const QColor& dessinee, const QColor& fond, double seuil = ContrasteMinimal);

// Makes the control's text colour of the given role (Text, WindowText or ButtonText) readable
// on the background its palette draws that text on (Base, Window or Button), in the active and
// inactive states. Call it after the colour is set, and again whenever it is set anew.
void RendLisible(QWidget& controle, QPalette::ColorRole texte);

// Gives the control's text of the given role its designed colour, made readable as above.
void ColoreLisible(QWidget& controle, QPalette::ColorRole texte, const QColor& dessinee);
