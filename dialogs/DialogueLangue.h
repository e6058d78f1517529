#pragma once

#include "ui/DialogueKelvane.h"

#include "core/exercice/Exercice.h"

#include <memory>
#include <optional>

namespace Ui {
class DialogueLangue;
}

// The language dialog: the learner clicks the British or the German flag, which chooses the
// language and closes the dialog. Nothing else closes it but a close command from the system,
// which chooses none. From the keyboard, Tab or an arrow key reaches a flag and
// Enter or Space chooses it; at the opening no flag has the focus, so Enter alone does nothing.
class DialogueLangue : public DialogueKelvane {
    Q_OBJECT

public:
    explicit DialogueLangue(QWidget* parent = nullptr);
    ~DialogueLangue() override;

    // Nothing when no flag was clicked.
    std::optional<LangueEtudiee> LangueChoisie() const { return langueChoisie_; }

protected:
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    void ChoisitAnglais();
    void ChoisitAllemand();
    void Choisit(LangueEtudiee langue);

    std::unique_ptr<Ui::DialogueLangue> ui;
    std::optional<LangueEtudiee> langueChoisie_;
};
