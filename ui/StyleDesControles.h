#pragma once

#include <QApplication>
#include <QStyle>

#include <functional>

class QWidget;

// The one instance of a style the program lends to some controls, kept for the application's
// life as the application's own style is.
template <typename Style>
QStyle& StyleDuProgramme()
{
    static auto* const style = [] {
        auto* cree = new Style;
        cree->setParent(qApp);
        return cree;
    }();
    return *style;
}

// Gives `style` to every control of the window that `concerne` picks, at each showing of the
// window: a form built at the first showing, or a message box, adds its controls late.
void DonneLeStyleAChaqueAffichage(QWidget& fenetre, QStyle& style,
                                  std::function<bool(const QWidget&)> concerne);
