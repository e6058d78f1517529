#include "core/scores/ExportOds.h"

#include "core/scores/ArchiveZip.h"
#include "core/scores/TableauExport.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace {

constexpr std::string_view TypeMime = "application/vnd.oasis.opendocument.spreadsheet";

constexpr std::string_view EspacesDeNoms =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " office:version=\"1.2\"";

std::string Manifeste()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\""
           " manifest:version=\"1.2\">"
           "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" manifest:media-type=\""
         + std::string(TypeMime) + "\"/>"
           "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
           "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
           "</manifest:manifest>\n";
}

// Widths of the columns, in the order of TitresColonnes: each fits its title and its values.
constexpr std::array<std::string_view, TitresColonnes.size()> LargeursColonnes = {
    "1.5cm", "3.5cm", "2.5cm", "2cm", "2.5cm", "3.5cm", "1.5cm",
};

// The date shown dd/mm/yyyy, the header in bold, and one style per column for its width.
std::string StylesAutomatiques()
{
    std::string styles =
        "<office:automatic-styles>"
        "<number:date-style style:name=\"JourMoisAnnee\">"
        "<number:day number:style=\"long\"/><number:text>/</number:text>"
        "<number:month number:style=\"long\"/><number:text>/</number:text>"
        "<number:year number:style=\"long\"/></number:date-style>"
        "<style:style style:name=\"Date\" style:family=\"table-cell\""
        " style:data-style-name=\"JourMoisAnnee\"/>"
        "<style:style style:name=\"Titre\" style:family=\"table-cell\">"
        "<style:text-properties fo:font-weight=\"bold\"/></style:style>";
    for (std::size_t i = 0; i < LargeursColonnes.size(); ++i)
        styles += "<style:style style:name=\"Colonne" + std::to_string(i + 1)
                + "\" style:family=\"table-column\"><style:table-column-properties style:column-width=\""
                + std::string(LargeursColonnes[i]) + "\"/></style:style>";
    return styles + "</office:automatic-styles>";
}

bool FinDeLigne(std::string_view texte, std::size_t i)
{
    return i >= texte.size() || texte[i] == '\n' || texte[i] == '\r';
}

// UTF-8 text as the content of a cell's paragraphs: the characters XML gives a meaning to are
// escaped, each line (ended by LF, CR or CR LF) is a paragraph of its own, as a spreadsheet
// keeps the lines of a cell, and a space that XML would collapse (one that starts or ends a
// line, or follows another) is written as the element that keeps it. A cell holds no tab: it
// becomes a space that stays.
std::string TexteXml(std::string_view texte)
{
    std::string xml;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        switch (c) {
        case '&': xml += "&amp;"; break;
        case '<': xml += "&lt;"; break;
        case '>': xml += "&gt;"; break;
        case '\r':
            if (i + 1 < texte.size() && texte[i + 1] == '\n')
                break;
            [[fallthrough]];
        case '\n': xml += "</text:p><text:p>"; break;
        case '\t': xml += "<text:s/>"; break;
        case ' ': {
            const bool seraitPerdu = i == 0 || FinDeLigne(texte, i - 1) || texte[i - 1] == ' '
                                  || FinDeLigne(texte, i + 1);
            xml += seraitPerdu ? "<text:s/>" : " ";
            break;
        }
        default: xml += c;
        }
    }
    return xml;
}

std::string CelluleTexte(std::string_view texte, std::string_view style = {})
{
    std::string cellule = "<table:table-cell";
    if (!style.empty())
        cellule += " table:style-name=\"" + std::string(style) + '"';
    return cellule + " office:value-type=\"string\"><text:p>" + TexteXml(texte)
         + "</text:p></table:table-cell>";
}

std::string CelluleNombre(std::int64_t valeur)
{
    const std::string chiffres = std::to_string(valeur);
    return "<table:table-cell office:value-type=\"float\" office:value=\"" + chiffres + "\"><text:p>"
         + chiffres + "</text:p></table:table-cell>";
}

std::string CelluleDate(double date)
{
    const std::string iso = DateIso(date);
    if (iso.empty())
        return "<table:table-cell/>";
    return "<table:table-cell table:style-name=\"Date\" office:value-type=\"date\" office:date-value=\""
         + iso + "\"><text:p>" + DateJourMoisAnnee(date) + "</text:p></table:table-cell>";
}

std::string LigneScore(std::size_t rang, const Score& score)
{
    return "<table:table-row>" + CelluleNombre(static_cast<std::int64_t>(rang))
         + CelluleTexte(TexteDeCellule(score.nom)) + CelluleDate(score.date)
         + CelluleTexte(TexteDeCellule(score.langue)) + CelluleNombre(score.reponses)
         + CelluleNombre(score.reponsesJustes) + CelluleNombre(score.note) + "</table:table-row>";
}

std::string Contenu(const std::vector<OctetsScore>& scores)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content"
                    + std::string(EspacesDeNoms) + '>' + StylesAutomatiques()
                    + "<office:body><office:spreadsheet><table:table table:name=\"Scores\">";
    for (std::size_t i = 0; i < LargeursColonnes.size(); ++i)
        xml += "<table:table-column table:style-name=\"Colonne" + std::to_string(i + 1) + "\"/>";
    xml += "<table:table-row>";
    for (const std::string_view titre : TitresColonnes)
        xml += CelluleTexte(titre, "Titre");
    xml += "</table:table-row>";
    for (std::size_t i = 0; i < scores.size(); ++i)
        xml += LigneScore(i + 1, DecodeScore(scores[i]));
    return xml + "</table:table></office:spreadsheet></office:body></office:document-content>\n";
}

std::string Styles()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles"
         + std::string(EspacesDeNoms) + "/>\n";
}

} // namespace

std::string ScoresEnOds(const std::vector<OctetsScore>& scores)
{
    const std::string manifeste = Manifeste();
    const std::string styles = Styles();
    const std::string contenu = Contenu(scores);

    // The type comes first and uncompressed, so that a reader recognises the file by its
    // first bytes.
    return ArchiveZip({{"mimetype", TypeMime, false},
                       {"META-INF/manifest.xml", manifeste, true},
                       {"styles.xml", styles, true},
                       {"content.xml", contenu, true}});
}
