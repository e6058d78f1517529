#pragma once

#include "ui/DialogueKelvane.h"

#include <memory>

namespace Ui {
class BoiteAide;
}

// The help window: how to use the program, in a text field the learner may scroll and even
// type into. Each opening builds the window afresh, so typed text never outlives it.
class BoiteAide : public DialogueKelvane {
    Q_OBJECT

public:
    explicit BoiteAide(QWidget* parent = nullptr);
    ~BoiteAide() override;

private:
    std::unique_ptr<Ui::BoiteAide> ui;
};
