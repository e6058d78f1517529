#include "ui/Lisibilite.h"

#include <QWidget>

#include <cmath>

namespace {

double LuminanceDeCanal(float valeur)
{
    return valeur <= 0.04045 ? valeur / 12.92 : std::pow((valeur + 0.055) / 1.055, 2.4);
}

double LuminanceRelative(const QColor& couleur)
{
    const QColor rvb = couleur.toRgb();
    return 0.2126 * LuminanceDeCanal(rvb.redF()) + 0.7152 * LuminanceDeCanal(rvb.greenF())
           + 0.0722 * LuminanceDeCanal(rvb.blueF());
}

bool SeLit(const QColor& texte, const QColor& fond, double seuil)
{
    return RapportDeContraste(texte, fond) >= seuil;
}

QPalette::ColorRole FondDe(QPalette::ColorRole texte)
{
    switch (texte) {
    case QPalette::Text: return QPalette::Base;
    case QPalette::ButtonText: return QPalette::Button;
    default: return QPalette::Window;
    }
}

} // namespace

double RapportDeContraste(const QColor& premiere, const QColor& seconde)
{
    const double a = LuminanceRelative(premiere);
    const double b = LuminanceRelative(seconde);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor CouleurLisible(const QColor& dessinee, const QColor& fond, double seuil)
{
    if (SeLit(dessinee, fond, seuil))
        return dessinee;
    // White or black always reaches a threshold up to 4.5 on one side (the worst background, at
    // equal contrast with both, still gives 4.58). With hue and saturation kept, every channel grows
    // with the HSL lightness, so the contrast moves one way along it and a bisection finds the
    // lightness nearest to the designed one that reads well.
    const bool eclaircir = RapportDeContraste(Qt::white, fond) > RapportDeContraste(Qt::black, fond);
    float teinte = 0, saturation = 0, clarte = 0, opacite = 1;
    dessinee.toHsl().getHslF(&teinte, &saturation, &clarte, &opacite);
    // Each shade is taken as the screen draws it, eight bits a channel: a shade just at the
    // threshold in finer steps can fall under it once rounded (a dark desktop's white text on
    // a page designed white read 4.47).
    const auto nuance = [&](float l) {
        return QColor::fromRgba(QColor::fromHslF(teinte, saturation, l, opacite).rgba());
    };
    float illisible = clarte;
    float lisible = eclaircir ? 1.0F : 0.0F;
    for (int pas = 0; pas < 24; ++pas) {
        const float milieu = (illisible + lisible) / 2;
        (SeLit(nuance(milieu), fond, seuil) ? lisible : illisible) = milieu;
    }
    return nuance(lisible);
}

void RendLisible(QWidget& controle, QPalette::ColorRole texte)
{
    QPalette palette = controle.palette();
    bool change = false;
    for (const QPalette::ColorGroup groupe : {QPalette::Active, QPalette::Inactive}) {
        const QColor lisible =
            CouleurLisible(palette.color(groupe, texte), palette.color(groupe, FondDe(texte)));
        if (lisible == palette.color(groupe, texte))
            continue;
        palette.setColor(groupe, texte, lisible);
        change = true;
    }
    // A colour that reads well is left as it is, still inherited where it was.
    if (change)
        controle.setPalette(palette);
}

void ColoreLisible(QWidget& controle, QPalette::ColorRole texte, const QColor& dessinee)
{
    QPalette palette = controle.palette();
    palette.setColor(texte, dessinee);
    controle.setPalette(palette);
    RendLisible(controle, texte);
}
