#pragma once

#include <QApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>

using ActionModale = std::function<void(QWidget*)>;

// One modal window expected next, recognised by its caption, and what the person does in it.
struct Etape {
    QString titre;
    ActionModale action;
};
Q_DECLARE_METATYPE(Etape)

namespace modal {

// Set on a window while a step acts in it, so that the step armed next waits for the window
// that opens next and does not take this one again.
inline constexpr char EnReponse[] = "kelvane_en_reponse";

inline QWidget* ModalALaDisposition()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal->property(EnReponse).toBool())
        return nullptr;
    return modal;
}

// Acts in the window found: waits until it has the keyboard (a person types into the window
// that has it, and only then is its focus widget the one typed into), runs `trouvee`, checks
// the caption, then runs the step. A window with another caption, or one that a failed check
// left open, is closed, so that the fault fails the test instead of leaving a window waiting.
inline void Repond(QWidget* fenetre, const Etape& etape, const ActionModale& trouvee)
{
    fenetre->setProperty(EnReponse, true);
    if (!QTest::qWaitForWindowActive(fenetre))
        qWarning("QuandModal: the window \"%s\" did not become active",
                 qPrintable(fenetre->windowTitle()));
    if (trouvee)
        trouvee(fenetre);
    const bool attendue = QTest::qCompare(fenetre->windowTitle(), etape.titre, "windowTitle()",
                                          "etape.titre", __FILE__, __LINE__);
    if (attendue)
        etape.action(fenetre);
    fenetre->setProperty(EnReponse, QVariant());
    if (fenetre->isVisible() && (!attendue || QTest::currentTestFailed()))
        fenetre->close();
}

} // namespace modal

// Answers the next modal window as a person would, once it is open: see modal::Repond. Call
// before the code that opens the window. `trouvee`, if given, runs first, on whatever window
// came.
inline void QuandModal(Etape etape, ActionModale trouvee = {}, int delaiMaxMs = 5000)
{
    auto* minuterie = new QTimer(qApp);
    minuterie->setInterval(10);
    QObject::connect(minuterie, &QTimer::timeout, minuterie,
                     [minuterie, etape = std::move(etape), trouvee = std::move(trouvee), delaiMaxMs,
                      attente = 0]() mutable {
                         QWidget* modal = modal::ModalALaDisposition();
                         if (!modal && (attente += 10) <= delaiMaxMs)
                             return;
                         minuterie->stop();
                         minuterie->deleteLater();
                         if (modal)
                             modal::Repond(modal, etape, trouvee);
                         else
                             qWarning("QuandModal: no window \"%s\" appeared", qPrintable(etape.titre));
                     });
    minuterie->start();
}

// Answers the modal windows that open one after another, one step each, in order. The next
// step is armed before the current one acts, so a window opened from inside the action is
// answered too.
class ReponsesEnSuite {
public:
    explicit ReponsesEnSuite(QList<Etape> etapes) : etat_(std::make_shared<Etat>())
    {
        etat_->etapes = std::move(etapes);
        Arme(etat_);
    }

    // The captions of the modal windows answered so far.
    QStringList titresVus() const { return etat_->titresVus; }

    QStringList titresAttendus() const
    {
        QStringList titres;
        for (const Etape& etape : etat_->etapes)
            titres << etape.titre;
        return titres;
    }

private:
    struct Etat {
        QList<Etape> etapes;
        QStringList titresVus;
    };

    static void Arme(const std::shared_ptr<Etat>& etat)
    {
        const qsizetype suivante = etat->titresVus.size();
        if (suivante >= etat->etapes.size())
            return;
        QuandModal(etat->etapes[suivante], [etat](QWidget* fenetre) {
            etat->titresVus << fenetre->windowTitle();
            Arme(etat);
        });
    }

    std::shared_ptr<Etat> etat_;
};

// Every expected window was answered, and no other.
#define VERIFIE_REPONSES(reponses) QCOMPARE((reponses).titresVus(), (reponses).titresAttendus())
