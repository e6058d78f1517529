#include "ui/FormulaireDiffere.h"

void FormulaireDiffere::PrepareFormulaire()
{
    if (construit_)
        return;
    // Marked before: an error halfway through must not make a later showing build every
    // control a second time over the first.
    construit_ = true;
    ConstruitFormulaire();
}
