#pragma once

#include "ui/DialogueKelvane.h"

#include <QPoint>

#include <memory>
#include <optional>

struct EtatExercice;

namespace Ui {
class DialogueVerbeDepart;
}

// The start-verb dialog: lists the verbs of the current mode's table, in table order
// (translations in Theme mode, infinitives in Version mode), and answers the number of the
// chosen line, 0 when none is selected. Its close box answers nothing.
class DialogueVerbeDepart : public DialogueKelvane {
    Q_OBJECT

public:
    explicit DialogueVerbeDepart(const EtatExercice& etat, QWidget* parent = nullptr);
    ~DialogueVerbeDepart() override;

    // The start of the walk, from 1, or 0 when OK was pressed with no line selected; nothing
    // when the dialog was closed otherwise.
    std::optional<int> DepartChoisi() const { return departChoisi_; }

    // Where the dialog opens: the outer top-left corner, on the screen.
    static constexpr QPoint PositionSurEcran{308, 103};

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Initialise(const EtatExercice& etat);
    void ValideChoix();
    void ValideParDoubleClic();
    void GardeLaLigneChoisie();

    // The selected line's number, from 1; 0 when no line is selected.
    int LigneChoisie() const;

    std::unique_ptr<Ui::DialogueVerbeDepart> ui;
    std::optional<int> departChoisi_;
};
