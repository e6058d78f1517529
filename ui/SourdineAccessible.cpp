#include "ui/SourdineAccessible.h"

#include <QAccessibleEvent>

namespace {

// What the silence lets through goes on to the handler it replaced: Qt's own when that was
// none, through updateAccessibility with the silence lifted for the one event.
QAccessible::UpdateHandler suivant = nullptr;

bool EstTaisee(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::Focus:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextAttributeChanged:
    case QAccessible::TextColumnChanged:
        return true;
    default:
        return false;
    }
}

void Filtre(QAccessibleEvent* evenement)
{
    if (EstTaisee(evenement->type()))
        return;
    if (suivant) {
        suivant(evenement);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(evenement);
    QAccessible::installUpdateHandler(Filtre);
}

} // namespace

SourdineAccessible::SourdineAccessible() : precedent_(QAccessible::installUpdateHandler(Filtre))
{
    // Nested, the outer silence already filters.
    if (precedent_ != Filtre)
        suivant = precedent_;
}

SourdineAccessible::~SourdineAccessible()
{
    QAccessible::installUpdateHandler(precedent_);
    if (precedent_ != Filtre)
        suivant = nullptr;
}
