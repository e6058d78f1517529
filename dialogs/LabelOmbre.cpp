#include "dialogs/LabelOmbre.h"

#include <QPainter>
#include <QStyle>

void LabelOmbre::paintEvent(QPaintEvent* /*evenement*/)
{
    QPainter peintre(this);
    const QRect zone = contentsRect();
    const auto alignement =
        static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()).toInt());
    peintre.setPen(palette().color(QPalette::Light));
    peintre.drawText(zone.translated(-1, -1), alignement, text());
    peintre.setPen(palette().color(foregroundRole()));
    peintre.drawText(zone, alignement, text());
}
