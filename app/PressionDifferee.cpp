#include "app/PressionDifferee.h"

#include "ui/GereErreurs.h"

#include <QPushButton>

#include <utility>

PressionDifferee::PressionDifferee(std::chrono::milliseconds duree, QObject* parent)
    : QObject(parent)
{
    minuterie_.setSingleShot(true);
    minuterie_.setInterval(duree);
    connect(&minuterie_, &QTimer::timeout, this, Gere(this, &PressionDifferee::Termine));
}

void PressionDifferee::Presse(QPushButton& bouton)
{
    if (EnAttente())
        return;
    bouton_ = &bouton;
    bouton.setDown(true);
    minuterie_.start();
}

void PressionDifferee::Termine()
{
    QPointer<QPushButton> bouton = std::exchange(bouton_, nullptr);
    if (!bouton)
        return;
    bouton->setDown(false);
    if (!bouton->isHidden())
        bouton->click();
}

void PressionDifferee::Annule()
{
    minuterie_.stop();
    if (QPointer<QPushButton> bouton = std::exchange(bouton_, nullptr))
        bouton->setDown(false);
}
