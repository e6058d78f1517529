#pragma once

#include "ui/DialogueKelvane.h"

#include <memory>

class QAction;
struct EtatExercice;

namespace Ui {
class TFThemVer;
}

// The mode dialog: Theme mode (the translation shown) or Version mode (the infinitive
// shown). It opens with the choice the menu's "&Thème" and "&Version" check marks show, and
// on closing writes the choice back to both check marks and to ModeTheme.
class TFThemVer : public DialogueKelvane {
    Q_OBJECT

public:
    TFThemVer(EtatExercice& etat, QAction& Thme1, QAction& Version1, QWidget* parent = nullptr);
    ~TFThemVer() override;

private:
    void FormCreate();
    void FormClose() override;

    EtatExercice& etat_;
    QAction& Thme1_;
    QAction& Version1_;
    std::unique_ptr<Ui::TFThemVer> ui;
};
