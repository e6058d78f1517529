// The CSV a teacher takes away: every byte of it, for names with accents, with the characters
// CSV gives a meaning to, and with those a spreadsheet would run as a formula; and how any
// export reaches its destination.

#include "support/Scores.h"
#include "support/RepertoireDeTest.h"
#include "support/SystemeDefaillant.h"

#include "core/fichiers/ErreurES.h"
#include "core/scores/Score.h"
#include "core/scores/ExportCsv.h"
#include "core/scores/ExportScores.h"

#include <QtTest>

#include <limits>

#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#endif

class TestExportCsv : public QObject {
    Q_OBJECT

private slots:
    void csvOctetParOctet();
    void champsDesNoms_data();
    void champsDesNoms();
    void fichierEcrit();
    void fichierTropLongDitCeQuiManque();
    void echecGardeLAncienFichier_data();
    void echecGardeLAncienFichier();
    void dossierSansNouveauFichierRefuse();
    void nomLongDeDestination();
    void formatSelonLeNom_data();
    void formatSelonLeNom();
    void sansFichierDeScores();
    void jamaisSurLesFichiersDuProgramme_data();
    void jamaisSurLesFichiersDuProgramme();
};

namespace {

OctetsScore ScoreEncode(const std::string& nom, double date, const std::string& langue, int repTot,
                  int repJust, int note)
{
    return EncodeScore(Score{nom, date, langue, repTot, repJust, note});
}

const std::vector<OctetsScore> Fixture = {
    ScoreEncode("\xC9lodie", static_cast<double>(JourDepuis1899(2026, 12, 3)), "Ang", 30, 30, 20),  // Élodie
    ScoreEncode("Zo\xE9;Martin", static_cast<double>(JourDepuis1899(2025, 1, 31)), "All", 12, 7, 12), // Zoé;Martin
    ScoreEncode("Le \"roi\"", static_cast<double>(JourDepuis1899(1999, 7, 14)), "Ang", 3, 0, 0),
    ScoreEncode("", std::numeric_limits<double>::quiet_NaN(), "All", -1, 2, -5),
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
    // A spreadsheet that trims the spaces in front evaluates what follows them.
    QTest::newRow("espace puis =") << QByteArray(" =1+1") << QByteArray("' =1+1");
    QTest::newRow("espaces puis @") << QByteArray("   @x") << QByteArray("'   @x");
    QTest::newRow("espace puis -") << QByteArray(" -2") << QByteArray("' -2");
    QTest::newRow("espace puis tabulation") << QByteArray(" \t1") << QByteArray("' \t1");
    QTest::newRow("espaces seuls") << QByteArray("  ") << QByteArray("  ");
    QTest::newRow("espace puis texte") << QByteArray(" a=1") << QByteArray(" a=1");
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
    const std::string csv = ScoresEnCsv({ScoreEncode(nom.toStdString(), 36526, "Ang", 1, 1, 20)});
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

    QCOMPARE(ExporteScores(dossier.chemin(QStringLiteral("ancien.csv")).toStdString()), std::string());

    QCOMPARE(dossier.lis(QStringLiteral("ancien.csv")), CsvAttendu);
    // Windows files have no mode bits for a group: their access lists say who may do what.
    if (DroitsPosix)
        QCOMPARE(QFile::permissions(dossier.chemin(QStringLiteral("ancien.csv"))),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    QCOMPARE(dossier.lis(QStringLiteral("KELVANE.SCO")), FichierDe(Fixture) + "reste");
    QCOMPARE(QDir(dossier.chemin({})).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase),
             (QStringList{"ancien.csv", "KELVANE.SCO"}));
}

// A score file of 1500 records, two files joined: the export holds the best 1000, ranked, and
// says how many the file holds.
void TestExportCsv::fichierTropLongDitCeQuiManque()
{
    RepertoireDeTest dossier;
    QList<int> notes;
    for (int i = 0; i < 1500; ++i)
        notes << (i < 1000 ? 5 : 20);
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDe(JoueursNotes(notes)));
    const std::string avis = ExporteScores(dossier.chemin(QStringLiteral("scores.csv")).toStdString());
    QVERIFY2(QString::fromStdString(avis).contains(
                 QStringLiteral("compte 1500 records : seuls les 1000 meilleurs sont repris, les 500 autres")),
             avis.c_str());
    const QList<QByteArray> lignes = dossier.lis(QStringLiteral("scores.csv")).split('\n');
    QCOMPARE(lignes.size(), 1 + 1000 + 1); // the header, the records, nothing after the last CR LF
    QVERIFY(lignes.at(1).startsWith("1;J1000;"));
    QVERIFY(lignes.at(1000).startsWith("1000;J499;"));
}

void TestExportCsv::echecGardeLAncienFichier_data()
{
    QTest::addColumn<EtapeDefaillante>("etape");
    QTest::newRow("disque plein") << EtapeDefaillante::DisquePlein;
    QTest::newRow("synchronisation") << EtapeDefaillante::Synchronisation;
    QTest::newRow("renommage") << EtapeDefaillante::Renommage;
}

// A failed export leaves the file it was to replace as it was, and no temporary file; the error
// names the file the user asked for, never the temporary.
void TestExportCsv::echecGardeLAncienFichier()
{
    QFETCH(EtapeDefaillante, etape);
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDe(Fixture));
    dossier.ecris(QStringLiteral("ancien.csv"), "ancien");
    SystemeDefaillant systeme(etape);

    try {
        ExporteScores(dossier.chemin(QStringLiteral("ancien.csv")).toStdString(), systeme);
        QFAIL("no error for a failed export");
    } catch (const ErreurES& erreur) {
        QVERIFY2(QString::fromUtf8(erreur.what()).startsWith(
                     QStringLiteral("Erreur d'entrée/sortie sur le fichier %1 : ")
                         .arg(dossier.chemin(QStringLiteral("ancien.csv")))),
                 erreur.what());
    }

    QCOMPARE(dossier.lis(QStringLiteral("ancien.csv")), QByteArray("ancien"));
    QCOMPARE(QDir(dossier.chemin({})).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase),
             (QStringList{"ancien.csv", "KELVANE.SCO"}));
}

// Where the folder takes no new file, the old file is not rewritten in place, which a full disk
// would leave half written: the export is refused and says why.
void TestExportCsv::dossierSansNouveauFichierRefuse()
{
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDe(Fixture));
    dossier.ecris(QStringLiteral("ancien.csv"), QByteArray(100000, 'x'));
    SystemeDefaillant systeme(EtapeDefaillante::Creation);

    for (const QString& nom : {QStringLiteral("ancien.csv"), QStringLiteral("nouveau.csv")}) {
        try {
            ExporteScores(dossier.chemin(nom).toStdString(), systeme);
            QFAIL("an export in place");
        } catch (const ErreurES& erreur) {
            QCOMPARE(QString::fromUtf8(erreur.what()),
                     QStringLiteral("Erreur d'entrée/sortie sur le fichier %1 : son dossier ne permet pas "
                                    "d'écrire le nouveau fichier à côté puis de le mettre à la place de "
                                    "l'ancien, qui reste tel quel").arg(dossier.chemin(nom)));
        }
    }
    QCOMPARE(dossier.lis(QStringLiteral("ancien.csv")), QByteArray(100000, 'x'));
    QVERIFY(!dossier.existe(QStringLiteral("nouveau.csv")));
}

// A name near the system's limit of 255 bytes still has room for the temporary beside it.
void TestExportCsv::nomLongDeDestination()
{
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDe(Fixture));
    const QString nom = QString(245, 'n') + QStringLiteral(".csv");
    QCOMPARE(nom.size(), 249);
    dossier.ecris(nom, "ancien");

    ExporteScores(dossier.chemin(nom).toStdString());

    QCOMPARE(dossier.lis(nom), CsvAttendu);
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

namespace {

// A symbolic link `nom` to `cible`, as "ln -s" makes it; false when the system makes none. Qt
// makes a shortcut on Windows, a plain file that leads nowhere when written.
bool LieSymboliquement(const QString& cible, const QString& nom)
{
#ifdef _WIN32
    return ::CreateSymbolicLinkW(QDir::toNativeSeparators(nom).toStdWString().c_str(),
                                 QDir::toNativeSeparators(cible).toStdWString().c_str(),
                                 SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)
        && QFileInfo(nom).isSymbolicLink();
#else
    return QFile::link(cible, nom);
#endif
}

} // namespace

void TestExportCsv::jamaisSurLesFichiersDuProgramme_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("role"); // in the refusal
    QTest::newRow("le fichier des scores") << "KELVANE.SCO" << "le fichier des scores";
    QTest::newRow("un lien aux scores") << "lien.csv" << "le fichier des scores";
    QTest::newRow("un autre nom des scores") << "dur.csv" << "le fichier des scores";
    QTest::newRow("un lien aux scores, en .ods") << "lien.ods" << "le fichier des scores";
    QTest::newRow("le mot de passe") << "KELVANE.PWD" << "le fichier du mot de passe";
    QTest::newRow("un lien au mot de passe") << "mdp.csv" << "le fichier du mot de passe";
    QTest::newRow("le journal") << "KELVANE.JNL" << "le journal du fichier des scores";
    QTest::newRow("le verrou") << "KELVANE.LCK" << "le verrou du fichier des scores";
    QTest::newRow("les verbes") << "anglais.txt" << "le fichier de verbes anglais.txt";
    // Not there yet, but the program would take a file there for its own.
    QTest::newRow("le temporaire, absent") << "KELVANE.TMP" << "le fichier temporaire des scores";
    QTest::newRow("des verbes absents") << "allemand.txt" << "le fichier de verbes allemand.txt";
}

// Whatever name leads to it, a file of the working folder that the program uses is never
// replaced by the export, nor created by it.
void TestExportCsv::jamaisSurLesFichiersDuProgramme()
{
    QFETCH(QString, destination);
    QFETCH(QString, role);
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDe(Fixture));
    dossier.ecris(QStringLiteral("KELVANE.PWD"), "Secret\n");
    dossier.ecris(QStringLiteral("KELVANE.JNL"), {});
    dossier.ecris(QStringLiteral("KELVANE.LCK"), {});
    dossier.ecris(QStringLiteral("anglais.txt"), "be*was*been*\xEAtre\r\n");
    const std::pair<QString, QString> liens[] = {
        {QStringLiteral("lien.csv"), dossier.chemin(QStringLiteral("KELVANE.SCO"))},
        {QStringLiteral("lien.ods"), dossier.chemin(QStringLiteral("KELVANE.SCO"))},
        {QStringLiteral("mdp.csv"), QStringLiteral("KELVANE.PWD")}};
    bool lies = true;
    for (const auto& [lien, cible] : liens)
        lies = lies && LieSymboliquement(cible, dossier.chemin(lien));
    if (!lies) {
#ifndef _WIN32
        QFAIL("symbolic links not made");
#endif
        if (std::any_of(std::begin(liens), std::end(liens), [&](const auto& lien) { return lien.first == destination; }))
            QSKIP("this Windows makes no symbolic links (only for a privileged account or in "
                  "developer mode; Wine makes none)");
    }
    QCOMPARE(SystemePosix().Lie(dossier.chemin(QStringLiteral("KELVANE.SCO")).toStdString(),
                                dossier.chemin(QStringLiteral("dur.csv")).toStdString()), 0);
    const QStringList fichiers = QDir(dossier.chemin({})).entryList(QDir::Files | QDir::System);
    QList<QByteArray> avant;
    for (const QString& fichier : fichiers)
        avant << dossier.lis(fichier);

    try {
        ExporteScores(dossier.chemin(destination).toStdString());
        QFAIL("a file of the program's was taken as the destination");
    } catch (const ErreurES& erreur) {
        QCOMPARE(QString::fromUtf8(erreur.what()),
                 QStringLiteral("Erreur d'entrée/sortie sur le fichier %1 : c'est %2 lui-même, sur lequel "
                                "l'export n'écrit pas").arg(dossier.chemin(destination), role));
    }
    QCOMPARE(QDir(dossier.chemin({})).entryList(QDir::Files | QDir::System), fichiers);
    for (qsizetype i = 0; i < fichiers.size(); ++i)
        QCOMPARE(dossier.lis(fichiers[i]), avant[i]);
}

QTEST_GUILESS_MAIN(TestExportCsv)
#include "tst_export_csv.moc"
