#include "ui/FrappeAvantDialogue.h"

#ifdef KELVANE_X11

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <deque>

namespace {

// Qt reads the X events in batches and hands them on to the windows afterwards: a key let
// through may still be on its way when the key before it opens a dialog, and Qt then drops it
// without a trace. So every key let through is followed until Qt hands it to a window; those
// still on their way to a window that a modal window blocks are sent again with the held ones.
class FiltreFrappe : public QObject, public QAbstractNativeEventFilter {
public:
    explicit FiltreFrappe(xcb_connection_t* connexion) : QObject(qApp), connexion_(connexion)
    {
        qApp->installNativeEventFilter(this);
        qApp->installEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& genre, void* message, qintptr*) override
    {
        if (genre != "xcb_generic_event_t")
            return false;
        auto* evenement = static_cast<xcb_generic_event_t*>(message);
        switch (evenement->response_type & 0x7f) {
        case XCB_FOCUS_IN:
            NoteFocus(*reinterpret_cast<xcb_focus_in_event_t*>(evenement), true);
            return false;
        case XCB_FOCUS_OUT:
            NoteFocus(*reinterpret_cast<xcb_focus_out_event_t*>(evenement), false);
            return false;
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            return Retient(*reinterpret_cast<xcb_key_press_event_t*>(evenement));
        default:
            return false;
        }
    }

protected:
    // A key that Qt hands to a window that can take it has arrived: it and those before it are
    // no longer on their way. A press shows as its shortcut check, which comes first and even
    // when a shortcut takes the key. A menu just closed by the key before still gets keys, and
    // drops them.
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        const bool appui = evenement->type() == QEvent::ShortcutOverride;
        auto* fenetre = qobject_cast<QWindow*>(objet);
        if ((appui || evenement->type() == QEvent::KeyRelease) && fenetre && PeutPrendreLesTouches(*fenetre)) {
            const auto code = static_cast<QKeyEvent*>(evenement)->nativeScanCode();
            const auto arrivee = std::find_if(enChemin_.begin(), enChemin_.end(), [&](const EnChemin& e) {
                return e.touche.detail == code && EstUnAppui(e.touche) == appui;
            });
            if (arrivee != enChemin_.end())
                enChemin_.erase(enChemin_.begin(), arrivee + 1);
        }
        return false;
    }

private:
    struct EnChemin {
        xcb_key_press_event_t touche;
        xcb_window_t cible; // the window Qt hands it to
    };

    static bool PeutPrendreLesTouches(const QWindow& fenetre)
    {
        const QWindow* modale = QGuiApplication::modalWindow();
        return fenetre.isVisible()
               && (!modale || &fenetre == modale || fenetre.type() == Qt::Popup);
    }

    static bool EstUnAppui(const xcb_key_press_event_t& touche)
    {
        return (touche.response_type & 0x7f) == XCB_KEY_PRESS;
    }

    // Follows the keyboard focus among our windows as Qt does: the focus a grab lends (an open
    // menu's) and the pointer's are not a window's own.
    template <typename Focus>
    void NoteFocus(const Focus& focus, bool entre)
    {
        if (focus.mode == XCB_NOTIFY_MODE_GRAB || focus.detail == XCB_NOTIFY_DETAIL_POINTER)
            return;
        if (entre)
            focus_ = focus.event;
        else if (focus_ == focus.event)
            focus_ = XCB_NONE;
        const xcb_window_t modale = FenetreModale();
        if (modale != XCB_NONE && focus_ == modale)
            Renvoie(modale);
        else if (entre && focus.mode == XCB_NOTIFY_MODE_NORMAL)
            enChemin_.clear(); // the keyboard moved on: what was on its way is no longer followed
    }

    // True when the key is held back, to be sent again to the modal window.
    bool Retient(const xcb_key_press_event_t& touche)
    {
        const xcb_window_t cible = focus_ != XCB_NONE ? focus_ : touche.event;
        const xcb_window_t modale = FenetreModale();
        const bool renvoyee = touche.response_type & 0x80; // one of ours, come back
        if (renvoyee && enRoute_ > 0)
            --enRoute_;
        if (renvoyee || modale == XCB_NONE || QApplication::activePopupWidget()) {
            if (modale == XCB_NONE)
                enAttente_.clear(); // no modal window any more: what was held had no taker
            Laisse(touche, cible);
            return false;
        }
        if (cible == modale && enAttente_.empty() && enRoute_ == 0 && !PerdueEnChemin(modale)) {
            Laisse(touche, cible);
            return false;
        }
        enAttente_.push_back(touche);
        if (cible == modale)
            Renvoie(modale);
        return true;
    }

    void Laisse(const xcb_key_press_event_t& touche, xcb_window_t cible)
    {
        enChemin_.push_back({touche, cible});
    }

    // Whether a key let through is on its way to a window that the modal window blocks.
    bool PerdueEnChemin(xcb_window_t modale) const
    {
        return std::any_of(enChemin_.begin(), enChemin_.end(),
                           [&](const EnChemin& e) { return e.cible != modale; });
    }

    static xcb_window_t FenetreModale()
    {
        QWindow* modale = QGuiApplication::modalWindow();
        return modale && modale->handle() ? static_cast<xcb_window_t>(modale->winId()) : XCB_NONE;
    }

    // Sends to the modal window, in their order, the keys Qt will drop, then those held.
    void Renvoie(xcb_window_t modale)
    {
        std::deque<xcb_key_press_event_t> aRenvoyer;
        for (auto e = enChemin_.begin(); e != enChemin_.end();) {
            if (e->cible == modale) {
                ++e;
                continue;
            }
            aRenvoyer.push_back(e->touche);
            e = enChemin_.erase(e);
        }
        aRenvoyer.insert(aRenvoyer.end(), enAttente_.begin(), enAttente_.end());
        enAttente_.clear();
        for (xcb_key_press_event_t touche : aRenvoyer) {
            touche.event = modale;
            touche.child = XCB_NONE;
            xcb_send_event(connexion_, false, modale, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char*>(&touche));
            ++enRoute_;
        }
        xcb_flush(connexion_);
    }

    xcb_connection_t* const connexion_;
    xcb_window_t focus_ = XCB_NONE;
    std::deque<EnChemin> enChemin_;               // let through, not yet handed to a window
    std::deque<xcb_key_press_event_t> enAttente_; // held for the modal window
    int enRoute_ = 0; // keys sent again that have not come back yet: later keys wait behind
};

} // namespace

void GardeLaFrappeAvantLesDialogues()
{
    static QPointer<FiltreFrappe> filtre;
    if (filtre)
        return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection())
        filtre = new FiltreFrappe(x11->connection());
}

#else

void GardeLaFrappeAvantLesDialogues() {}

#endif
