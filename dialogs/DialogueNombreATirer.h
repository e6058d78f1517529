#pragma once

#include "ui/DialogueKelvane.h"

#include <memory>
#include <optional>

namespace Ui {
class DialogueNombreATirer;
}

// The draw-count dialog: how many different verbs the random draw asks, 1 to 50. It opens
// at 1 and, however it closes, answers the field's value brought into 1..50.
class DialogueNombreATirer : public DialogueKelvane {
    Q_OBJECT

public:
    explicit DialogueNombreATirer(QWidget* parent = nullptr);
    ~DialogueNombreATirer() override;

    // Shows the dialog and answers the number chosen; nothing when it is not shown (once
    // termination is requested).
    std::optional<int> Demande() { return MontreEtRepond(nombreChoisi_); }

private:
    void BorneLeNombre();
    void ConclutFermeture() override;

    std::unique_ptr<Ui::DialogueNombreATirer> ui;
    std::optional<int> nombreChoisi_;
};
