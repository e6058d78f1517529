#include "core/verbes/ChargeVerbes.h"
#include "core/texte/Texte1252.h"
#include "core/verbes/TrieTraductions.h"

#include "support/RepertoireDeTest.h"

#include <QtTest>

#include <memory>

namespace {

// 200 verb lines as a learner's file holds them: the shipped English verbs, then German ones
// until the table is full. Windows-1252, CR LF.
QByteArray DeuxCentsVerbes()
{
    QByteArray contenu;
    int lignes = 0;
    for (const char* langue : {"anglais", "allemand"}) {
        QFile fichier(QStringLiteral(KELVANE_DONNEES "/%1.txt").arg(QLatin1StringView(langue)));
        if (!fichier.open(QIODevice::ReadOnly))
            qFatal("cannot read the shipped verb file %s", langue);
        for (const QByteArray& ligne : fichier.readAll().split('\n')) {
            if (ligne.trimmed().isEmpty() || lignes == CapaciteVerbes)
                continue;
            contenu += ligne + '\n';
            ++lignes;
        }
    }
    if (lignes != CapaciteVerbes)
        qFatal("the shipped verb files hold fewer than %d verbs", CapaciteVerbes);
    return contenu;
}

} // namespace

class BenchChargementVerbes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void chargeVerbes_data();
    void chargeVerbes();
    void analyseEtTrie();
    void trieSeul();

private:
    QByteArray contenu_;
};

void BenchChargementVerbes::initTestCase()
{
    contenu_ = DeuxCentsVerbes();
}

void BenchChargementVerbes::chargeVerbes_data()
{
    QTest::addColumn<QByteArray>("fichier");
    QTest::newRow("Windows-1252") << contenu_;
    QTest::newRow("UTF-8")
        << QString::fromStdU16String(VersUnicode(contenu_.toStdString())).toUtf8();
}

// Open the file, decide its encoding, read and split it, fill verbesDuFichier, rebuild verbesParTraduction.
void BenchChargementVerbes::chargeVerbes()
{
    QFETCH(QByteArray, fichier);
    RepertoireDeTest repertoire;
    repertoire.ecris("anglais.txt", fichier);
    auto etat = std::make_unique<EtatExercice>();
    QBENCHMARK {
        ChargeVerbes(*etat, LangueEtudiee::Anglais);
    }
    QCOMPARE(NbVerbes(*etat), CapaciteVerbes);
}

// The same without the file: split the bytes, fill verbesDuFichier, rebuild verbesParTraduction.
void BenchChargementVerbes::analyseEtTrie()
{
    const std::string octets = contenu_.toStdString();
    auto etat = std::make_unique<EtatExercice>();
    QBENCHMARK {
        LectureVerbes lecture = AnalyseVerbes(octets);
        etat->verbesDuFichier = std::move(lecture.verbes);
        TrieTraductions(*etat);
    }
    QCOMPARE(NbVerbes(*etat), CapaciteVerbes);
}

void BenchChargementVerbes::trieSeul()
{
    auto etat = std::make_unique<EtatExercice>();
    const LectureVerbes lecture = AnalyseVerbes(contenu_.toStdString());
    etat->verbesDuFichier = lecture.verbes;
    QBENCHMARK {
        TrieTraductions(*etat);
    }
    QCOMPARE(NbVerbes(*etat), CapaciteVerbes);
}

QTEST_APPLESS_MAIN(BenchChargementVerbes)
#include "BenchChargementVerbes.moc"
