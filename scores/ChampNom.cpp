#include "scores/ChampNom.h"

#include <QPainter>
#include <QStyleOptionFrame>

void ChampNom::OffreListe(bool avecListe)
{
    avecListe_ = avecListe;
    update();
}

void ChampNom::paintEvent(QPaintEvent* evenement)
{
    if (avecListe_) {
        QComboBox::paintEvent(evenement);
        return;
    }
    // The frame of a one-line entry field over the whole widget; the editor draws the text.
    QPainter peintre(this);
    QStyleOptionFrame cadre;
    cadre.initFrom(this);
    cadre.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &cadre, this);
    cadre.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &cadre, &peintre, this);
}
