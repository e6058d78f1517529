#pragma once

#include <QDialog>

class QHideEvent;

// What the three score windows have in common. Every showing runs the window's FormShow first,
// before the window appears (an error there shows the error box and the window still opens).
// The window opens centred the first time and, after that, where the user last left it.
class DialogueScores : public QDialog {
    Q_OBJECT

public:
    int exec() override;

protected:
    using QDialog::QDialog;

    virtual void FormShow() = 0;

    void hideEvent(QHideEvent* evenement) override;
};
