#pragma once

#include "core/exercice/Exercice.h"
#include "ui/DialogueKelvane.h"

#include <memory>
#include <optional>

namespace Ui {
class DialogueMode;
}

// The mode dialog: Theme mode (the translation shown) or Version mode (the infinitive
// shown). It opens with the mode in force and, however it closes, answers the one chosen.
class DialogueMode : public DialogueKelvane {
    Q_OBJECT

public:
    explicit DialogueMode(ModeExercice mode, QWidget* parent = nullptr);
    ~DialogueMode() override;

    // Nothing while the dialog has not closed (it is never shown once termination is
    // requested).
    std::optional<ModeExercice> ModeChoisi() const { return modeChoisi_; }

private:
    void ConclutFermeture() override;

    std::unique_ptr<Ui::DialogueMode> ui;
    std::optional<ModeExercice> modeChoisi_;
};
