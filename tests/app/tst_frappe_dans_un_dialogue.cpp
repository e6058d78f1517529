// Keys typed through the X server at machine speed while a dialog opens, under a window
// manager: until the manager gives the dialog the keyboard, they reach the main window or the
// menu that started the command, and they must all reach the dialog, in their order.

#include "support/SeanceKelvane.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTimer>

#include <functional>

namespace {

// Typed 3 ms apart, faster than the manager gives a new window the keyboard.
constexpr char Intervalle[] = "3";

// Types `touches` (xdotool key names) as a keyboard would, while the event loop runs, until
// `fini` holds with no modal window left. Closes the windows captioned `aFermer` as they come
// up, and any modal window still open well after the last key, so that a lost key fails the
// test instead of leaving a dialog waiting.
void TapeAuClavier(const QStringList& touches, const std::function<bool()>& fini,
                   const QString& aFermer = QString())
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::fromLatin1(Intervalle)}
                      + touches);
    QVERIFY2(xdotool.waitForStarted(), "xdotool runs");
    QTimer veille;
    QObject::connect(&veille, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->windowTitle() == aFermer)
            modal->close();
    });
    veille.start(20);
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&xdotool, &QProcess::finished, &garde, [&garde] { garde.start(5000); });
    QObject::connect(&garde, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    QTRY_VERIFY_WITH_TIMEOUT(xdotool.state() == QProcess::NotRunning && fini()
                                 && !QApplication::activeModalWidget(),
                             20000);
    QCOMPARE(xdotool.exitCode(), 0);
}

} // namespace

class TestFrappeDansUnDialogue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X display with a window manager (sous-openbox.sh)");
    }

    void departChoisiDesLOuvertureDuMenu()
    {
        SeanceKelvane s;
        DEMARRE(s);
        s.etat.departAlphabetique.reset(); // the start verb the command chooses, once it is chosen
        TapeAuClavier({"alt+o", "a", "Down", "Down", "Return"}, [&] { return s.etat.departAlphabetique.has_value(); });
        QVERIFY(s.etat.departAlphabetique);
        QCOMPARE(*s.etat.departAlphabetique, std::size_t(2));
    }

    void nomTapeALaFermeture()
    {
        SeanceKelvane s;
        DEMARRE(s);
        s.scores.motDePasse.Initialise();
        s.Repond("champInfinitif", QStringLiteral("faux"));
        TapeAuClavier({"alt+f", "q", "shift+p", "a", "u", "l", "Return"},
                      [&] { return !s.fenetre->isVisible(); }, QStringLiteral("Score"));
        QCOMPARE(s.dossier.lis(QStringLiteral("KELVANE.SCO")).mid(0, 5), QByteArray("\x04Paul"));
    }
};

QTEST_MAIN(TestFrappeDansUnDialogue)
#include "tst_frappe_dans_un_dialogue.moc"
