#include "ui/AttenteModale.h"

#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace {

// What a person does to a window: a key, a click, a shortcut or the close box. The close box
// arrives as a spontaneous close event; the program's own closes are not the person's.
bool VientDeLaPersonne(const QEvent& evenement)
{
    switch (evenement.type()) {
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride: return true;
    case QEvent::Close: return evenement.spontaneous();
    default: return evenement.isInputEvent();
    }
}

} // namespace

AttenteModale::AttenteModale()
{
    qApp->installEventFilter(this);
}

AttenteModale::~AttenteModale()
{
    qApp->removeEventFilter(this);
}

void AttenteModale::Patiente(std::chrono::milliseconds duree)
{
    QEventLoop boucle;
    QTimer::singleShot(duree, &boucle, &QEventLoop::quit);
    pause_ = &boucle;
    boucle.exec();
    pause_ = nullptr;
}

void AttenteModale::Demande(const QString& texte, std::chrono::milliseconds apresOui)
{
    if ((question_ && question_->isVisible())
        || (depuisOui_.isValid() && !depuisOui_.hasExpired(apresOui.count())))
        return;
    question_ = BoiteConfirmation(texte);
    connect(question_.get(), &QDialog::finished, this, &AttenteModale::QuestionRepondue);
    if (!OuvreModal(*question_))
        refusee_ = true; // the program is ending: nobody is left to wait for
}

void AttenteModale::QuestionRepondue()
{
    refusee_ = question_->clickedButton() != question_->defaultButton();
    depuisOui_.start();
    if (pause_)
        pause_->quit();
}

bool AttenteModale::DansLaQuestion(const QObject* cible) const
{
    if (!question_)
        return false;
    if (const auto* widget = qobject_cast<const QWidget*>(cible))
        return widget->window() == question_.get();
    return cible == question_->windowHandle();
}

bool AttenteModale::eventFilter(QObject* cible, QEvent* evenement)
{
    if (!VientDeLaPersonne(*evenement) || DansLaQuestion(cible))
        return false;
    evenement->ignore(); // a close box refused leaves its window open
    return true;
}
