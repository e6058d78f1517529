// The CSV a teacher takes away: every byte of it, for names with accents, with the characters
// CSV gives a meaning to, and with those a spreadsheet would run as a formula; and how any
// export reaches its destination.

#include "support/Scores.h"
#include "support/RepertoireDeTest.h"
#include "support/SystemeDefaillant.h"

#include "core/ErreurES.h"
#include "core/Score.h"
#include "core/ExportCsv.h"
#include "core/ExportScores.h"

#include <QtTest>

#include <limits>

#include <unistd.h>

class TestExportCsv : public QObject {
    Q_OBJECT

private slots:
    void csvOctetParOctet();
    void champsDesNoms_data();
    void champsDesNoms();
    void fichierEcrit();
    void echecGardeLAncienFichier_data();
    void echecGardeLAncienFichier();
    void dossierSansNouveauFichier();
    void formatSelonLeNom_data();
    void formatSelonLeNom();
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

void TestExportCsv::champsDesNoms_data()
{
    QTest::addColumn<QByteArray>("nom");   // Windows-1252, as stored
    QTest::addColumn<QByteArray>("champ"); // UTF-8, as written

    // What a spreadsheet runs or drops in front of a formula is marked as text.
    QTest::newRow("=") << QByteArray("=A3") << QByteArray("'=A3");
    QTest::newRow("= d'une fonction") << QByteArray("=NOW()") << QByteArray("'=NOW()");
    QTest::newRow("+") << QByteArray("+1") << QByteArray("'+1");
    QTest::newRow("- seul") << QByteArray("-") << QByteArray("'-");
    QTest::newRow("@") << QByteArray("@x") << QByteArray("'@x");
    QTest::newRow("tabulation") << QByteArray("\t=1") << QByteArray("'\t=1");
    QTest::newRow("retour chariot") << QByteArray("\r=1") << QByteArray("\"'\r=1\"");
    QTest::newRow("= et ;") << QByteArray("=1;2") << QByteArray("\"'=1;2\"");
    // Elsewhere in the name, the same characters are plain text.
    QTest::newRow("= au milieu") << QByteArray("a=b-c") << QByteArray("a=b-c");
    QTest::newRow("apostrophe") << QByteArray("'a") << QByteArray("'a");
    // A CSV cannot say a field is text: digits and fractions are written as they are.
    QTest::newRow("zéros en tête") << QByteArray("0012") << QByteArray("0012");
    QTest::newRow("fraction") << QByteArray("1/2") << QByteArray("1/2");
    // Control characters are shown as the replacement character, never written raw.
    QTest::newRow("NUL") << QByteArray("a\0b", 3) << QByteArray("a\xEF\xBF\xBD" "b");
    QTest::newRow("ESC") << QByteArray("\x1B[31m") << QByteArray("\xEF\xBF\xBD[31m");
    QTest::newRow("DEL") << QByteArray("a\x7F") << QByteArray("a\xEF\xBF\xBD");
    QTest::newRow("octets non définis") << QByteArray("\x81\x8D\x8F\x90\x9D")
                                        << QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    QTest::newRow("octets définis de 0x80 à 0x9F") << QByteArray("\x80\x92\x9C") << QByteArray("€’œ");
}

void TestExportCsv::champsDesNoms()
{
    QFETCH(QByteArray, nom);
    QFETCH(QByteArray, champ);
    const std::string csv = ScoresEnCsv({Score(nom.toStdString(), 36526, "Ang", 1, 1, 20)});
    const QByteArray ligne = QByteArray(csv.data(), static_cast<qsizetype>(csv.size())).split('\n').at(1);
    QCOMPARE(ligne, "1;" + champ + ";01/01/2000;Ang;1;1;20\r");
}

void TestExportCsv::fichierEcrit()
{
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDe(Fixture) + "reste");
    dossier.ecris(QStringLiteral("ancien.csv"), QByteArray(100000, 'x'));
    QVERIFY(QFile::setPermissions(dossier.chemin(QStringLiteral("ancien.csv")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

    ExporteScores(dossier.chemin(QStringLiteral("ancien.csv")).toStdString());

    QCOMPARE(dossier.lis(QStringLiteral("ancien.csv")), CsvAttendu);
    QCOMPARE(QFile::permissions(dossier.chemin(QStringLiteral("ancien.csv"))),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    QCOMPARE(dossier.lis(QStringLiteral("KELVANE.SCO")), FichierDe(Fixture) + "reste");
    QCOMPARE(QDir(dossier.chemin({})).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase),
             (QStringList{"ancien.csv", "KELVANE.SCO"}));
}

void TestExportCsv::echecGardeLAncienFichier_data()
{
    QTest::addColumn<EtapeDefaillante>("etape");
    QTest::newRow("disque plein") << EtapeDefaillante::DisquePlein;
    QTest::newRow("synchronisation") << EtapeDefaillante::Synchronisation;
    QTest::newRow("renommage") << EtapeDefaillante::Renommage;
}

// A failed export leaves the file it was to replace as it was, and no temporary file.
void TestExportCsv::echecGardeLAncienFichier()
{
    QFETCH(EtapeDefaillante, etape);
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDe(Fixture));
    dossier.ecris(QStringLiteral("ancien.csv"), "ancien");
    SystemeDefaillant systeme(etape);

    QVERIFY_THROWS_EXCEPTION(ErreurES, ExporteScores(dossier.chemin(QStringLiteral("ancien.csv")).toStdString(), systeme));

    QCOMPARE(dossier.lis(QStringLiteral("ancien.csv")), QByteArray("ancien"));
    QCOMPARE(QDir(dossier.chemin({})).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase),
             (QStringList{"ancien.csv", "KELVANE.SCO"}));
}

// Where the folder takes no new file, a file that is there is rewritten in place.
void TestExportCsv::dossierSansNouveauFichier()
{
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDe(Fixture));
    dossier.ecris(QStringLiteral("ancien.csv"), QByteArray(100000, 'x'));
    SystemeDefaillant systeme(EtapeDefaillante::Creation);

    ExporteScores(dossier.chemin(QStringLiteral("ancien.csv")).toStdString(), systeme);
    QCOMPARE(dossier.lis(QStringLiteral("ancien.csv")), CsvAttendu);

    QVERIFY_THROWS_EXCEPTION(ErreurES, ExporteScores(dossier.chemin(QStringLiteral("nouveau.csv")).toStdString(), systeme));
    QVERIFY(!dossier.existe(QStringLiteral("nouveau.csv")));
}

void TestExportCsv::formatSelonLeNom_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("ods");
    QTest::newRow(".ods") << "scores.ods" << true;
    QTest::newRow(".ODS") << "/tmp/Classe.ODS" << true;
    QTest::newRow(".Ods") << "a.Ods" << true;
    QTest::newRow(".ods seul") << ".ods" << true;
    QTest::newRow(".csv") << "scores.csv" << false;
    QTest::newRow("sans extension") << "scores" << false;
    QTest::newRow("ods sans point") << "scoresods" << false;
    QTest::newRow(".ods au milieu") << "scores.ods.csv" << false;
    QTest::newRow(".odt") << "scores.odt" << false;
}

void TestExportCsv::formatSelonLeNom()
{
    QFETCH(QString, nom);
    QFETCH(bool, ods);
    QCOMPARE(FormatDe(nom.toStdString()) == FormatExport::OpenDocument, ods);
}

void TestExportCsv::sansFichierDeScores()
{
    RepertoireDeTest dossier;
    try {
        ExporteScores(dossier.chemin(QStringLiteral("scores.csv")).toStdString());
        QFAIL("no error for a missing score file");
    } catch (const AucunScoreEnregistre& erreur) {
        QCOMPARE(QString::fromUtf8(erreur.what()),
                 QStringLiteral("aucun score enregistré : %1 n'existe pas").arg(dossier.chemin(QStringLiteral("KELVANE.SCO"))));
    }
    QVERIFY(!dossier.existe(QStringLiteral("scores.csv")));
}

void TestExportCsv::jamaisSurLeFichierDesScores_data()
{
    QTest::addColumn<QString>("destination");
    QTest::newRow("le fichier") << "KELVANE.SCO";
    QTest::newRow("un lien") << "lien.csv";
    QTest::newRow("un autre nom") << "dur.csv";
    QTest::newRow("un lien, en .ods") << "lien.ods";
}

// Whatever name leads to it, the score file is never replaced by its CSV.
void TestExportCsv::jamaisSurLeFichierDesScores()
{
    QFETCH(QString, destination);
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDe(Fixture));
    for (const QString& lien : {QStringLiteral("lien.csv"), QStringLiteral("lien.ods")})
        QVERIFY(QFile::link(dossier.chemin(QStringLiteral("KELVANE.SCO")), dossier.chemin(lien)));
    QCOMPARE(SystemePosix().Lie(dossier.chemin(QStringLiteral("KELVANE.SCO")).toStdString(),
                                dossier.chemin(QStringLiteral("dur.csv")).toStdString()), 0);
    try {
        ExporteScores(dossier.chemin(destination).toStdString());
        QFAIL("the score file was taken as the destination");
    } catch (const ErreurES& erreur) {
        QVERIFY2(QString::fromUtf8(erreur.what()).contains(QStringLiteral("c'est le fichier des scores lui-même")),
                 erreur.what());
    }
    QCOMPARE(dossier.lis(QStringLiteral("KELVANE.SCO")), FichierDe(Fixture));
}

QTEST_GUILESS_MAIN(TestExportCsv)
#include "tst_export_csv.moc"
