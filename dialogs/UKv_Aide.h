#pragma once

#include "ui/DialogueKelvane.h"

#include <memory>

namespace Ui {
class TFKv_Aide;
}

// The help window: how to use the program, in a text field the learner may scroll and even
// type into. Each opening builds the window afresh, so typed text never outlives it.
class TFKv_Aide : public DialogueKelvane {
    Q_OBJECT

public:
    explicit TFKv_Aide(QWidget* parent = nullptr);
    ~TFKv_Aide() override;

private:
    std::unique_ptr<Ui::TFKv_Aide> ui;
};
