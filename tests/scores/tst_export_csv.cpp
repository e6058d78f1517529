// The CSV a teacher takes away: every byte of it, for names with accents and with the
// characters CSV gives a meaning to.

#include "support/Scores.h"
#include "support/RepertoireDeTest.h"

#include "core/ErreurES.h"
#include "core/Score.h"
#include "core/ExportCsv.h"

#include <QtTest>

#include <limits>

#include <unistd.h>

class TestExportCsv : public QObject {
    Q_OBJECT

private slots:
    void csvOctetParOctet();
    void fichierEcrit();
    void sansFichierDeScores();
    void jamaisSurLeFichierDesScores_data();
    void jamaisSurLeFichierDesScores();
};

namespace {

OctetsScore Score(const std::string& nom, double date, const std::string& langue, int repTot,
                  int repJust, int note)
{
    return EncodeScore(TScore{nom, date, langue, repTot, repJust, note});
}

const std::vector<OctetsScore> Fixture = {
    Score("\xC9lodie", static_cast<double>(JourDepuis1899(2026, 12, 3)), "Ang", 30, 30, 20),  // Élodie
    Score("Zo\xE9;Martin", static_cast<double>(JourDepuis1899(2025, 1, 31)), "All", 12, 7, 12), // Zoé;Martin
    Score("Le \"roi\"", static_cast<double>(JourDepuis1899(1999, 7, 14)), "Ang", 3, 0, 0),
    Score("", std::numeric_limits<double>::quiet_NaN(), "All", -1, 2, -5),
};

const QByteArray CsvAttendu =
    "\xEF\xBB\xBF"
    "Rang;Nom;Date;Langue;R\xC3\xA9ponses;R\xC3\xA9ponses justes;Note\r\n"
    "1;\xC3\x89lodie;03/12/2026;Ang;30;30;20\r\n"
    "2;\"Zo\xC3\xA9;Martin\";31/01/2025;All;12;7;12\r\n"
    "3;\"Le \"\"roi\"\"\";14/07/1999;Ang;3;0;0\r\n"
    "4;;;All;-1;2;-5\r\n";

} // namespace

void TestExportCsv::csvOctetParOctet()
{
    const std::string csv = ScoresEnCsv(Fixture);
    QCOMPARE(QByteArray(csv.data(), static_cast<qsizetype>(csv.size())), CsvAttendu);
}

void TestExportCsv::fichierEcrit()
{
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDe(Fixture) + "reste");
    dossier.ecris(QStringLiteral("ancien.csv"), QByteArray(100000, 'x'));

    ExporteScoresCsv(dossier.chemin(QStringLiteral("ancien.csv")).toStdString());

    QCOMPARE(dossier.lis(QStringLiteral("ancien.csv")), CsvAttendu);
    QCOMPARE(dossier.lis(QStringLiteral("KELVANE.SCO")), FichierDe(Fixture) + "reste");
}

void TestExportCsv::sansFichierDeScores()
{
    RepertoireDeTest dossier;
    try {
        ExporteScoresCsv(dossier.chemin(QStringLiteral("scores.csv")).toStdString());
        QFAIL("no error for a missing score file");
    } catch (const ErreurES& erreur) {
        QVERIFY2(QString::fromUtf8(erreur.what()).contains(QStringLiteral("KELVANE.SCO : fichier ou dossier introuvable")),
                 erreur.what());
    }
    QVERIFY(!dossier.existe(QStringLiteral("scores.csv")));
}

void TestExportCsv::jamaisSurLeFichierDesScores_data()
{
    QTest::addColumn<QString>("destination");
    QTest::newRow("le fichier") << "KELVANE.SCO";
    QTest::newRow("un lien") << "lien.csv";
    QTest::newRow("un autre nom") << "dur.csv";
}

// Whatever name leads to it, the score file is never replaced by its CSV.
void TestExportCsv::jamaisSurLeFichierDesScores()
{
    QFETCH(QString, destination);
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDe(Fixture));
    QVERIFY(QFile::link(dossier.chemin(QStringLiteral("KELVANE.SCO")), dossier.chemin(QStringLiteral("lien.csv"))));
    QCOMPARE(::link(qPrintable(dossier.chemin(QStringLiteral("KELVANE.SCO"))),
                    qPrintable(dossier.chemin(QStringLiteral("dur.csv")))), 0);
    try {
        ExporteScoresCsv(dossier.chemin(destination).toStdString());
        QFAIL("the score file was taken as the destination");
    } catch (const ErreurES& erreur) {
        QVERIFY2(QString::fromUtf8(erreur.what()).contains(QStringLiteral("c'est le fichier des scores lui-même")),
                 erreur.what());
    }
    QCOMPARE(dossier.lis(QStringLiteral("KELVANE.SCO")), FichierDe(Fixture));
}

QTEST_GUILESS_MAIN(TestExportCsv)
#include "tst_export_csv.moc"
