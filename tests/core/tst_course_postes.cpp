#include "core/scores/FichierScores.h"
#include "core/scores/Score.h"

#include "support/RepertoireDeTest.h"

#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <exception>
#include <set>

// Two processes saving into one folder at the same time, as two machines of a class do: every
// record each of them adds must be found afterwards. The program of the test is also each
// saving process, started with KELVANE_POSTE naming it.

namespace {

constexpr int ScoresParPoste = 30;

std::string NomDuScore(const std::string& poste, int rang)
{
    return poste + std::to_string(rang);
}

// A saving process: adds its records in the current directory, one save each.
int EnregistreCommePoste(const std::string& poste)
{
    try {
        for (int rang = 0; rang < ScoresParPoste; ++rang)
            AjouteScore(Score{NomDuScore(poste, rang), 36526, "Ang", 40, 20, rang % 7});
        return 0;
    } catch (const std::exception& erreur) {
        std::fprintf(stderr, "%s\n", erreur.what());
        return 1;
    }
}

} // namespace

class CoursePostes : public QObject {
    Q_OBJECT

private slots:
    void deuxPostesEnregistrentSansRienPerdre()
    {
        RepertoireDeTest dossier;
        const QStringList postes{QStringLiteral("A"), QStringLiteral("B")};
        std::vector<std::unique_ptr<QProcess>> processus;
        for (const QString& poste : postes) {
            auto enfant = std::make_unique<QProcess>();
            QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
            environnement.insert(QStringLiteral("KELVANE_POSTE"), poste);
            enfant->setProcessEnvironment(environnement);
            enfant->setWorkingDirectory(QDir::currentPath());
            enfant->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            enfant->start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(enfant->waitForStarted());
            processus.push_back(std::move(enfant));
        }
        for (const auto& enfant : processus) {
            // Generous: the other process's saves come first, however slow the machine.
            QVERIFY(enfant->waitForFinished(300000));
            QCOMPARE(enfant->exitStatus(), QProcess::NormalExit);
            QCOMPARE(enfant->exitCode(), 0);
        }

        std::vector<OctetsScore> scores;
        QVERIFY(LitScores(scores));
        std::multiset<std::string> noms;
        for (const OctetsScore& score : scores)
            noms.insert(NomDe(score));
        std::multiset<std::string> attendus;
        for (const QString& poste : postes)
            for (int rang = 0; rang < ScoresParPoste; ++rang)
                attendus.insert(NomDuScore(poste.toStdString(), rang));
        QVERIFY(noms == attendus);
    }
};

int main(int argc, char** argv)
{
    if (const QByteArray poste = qgetenv("KELVANE_POSTE"); !poste.isEmpty())
        return EnregistreCommePoste(poste.toStdString());
    QCoreApplication application(argc, argv);
    CoursePostes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_course_postes.moc"
