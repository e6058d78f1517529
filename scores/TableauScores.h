#pragma once

#include "ui/DialogueKelvane.h"

#include <memory>

namespace Ui {
class TableauScores;
}

class ModeleScores;
struct AvisLecture;

// The score table: every record of the score file, in file order, numbered from 1. It reads
// the file afresh at every showing and never writes it.
class TableauScores : public DialogueKelvane {
    Q_OBJECT

public:
    explicit TableauScores(QWidget* parent = nullptr);
    ~TableauScores() override;

private:
    void ConstruitFormulaire() override;
    void Initialise();
    void PrepareAffichage() override;
    void RemplitGrille();
    void SignaleAvis(AvisLecture avis);
    void FermeLeTableau();

    std::unique_ptr<Ui::TableauScores> ui;
    ModeleScores* modele_ = nullptr;
    bool journalSignale_ = false; // an ignored journal is told once a run, not at every showing
};

// The warning that the score file was not found: there is nothing to show or erase.
void AvertitAucunScore();
