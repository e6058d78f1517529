#include "app/PressionDifferee.h"

#include "ui/GereErreurs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <utility>

PressionDifferee::PressionDifferee(std::chrono::milliseconds duree, QObject* parent)
    : QObject(parent)
{
    minuterie_.setSingleShot(true);
    minuterie_.setInterval(duree);
    connect(&minuterie_, &QTimer::timeout, this, Gere(this, &PressionDifferee::Termine));
}

PressionDifferee::~PressionDifferee() = default;

void PressionDifferee::Presse(QPushButton& bouton)
{
    if (EnAttente())
        return;
    bouton_ = &bouton;
    bouton.setDown(true);
    minuterie_.start();
}

bool PressionDifferee::Retient(const QEvent& evenement)
{
    if (!EnAttente() || (evenement.type() != QEvent::KeyPress && evenement.type() != QEvent::KeyRelease))
        return false;
    retenues_.emplace_back(static_cast<const QKeyEvent&>(evenement).clone());
    return true;
}

void PressionDifferee::Termine()
{
    QPointer<QPushButton> bouton = std::exchange(bouton_, nullptr);
    // Taken first: the click may call a press off, and the keys held are meant for after it.
    const auto retenues = std::exchange(retenues_, {});
    if (!bouton)
        return;
    bouton->setDown(false);
    if (!bouton->isHidden())
        bouton->click();
    // One of them may start another press; the keys after it are then held back for that one.
    for (const auto& touche : retenues)
        if (QWidget* focus = QApplication::focusWidget())
            QCoreApplication::sendEvent(focus, touche.get());
}

void PressionDifferee::Annule()
{
    retenues_.clear();
    minuterie_.stop();
    if (QPointer<QPushButton> bouton = std::exchange(bouton_, nullptr))
        bouton->setDown(false);
}
