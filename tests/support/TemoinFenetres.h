#pragma once

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

// Watches the whole application: the caption of every window shown (menus aside), in order,
// and every close event that reaches a window of the given class. A window whose caption is
// not among those expected is closed as soon as it is shown, so that a fault shows in the
// list instead of leaving a window waiting for an answer that never comes.
class TemoinFenetres : public QObject {
public:
    TemoinFenetres(const char* classeSurveillee, QStringList attendues)
        : classe_(classeSurveillee), attendues_(std::move(attendues))
    {
        qApp->installEventFilter(this);
    }
    ~TemoinFenetres() override { qApp->removeEventFilter(this); }

    QStringList montrees() const { return montrees_; }
    QStringList attendues() const { return attendues_; }
    int fermetures() const { return fermetures_; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        auto* fenetre = qobject_cast<QWidget*>(objet);
        if (!fenetre || !fenetre->isWindow() || fenetre->windowType() == Qt::Popup)
            return false;
        if (evenement->type() == QEvent::Show) {
            montrees_ << fenetre->windowTitle();
            if (!attendues_.contains(fenetre->windowTitle()))
                QMetaObject::invokeMethod(fenetre, &QWidget::close, Qt::QueuedConnection);
        } else if (evenement->type() == QEvent::Close && fenetre->inherits(classe_)) {
            ++fermetures_;
        }
        return false;
    }

private:
    const char* classe_;
    QStringList attendues_;
    QStringList montrees_;
    int fermetures_ = 0;
};

// Counts the showings of a window.
class CompteAffichages : public QObject {
public:
    explicit CompteAffichages(QWidget& fenetre) { fenetre.installEventFilter(this); }
    int nombre = 0;

protected:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Show)
            ++nombre;
        return false;
    }
};
