// The scripted answers to modal windows, tried on themselves: a window that no step answers is
// closed and fails the test, instead of waiting for an answer until the test's time runs out.
#include "support/DialoguesScriptes.h"

#include <QMessageBox>
#include <QProcess>
#include <QtTest>

namespace {

constexpr char VariableScenario[] = "KELVANE_SCENARIO_FENETRE_IMPREVUE";

// Two boxes open one after the other where one step is scripted. Neither has an Escape button,
// so that close() alone would leave the second one open.
class ScenarioFenetreImprevue : public QObject {
    Q_OBJECT

private slots:
    void deuxiemeBoiteSansEtape()
    {
        ReponsesEnSuite reponses({{QStringLiteral("Prévue"), [](QWidget* fenetre) {
                                       qobject_cast<QDialog*>(fenetre)->accept();
                                   }}});
        for (const QString& titre : {QStringLiteral("Prévue"), QStringLiteral("Inattendue")}) {
            QMessageBox boite(QMessageBox::Question, titre, QStringLiteral("?"));
            boite.addButton(QStringLiteral("Un"), QMessageBox::AcceptRole);
            boite.addButton(QStringLiteral("Deux"), QMessageBox::AcceptRole);
            boite.exec();
        }
        VERIFIE_REPONSES(reponses);
    }
};

} // namespace

class TestReponsesEnSuite : public QObject {
    Q_OBJECT

private slots:
    void fenetreImprevueFermeeEtSignalee();
};

// The scenario fails, as it must, so it runs in a process of its own. That process ending at all
// is the point: the bound is far beyond the helper's wait, and only a window left open reaches it.
void TestReponsesEnSuite::fenetreImprevueFermeeEtSignalee()
{
    QProcess scenario;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(VariableScenario, QStringLiteral("1"));
    scenario.setProcessEnvironment(environnement);
    // Its report goes to a file: under Wine, what QtTest writes to a pipe is lost. Windows writes
    // it in its own code page, hence an unaccented title to look for.
    const QTemporaryDir dossier;
    const QString rapport = dossier.filePath(QStringLiteral("scenario.txt"));
    scenario.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-o"), rapport + QStringLiteral(",txt")});
    QVERIFY(scenario.waitForFinished(120000));
    QFile fichier(rapport);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QString sortie = QString::fromUtf8(fichier.readAll());
    QCOMPARE(scenario.exitStatus(), QProcess::NormalExit);
    QVERIFY2(scenario.exitCode() != 0, qPrintable(sortie));
    QVERIFY2(sortie.contains(QStringLiteral("unexpected window \"Inattendue\", closed")), qPrintable(sortie));
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(VariableScenario)) {
        ScenarioFenetreImprevue scenario;
        return QTest::qExec(&scenario, argc, argv);
    }
    TestReponsesEnSuite test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reponses_en_suite.moc"
