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

    // Nothing while the dialog has not closed (it is never shown once termination is
    // requested).
    std::optional<OrdreExercice> OrdreChoisi() const { return ordreChoisi_; }

private:
    void ConclutFermeture() override;

    std::unique_ptr<Ui::DialogueOrdre> ui;
    std::optional<OrdreExercice> ordreChoisi_;
};
