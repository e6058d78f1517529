#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

class QEventLoop;
class QMessageBox;

// A wait run in the event loop by a handler that must not be interrupted: while the object
// lives, the windows repaint and their timers run, but neither the person's keys and clicks nor
// a close box reach them, as under a modal dialog, so no second command starts. The question
// that the wait may pose is the one window that answers.
class AttenteModale : public QObject {
public:
    AttenteModale();
    ~AttenteModale() override;
    AttenteModale(const AttenteModale&) = delete;
    AttenteModale& operator=(const AttenteModale&) = delete;

    // Lets `duree` pass in the event loop, or less when the question is answered meanwhile.
    void Patiente(std::chrono::milliseconds duree);

    // Asks the person, with the buttons of Confirme, unless the question is up already or was
    // answered "&Oui" less than `apresOui` ago. It stays up while the wait goes on, until it is
    // answered or the wait ends.
    void Demande(const QString& texte, std::chrono::milliseconds apresOui);

    // True once a question was answered "&Non" (Escape and its close box answer so too).
    bool Refusee() const { return refusee_; }

protected:
    bool eventFilter(QObject* cible, QEvent* evenement) override;

private:
    bool DansLaQuestion(const QObject* cible) const;
    void QuestionRepondue();

    std::unique_ptr<QMessageBox> question_;
    QEventLoop* pause_ = nullptr; // the pause running, which an answer ends
    QElapsedTimer depuisOui_;     // since the last "&Oui", once there was one
    bool refusee_ = false;
};
