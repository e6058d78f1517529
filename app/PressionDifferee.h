#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

class QPushButton;

// An access letter shows its button pressed for a moment before it acts, as Qt shows a
// shortcut's press. Qt's animateClick() cannot be called off, and a press left pending when its
// button went away would act on the next verb done. This press is one at a time, can be called
// off, and clicks its button only if the button is still shown when the moment ends.
class PressionDifferee : public QObject {
    Q_OBJECT

public:
    explicit PressionDifferee(std::chrono::milliseconds duree, QObject* parent = nullptr);

    // Shows the button pressed and clicks it once the moment has passed; while a press is
    // pending, another one does nothing.
    void Presse(QPushButton& bouton);
    // The pending press, if any, is released without a click.
    void Annule();
    bool EnAttente() const { return minuterie_.isActive(); }

private:
    void Termine();

    QTimer minuterie_;
    QPointer<QPushButton> bouton_;
};
