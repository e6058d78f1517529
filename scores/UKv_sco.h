#pragma once

#include "ui/DialogueKelvane.h"

#include <memory>

namespace Ui {
class TFormScore;
}

class ModeleScores;

// The score table: every record of the score file, in file order, numbered from 1. It reads
// the file afresh at every showing and never writes it.
class TFormScore : public DialogueKelvane {
    Q_OBJECT

public:
    explicit TFormScore(QWidget* parent = nullptr);
    ~TFormScore() override;

private:
    void ConstruitFormulaire() override;
    void FormCreate();
    void FormShow() override;
    void RemplitGrille();
    void OKButtonClick();

    std::unique_ptr<Ui::TFormScore> ui;
    ModeleScores* modele_ = nullptr;
};

// The warning that the score file was not found: there is nothing to show or erase.
void AvertitAucunScore();
