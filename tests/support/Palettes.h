#pragma once

#include <QColor>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

// The light palette the default style brings.
inline QPalette PaletteClaire()
{
    const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    return style->standardPalette();
}

// A dark desktop's colours, built here so that the tests need no theme installed.
inline QPalette PaletteSombre()
{
    QPalette sombre;
    const QColor fenetre(53, 53, 53), champ(35, 35, 35), texte(238, 238, 236);
    for (const QPalette::ColorGroup groupe : {QPalette::Active, QPalette::Inactive}) {
        sombre.setColor(groupe, QPalette::Window, fenetre);
        sombre.setColor(groupe, QPalette::WindowText, texte);
        sombre.setColor(groupe, QPalette::Base, champ);
        sombre.setColor(groupe, QPalette::AlternateBase, fenetre);
        sombre.setColor(groupe, QPalette::Text, texte);
        sombre.setColor(groupe, QPalette::Button, fenetre);
        sombre.setColor(groupe, QPalette::ButtonText, texte);
        sombre.setColor(groupe, QPalette::BrightText, Qt::white);
        sombre.setColor(groupe, QPalette::Light, QColor(80, 80, 80));
        sombre.setColor(groupe, QPalette::Midlight, QColor(66, 66, 66));
        sombre.setColor(groupe, QPalette::Mid, QColor(40, 40, 40));
        sombre.setColor(groupe, QPalette::Dark, QColor(30, 30, 30));
        sombre.setColor(groupe, QPalette::Shadow, Qt::black);
        sombre.setColor(groupe, QPalette::Highlight, QColor(42, 130, 218));
        sombre.setColor(groupe, QPalette::HighlightedText, Qt::white);
    }
    return sombre;
}
