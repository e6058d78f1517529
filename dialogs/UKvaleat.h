#pragma once

#include "ui/DialogueKelvane.h"

#include <memory>
#include <optional>

namespace Ui {
class TFKvAleat;
}

// The draw-count dialog: how many different verbs the random draw asks, 1 to 50. It opens
// at 1 and, however it closes, answers the field's value brought into 1..50.
class TFKvAleat : public DialogueKelvane {
    Q_OBJECT

public:
    explicit TFKvAleat(QWidget* parent = nullptr);
    ~TFKvAleat() override;

    // Nothing while the dialog has not closed (it is never shown once termination is
    // requested).
    std::optional<int> NombreChoisi() const { return nombreChoisi_; }

private:
    void SpinEdit1Change();
    void FormClose() override;

    std::unique_ptr<Ui::TFKvAleat> ui;
    std::optional<int> nombreChoisi_;
};
