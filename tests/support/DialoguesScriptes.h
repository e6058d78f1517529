#pragma once

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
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

// Waits until a window just shown has the keyboard, as a person does before typing into it.
// Under Wine, the Windows style's hidden helper window for lists takes the activation each
// time the style makes it again (at the first painting of a list after a control changed
// style), which Windows gives no hidden window: the window is given it back, as a click would.
inline bool AttendLeClavier(QWidget* fenetre)
{
#ifdef Q_OS_WIN
    if (QTest::qWaitForWindowExposed(fenetre)) {
        QCoreApplication::processEvents();
        fenetre->activateWindow();
    }
#endif
    return QTest::qWaitForWindowActive(fenetre);
}

namespace modal {

// Set on a window while a step acts in it, so that the step armed next waits for the window
// that opens next and does not take this one again.
inline constexpr char EnReponse[] = "kelvane_en_reponse";
// Set on a window once a step has acted in it: left open, it was expected all the same.
inline constexpr char Repondue[] = "kelvane_repondue";

// How long a step waits for its window to open, and a window for a step to come.
inline constexpr int DelaiMaxMs = 5000;

// The steps armed (QuandModal) and not yet taken: a modal window left open that long while
// none is armed is one nobody expected.
inline int& EtapesArmees()
{
    static int armees = 0;
    return armees;
}

// Closes a window at once, a dialog being refused as its Escape key would: close() alone is
// ignored by a message box without an Escape button.
inline void Ferme(QWidget* fenetre)
{
    if (auto* dialogue = qobject_cast<QDialog*>(fenetre))
        dialogue->reject();
    else
        fenetre->close();
}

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
    if (!AttendLeClavier(fenetre))
        qWarning("QuandModal: the window \"%s\" did not become active",
                 qPrintable(fenetre->windowTitle()));
    if (trouvee)
        trouvee(fenetre);
    const bool attendue = QTest::qCompare(fenetre->windowTitle(), etape.titre, "windowTitle()",
                                          "etape.titre", __FILE__, __LINE__);
    if (attendue)
        etape.action(fenetre);
    fenetre->setProperty(EnReponse, QVariant());
    fenetre->setProperty(Repondue, true);
    if (fenetre->isVisible() && (!attendue || QTest::currentTestFailed()))
        Ferme(fenetre);
}

} // namespace modal

// Answers the next modal window as a person would, once it is open: see modal::Repond. Call
// before the code that opens the window. `trouvee`, if given, runs first, on whatever window
// came.
inline void QuandModal(Etape etape, ActionModale trouvee = {}, int delaiMaxMs = modal::DelaiMaxMs)
{
    auto* minuterie = new QTimer(qApp);
    minuterie->setInterval(10);
    ++modal::EtapesArmees();
    QObject::connect(minuterie, &QTimer::timeout, minuterie,
                     [minuterie, etape = std::move(etape), trouvee = std::move(trouvee), delaiMaxMs,
                      attente = 0]() mutable {
                         QWidget* modal = modal::ModalALaDisposition();
                         if (!modal && (attente += 10) <= delaiMaxMs)
                             return;
                         minuterie->stop();
                         minuterie->deleteLater();
                         --modal::EtapesArmees();
                         if (modal)
                             modal::Repond(modal, etape, trouvee);
                         else
                             qWarning("QuandModal: no window \"%s\" appeared", qPrintable(etape.titre));
                     });
    minuterie->start();
}

// Answers the modal windows that open one after another, one step each, in order. The next
// step is armed before the current one acts, so a window opened from inside the action is
// answered too. Until it is dropped, a modal window that no step comes to answer (after the
// last one, say) fails the test and is closed once it has waited as a step waits for its
// window: left open, it would wait for an answer until the test's time ran out.
class ReponsesEnSuite {
public:
    explicit ReponsesEnSuite(QList<Etape> etapes) : etat_(std::make_shared<Etat>())
    {
        etat_->etapes = std::move(etapes);
        Arme(etat_);
        surveillance_.setInterval(10);
        QObject::connect(&surveillance_, &QTimer::timeout, [etat = etat_.get()] { FermeImprevue(*etat); });
        surveillance_.start();
    }
    ReponsesEnSuite(const ReponsesEnSuite&) = delete;
    ReponsesEnSuite& operator=(const ReponsesEnSuite&) = delete;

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
        QPointer<QWidget> imprevue; // open with no step armed, for attenteMs so far
        int attenteMs = 0;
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

    // A step the test arms itself once a window is gone may come after the next window opened:
    // the window is unexpected only when none has come meanwhile. Its caption is counted among
    // those seen, so that VERIFIE_REPONSES names it too.
    static void FermeImprevue(Etat& etat)
    {
        QWidget* fenetre = modal::EtapesArmees() == 0 ? modal::ModalALaDisposition() : nullptr;
        if (fenetre && fenetre->property(modal::Repondue).toBool())
            fenetre = nullptr;
        if (fenetre != etat.imprevue) {
            etat.imprevue = fenetre;
            etat.attenteMs = 0;
            return;
        }
        if (!fenetre || (etat.attenteMs += 10) < modal::DelaiMaxMs)
            return;
        etat.titresVus << fenetre->windowTitle();
        QTest::qFail(qPrintable(QStringLiteral("unexpected window \"%1\", closed").arg(fenetre->windowTitle())),
                     __FILE__, __LINE__);
        modal::Ferme(fenetre);
    }

    std::shared_ptr<Etat> etat_;
    QTimer surveillance_; // declared after etat_, so that it stops before etat_ is released
};

// Every expected window was answered, and no other.
#define VERIFIE_REPONSES(reponses) QCOMPARE((reponses).titresVus(), (reponses).titresAttendus())
