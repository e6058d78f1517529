// The command line, as a teacher or a script types it: every mistake is told and ends the
// program without a window, display or not; the commands that open no window leave the working
// folder as it was, work from a folder its user cannot write, and reach pipes without hanging.

#include "support/Classe.h"
#include "support/RepertoireDeTest.h"
#include "support/Scores.h"

#include "core/scores/Score.h"

#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts the built program as a child process and checks its exit code, output and the files it
// leaves behind. Most tests build a RepertoireDeTest, fill in a score file, then go through Lance,
// which passes the current directory on as KELVANE_DOSSIER. Create that folder before launching,
// since relative names such as s.csv or tube are expected inside it. Tests that need a lock, a
// shell, another account or a broken pipe start the child themselves. The expected codes are 0 for
// success, 1 for a failure while working and 2 for a mistake in the arguments.
class TestLigneDeCommande : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first, then runs the slot of the same name once per
    // row it added, so the two names must change together.
    void reponses_data();
    void reponses();
    void exportFormeEgal();
    void sortieStandardEnFlux_data();
    void sortieStandardEnFlux();
    void dossierParOption();
    void attenteDuVerrouDite();
    void optionsDeQtOuvrentLaFenetre();
    void dossierInchange();
    void dossierEnLectureSeule();
    void tubeFermeParLeLecteur();
    void tubeNommeSansLecteur();
};

namespace {

// In milliseconds. It bounds a wait on a child so that a hang becomes a failed test; a run that is
// merely slow must still fit within it.
constexpr int AttenteMs = 10000;

// The default code of -1 marks a run that did not end by itself. It matches none of the codes the
// tests expect, so a hang or a crash fails the comparison of codes.
struct Issue {
    int code = -1;
    QString sortie;
    QString erreurs;
};

// Runs the program in the current directory as its working folder, with an offscreen display or
// with none, and waits for its end: a program that opened its window instead would not end.
Issue Lance(const QStringList& arguments, bool affichage)
{
    // The rest of the environment is kept, and only the working folder and the display settings
    // are forced, so the result does not depend on the desktop the tests run from.
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("KELVANE_DOSSIER"), QDir::currentPath());
    // Removed in both cases: without a display nothing may be left that points to one, and with
    // one the offscreen platform set below must be the only choice.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environnement.remove(QString::fromLatin1(variable));
    if (affichage)
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess programme;
    programme.setProcessEnvironment(environnement);
    programme.start(QStringLiteral(KELVANE_PROGRAMME), arguments);
    // Also false when the program could not be started at all, so a wrong path ends in the same
    // empty Issue as a hang.
    if (!programme.waitForFinished(AttenteMs)) {
        programme.kill();
        programme.waitForFinished();
        return {};
    }
    // After a crash the exit code means nothing, so the run is reported as the default Issue
    // instead.
    if (programme.exitStatus() != QProcess::NormalExit)
        return {};
    return {programme.exitCode(), QString::fromUtf8(programme.readAllStandardOutput()),
            QString::fromUtf8(programme.readAllStandardError())};
}

// The names are chosen for the export: a plain one, one that a spreadsheet would take for a
// formula, and one made of digits with leading zeros. Tests look for exact CSV rows, such as Paul
// in row 1 with 13 and =A3 in row 2 with 12, so changing the order or the marks here breaks them.
QByteArray FichierDeTroisScores()
{
    return FichierDe({ScoreDeTest("Paul", 13), ScoreDeTest("=A3", 12), ScoreDeTest("0012", 5)});
}

// Every file under `dossier`, with its bytes and its modification time.
QStringList Etat(const QString& dossier)
{
    QStringList etat;
    // Hidden and system entries are included so that a lock file, a temporary file or a dangling
    // link left by the program would show up as a difference.
    QDirIterator fichiers(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
    while (fichiers.hasNext()) {
        const QString chemin = fichiers.next();
        QFile fichier(chemin);
        // A folder, or a file that cannot be read, counts as empty bytes; its path and time still
        // stand in the list.
        const QByteArray octets = fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
        // Hexadecimal keeps binary content printable when a comparison fails: the bytes "be"
        // become 6265.
        etat << chemin + ' ' + fichiers.fileInfo().lastModified().toString(Qt::ISODateWithMs) + ' '
                    + QString::fromLatin1(octets.toHex());
    }
    // The iterator promises no order, so two listings of an unchanged folder could differ without
    // the sort.
    etat.sort();
    return etat;
}

} // namespace

// Each row is one command line with its expected answer. An empty "sortie" or "erreurs" is a check
// too: nothing may be printed there, or the first line must be empty.
void TestLigneDeCommande::reponses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("sortie");  // the start of standard output
    QTest::addColumn<QString>("erreurs"); // the first line of standard error

    // Only the start of the help is given, as reponses() compares beginnings, so the text after
    // this line can change freely.
    const QString usage = QStringLiteral("Utilisation : kelvane [--dossier DOSSIER] [--exporter-scores FICHIER]");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "Kelvane 1.0\n" << "";
    // Help wins over a command given before it: the export is not carried out, which the check on
    // s.csv at the end of reponses() confirms.
    QTest::newRow("aide avant export") << QStringList{"--exporter-scores", "s.csv", "-h"} << 0 << usage << "";
    // The value "xcb" must be taken together with -platform, not refused as a stray argument. The
    // row also passes with no display, so the version has to be printed before any connection to
    // one.
    QTest::newRow("options de Qt") << QStringList{"-style=Fusion", "--reverse", "-platform", "xcb", "--version"}
                                   << 0 << "Kelvane 1.0\n" << "";

    QTest::newRow("option inconnue") << QStringList{"--bogus"} << 2 << ""
                                     << "Kelvane : option inconnue « --bogus ».";
    // The message names the option without its value: "--bogus=3" is reported as "--bogus".
    QTest::newRow("option inconnue avec =") << QStringList{"--bogus=3"} << 2 << ""
                                            << "Kelvane : option inconnue « --bogus ».";
    QTest::newRow("option courte inconnue") << QStringList{"-x"} << 2 << ""
                                            << "Kelvane : option inconnue « -x ».";
    QTest::newRow("option mal écrite") << QStringList{"--exporter-score=s.csv"} << 2 << ""
                                       << "Kelvane : option inconnue « --exporter-score ».";
    // The escape character comes back as "?" while the printable "[2J" stays, so the terminal
    // shows the sequence instead of obeying it.
    QTest::newRow("échappement") << QStringList{"--\x1B[2J"} << 2 << ""
                                 << "Kelvane : option inconnue « --?[2J ».";
    QTest::newRow("argument seul") << QStringList{"scores.csv"} << 2 << ""
                                   << "Kelvane : argument inattendu « scores.csv ».";
    QTest::newRow("-- seul") << QStringList{"--"} << 2 << "" << "Kelvane : option inconnue « -- ».";
    QTest::newRow("valeur absente") << QStringList{"--exporter-scores"} << 2 << ""
                                    << "Kelvane : l'option --exporter-scores attend le nom du fichier à écrire.";
    QTest::newRow("valeur vide") << QStringList{"--exporter-scores="} << 2 << ""
                                 << "Kelvane : l'option --exporter-scores attend le nom du fichier à écrire.";
    // An empty argument after the option counts as a missing value, just like "--exporter-scores="
    // and the option standing last.
    QTest::newRow("valeur vide séparée") << QStringList{"--exporter-scores", ""} << 2 << ""
                                         << "Kelvane : l'option --exporter-scores attend le nom du fichier à écrire.";
    // The two spellings of one option, with "=" and with a separate value, count together as a
    // repetition.
    QTest::newRow("option répétée") << QStringList{"--exporter-scores=a.csv", "--exporter-scores", "b.csv"}
                                    << 2 << "" << "Kelvane : l'option --exporter-scores est donnée deux fois.";
    QTest::newRow("valeur de trop") << QStringList{"--version=2"} << 2 << ""
                                    << "Kelvane : l'option --version ne prend pas de valeur.";
    // The whole command line is checked before anything is answered, so a mistake placed after
    // --help still gives code 2 and no help on standard output.
    QTest::newRow("erreur avant aide") << QStringList{"--help", "--bogus"} << 2 << ""
                                       << "Kelvane : option inconnue « --bogus ».";

    const QString sansDossier = QStringLiteral("Kelvane : l'option --dossier attend le chemin du dossier de travail.");
    QTest::newRow("--dossier sans valeur") << QStringList{"--exporter-scores", "s.csv", "--dossier"} << 2 << ""
                                           << sansDossier;
    QTest::newRow("--dossier=") << QStringList{"--dossier=", "--exporter-scores", "s.csv"} << 2 << ""
                                << sansDossier;
    QTest::newRow("--dossier vide") << QStringList{"--dossier", "", "--exporter-scores", "s.csv"} << 2 << ""
                                    << sansDossier;
    // The repetition is refused even though both values name the same folder.
    QTest::newRow("--dossier répété") << QStringList{"--dossier", ".", "--dossier=.", "--exporter-scores", "s.csv"}
                                      << 2 << "" << "Kelvane : l'option --dossier est donnée deux fois.";
    QTest::newRow("option sans valeur répétée") << QStringList{"--version", "--version"} << 2 << ""
                                                << "Kelvane : l'option --version est donnée deux fois.";
    QTest::newRow("export et mot de passe") << QStringList{"--exporter-scores", "s.csv", "--mot-de-passe"} << 2 << ""
                                            << "Kelvane : --mot-de-passe et --exporter-scores sont deux "
                                               "commandes : une seule à la fois.";
    // Two commands exclude each other, whereas -h beside an export, in a row above, is accepted
    // and simply answers with the help.
    QTest::newRow("version et export") << QStringList{"--version", "--exporter-scores=s.csv"} << 2 << ""
                                       << "Kelvane : --version et --exporter-scores sont deux commandes : "
                                          "une seule à la fois.";
    // A path in a message is shown as an option is: no control character reaches the terminal.
    QTest::newRow("chemin échappé") << QStringList{"--dossier", "/nonexistent/\x1B[2J", "--exporter-scores", "s.csv"}
                                    << 1 << "" << "Kelvane : le dossier « /nonexistent/?[2J » n'existe pas.";
}

// Runs the row's command line twice, with and without a display, and expects the same answer both
// times.
void TestLigneDeCommande::reponses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, sortie);
    QFETCH(QString, erreurs);
    RepertoireDeTest dossier;
    // A valid score file is present, so a command line that wrongly went on to export would
    // succeed and be caught by its code or by s.csv.
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDeTroisScores());

    for (const bool affichage : {true, false}) {
        const Issue issue = Lance(arguments, affichage);
        QCOMPARE(issue.code, code);
        // startsWith() is true for an empty string, so rows expecting no output need the separate
        // isEmpty() test.
        QVERIFY2(sortie.isEmpty() ? issue.sortie.isEmpty() : issue.sortie.startsWith(sortie),
                 qPrintable(issue.sortie));
        // Only the first line is compared, because the usage follows it when the code is 2.
        QCOMPARE(issue.erreurs.section('\n', 0, 0), erreurs);
        // A mistake on the command line is followed by the usage.
        if (code == 2)
            QVERIFY2(issue.erreurs.contains(QStringLiteral("\n\nUtilisation : kelvane")), qPrintable(issue.erreurs));
    }
    // None of the rows may write the file, including those that name it before or after a mistake.
    QVERIFY(!dossier.existe(QStringLiteral("s.csv")));
}

// Covers the "=" spelling on exports that succeed, and the choice of format by the file's
// extension.
void TestLigneDeCommande::exportFormeEgal()
{
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDeTroisScores());

    QCOMPARE(Lance({QStringLiteral("--exporter-scores=s.csv")}, false).code, 0);
    // The leading line break ties the match to the start of a row. The apostrophe before =A3 makes
    // a spreadsheet read the name as text rather than as a formula.
    QVERIFY(dossier.lis(QStringLiteral("s.csv")).contains("\r\n2;'=A3;01/01/2000;Ang;40;20;12\r\n"));
    QCOMPARE(Lance({QStringLiteral("--exporter-scores=S.ODS")}, false).code, 0);
    // An ODS file is a ZIP archive, whose first bytes are "PK"; the capital extension must select
    // that format as the small one does.
    QVERIFY(dossier.lis(QStringLiteral("S.ODS")).startsWith("PK"));
}

// Each row leaves its result in the file f. The shell and the program share one file position
// there: after "echo entete" it stands at byte 7, the CSV must begin at that point, and "pied"
// must follow its last byte.
void TestLigneDeCommande::sortieStandardEnFlux_data()
{
    QTest::addColumn<QString>("commande"); // run by the shell, "$0" being the program
    QTest::addColumn<QByteArray>("attendu"); // what f holds after, the export's CSV standing for "*"
    QTest::newRow(">> garde ce qui était là")
        << "echo avant >f; \"$0\" --exporter-scores /dev/stdout >>f" << QByteArray("avant\n*");
    // Two appended exports give two complete CSV texts, each with its own byte order mark.
    QTest::newRow("- à la suite") << "\"$0\" --exporter-scores - >>f; \"$0\" --exporter-scores - >>f"
                                  << QByteArray("**");
    QTest::newRow("entre deux lignes")
        << "{ echo entete; \"$0\" --exporter-scores /dev/stdout; echo pied; } >f" << QByteArray("entete\n*pied\n");
    QTest::newRow("par un lien") << "ln -s /dev/stdout lien.csv; { echo entete; \"$0\" --exporter-scores lien.csv; } >f"
                                 << QByteArray("entete\n*");
}

// Standard output, under any of its names, is written from where the shell left it, whatever it
// is: never followed to the file behind it and replaced.
void TestLigneDeCommande::sortieStandardEnFlux()
{
    QFETCH(QString, commande);
    QFETCH(QByteArray, attendu);
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDeTroisScores());
    // An ordinary export to a file serves as the reference for "*", so the stream is required to
    // carry the same bytes as the file.
    QCOMPARE(Lance({QStringLiteral("--exporter-scores=s.csv")}, false).code, 0);
    const QByteArray csv = dossier.lis(QStringLiteral("s.csv"));
    // This is the UTF-8 byte order mark. Checking it also rules out an empty reference, with which
    // the comparisons below would prove little.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));

    QProcess shell;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("KELVANE_DOSSIER"), QDir::currentPath());
    shell.setProcessEnvironment(environnement);
    // With -c, the argument after the command text becomes $0, which spares quoting the program's
    // path. With -e, the shell stops at the first command that fails, so a failed export cannot be
    // hidden by the echo after it.
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-ec"), commande, QStringLiteral(KELVANE_PROGRAMME)});
    QVERIFY(shell.waitForFinished(AttenteMs));
    QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());

    QCOMPARE(dossier.lis(QStringLiteral("f")), QByteArray(attendu).replace('*', csv));
}

// The program takes --dossier itself, over the variable, and a folder that is not there is said
// with its name made safe for the terminal: the launcher has nothing left to do.
void TestLigneDeCommande::dossierParOption()
{
    // Its folder is the current directory, so Lance sets the variable to it. The QTemporaryDir
    // below does not change the current directory, which keeps the two folders apart.
    RepertoireDeTest variable;
    variable.ecris(QStringLiteral("KELVANE.SCO"), FichierDe({ScoreDeTest("Variable", 10)}));
    QTemporaryDir option;
    QFile scores(option.filePath(QStringLiteral("KELVANE.SCO")));
    QVERIFY(scores.open(QIODevice::WriteOnly));
    scores.write(FichierDe({ScoreDeTest("Option", 10)}));
    // Closed before the launch so that the buffered bytes are on disk when the child reads them.
    scores.close();

    for (const QStringList& dossierDonne : {QStringList{"--dossier=" + option.path()},
                                            QStringList{"--dossier", option.path()}}) {
        const Issue issue = Lance(dossierDonne + QStringList{"--exporter-scores", "s.csv"}, false);
        QCOMPARE(issue.code, 0);
        // Two rules in one line: the scores come from the folder given by the option, while the
        // relative name s.csv is resolved from the current directory and not from that folder.
        QVERIFY(variable.lis(QStringLiteral("s.csv")).contains(";Option;"));
        // Otherwise the second spelling could pass on the file written by the first.
        QVERIFY(QFile::remove(variable.chemin(QStringLiteral("s.csv"))));
    }

    const QString absent = option.filePath(QStringLiteral("absent\x1B[2J"));
    const Issue issue =
        Lance({QStringLiteral("--dossier"), absent, QStringLiteral("--exporter-scores"), QStringLiteral("s.csv")}, false);
    QCOMPARE(issue.code, 1);
    // The whole of standard error is compared here: a missing folder is not a mistake of syntax,
    // so no usage follows.
    QCOMPARE(issue.erreurs, QStringLiteral("Kelvane : le dossier « %1 » n'existe pas.\n")
                                .arg(option.filePath(QStringLiteral("absent?[2J"))));
}

// An export that finds a change of the score file under way waits for it, and says so after a
// few seconds, as the window does; it writes once the change is over.
void TestLigneDeCommande::attenteDuVerrouDite()
{
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDeTroisScores());
    // Opened for writing too, since fcntl() refuses a write lock on a read-only descriptor.
    const int scores = ::open("KELVANE.SCO", O_RDWR);
    QVERIFY(scores >= 0);
    // Zeroed, so the start and length are 0, which for fcntl() means the whole file, however long.
    // Such a lock belongs to this process and is not inherited by the child, so it does stand in
    // the program's way. Closing any descriptor of the file here would drop it, so the test must
    // not reopen KELVANE.SCO before the wait has been announced.
    struct flock verrou {};
    verrou.l_type = F_WRLCK;
    verrou.l_whence = SEEK_SET;
    QCOMPARE(::fcntl(scores, F_SETLK, &verrou), 0);

    QProcess programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("KELVANE_DOSSIER"), QDir::currentPath());
    programme.setProcessEnvironment(environnement);
    // waitForReadyRead() watches the current read channel, which is standard output unless
    // changed; the notice comes on standard error.
    programme.setReadChannel(QProcess::StandardError);
    programme.start(QStringLiteral(KELVANE_PROGRAMME), {QStringLiteral("--exporter-scores"), QStringLiteral("s.csv")});
    QByteArray erreurs;
    // Pieces are gathered up to a full line, since a read may return part of one. The loop also
    // ends if the program exits or stays silent for AttenteMs; the lock is released either way.
    while (!erreurs.contains('\n') && programme.waitForReadyRead(AttenteMs))
        erreurs += programme.readAllStandardError();
    ::close(scores);
    QVERIFY(programme.waitForFinished(AttenteMs));

    // Only the text before " depuis " is compared, leaving the rest of the notice free to vary.
    QCOMPARE(QString::fromUtf8(erreurs).section(QStringLiteral(" depuis "), 0, 0),
             QStringLiteral("Kelvane : une autre instance modifie le fichier des scores ; attente"));
    QCOMPARE(programme.exitCode(), 0);
    QVERIFY(dossier.lis(QStringLiteral("s.csv")).contains(";Paul;"));
}

// The toolkit's own options still reach it: the program goes on to its windows (here the message
// about the missing verb file, which waits for an answer) instead of refusing them.
void TestLigneDeCommande::optionsDeQtOuvrentLaFenetre()
{
    RepertoireDeTest dossier;
    QProcess programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programme.setProcessEnvironment(environnement);
    programme.start(QStringLiteral(KELVANE_PROGRAMME),
                    {"-style", "fusion", "--reverse", "-stylesheet=", "-qwindowtitle", "x"});
    QVERIFY(programme.waitForStarted());

    // Still running after two seconds is the success here: a refused option would have ended the
    // program at once with code 2.
    QVERIFY2(!programme.waitForFinished(2000), programme.readAllStandardError().constData());
    programme.kill();
    programme.waitForFinished();
}

// The help, the version and the export read the working folder and change nothing in it.
void TestLigneDeCommande::dossierInchange()
{
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDeTroisScores());
    dossier.ecris(QStringLiteral("anglais.txt"), "be*was*been*être\r\n");
    // The exports go to a second folder so that their own result does not count as a change in the
    // first.
    QTemporaryDir ailleurs;
    const QStringList avant = Etat(dossier.chemin({}));

    QCOMPARE(Lance({QStringLiteral("--help")}, true).code, 0);
    QCOMPARE(Lance({QStringLiteral("--version")}, true).code, 0);
    QCOMPARE(Lance({QStringLiteral("--exporter-scores"), ailleurs.filePath(QStringLiteral("s.ods"))}, true).code, 0);
    QCOMPARE(Lance({QStringLiteral("--exporter-scores"), ailleurs.filePath(QStringLiteral("s.csv"))}, true).code, 0);

    QCOMPARE(Etat(dossier.chemin({})), avant);
}

// A pupil who can only read the class folder still exports its scores, to a folder of theirs.
void TestLigneDeCommande::dossierEnLectureSeule()
{
    // Supplies real accounts, because root, under which this test has to run, is not held back by
    // folder permissions.
    Classe classe;
    if (!classe.Prete())
        QSKIP("making accounts takes root");
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDeTroisScores());
    QTemporaryDir ailleurs;
    const QString sortie = ailleurs.path();
    // A QTemporaryDir is open to its owner alone, so the pupil must own it to write there.
    QCOMPARE(::chown(qPrintable(sortie), classe.Eleve(0).uid, classe.Eleve(0).gid), 0);
    // Others may list and enter the folder but not create anything in it, so an export that needed
    // a lock or temporary file beside the scores would fail.
    QCOMPARE(::chmod(qPrintable(dossier.chemin({})), 0755), 0);
    const QStringList avant = Etat(dossier.chemin({}));

    const QByteArray classeLocale = dossier.chemin({}).toLocal8Bit();
    for (const char* nom : {"/s.csv", "/s.ods"}) {
        const QByteArray destination = sortie.toUtf8() + nom;
        const Classe::Issue issue = Classe::EnTantQue(classe.Eleve(0), [&destination, &classeLocale] {
            ::setenv("KELVANE_DOSSIER", classeLocale.constData(), 1);
            ::execl(KELVANE_PROGRAMME, "kelvane", "--exporter-scores", destination.constData(), nullptr);
            // Reached only if execl() fails, as a successful call replaces the process. The
            // exception makes the Issue a failure instead of letting the child carry on as a
            // second copy of the test.
            throw std::runtime_error("exec");
        });
        QVERIFY2(issue.reussie, qPrintable(issue.erreur));
    }
    QFile csv(ailleurs.filePath(QStringLiteral("s.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY(csv.readAll().contains("1;Paul;01/01/2000;Ang;40;20;13\r\n"));
    QFile ods(ailleurs.filePath(QStringLiteral("s.ods")));
    QVERIFY(ods.open(QIODevice::ReadOnly));
    QVERIFY(ods.readAll().startsWith("PK"));
    QCOMPARE(Etat(dossier.chemin({})), avant);
}

// Standard output is a pipe whose reader has already gone: the export says so and ends, neither
// killed by the signal nor hanging.
void TestLigneDeCommande::tubeFermeParLeLecteur()
{
    RepertoireDeTest dossier;
    std::vector<OctetsScore> scores;
    // Makes a long output for the pipe. The marks run from 20 down to 1 and start again: i = 0
    // gives 20, i = 19 gives 1, i = 20 gives 20.
    for (int i = 0; i < 1000; ++i)
        scores.push_back(ScoreDeTest("Joueur" + std::to_string(i), 20 - i % 20));
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDe(scores));
    int tube[2];
    // The reading end is closed before the child starts, so its writes meet a broken pipe without
    // depending on timing.
    QCOMPARE(::pipe(tube), 0);
    ::close(tube[0]);
    // A file rather than a second pipe: nobody has to drain it while the test waits for the child.
    const int erreurs = ::open("erreurs.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QVERIFY(erreurs >= 0);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, erreurs, STDERR_FILENO);
    // The signal as a shell leaves it, whatever this test process does with it.
    posix_spawnattr_t attributs;
    posix_spawnattr_init(&attributs);
    sigset_t signaux;
    sigemptyset(&signaux);
    sigaddset(&signaux, SIGPIPE);
    // An ignored signal stays ignored across exec. If the test process ignored SIGPIPE, the child
    // would inherit that and the test would no longer show that the program copes by itself.
    posix_spawnattr_setsigdefault(&attributs, &signaux);
    posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSIGDEF);
    // The argument list takes pointers to modifiable characters, hence arrays instead of string
    // literals.
    char programme[] = KELVANE_PROGRAMME;
    char option[] = "--exporter-scores";
    char destination[] = "/dev/stdout";
    char* arguments[] = {programme, option, destination, nullptr};
    QByteArray dossierTravail = "KELVANE_DOSSIER=" + QDir::currentPath().toLocal8Bit();
    // The variable is the child's entire environment, so this export also runs with no display
    // setting at all.
    char* environnement[] = {dossierTravail.data(), nullptr};
    pid_t enfant = 0;
    // posix_spawn() returns the error number itself, 0 being success, and does not report through
    // errno.
    QCOMPARE(posix_spawn(&enfant, programme, &actions, &attributs, arguments, environnement), 0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributs);
    ::close(tube[1]);
    ::close(erreurs);
    int statut = 0;
    QCOMPARE(::waitpid(enfant, &statut, 0), enfant);

    // Must come before the exit code is read, as WEXITSTATUS has a meaning only for a process that
    // exited normally.
    QVERIFY2(WIFEXITED(statut), "ended by a signal");
    QCOMPARE(WEXITSTATUS(statut), 1);
    QCOMPARE(QString::fromUtf8(dossier.lis(QStringLiteral("erreurs.txt"))),
             QStringLiteral("Kelvane : Erreur d'entrée/sortie sur le fichier /dev/stdout : "
                            "le programme qui lisait la sortie l'a fermée avant la fin\n"));
}

// Opening a named pipe for writing normally blocks until a reader opens it. The program must
// report the lack of one instead; if it blocked, Lance would kill it after AttenteMs and the code
// would be -1.
void TestLigneDeCommande::tubeNommeSansLecteur()
{
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDeTroisScores());
    QCOMPARE(::mkfifo("tube", 0600), 0);

    const Issue issue = Lance({QStringLiteral("--exporter-scores"), QStringLiteral("tube")}, false);

    QCOMPARE(issue.code, 1);
    // The pipe is given as "tube" but the message is expected to show its full path.
    QCOMPARE(issue.erreurs,
             QStringLiteral("Kelvane : Erreur d'entrée/sortie sur le fichier %1 : aucun programme ne lit ce tube\n")
                 .arg(dossier.chemin(QStringLiteral("tube"))));
}

// This process needs no display of its own, since the windows belong to the children; a core
// application is enough.
QTEST_GUILESS_MAIN(TestLigneDeCommande)
#include "tst_ligne_de_commande.moc"
