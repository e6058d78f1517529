#include "scores/ChampNom.h"

#include <QStyleOptionComboBox>

void ChampNom::setAvecListe(bool avecListe)
{
    avecListe_ = avecListe;
    update();
}

void ChampNom::showPopup()
{
    if (avecListe_)
        QComboBox::showPopup();
}

void ChampNom::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    if (!avecListe_)
        option->subControls &= ~QStyle::SC_ComboBoxArrow;
}
