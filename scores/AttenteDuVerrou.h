#pragma once

#include "core/scores/FichierScores.h"
#include "ui/AttenteModale.h"

#include <QString>

// The wait for the score file while another instance holds it, run in the event loop: the
// windows live on, and after a few seconds a question lets the person give up; it goes away by
// itself once the file is free. The holder may be on this computer or on another one. Made for
// the one read or change it waits for, as a temporary of the call, so that the question is gone
// when the call returns.
class AttenteDuVerrou {
public:
    // `operation` is what the question says is to be done: "L'enregistrement", "L'effacement",
    // "La lecture". Of `delais`, only the delays before the question and between two count.
    explicit AttenteDuVerrou(const QString& operation, const PolitiqueAttente& delais = {});
    AttenteDuVerrou(const AttenteDuVerrou&) = delete;
    AttenteDuVerrou& operator=(const AttenteDuVerrou&) = delete;

    const PolitiqueAttente& Politique() const { return politique_; }

private:
    AttenteModale attente_;
    PolitiqueAttente politique_;
};
