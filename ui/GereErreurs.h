#pragma once

#include "core/fichiers/ErreurES.h"
#include "ui/Messages.h"

#include <QString>

#include <exception>

// Runs one handler's body. No exception may cross the toolkit's event loop: an error shows
// the error box and abandons the rest of the handler, and the program goes on.
template <typename Corps>
void ExecuteGere(Corps&& corps)
{
    try {
        corps();
    } catch (const std::exception& erreur) {
        AfficheErreur(QString::fromStdString(TexteErreur(erreur)));
    }
}

// A slot that runs a member handler through ExecuteGere, for connect().
template <typename Objet>
auto Gere(Objet* objet, void (Objet::*gestionnaire)())
{
    return [objet, gestionnaire] { ExecuteGere([&] { (objet->*gestionnaire)(); }); };
}
