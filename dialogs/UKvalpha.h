#pragma once

#include "ui/DialogueKelvane.h"

#include <QPoint>

#include <memory>

struct EtatExercice;

namespace Ui {
class TFKvAlpha;
}

// The start-verb dialog: lists the verbs of the current mode's table, in table order
// (translations in Theme mode, infinitives in Version mode), and sets DepartAlpha to the
// number of the chosen line, 0 when none is selected. Its close box leaves DepartAlpha as
// it was.
class TFKvAlpha : public DialogueKelvane {
    Q_OBJECT

public:
    explicit TFKvAlpha(EtatExercice& etat, QWidget* parent = nullptr);
    ~TFKvAlpha() override;

    // Where the dialog opens: the outer top-left corner, on the screen.
    static constexpr QPoint PositionSurEcran{308, 103};

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void FormCreate();
    void BBOkClick();
    void LBAlphaDblClick();
    void GardeLaLigneChoisie();

    // The selected line's number, from 1; 0 when no line is selected.
    int LigneChoisie() const;

    EtatExercice& etat_;
    std::unique_ptr<Ui::TFKvAlpha> ui;
};
