#pragma once

#include "ui/DialogueKelvane.h"

#include <memory>

struct EtatExercice;

namespace Ui {
class TFKvAleat;
}

// The draw-count dialog: how many different verbs the random draw asks, 1 to 50. It opens
// at 1 and on closing sets NbTirage to the field's value brought into 1..50.
class TFKvAleat : public DialogueKelvane {
    Q_OBJECT

public:
    explicit TFKvAleat(EtatExercice& etat, QWidget* parent = nullptr);
    ~TFKvAleat() override;

private:
    void SpinEdit1Change();
    void FormClose() override;

    EtatExercice& etat_;
    std::unique_ptr<Ui::TFKvAleat> ui;
};
