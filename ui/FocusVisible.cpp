#include "ui/FocusVisible.h"

#include <QApplication>
#include <QEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
#include <QWidget>

namespace {

// The application's style, with the focus frame drawn inside a focused push button as well.
// Fusion marks a focused button with the outline it also gives the default button, so in a
// dialog whose OK is the default the focused OK looks the same as an unfocused one.
class CadreDeFocusSurLesBoutons : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* peintre,
                     const QWidget* controle) const override
    {
        QProxyStyle::drawControl(element, option, peintre, controle);
        const auto* bouton = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButton || !bouton || !(bouton->state & State_HasFocus))
            return;
        QStyleOptionFocusRect cadre;
        cadre.QStyleOption::operator=(*bouton);
        cadre.rect = subElementRect(SE_PushButtonFocusRect, bouton, controle);
        drawPrimitive(PE_FrameFocusRect, &cadre, peintre, controle);
    }
};

QStyle& StyleDesBoutons()
{
    // Kept for the application's life, as the application's own style is.
    static auto* const style = [] {
        auto* cree = new CadreDeFocusSurLesBoutons;
        cree->setParent(qApp);
        return cree;
    }();
    return *style;
}

// The toolkit sets the window's keyboard-navigation mark at a Tab and clears it at every
// showing; set again as the window shows, it lasts while the window is shown.
class FocusMontreAChaqueAffichage : public QObject {
public:
    explicit FocusMontreAChaqueAffichage(QWidget& fenetre) : QObject(&fenetre)
    {
        fenetre.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() != QEvent::Show)
            return false;
        auto* fenetre = static_cast<QWidget*>(objet);
        fenetre->setAttribute(Qt::WA_KeyboardFocusChange);
        // The buttons are looked for at each showing: a message box adds its own late.
        for (QPushButton* bouton : fenetre->findChildren<QPushButton*>())
            if (bouton->style() != &StyleDesBoutons())
                bouton->setStyle(&StyleDesBoutons());
        return false;
    }
};

} // namespace

void MontreToujoursLeFocus(QWidget& fenetre)
{
    new FocusMontreAChaqueAffichage(fenetre);
}
