#include "ui/FocusVisible.h"

#include "ui/StyleDesControles.h"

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
        static_cast<QWidget*>(objet)->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

} // namespace

void MontreToujoursLeFocus(QWidget& fenetre)
{
    new FocusMontreAChaqueAffichage(fenetre);
    DonneLeStyleAChaqueAffichage(fenetre, StyleDuProgramme<CadreDeFocusSurLesBoutons>(),
                                 [](const QWidget& controle) {
                                     return qobject_cast<const QPushButton*>(&controle) != nullptr;
                                 });
}
