#include "ui/TraitsVisibles.h"

#include "ui/Lisibilite.h"
#include "ui/StyleDesControles.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

// The application's style, with a caret two pixels wide and a group frame drawn as a plain
// line in a colour that stands out from the window.
class StyleAuxTraitsVisibles : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metrique, const QStyleOption* option,
                    const QWidget* controle) const override
    {
        const int base = QProxyStyle::pixelMetric(metrique, option, controle);
        return metrique == PM_TextCursorWidth ? std::max(base, 2) : base;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* peintre,
                       const QWidget* controle) const override
    {
        if (element != PE_FrameGroupBox) {
            QProxyStyle::drawPrimitive(element, option, peintre, controle);
            return;
        }
        const QPalette& palette = option->palette;
        const QColor trait = CouleurLisible(palette.color(QPalette::Mid),
                                            palette.color(QPalette::Window),
                                            ContrasteMinimalDesTraits);
        peintre->save();
        peintre->setPen(trait);
        peintre->setBrush(Qt::NoBrush);
        peintre->drawRect(RectangleDuCadre(*option, controle).adjusted(0, 0, -1, -1));
        peintre->restore();
    }

private:
    // The frame starts below a group's title, where the default style's own picture starts
    // (the title's height and a margin of four pixels): the title is drawn over the frame
    // without clearing what lies under it.
    QRect RectangleDuCadre(const QStyleOption& option, const QWidget* controle) const
    {
        const auto* groupe = qobject_cast<const QGroupBox*>(controle);
        if (!groupe || (groupe->title().isEmpty() && !groupe->isCheckable()))
            return option.rect;
        const int marge = std::max(pixelMetric(PM_ExclusiveIndicatorHeight, &option, controle),
                                   option.fontMetrics.height());
        return option.rect.adjusted(0, marge + 4, 0, 0);
    }
};

} // namespace

void RendLesTraitsVisibles(QWidget& fenetre)
{
    DonneLeStyleAChaqueAffichage(fenetre, StyleDuProgramme<StyleAuxTraitsVisibles>(),
                                 [](const QWidget& controle) {
                                     return qobject_cast<const QGroupBox*>(&controle)
                                            || qobject_cast<const QLineEdit*>(&controle);
                                 });
}
