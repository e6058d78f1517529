// The OpenDocument spreadsheet a teacher takes away: the container as the format requires it,
// cells of the right types holding every name as it is, and the file as LibreOffice reads it.

#include "support/RepertoireDeTest.h"
#include "support/Scores.h"

#include "core/scores/ExportOds.h"
#include "core/scores/ExportScores.h"
#include "core/scores/Score.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <zip.h>

#include <limits>
#include <memory>

class TestExportOds : public QObject {
    Q_OBJECT

private slots:
    void conteneur();
    void cellules();
    void lignesDeTitre();
    void ouvertParLibreOffice();
};

namespace {

OctetsScore ScoreEncode(const std::string& nom, double date, const std::string& langue, int repTot,
                  int repJust, int note)
{
    return EncodeScore(Score{nom, date, langue, repTot, repJust, note});
}

double Jour(int annee, unsigned mois, unsigned jour)
{
    return static_cast<double>(JourDepuis1899(annee, mois, jour));
}

// Names a spreadsheet would turn into something else from a CSV, and names that XML cannot
// hold as they are.
const std::vector<OctetsScore> Fixture = {
    ScoreEncode("\xC9lodie", Jour(2026, 12, 3), "Ang", 30, 30, 20),        // Élodie
    ScoreEncode("0012", Jour(2025, 1, 31), "All", 12, 7, 12),
    ScoreEncode("=A3", Jour(1999, 7, 14), "Ang", 3, 0, 0),
    ScoreEncode("1/2", Jour(2026, 2, 28), "Ang", 5, 5, 20),
    ScoreEncode("<b>&amp;\"'", Jour(2000, 1, 1), "All", 1, 0, 0),
    ScoreEncode("  a  b ", Jour(2000, 1, 1), "All", 1, 0, 0),
    ScoreEncode("a\tb\x1B" "c", Jour(2000, 1, 1), "All", 1, 0, 0),
    ScoreEncode(std::string("\0\x81-", 3), std::numeric_limits<double>::quiet_NaN(), "All", -1, 2, -5),
    ScoreEncode("x\ny\r\n z\r", Jour(2000, 1, 1), "All", 1, 0, 0),
};

// The cells as a spreadsheet is to read them, row after row, text as shown.
const QList<QStringList> Attendues = {
    {"Rang", "Nom", "Date", "Langue", "Réponses", "Réponses justes", "Note"},
    {"1", "Élodie", "03/12/2026", "Ang", "30", "30", "20"},
    {"2", "0012", "31/01/2025", "All", "12", "7", "12"},
    {"3", "=A3", "14/07/1999", "Ang", "3", "0", "0"},
    {"4", "1/2", "28/02/2026", "Ang", "5", "5", "20"},
    {"5", "<b>&amp;\"'", "01/01/2000", "All", "1", "0", "0"},
    {"6", "  a  b ", "01/01/2000", "All", "1", "0", "0"},
    {"7", "a b\uFFFDc", "01/01/2000", "All", "1", "0", "0"}, // a cell holds no tab: a space
    {"8", "\uFFFD\uFFFD-", "", "All", "-1", "2", "-5"},
    {"9", "x\ny\n z\n", "01/01/2000", "All", "1", "0", "0"},
};

struct FermeArchive {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

// The members of an archive, in their order, with their bytes and whether each is compressed.
struct Membre {
    QString nom;
    QByteArray octets;
    bool compresse = false;
};

QList<Membre> Membres(const QByteArray& fichier)
{
    zip_error_t erreur;
    zip_error_init(&erreur);
    zip_source_t* source = zip_source_buffer_create(fichier.constData(), static_cast<zip_uint64_t>(fichier.size()), 0, &erreur);
    std::unique_ptr<zip_t, FermeArchive> archive(zip_open_from_source(source, ZIP_CHECKCONS | ZIP_RDONLY, &erreur));
    if (!archive) {
        zip_source_free(source);
        qWarning("not a zip archive: %s", zip_error_strerror(&erreur));
        return {};
    }
    QList<Membre> membres;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
        const auto indice = static_cast<zip_uint64_t>(i);
        zip_stat_t etat;
        zip_stat_index(archive.get(), indice, 0, &etat);
        QByteArray octets(static_cast<qsizetype>(etat.size), '\0');
        zip_file_t* membre = zip_fopen_index(archive.get(), indice, 0);
        const zip_int64_t lus = zip_fread(membre, octets.data(), etat.size);
        zip_fclose(membre);
        if (lus != static_cast<zip_int64_t>(etat.size))
            return {};
        membres.append({QString::fromUtf8(etat.name), octets, etat.comp_method != ZIP_CM_STORE});
    }
    return membres;
}

QByteArray LuDans(const QByteArray& fichier, const QString& nom)
{
    for (const Membre& membre : Membres(fichier))
        if (membre.nom == nom)
            return membre.octets;
    return {};
}

QByteArray Ods(const std::vector<OctetsScore>& scores)
{
    const std::string octets = ScoresEnOds(scores);
    return QByteArray(octets.data(), static_cast<qsizetype>(octets.size()));
}

// One cell of content.xml: its type, its value attribute, its text as shown.
struct Cellule {
    QString type;
    QString valeur;
    QString texte;
    QString style;
    bool operator==(const Cellule&) const = default;
};

QString Texte(QXmlStreamReader& xml)
{
    // Its elements stand for the spaces it would otherwise collapse.
    QString texte = QStringLiteral("");
    while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != u"p") {
        if (xml.isCharacters())
            texte += xml.text();
        else if (xml.isStartElement() && xml.name() == u"s")
            texte += ' ';
    }
    return texte;
}

QList<QList<Cellule>> Lignes(const QByteArray& contenu)
{
    QList<QList<Cellule>> lignes;
    QXmlStreamReader xml(contenu);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"table-row") {
            lignes.append(QList<Cellule>());
        } else if (xml.name() == u"table-cell") {
            const QXmlStreamAttributes attributs = xml.attributes();
            const QString type = attributs.value(QLatin1String("office:value-type")).toString();
            const QString valeur = type == u"date" ? attributs.value(QLatin1String("office:date-value")).toString()
                                                   : attributs.value(QLatin1String("office:value")).toString();
            lignes.last().append(Cellule{type, valeur, {}, attributs.value(QLatin1String("table:style-name")).toString()});
        } else if (xml.name() == u"p") {
            // One paragraph per line of the cell.
            const QString paragraphe = Texte(xml);
            QString& texte = lignes.last().last().texte;
            texte = texte.isNull() ? paragraphe : texte + '\n' + paragraphe;
        }
    }
    if (xml.hasError())
        qWarning("content.xml: %s", qPrintable(xml.errorString()));
    return xml.hasError() ? QList<QList<Cellule>>() : lignes;
}

// Cells of a CSV that LibreOffice wrote: "," between fields, text in quotes, quotes doubled.
QList<QStringList> LitCsv(const QString& csv)
{
    QList<QStringList> lignes{{}};
    QString champ;
    bool cite = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv[i];
        if (cite && c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
            champ += c;
            ++i;
        } else if (c == '"') {
            cite = !cite;
        } else if (!cite && c == ',') {
            lignes.last() << champ;
            champ.clear();
        } else if (!cite && c == '\n') {
            lignes.last() << champ;
            champ.clear();
            lignes.append(QStringList());
        } else if (c != '\r' || cite) {
            champ += c;
        }
    }
    if (lignes.last().isEmpty())
        lignes.removeLast();
    return lignes;
}

} // namespace

// The type first, uncompressed and with no extra field, so that its name and the type lie at
// the fixed offsets where readers look; then the manifest naming every part.
void TestExportOds::conteneur()
{
    const QByteArray ods = Ods(Fixture);

    QCOMPARE(ods.mid(30, 8 + 46), QByteArray("mimetypeapplication/vnd.oasis.opendocument.spreadsheet"));
    const QList<Membre> membres = Membres(ods);
    QCOMPARE(membres.size(), 4);
    QCOMPARE(membres[0].nom, QStringLiteral("mimetype"));
    QVERIFY(!membres[0].compresse);
    QStringList noms;
    for (const Membre& membre : membres)
        noms << membre.nom;
    QCOMPARE(noms, (QStringList{"mimetype", "META-INF/manifest.xml", "styles.xml", "content.xml"}));

    QXmlStreamReader manifeste(LuDans(ods, QStringLiteral("META-INF/manifest.xml")));
    QStringList parties;
    while (!manifeste.atEnd())
        if (manifeste.readNext() == QXmlStreamReader::StartElement && manifeste.name() == u"file-entry")
            parties << manifeste.attributes().value(QLatin1String("manifest:full-path")).toString() + ' '
                           + manifeste.attributes().value(QLatin1String("manifest:media-type")).toString();
    QVERIFY2(!manifeste.hasError(), qPrintable(manifeste.errorString()));
    QCOMPARE(parties, (QStringList{"/ application/vnd.oasis.opendocument.spreadsheet",
                                   "content.xml text/xml", "styles.xml text/xml"}));
    QXmlStreamReader styles(LuDans(ods, QStringLiteral("styles.xml")));
    while (!styles.atEnd())
        styles.readNext();
    QVERIFY2(!styles.hasError(), qPrintable(styles.errorString()));
}

// Numbers as numbers, dates as dates with their style, names and languages as text, each
// holding exactly the characters of the record.
void TestExportOds::cellules()
{
    const QList<QList<Cellule>> lignes = Lignes(LuDans(Ods(Fixture), QStringLiteral("content.xml")));
    QCOMPARE(lignes.size(), Attendues.size());
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QStringList& attendue = Attendues[i];
        const QString date = attendue[2].isEmpty()
            ? QString()
            : attendue[2].mid(6) + '-' + attendue[2].mid(3, 2) + '-' + attendue[2].left(2);
        const QList<Cellule> cellules = {
            {"float", attendue[0], attendue[0], ""},
            {"string", "", attendue[1], ""},
            date.isEmpty() ? Cellule{} : Cellule{"date", date, attendue[2], "Date"},
            {"string", "", attendue[3], ""},
            {"float", attendue[4], attendue[4], ""},
            {"float", attendue[5], attendue[5], ""},
            {"float", attendue[6], attendue[6], ""},
        };
        QVERIFY2(lignes[i] == cellules, qPrintable(QStringLiteral("ligne %1").arg(i)));
    }
}

// The header row in bold, one column style per column, each with its width.
void TestExportOds::lignesDeTitre()
{
    const QByteArray contenu = LuDans(Ods({}), QStringLiteral("content.xml"));
    const QList<QList<Cellule>> lignes = Lignes(contenu);
    QCOMPARE(lignes.size(), 1);
    QStringList titres;
    for (const Cellule& cellule : lignes[0]) {
        QCOMPARE(cellule.type, QStringLiteral("string"));
        QCOMPARE(cellule.style, QStringLiteral("Titre"));
        titres << cellule.texte;
    }
    QCOMPARE(titres, Attendues[0]);
    QXmlStreamReader xml(contenu);
    QStringList largeurs;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"table-column-properties")
            largeurs << xml.attributes().value(QLatin1String("style:column-width")).toString();
    QCOMPARE(largeurs.size(), 7);
    QVERIFY(!largeurs.contains(QString()));
}

// LibreOffice opens the exported file and gives every cell back as it was written.
void TestExportOds::ouvertParLibreOffice()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    QVERIFY2(!soffice.isEmpty(), "LibreOffice (libreoffice-calc-nogui, in scripts/paquets.sh) is not installed");
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("KELVANE.SCO"), FichierDe(Fixture));
    ExporteScores(dossier.chemin(QStringLiteral("scores.ods")).toStdString());

    // A profile of its own, so that the run depends on no user's settings and leaves none.
    QTemporaryDir profil;
    QProcess libreOffice;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("HOME"), profil.path());
    libreOffice.setProcessEnvironment(environnement);
    libreOffice.setWorkingDirectory(dossier.chemin({}));
    libreOffice.start(soffice, {"-env:UserInstallation=file://" + profil.path(), "--headless",
                                "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1",
                                "--outdir", dossier.chemin(QStringLiteral("converti")),
                                dossier.chemin(QStringLiteral("scores.ods"))});
    QVERIFY(libreOffice.waitForFinished(180000));
    QCOMPARE(libreOffice.exitCode(), 0);

    const QByteArray csv = dossier.lis(QStringLiteral("converti/scores.csv"));
    QVERIFY2(!csv.isEmpty(), libreOffice.readAll().constData());
    QCOMPARE(LitCsv(QString::fromUtf8(csv)), Attendues);
}

QTEST_GUILESS_MAIN(TestExportOds)
#include "tst_export_ods.moc"
