#include "scores/AttenteDuVerrou.h"

AttenteDuVerrou::AttenteDuVerrou(const QString& operation, const PolitiqueAttente& delais)
    // The question is offered at every try of the lock: it keeps its own pace, counted from the
    // person's "Oui" rather than from when it was asked.
    : politique_{delais.avantQuestion, std::chrono::milliseconds::zero(), {}, {}}
{
    const QString question =
        QStringLiteral("Le fichier des scores est occupé par un autre programme Kelvane, sur "
                       "ce poste ou sur un autre.\n%1 se fera dès qu'il sera libre.\n"
                       "Voulez-vous continuer à attendre ?")
            .arg(operation);
    politique_.continuer = [this, question, entre = delais.entreQuestions](std::chrono::seconds) {
        attente_.Demande(question, entre);
        return true; // the answer comes while the wait goes on
    };
    politique_.patiente = [this](std::chrono::milliseconds duree) {
        attente_.Patiente(duree);
        return !attente_.Refusee();
    };
}
