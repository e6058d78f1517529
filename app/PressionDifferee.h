#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

class QEvent;
class QKeyEvent;
class QPushButton;

// An access letter shows its button pressed for a moment before it acts, as Qt shows a
// shortcut's press. Qt's animateClick() cannot be called off, and a press left pending when its
// button went away would act on the next verb done. This press is one at a time, can be called
// off, and clicks its button only if the button is still shown when the moment ends. The keys
// typed while it is pending are held back, and once the click has run they reach the widget
// that has the focus then, in their order, as if they had been typed after it.
class PressionDifferee : public QObject {
    Q_OBJECT

public:
    explicit PressionDifferee(std::chrono::milliseconds duree, QObject* parent = nullptr);
    ~PressionDifferee() override;

    // Shows the button pressed and clicks it once the moment has passed; while a press is
    // pending, another one does nothing.
    void Presse(QPushButton& bouton);
    // The pending press, if any, is released without a click; the keys held back go with it.
    void Annule();
    // Holds a key event back while a press is pending; false for any other event.
    bool Retient(const QEvent& evenement);

private:
    bool EnAttente() const { return minuterie_.isActive(); }
    void Termine();

    QTimer minuterie_;
    QPointer<QPushButton> bouton_;
    std::vector<std::unique_ptr<QKeyEvent>> retenues_;
};
