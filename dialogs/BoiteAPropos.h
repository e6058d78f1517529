#pragma once

#include "core/fichiers/Memoire.h"
#include "ui/DialogueKelvane.h"

#include <functional>
#include <memory>

class QTimer;

namespace Ui {
class BoiteAPropos;
}

// The about window: product name and version, a face that winks now and then, and the
// computer's memory figures, refreshed at every tick of the face's timer.
class BoiteAPropos : public DialogueKelvane {
    Q_OBJECT

public:
    explicit BoiteAPropos(QWidget* parent = nullptr);
    ~BoiteAPropos() override;

    // Where each tick reads the memory figures: the system's. Tests put known figures here.
    std::function<EtatMemoire()> litMemoire;

private:
    void ActualiseAuTic();
    void AfficheMemoire();
    void AnimeVisage();

    std::unique_ptr<Ui::BoiteAPropos> ui;
    QTimer* const minuterieVisage_;
};
