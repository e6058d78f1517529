/*
 * Both functions read a single event and keep no state, so a filter can try them in turn on the
 * same event. Ctrl alone does not stop CaractereDe: a Ctrl combination that LettreAllemandeDe
 * refuses still counts there if it carries text.
 */
#include "app/CaracteresTapes.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

std::optional<QChar> CaractereDe(const QEvent& evenement)
{
    if (evenement.type() == QEvent::InputMethod) {
        // An unfinished composition commits nothing and gives no character; of a longer commit
        // only the first character is returned.
        const QString texte = static_cast<const QInputMethodEvent&>(evenement).commitString();
        return texte.isEmpty() ? std::nullopt : std::optional<QChar>(texte.front());
    }
    if (evenement.type() != QEvent::KeyPress)
        return std::nullopt;
    const auto& touche = static_cast<const QKeyEvent&>(evenement);
    if (touche.key() == Qt::Key_Tab || touche.key() == Qt::Key_Backtab)
        return std::nullopt;
    if (touche.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    // Tested before the text, so that both Enter keys give the same '\r'.
    if (touche.key() == Qt::Key_Return || touche.key() == Qt::Key_Enter)
        return QChar(u'\r');
    if (touche.text().isEmpty())
        return std::nullopt;
    return touche.text().front();
}

std::optional<QChar> LettreAllemandeDe(const QEvent& evenement)
{
    if (evenement.type() != QEvent::KeyPress)
        return std::nullopt;
    const auto& touche = static_cast<const QKeyEvent&>(evenement);
    // The comparisons below are exact, so the keypad flag is masked out first; Ctrl+Alt+A matches
    // neither and gives nothing.
    const Qt::KeyboardModifiers modificateurs = touche.modifiers() & ~Qt::KeypadModifier;
    const bool majuscule = modificateurs == (Qt::ControlModifier | Qt::ShiftModifier);
    if (modificateurs != Qt::ControlModifier && !majuscule)
        return std::nullopt;
    switch (touche.key()) {
    case Qt::Key_A:
        return majuscule ? u'Ä' : u'ä';
    case Qt::Key_O:
        return majuscule ? u'Ö' : u'ö';
    case Qt::Key_U:
        return majuscule ? u'Ü' : u'ü';
    case Qt::Key_S:
        return u'ß';
    default:
        return std::nullopt;
    }
}
