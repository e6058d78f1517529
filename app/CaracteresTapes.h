#pragma once

#include <QChar>

#include <optional>

class QEvent;

// What a key event types into an answer field.

// The character a key event brings to an answer field, if any. Tab moves the focus and
// Alt or Meta combinations are commands, not characters; Enter, Backspace and Escape are
// characters like the others.
std::optional<QChar> CaractereDe(const QEvent& evenement);

// The German letters a French keyboard lacks, typed as Ctrl with the plain letter (Shift
// too for a capital): the letter they look like, and S for "ß". Qt's own meanings of these
// keys in a field (select all, erase the line) give way while German is drilled.
std::optional<QChar> LettreAllemandeDe(const QEvent& evenement);
