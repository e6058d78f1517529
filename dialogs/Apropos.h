#pragma once

#include "core/Memoire.h"
#include "ui/DialogueKelvane.h"

#include <functional>
#include <memory>

class QTimer;

namespace Ui {
class TFApropos;
}

// The about window: product name and version, a face that winks now and then, and the
// computer's memory figures, refreshed at every tick of the face's timer.
class TFApropos : public DialogueKelvane {
    Q_OBJECT

public:
    explicit TFApropos(QWidget* parent = nullptr);
    ~TFApropos() override;

    // Where each tick reads the memory figures: the system's. Tests put known figures here.
    std::function<EtatMemoire()> LitMemoire;

private:
    void Timer1Timer();
    void AfficheMemoire();
    void AnimeVisage();

    std::unique_ptr<Ui::TFApropos> ui;
    QTimer* const Timer1;
};
