// Without any display the program says so in one French line and ends, instead of letting
// the toolkit abort; the commands that open no window work there.

#include "support/RepertoireDeTest.h"

#include "core/Score.h"
#include "app/LanceKelvane.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

class TestSansAffichage : public QObject {
    Q_OBJECT

private slots:
    void programmeSansAffichage();
    void commandesSansFenetre_data();
    void commandesSansFenetre();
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
        EncodeScore(TScore{"Paul", static_cast<double>(JourDepuis1899(2026, 12, 31)), "Ang", 3, 2, 13});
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
void TestSansAffichage::dossierAbsentAvantLaFenetre()
{
    RepertoireDeTest dossier;
    const QString absent = dossier.chemin(QStringLiteral("absent"));
    QProcess programme;
    LanceSansAffichage(programme, {}, QStringLiteral("offscreen"), absent);

    QCOMPARE(programme.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(programme.readAllStandardError()),
             QStringLiteral("Kelvane : le dossier « %1 » n'existe pas.\n").arg(absent));
    QVERIFY(QDir(QDir::currentPath()).isEmpty());
}

QTEST_GUILESS_MAIN(TestSansAffichage)
#include "tst_sans_affichage.moc"
