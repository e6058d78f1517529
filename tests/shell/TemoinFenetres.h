#pragma once

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

// Watches the whole application: the caption of every window shown (menus aside), in order,
// and every close event that reaches a window of the given class.
class TemoinFenetres : public QObject {
public:
    explicit TemoinFenetres(const char* classeSurveillee) : classe_(classeSurveillee)
    {
        qApp->installEventFilter(this);
    }
    ~TemoinFenetres() override { qApp->removeEventFilter(this); }

    QStringList montrees() const { return montrees_; }
    int fermetures() const { return fermetures_; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        auto* fenetre = qobject_cast<QWidget*>(objet);
        if (fenetre && fenetre->isWindow() && fenetre->windowType() != Qt::Popup) {
            if (evenement->type() == QEvent::Show)
                montrees_ << fenetre->windowTitle();
            else if (evenement->type() == QEvent::Close && fenetre->inherits(classe_))
                ++fermetures_;
        }
        return false;
    }

private:
    const char* classe_;
    QStringList montrees_;
    int fermetures_ = 0;
};
