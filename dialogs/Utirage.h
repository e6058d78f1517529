#pragma once

#include "ui/DialogueKelvane.h"

#include <memory>

class QAction;
struct EtatExercice;

namespace Ui {
class TFTirage;
}

// The order dialog: the alphabetical walk or the random draw. It opens with the choice the
// menu's "&Alphabétique..." and "Tirage au &sort..." check marks show, and on closing writes
// the choice back to both check marks and to Aleatoire.
class TFTirage : public DialogueKelvane {
    Q_OBJECT

public:
    TFTirage(EtatExercice& etat, QAction& Alphabtique1, QAction& Tirageausort1,
             QWidget* parent = nullptr);
    ~TFTirage() override;

private:
    void FormCreate();
    void FormClose() override;

    EtatExercice& etat_;
    QAction& Alphabtique1_;
    QAction& Tirageausort1_;
    std::unique_ptr<Ui::TFTirage> ui;
};
