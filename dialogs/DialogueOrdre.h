#pragma once

#include "core/exercice/Exercice.h"
#include "ui/DialogueKelvane.h"

#include <memory>
#include <optional>

namespace Ui {
class DialogueOrdre;
}

// The order dialog: the alphabetical walk or the random draw. It opens with the order in
// force and, however it closes, answers the one chosen.
class DialogueOrdre : public DialogueKelvane {
    Q_OBJECT

public:
    explicit DialogueOrdre(OrdreExercice ordre, QWidget* parent = nullptr);
    ~DialogueOrdre() override;

    // Shows the dialog and answers the order chosen; nothing when it is not shown (once
    // termination is requested).
    std::optional<OrdreExercice> Demande() { return MontreEtRepond(ordreChoisi_); }

private:
    void ConclutFermeture() override;

    std::unique_ptr<Ui::DialogueOrdre> ui;
    std::optional<OrdreExercice> ordreChoisi_;
};
