#pragma once

#include "ui/DialogueKelvane.h"

#include <QPoint>

#include <cstddef>
#include <memory>
#include <optional>

struct EtatExercice;

namespace Ui {
class DialogueVerbeDepart;
}

// The start-verb dialog: lists the verbs of the current mode's table, in table order
// (translations in Theme mode, infinitives in Version mode), and answers the index of the
// chosen line, none when no line is selected. Its close box answers nothing at all.
class DialogueVerbeDepart : public DialogueKelvane {
    Q_OBJECT

public:
    explicit DialogueVerbeDepart(const EtatExercice& etat, QWidget* parent = nullptr);
    ~DialogueVerbeDepart() override;

    // Shows the dialog and answers the start of the walk, an index, or none when OK was pressed
    // with no line selected; nothing at all when the dialog was closed otherwise, which leaves
    // the start as it was.
    std::optional<std::optional<std::size_t>> Demande() { return MontreEtRepond(departChoisi_); }

    // Where the dialog opens: the outer top-left corner, on the screen.
    static constexpr QPoint PositionSurEcran{308, 103};

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Initialise(const EtatExercice& etat);
    void ValideChoix();
    void ValideParDoubleClic();
    void GardeLaLigneChoisie();

    // The selected line's index; none when no line is selected.
    std::optional<std::size_t> LigneChoisie() const;

    std::unique_ptr<Ui::DialogueVerbeDepart> ui;
    std::optional<std::optional<std::size_t>> departChoisi_;
};
