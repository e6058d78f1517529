// Without any display the program says so in one French line and ends, instead of letting
// the toolkit abort.

#include "RepertoireDeTest.h"

#include "shell/LanceKelvane.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

class TestSansAffichage : public QObject {
    Q_OBJECT

private slots:
    void programmeSansAffichage();
    void affichageDisponible_data();
    void affichageDisponible();
};

void TestSansAffichage::programmeSansAffichage()
{
    RepertoireDeTest dossier;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environnement.remove(QString::fromLatin1(variable));
    QProcess programme;
    programme.setProcessEnvironment(environnement);
    programme.start(QStringLiteral(KELVANE_PROGRAMME), {});
    QVERIFY(programme.waitForFinished(10000));

    QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programme.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(programme.readAllStandardError()),
             QStringLiteral("Kelvane : aucun affichage graphique disponible "
                            "(variable DISPLAY ou WAYLAND_DISPLAY absente).\n"));
    QVERIFY(programme.readAllStandardOutput().isEmpty());
    QVERIFY(QDir(QDir::currentPath()).isEmpty());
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

QTEST_GUILESS_MAIN(TestSansAffichage)
#include "tst_sans_affichage.moc"
