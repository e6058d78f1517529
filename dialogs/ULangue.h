#pragma once

#include "ui/DialogueKelvane.h"

#include <memory>

struct EtatExercice;

namespace Ui {
class TFLangue;
}

// The language dialog: the learner clicks the British or the German flag, which sets
// Langue and closes the dialog. Nothing else closes it but a close command from the system,
// which leaves Langue as it was. From the keyboard, Tab or an arrow key reaches a flag and
// Enter or Space chooses it; at the opening no flag has the focus, so Enter alone does nothing.
class TFLangue : public DialogueKelvane {
    Q_OBJECT

public:
    explicit TFLangue(EtatExercice& etat, QWidget* parent = nullptr);
    ~TFLangue() override;

protected:
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    void IAnglaisClick();
    void IAllemandClick();
    void Choisit(const char* langue);

    EtatExercice& etat_;
    std::unique_ptr<Ui::TFLangue> ui;
};
