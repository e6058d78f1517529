// Without any display the program says so in one French line and ends, instead of letting
// the toolkit abort; the commands that open no window work there, the password command from a
// pipe and from a terminal.

#include "support/RepertoireDeTest.h"

#include "core/motdepasse/MotDePasse.h"
#include "core/scores/Score.h"
#include "app/LanceKelvane.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

#include <csignal>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

class TestSansAffichage : public QObject {
    Q_OBJECT

private slots:
    void programmeSansAffichage();
    void commandesSansFenetre_data();
    void commandesSansFenetre();
    void motDePasseDepuisUnTube_data();
    void motDePasseDepuisUnTube();
    void motDePasseAuTerminal_data();
    void motDePasseAuTerminal();
    void affichageDisponible_data();
    void affichageDisponible();
    void dossierAbsentAvantLaFenetre();
};

namespace {

// Starts the program with no display at all, the current directory for its working folder, and
// waits for its end. `plateforme` names a display platform instead.
void LanceSansAffichage(QProcess& programme, const QStringList& arguments, const QString& plateforme = {},
                        const QString& dossier = QDir::currentPath())
{
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environnement.remove(QString::fromLatin1(variable));
    if (!plateforme.isEmpty())
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), plateforme);
    environnement.insert(QStringLiteral("KELVANE_DOSSIER"), dossier);
    programme.setProcessEnvironment(environnement);
    programme.start(QStringLiteral(KELVANE_PROGRAMME), arguments);
    QVERIFY(programme.waitForFinished(10000));
}

// The password file of the working directory: holds a hash that `motDePasse` (Windows-1252)
// opens, or is still exactly `avant`.
void VerifieMotDePasse(const RepertoireDeTest& dossier, const QByteArray& motDePasse,
                       const QByteArray& avant)
{
    const QByteArray contenu = dossier.lis(QString::fromLatin1(NomFichierMotDePasse));
    if (motDePasse.isEmpty()) {
        QCOMPARE(contenu, avant);
        return;
    }
    QVERIFY2(contenu.startsWith("$argon2id$"), contenu.constData());
    QVERIFY(MotDePasseAccepte(motDePasse.toStdString(), contenu.toStdString()));
}

// What a pseudo-terminal shows until `attendu` appears or the program ends (5 s at most).
QByteArray LitJusqua(int terminal, const QByteArray& attendu, QByteArray& vu)
{
    QElapsedTimer chrono;
    chrono.start();
    while (!vu.contains(attendu) && chrono.elapsed() < 5000) {
        pollfd attente{terminal, POLLIN, 0};
        if (::poll(&attente, 1, 100) <= 0)
            continue;
        char morceau[256];
        const ssize_t lus = ::read(terminal, morceau, sizeof morceau);
        if (lus <= 0)
            break;
        vu.append(morceau, lus);
    }
    return vu;
}

} // namespace

void TestSansAffichage::programmeSansAffichage()
{
    RepertoireDeTest dossier;
    QProcess programme;
    LanceSansAffichage(programme, {});

    QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programme.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(programme.readAllStandardError()),
             QStringLiteral("Kelvane : aucun affichage graphique disponible "
                            "(variable DISPLAY ou WAYLAND_DISPLAY absente).\n"));
    QVERIFY(programme.readAllStandardOutput().isEmpty());
    QVERIFY(QDir(QDir::currentPath()).isEmpty());
}

void TestSansAffichage::commandesSansFenetre_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("avecScores");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("sortie");  // the start of standard output
    QTest::addColumn<QString>("erreurs"); // a part of standard error
    QTest::addColumn<bool>("csvEcrit");

    const QStringList exporte = {QStringLiteral("--exporter-scores"), QStringLiteral("s.csv")};
    QTest::newRow("export") << exporte << true << 0 << "" << "" << true;
    QTest::newRow("export sans scores")
        << exporte << false << 1 << "" << "Kelvane : aucun score enregistré : " << false;
    QTest::newRow("export sans fichier") << QStringList{QStringLiteral("--exporter-scores")} << true
                                         << 2 << "" << "attend le nom du fichier à écrire" << false;
    QTest::newRow("aide") << QStringList{QStringLiteral("--help")} << true << 0
                          << "Utilisation : kelvane [--dossier DOSSIER] [--exporter-scores FICHIER]" << "" << false;
    QTest::newRow("option inconnue") << QStringList{QStringLiteral("--bogus")} << true << 2 << ""
                                     << "Kelvane : option inconnue « --bogus »." << false;
}

void TestSansAffichage::commandesSansFenetre()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, avecScores);
    QFETCH(int, code);
    QFETCH(QString, sortie);
    QFETCH(QString, erreurs);
    QFETCH(bool, csvEcrit);
    RepertoireDeTest dossier;
    const OctetsScore score =
        EncodeScore(Score{"Paul", static_cast<double>(JourDepuis1899(2026, 12, 31)), "Ang", 3, 2, 13});
    if (avecScores)
        dossier.ecris(QStringLiteral("KELVANE.SCO"),
                      QByteArray(reinterpret_cast<const char*>(score.data()), TailleScore));

    QProcess programme;
    LanceSansAffichage(programme, arguments);

    QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programme.exitCode(), code);
    const QString ecrit = QString::fromUtf8(programme.readAllStandardOutput());
    QVERIFY2(sortie.isEmpty() ? ecrit.isEmpty() : ecrit.startsWith(sortie), qPrintable(ecrit));
    const QString messages = QString::fromUtf8(programme.readAllStandardError());
    QVERIFY2(erreurs.isEmpty() ? messages.isEmpty() : messages.contains(erreurs), qPrintable(messages));
    QCOMPARE(dossier.existe(QStringLiteral("s.csv")), csvEcrit);
    if (csvEcrit)
        QVERIFY(dossier.lis(QStringLiteral("s.csv")).endsWith("\r\n1;Paul;31/12/2026;Ang;3;2;13\r\n"));
}

void TestSansAffichage::motDePasseDepuisUnTube_data()
{
    QTest::addColumn<QByteArray>("entree");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("erreurs");  // a part of standard error
    QTest::addColumn<QByteArray>("attendu"); // the password now in force, Windows-1252; empty: unchanged
    QTest::newRow("première ligne, accents, CR LF") << QByteArray("S\xC3\xA9same 1\r\nautre\n") << 0
                                                    << QString() << QByteArray("S\xE9same 1");
    QTest::newRow("sans fin de ligne") << QByteArray("abc") << 0 << QString() << QByteArray("abc");
    // A password refused for what it is, not a mistake on the command line: code 1, not 2.
    QTest::newRow("entrée vide") << QByteArray() << 1 << "aucun mot de passe lu ; le mot de passe "
                                                         "n'a pas changé." << QByteArray();
    QTest::newRow("ligne vide") << QByteArray("\n") << 1 << "un mot de passe vide" << QByteArray();
    QTest::newRow("hors Windows-1252") << QByteArray("\xC4\x87\n") << 1 << "ne peut pas recevoir"
                                       << QByteArray();
    QTest::newRow("trop long") << QByteArray(LongueurMaxMotDePasse + 1, 'a') + '\n' << 1
                               << "trop long" << QByteArray();
}

void TestSansAffichage::motDePasseDepuisUnTube()
{
    QFETCH(QByteArray, entree);
    QFETCH(int, code);
    QFETCH(QString, erreurs);
    QFETCH(QByteArray, attendu);
    RepertoireDeTest dossier;
    dossier.ecris(QString::fromLatin1(NomFichierMotDePasse), "Ancien");
    QProcess programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("KELVANE_DOSSIER"), QDir::currentPath());
    programme.setProcessEnvironment(environnement);
    programme.start(QStringLiteral(KELVANE_PROGRAMME), {QStringLiteral("--mot-de-passe")});
    programme.write(entree);
    programme.closeWriteChannel();
    QVERIFY(programme.waitForFinished(10000));
    QCOMPARE(programme.exitCode(), code);
    const QString messages = QString::fromUtf8(programme.readAllStandardError());
    QVERIFY2(erreurs.isEmpty() ? messages.isEmpty() : messages.contains(erreurs), qPrintable(messages));
    VerifieMotDePasse(dossier, attendu, "Ancien");
}

void TestSansAffichage::motDePasseAuTerminal_data()
{
    QTest::addColumn<QByteArray>("seconde");
    QTest::addColumn<int>("code");
    QTest::newRow("deux fois le même") << QByteArray("Abc d") << 0;
    QTest::newRow("saisies différentes") << QByteArray("Abc") << 1;
}

// On a terminal the password is asked twice and never shown.
void TestSansAffichage::motDePasseAuTerminal()
{
    QFETCH(QByteArray, seconde);
    QFETCH(int, code);
    RepertoireDeTest dossier;
    dossier.ecris(QString::fromLatin1(NomFichierMotDePasse), "Ancien");
    const QByteArray dossierTravail = QDir::currentPath().toLocal8Bit();
    int terminal = -1;
    const pid_t enfant = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    QVERIFY(enfant >= 0);
    if (enfant == 0) {
        ::setenv("KELVANE_DOSSIER", dossierTravail.constData(), 1);
        ::execl(KELVANE_PROGRAMME, "kelvane", "--mot-de-passe", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    QByteArray vu;
    LitJusqua(terminal, "Nouveau mot de passe : ", vu);
    QCOMPARE(::write(terminal, "Abc d\n", 6), 6);
    LitJusqua(terminal, "Tapez-le une seconde fois : ", vu);
    QCOMPARE(::write(terminal, seconde + '\n', static_cast<std::size_t>(seconde.size() + 1)),
             seconde.size() + 1);
    const QByteArray issue = code == 0 ? "enregistré" : "diffèrent";
    // A program still waiting for a line would never end: it is stopped, and the test fails.
    if (!LitJusqua(terminal, issue, vu).contains(issue))
        ::kill(enfant, SIGKILL);
    int statut = 0;
    QCOMPARE(::waitpid(enfant, &statut, 0), enfant);
    ::close(terminal);
    QVERIFY(WIFEXITED(statut));
    QCOMPARE(WEXITSTATUS(statut), code);
    QVERIFY2(!vu.contains("Abc"), vu.constData());
    VerifieMotDePasse(dossier, code == 0 ? QByteArray("Abc d") : QByteArray(), "Ancien");
}

void TestSansAffichage::affichageDisponible_data()
{
    QTest::addColumn<QString>("plateforme");
    QTest::addColumn<QString>("x11");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<bool>("disponible");

    QTest::newRow("aucune variable") << "" << "" << "" << false;
    QTest::newRow("plateforme choisie") << "offscreen" << "" << "" << true;
    QTest::newRow("X11") << "" << ":0" << "" << true;
    QTest::newRow("Wayland") << "" << "" << "wayland-0" << true;
}

void TestSansAffichage::affichageDisponible()
{
    QFETCH(QString, plateforme);
    QFETCH(QString, x11);
    QFETCH(QString, wayland);
    QFETCH(bool, disponible);
    const QByteArray ancienne = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", plateforme.toLocal8Bit());
    qputenv("DISPLAY", x11.toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", wayland.toLocal8Bit());

    const bool resultat = AffichageGraphiqueDisponible();

    qputenv("QT_QPA_PLATFORM", ancienne);
    QCOMPARE(resultat, disponible);
}

// The working folder is checked before any window: a missing one is said on the error output
// and the program ends; the folder is not created.
// The reason goes to standard error, and to an error box that waits for the learner (answered in
// tst_terminaison): the program is ended here once the reason is written.
void TestSansAffichage::dossierAbsentAvantLaFenetre()
{
    RepertoireDeTest dossier;
    const QString absent = dossier.chemin(QStringLiteral("absent"));
    QProcess programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environnement.insert(QStringLiteral("KELVANE_DOSSIER"), absent);
    programme.setProcessEnvironment(environnement);
    programme.setReadChannel(QProcess::StandardError);
    programme.start(QStringLiteral(KELVANE_PROGRAMME), QStringList());
    const QString attendu = QStringLiteral("Kelvane : le dossier « %1 » n'existe pas.\n").arg(absent);
    QString erreurs;
    // The toolkit may say something of its own first.
    while (!erreurs.contains(attendu) && programme.waitForReadyRead(10000))
        erreurs += QString::fromUtf8(programme.readAll());
    programme.kill();
    programme.waitForFinished();
    QVERIFY2(erreurs.endsWith(attendu), qPrintable(erreurs));
    QVERIFY(QDir(QDir::currentPath()).isEmpty());
}

QTEST_GUILESS_MAIN(TestSansAffichage)
#include "tst_sans_affichage.moc"
