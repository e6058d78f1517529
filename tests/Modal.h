#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

// Answers the next modal window as a person would: waits until it is open, then runs the
// action on it. Call before the code that opens the window.
inline void QuandModal(std::function<void(QWidget*)> action, int delaiMaxMs = 5000)
{
    auto* minuterie = new QTimer(qApp);
    minuterie->setInterval(10);
    QObject::connect(minuterie, &QTimer::timeout, minuterie,
                     [minuterie, action = std::move(action), delaiMaxMs, attente = 0]() mutable {
                         QWidget* modal = QApplication::activeModalWidget();
                         const bool ouvert = modal && modal->isVisible();
                         if (!ouvert && (attente += 10) <= delaiMaxMs)
                             return;
                         minuterie->stop();
                         minuterie->deleteLater();
                         if (ouvert)
                             action(modal);
                         else
                             qWarning("QuandModal: no modal window appeared");
                     });
    minuterie->start();
}
