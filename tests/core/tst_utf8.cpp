/*
 * Checks the path of a verb file from raw bytes to Windows-1252 fields, one stage at a time and
 * then as a whole. DetecteurCodage first decides the encoding from the bytes; DecodeurTexte, told
 * that encoding, turns them into Windows-1252, puts "?" for what has no byte there and records
 * where. Both take their input in pieces, so the helpers feed them pieces of several sizes and
 * expect one result. The later tests write a file, load it with ChargeVerbes, and look at the
 * stored verbs and at the line numbers in the report.
 */
#include "core/verbes/ChargeVerbes.h"
#include "core/texte/Decodage.h"

#include "support/RepertoireDeTest.h"

#include <QtTest>

#include <memory>

namespace {

const QByteArray Marque = "\xEF\xBB\xBF";
// U+FEFF in UTF-16, low byte first here and high byte first below.
const QByteArray MarquePetitBoutiste = "\xFF\xFE";
const QByteArray MarqueGrandBoutiste = "\xFE\xFF";

Codage CodageTrouve(const QByteArray& octets, int taille)
{
    DetecteurCodage detecteur;
    const std::string texte = octets.toStdString();
    // taille must be positive or the loop never ends. substr shortens the last piece, and an empty
    // text makes no call to Ajoute at all. The views point into texte, which outlives the loop.
    for (std::size_t debut = 0; debut < texte.size(); debut += static_cast<std::size_t>(taille))
        detecteur.Ajoute(std::string_view(texte).substr(debut, static_cast<std::size_t>(taille)));
    return detecteur.Resultat();
}

// The decoded text, each "?" that replaced something shown as "<?>".
QByteArray Decode(const QByteArray& octets, Codage codage, int taille)
{
    DecodeurTexte decodeur(codage);
    TexteDecode sortie;
    const std::string texte = octets.toStdString();
    for (std::size_t debut = 0; debut < texte.size(); debut += static_cast<std::size_t>(taille))
        decodeur.Ajoute(std::string_view(texte).substr(debut, static_cast<std::size_t>(taille)), sortie);
    // A sequence still open after the last piece can only be judged here: "a" and the first three
    // bytes of an emoji give their "?" at this call.
    decodeur.Termine(sortie);
    QByteArray marque;
    std::size_t debut = 0;
    // The positions are indexes into sortie.texte in ascending order. For "w?ocz" with position 1,
    // the loop appends "w" and the marker, skips the "?", and the last line appends "ocz". A "?"
    // typed in the source has no position and stays plain.
    for (std::size_t remplacement : sortie.remplacements) {
        marque += QByteArray::fromStdString(sortie.texte.substr(debut, remplacement - debut)) + "<?>";
        debut = remplacement + 1;
    }
    return marque + QByteArray::fromStdString(sortie.texte.substr(debut));
}

// The same verbs, written by the test in each encoding. Accented letters, ß, œ and €; fields
// longer than 20 characters; third asterisks at the 255th and the 256th character, far beyond
// the 255th byte in UTF-8; a line outside the format.
QString VerbesAccentues()
{
    // Ten lines, of which seven load as verbs. 252 é and three asterisks put the third asterisk at
    // 255, and the line loads; with 253 é it falls at 256, and the line gives no verb. In UTF-8
    // the 252 é alone take 504 bytes, so a limit counted on the undecoded bytes would lose the
    // first of these lines too.
    return QStringLiteral("sein*war*gewesen*être\r\n"
                          "beißen*biss*gebissen*mordre\r\n"
                          "œuvrer*œuvra*œuvré*travailler\r\n"
                          "kosten*kostete*gekostet*coûter 5 €\r\n"
                          "ça*va\r\n"
                          "ééééééééééééééééééééééé*à*ü*dépasser la longueur permise\r\n")
        + QString(252, QChar(u'é')) + QStringLiteral("***fin\r\n")
        + QString(253, QChar(u'é')) + QStringLiteral("***trop loin\r\n")
        + QStringLiteral("x\r\nétudier*Œ*Ÿ*étudier\r\n");
}

QByteArray En1252(const QString& texte)
{
    QByteArray octets;
    for (QChar c : texte) {
        // These four characters have a byte in the code page that differs from their Unicode
        // number; the accented letters and ß have the same number in both.
        switch (c.unicode()) {
        case u'€': octets += '\x80'; break;
        case u'œ': octets += '\x9C'; break;
        case u'Œ': octets += '\x8C'; break;
        case u'Ÿ': octets += '\x9F'; break;
        default:
            // qFatal ends the program, so a new fixture character without an entry above cannot
            // turn into a wrong byte unseen.
            if (c.unicode() > 0xFF)
                qFatal("the fixture holds a character outside Latin-1 and the test's table");
            octets += static_cast<char>(c.unicode());
        }
    }
    return octets;
}

// With its byte order mark, as Notepad saves "Unicode".
QByteArray EnUtf16(const QString& texte, bool grandBoutiste)
{
    QByteArray octets;
    for (QChar c : QChar(QChar::ByteOrderMark) + texte) {
        // é is U+00E9, so haut is 00 and bas is E9: little-endian writes E9 00, big-endian 00 E9.
        // The byte order mark goes through the same steps and comes out as FF FE or FE FF.
        const char haut = static_cast<char>(c.unicode() >> 8);
        const char bas = static_cast<char>(c.unicode() & 0xFF);
        octets.append(grandBoutiste ? haut : bas).append(grandBoutiste ? bas : haut);
    }
    return octets;
}

// Four entries for each verb, one after the other, so that a single QCOMPARE covers all fields and
// reports the first that differs. nombre must not exceed the number of verbs loaded.
QByteArrayList Champs(const TableVerbes& table, int nombre)
{
    QByteArrayList champs;
    for (int i = 1; i <= nombre; ++i) {
        const Verbe& verbe = table.at(static_cast<std::size_t>(i) - 1);
        champs << QByteArray::fromStdString(verbe.infinitif) << QByteArray::fromStdString(verbe.preterit)
               << QByteArray::fromStdString(verbe.participe) << QByteArray::fromStdString(verbe.traduction);
    }
    return champs;
}

// The state and the report of one load, kept together so that a test can load two files and
// compare them.
struct Chargement {
    std::unique_ptr<EtatExercice> etat = std::make_unique<EtatExercice>();
    RapportChargement rapport;
};

// The content goes to allemand.txt in a test directory, the file read for LangueEtudiee::Allemand.
// The directory object is created before the load and lives until the return, while the tables and
// the report go to the caller.
Chargement Charge(const QByteArray& contenu)
{
    RepertoireDeTest repertoire;
    repertoire.ecris("allemand.txt", contenu);
    Chargement chargement;
    chargement.rapport = ChargeVerbes(*chargement.etat, LangueEtudiee::Allemand);
    return chargement;
}

// Verbs are numbered from 1 in the tests, in file order, and lines that give no verb are not
// counted.
Verbe VerbeLu(const Chargement& chargement, int numero)
{
    return chargement.etat->verbesDuFichier.at(static_cast<std::size_t>(numero) - 1);
}

} // namespace

// Needed for the codage columns; it stands outside the unnamed namespace because the macro must be
// used at global scope.
Q_DECLARE_METATYPE(Codage)

class TestUtf8 : public QObject {
    Q_OBJECT

private slots:
    void detection_data();
    void detection();
    void decodage_data();
    void decodage();
    void memesVerbesDansLesDeuxCodages_data();
    void memesVerbesDansLesDeuxCodages();
    void marqueDOrdreAvecCaracteresHorsCodePage();
    void sequenceInvalideLuEnWindows1252();
    void caractereHorsCodePageRemplace_data();
    void caractereHorsCodePageRemplace();
    void lignesAuxCaracteresRemplaces_data();
    void lignesAuxCaracteresRemplaces();
    void caractereCoupeEntreDeuxLectures();
};

void TestUtf8::detection_data()
{
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<Codage>("codage");
    const Codage utf8 = Codage::Utf8;
    const Codage cp1252 = Codage::Windows1252;
    // With no byte above 0x7F both readings agree, and UTF-8 is the answer.
    QTest::newRow("vide") << QByteArray() << utf8;
    QTest::newRow("ASCII") << QByteArray("go*went*gone*aller\r\n") << utf8;
    QTest::newRow("é en UTF-8") << QByteArray("\xC3\xA9t\xC3\xA9") << utf8;
    QTest::newRow("€ œ ß Ÿ en UTF-8") << QByteArray("\xE2\x82\xAC\xC5\x93\xC3\x9F\xC5\xB8") << utf8;
    QTest::newRow("é en Windows-1252") << QByteArray("\xE9t\xE9") << cp1252;
    QTest::newRow("marque seule") << Marque << utf8;
    // The mark settles the matter: the lone \xE9 bytes after it would otherwise make the text
    // Windows-1252.
    QTest::newRow("marque puis Windows-1252") << Marque + "\xE9t\xE9" << utf8;
    QTest::newRow("marque puis ł") << Marque + "\xC5\x82" << utf8;
    // Two of the mark's three bytes are an unfinished UTF-8 sequence, not a mark.
    QTest::newRow("marque coupée") << QByteArray("\xEF\xBB") << cp1252;
    QTest::newRow("marque ailleurs qu'au début") << "go" + Marque << utf8;
    // The detector asks only whether the bytes are well-formed UTF-8, not whether the code page
    // has the character; replacing it is the decoder's work.
    QTest::newRow("ł hors du code page") << QByteArray("w\xC5\x82" "ocz") << utf8;
    QTest::newRow("coche ✓ hors du code page") << QByteArray("\xE2\x9C\x93 \xC3\xAAtre") << utf8;
    QTest::newRow("émoji hors du code page") << QByteArray("\xF0\x9F\x98\x80") << utf8;
    QTest::newRow("NEL U+0085 hors du code page") << QByteArray("\xC2\x85") << utf8;
    // Overlong forms: each of these three spells "/" (0x2F) in more bytes than it needs, which
    // UTF-8 forbids.
    QTest::newRow("forme trop longue C0 AF") << QByteArray("\xC0\xAF") << cp1252;
    QTest::newRow("forme trop longue E0 80 AF") << QByteArray("\xE0\x80\xAF") << cp1252;
    QTest::newRow("forme trop longue F0 80 80 AF") << QByteArray("\xF0\x80\x80\xAF") << cp1252;
    QTest::newRow("demi-code ED A0 80") << QByteArray("\xED\xA0\x80") << cp1252;
    // F4 90 80 80 would be U+110000, one past the last Unicode character.
    QTest::newRow("au-delà de U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << cp1252;
    QTest::newRow("octet F5") << QByteArray("\xF5\x80\x80\x80") << cp1252;
    QTest::newRow("suite sans début") << QByteArray("a\x80") << cp1252;
    QTest::newRow("séquence inachevée à la fin") << QByteArray("caf\xC3") << cp1252;
    QTest::newRow("séquence rompue par ASCII") << QByteArray("\xE2\x82x") << cp1252;
    // 0x1A ends the part that is examined, so the invalid bytes behind it do not count. In the
    // next row it comes where a continuation byte is due, and the open sequence makes the text
    // Windows-1252.
    QTest::newRow("rien n'est lu après 0x1A") << QByteArray("\xC3\xA9\x1A\xE9\xFF") << utf8;
    QTest::newRow("0x1A dans une séquence") << QByteArray("\xC3\x1A") << cp1252;
    QTest::newRow("UTF-16 petit-boutiste") << MarquePetitBoutiste + QByteArray("a\0", 2)
                                           << Codage::Utf16PetitBoutiste;
    QTest::newRow("UTF-16 grand-boutiste") << MarqueGrandBoutiste + QByteArray("\0a", 2)
                                           << Codage::Utf16GrandBoutiste;
    QTest::newRow("marque UTF-16 seule") << MarquePetitBoutiste << Codage::Utf16PetitBoutiste;
    // A UTF-16 mark counts only at the very start. Elsewhere FE and FF are bytes that UTF-8 never
    // uses, hence Windows-1252.
    QTest::newRow("marque UTF-16 ailleurs qu'au début") << "a" + MarqueGrandBoutiste << cp1252;
    QTest::newRow("premier octet d'une marque UTF-16") << QByteArray("\xFF") << cp1252;
}

void TestUtf8::detection()
{
    QFETCH(QByteArray, texte);
    QFETCH(Codage, codage);
    // Pieces of one byte cut every mark and sequence, pieces of 2 and 3 cut them at other places,
    // and 1000 holds each sample whole. The piece size must not change the answer.
    for (int taille : {1, 2, 3, 1000})
        QVERIFY2(CodageTrouve(texte, taille) == codage, qPrintable(QString::number(taille)));
}

void TestUtf8::decodage_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<Codage>("codage");
    QTest::addColumn<QByteArray>("attendu");
    const Codage utf8 = Codage::Utf8;
    const Codage le = Codage::Utf16PetitBoutiste;
    const Codage be = Codage::Utf16GrandBoutiste;
    QTest::newRow("Windows-1252 tel quel") << QByteArray("\xE9t\xE9?\x81") << Codage::Windows1252
                                           << QByteArray("\xE9t\xE9?\x81");
    // Unlike the detector, the decoder does not stop at 0x1A: it passes the byte on, as the UTF-16
    // row at the end also shows.
    QTest::newRow("ASCII inchangé") << QByteArray("go*went\r\n\x1A") << utf8 << QByteArray("go*went\r\n\x1A");
    QTest::newRow("été") << QByteArray("\xC3\xA9t\xC3\xA9") << utf8 << QByteArray("\xE9t\xE9");
    QTest::newRow("€ œ Œ ß Ÿ ÿ") << QByteArray("\xE2\x82\xAC\xC5\x93\xC5\x92\xC3\x9F\xC5\xB8\xC3\xBF")
                                 << utf8 << QByteArray("\x80\x9C\x8C\xDF\x9F\xFF");
    QTest::newRow("un ? tapé n'est pas un remplacement") << QByteArray("a?") << utf8 << QByteArray("a?");
    QTest::newRow("marque au début ôtée") << Marque + "go" << utf8 << QByteArray("go");
    QTest::newRow("marque seule") << Marque << utf8 << QByteArray();
    // U+FEFF is dropped only at the start; later it is a character the code page lacks.
    QTest::newRow("marque ailleurs remplacée") << "go" + Marque << utf8 << QByteArray("go<?>");
    QTest::newRow("ł remplacé") << QByteArray("w\xC5\x82" "ocz") << utf8 << QByteArray("w<?>ocz");
    QTest::newRow("émoji : un seul ?") << QByteArray("a\xF0\x9F\x98\x80" "b") << utf8 << QByteArray("a<?>b");
    QTest::newRow("octet isolé") << QByteArray("\xE9t\xE9") << utf8 << QByteArray("<?>t<?>");
    // The two bytes of the broken sequence give one "?", and the x that broke it is kept as text.
    // In the next row the same holds for a byte that starts a new sequence.
    QTest::newRow("séquence rompue puis ASCII") << QByteArray("\xE2\x82x") << utf8 << QByteArray("<?>x");
    QTest::newRow("séquence rompue par un début") << QByteArray("\xE2\xC3\xA9") << utf8 << QByteArray("<?>\xE9");
    // 80 cannot follow E0, so E0 is replaced alone, and 80 and AF, now without a start, are
    // replaced one by one: three marks. The three bytes of the next row are a valid beginning and
    // give one.
    QTest::newRow("forme trop longue") << QByteArray("\xE0\x80\xAF") << utf8 << QByteArray("<?><?><?>");
    QTest::newRow("inachevée à la fin") << QByteArray("a\xF0\x9F\x98") << utf8 << QByteArray("a<?>");

    // Explicit lengths are needed throughout the UTF-16 rows, as the zero bytes would otherwise
    // end the literal.
    QTest::newRow("UTF-16 LE : été €") << MarquePetitBoutiste + QByteArray("\xE9\0t\0\xE9\0 \0\xAC\x20", 10)
                                       << le << QByteArray("\xE9t\xE9 \x80");
    QTest::newRow("UTF-16 BE : œ, CR LF") << MarqueGrandBoutiste + QByteArray("\x01\x53\0\r\0\n", 6)
                                          << be << QByteArray("\x9C\r\n");
    QTest::newRow("UTF-16 : marque seule") << MarquePetitBoutiste << le << QByteArray();
    QTest::newRow("UTF-16 : seconde marque remplacée") << MarqueGrandBoutiste + MarqueGrandBoutiste
                                                       << be << QByteArray("<?>");
    QTest::newRow("UTF-16 : ł remplacé") << MarquePetitBoutiste + QByteArray("\x42\x01" "a\0", 4)
                                         << le << QByteArray("<?>a");
    // D83D DE00 is one character, U+1F600, so the pair gives one "?". Two high halves in a row,
    // below, are two errors and give two.
    QTest::newRow("UTF-16 : paire, un seul ?")
        << MarqueGrandBoutiste + QByteArray("\xD8\x3D\xDE\x00\0b", 6) << be << QByteArray("<?>b");
    // The unit that fails to complete the pair must not be swallowed: the b is still read as a
    // letter.
    QTest::newRow("UTF-16 : haut isolé puis lettre")
        << MarqueGrandBoutiste + QByteArray("\xD8\x3D\0b", 4) << be << QByteArray("<?>b");
    QTest::newRow("UTF-16 : deux hauts") << MarqueGrandBoutiste + QByteArray("\xD8\x3D\xD8\x3D", 4)
                                         << be << QByteArray("<?><?>");
    QTest::newRow("UTF-16 : bas isolé") << MarquePetitBoutiste + QByteArray("\x00\xDC" "a\0", 4)
                                        << le << QByteArray("<?>a");
    QTest::newRow("UTF-16 : haut à la fin") << MarquePetitBoutiste + QByteArray("a\0\x3D\xD8", 4)
                                            << le << QByteArray("a<?>");
    // The last byte has no partner and counts as one replaced character.
    QTest::newRow("UTF-16 : longueur impaire") << MarquePetitBoutiste + QByteArray("a\0b", 3)
                                               << le << QByteArray("a<?>");
    QTest::newRow("UTF-16 : 0x1A passe au texte") << MarquePetitBoutiste + QByteArray("\x1A\0", 2)
                                                  << le << QByteArray("\x1A");
}

void TestUtf8::decodage()
{
    QFETCH(QByteArray, octets);
    QFETCH(Codage, codage);
    QFETCH(QByteArray, attendu);
    for (int taille : {1, 2, 3, 1000})
        QCOMPARE(Decode(octets, codage, taille), attendu);
}

// The Windows-1252 file with CR LF is the reference; the other encoding and the line ends of
// Linux editors must give the same tables.
void TestUtf8::memesVerbesDansLesDeuxCodages_data()
{
    QTest::addColumn<QByteArray>("contenu");
    const QString enLF = VerbesAccentues().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTest::newRow("UTF-8") << VerbesAccentues().toUtf8();
    QTest::newRow("UTF-8 avec marque d'ordre") << Marque + VerbesAccentues().toUtf8();
    QTest::newRow("UTF-8, lignes en LF") << enLF.toUtf8();
    QTest::newRow("Windows-1252, lignes en LF") << En1252(enLF);
    QTest::newRow("UTF-16 petit-boutiste") << EnUtf16(VerbesAccentues(), false);
    QTest::newRow("UTF-16 grand-boutiste") << EnUtf16(VerbesAccentues(), true);
    QTest::newRow("UTF-16 grand-boutiste, lignes en LF") << EnUtf16(enLF, true);
}

void TestUtf8::memesVerbesDansLesDeuxCodages()
{
    QFETCH(QByteArray, contenu);
    // The reference is loaded again for each row, so every row compares two fresh states.
    const Chargement en1252 = Charge(En1252(VerbesAccentues()));
    const Chargement enUtf8 = Charge(contenu);

    QCOMPARE(NbVerbes(*en1252.etat), 7);
    QCOMPARE(NbVerbes(*enUtf8.etat), NbVerbes(*en1252.etat));
    QCOMPARE(Champs(enUtf8.etat->verbesDuFichier, 7), Champs(en1252.etat->verbesDuFichier, 7));
    // The table sorted by translation must agree too, since its order depends on the decoded
    // bytes.
    QCOMPARE(Champs(enUtf8.etat->verbesParTraduction, 7), Champs(en1252.etat->verbesParTraduction, 7));
    QCOMPARE(enUtf8.rapport.remarques.horsFormat.nombre, 2);
    QCOMPARE(enUtf8.rapport.remarques.horsFormat.premieres,
             en1252.rapport.remarques.horsFormat.premieres);

    // The forms hold the Windows-1252 bytes, cut to 20 characters.
    QCOMPARE(VerbeLu(enUtf8, 4).traduction, std::string("co\xFBter 5 \x80"));
    QCOMPARE(VerbeLu(enUtf8, 5).infinitif, std::string(20, '\xE9'));
    // The cut counts characters: "dépasser la longueur" is exactly 20, and "permise" is lost.
    QCOMPARE(VerbeLu(enUtf8, 5).traduction, std::string("d\xE9passer la longueur"));
    QCOMPARE(VerbeLu(enUtf8, 6).traduction, std::string("fin"));
    QCOMPARE(VerbeLu(enUtf8, 7).preterit, std::string("\x8C"));
}

void TestUtf8::marqueDOrdreAvecCaracteresHorsCodePage()
{
    // The mark makes the file UTF-8, so the lone \xE9 in the third field becomes "?" instead of
    // turning the whole file into Windows-1252.
    const Chargement chargement = Charge(Marque + QByteArray("w\xC5\x82" "oczy\xC4\x87*\xC3\xA9t\xC3\xA9*\xE9*\xF0\x9F\x98\x80 f\xC3\xAAte\r\n"));
    QCOMPARE(NbVerbes(*chargement.etat), 1);
    QCOMPARE(VerbeLu(chargement, 1).infinitif, std::string("w?oczy?"));
    QCOMPARE(VerbeLu(chargement, 1).preterit, std::string("\xE9t\xE9"));
    QCOMPARE(VerbeLu(chargement, 1).participe, std::string("?"));
    QCOMPARE(VerbeLu(chargement, 1).traduction, std::string("? f\xEAte"));
}

// One byte that is no UTF-8 makes the whole file Windows-1252, UTF-8 lines included.
void TestUtf8::sequenceInvalideLuEnWindows1252()
{
    // The \xE9 before the line end breaks UTF-8, so the bytes C3 AA of the first line stay two
    // characters. Every byte is then passed on as it is, which is why nothing counts as replaced.
    const Chargement chargement = Charge("sein*war*gewesen*\xC3\xAAtre\r\n"
                                         "gehen*ging*gegangen*all\xE9\r\n");
    QCOMPARE(NbVerbes(*chargement.etat), 2);
    QCOMPARE(VerbeLu(chargement, 1).traduction, std::string("\xC3\xAAtre"));
    QCOMPARE(VerbeLu(chargement, 2).traduction, std::string("all\xE9"));
    QCOMPARE(chargement.rapport.remarques.caracteresRemplaces.nombre, 0);
}

void TestUtf8::caractereHorsCodePageRemplace_data()
{
    QTest::addColumn<QByteArray>("caractere");
    QTest::newRow("ł") << QByteArray("\xC5\x82");
    QTest::newRow("coche ✓") << QByteArray("\xE2\x9C\x93");
    QTest::newRow("trait d'union insécable") << QByteArray("\xE2\x80\x91");
    QTest::newRow("émoji") << QByteArray("\xF0\x9F\x98\x80");
}

// A valid UTF-8 file is UTF-8 whatever it holds: one character the code page lacks becomes
// "?" in its field, the rest of the file reads as written, and the remark names the line.
void TestUtf8::caractereHorsCodePageRemplace()
{
    QFETCH(QByteArray, caractere);
    const Chargement chargement = Charge("sein*war*gewesen*\xC3\xAAtre\r\n"
                                         "a*b*c*" + caractere + "d\r\n"
                                         "x\r\n"
                                         "e*f" + caractere + "*g*h\r\n");
    QCOMPARE(NbVerbes(*chargement.etat), 3);
    QCOMPARE(VerbeLu(chargement, 1).traduction, std::string("\xEAtre"));
    QCOMPARE(VerbeLu(chargement, 2).traduction, std::string("?d"));
    QCOMPARE(VerbeLu(chargement, 3).preterit, std::string("f?"));
    QCOMPARE(chargement.rapport.remarques.caracteresRemplaces.nombre, 2);
    QCOMPARE(chargement.rapport.remarques.caracteresRemplaces.premieres, (std::vector<int>{2, 4}));
}

// The remark names the lines where a "?" stands in a field as stored: not those where it fell
// in the part of a field the limit cuts, nor a line outside the format.
void TestUtf8::lignesAuxCaracteresRemplaces_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QList<int>>("numeros");
    const QByteArray l = "\xC5\x82";
    const QByteArray x252(252, 'x');
    QTest::newRow("premier caractère après CR seul") << "a*b*c*d\r" + l + "*b*c*d" << QList<int>{2};
    QTest::newRow("dans la partie coupée d'un champ") << "a*b*c*" + QByteArray(20, 'y') + l << QList<int>{};
    QTest::newRow("dernier caractère gardé d'un champ") << "a*" + QByteArray(19, 'y') + l + "*c*d"
                                                        << QList<int>{1};
    QTest::newRow("ligne hors format") << "a*b*c*d\r\n" + l + "*b\r\n" << QList<int>{};
    // The third asterisk stands at 255, the last place allowed, and the replaced character is the
    // 20th of the translation, so it is stored although it lies well past 255.
    QTest::newRow("au bout de la ligne") << x252 + "***" + QByteArray(19, 'y') + l << QList<int>{1};
    // Text after a fourth asterisk still belongs to the stored translation, so a "?" there is
    // reported.
    QTest::newRow("dans une étoile de trop") << "a*b*c*d*" + l + "\ne*f*g*h" << QList<int>{1};
    // The lone half D800 becomes "?" and the line feed after it still ends the line; otherwise the
    // second verb would run into the first.
    QTest::newRow("UTF-16, demi-code isolé")
        << QByteArray("\xFF\xFE" "a\0*\0b\0*\0c\0*\0\x00\xD8\n\0a\0*\0b\0*\0c\0*\0d\0", 32)
        << QList<int>{1};
    // The final d lacks its second byte, so the translation is a single "?".
    QTest::newRow("UTF-16, longueur impaire")
        << QByteArray("\xFF\xFE" "a\0*\0b\0*\0c\0*\0d", 15) << QList<int>{1};
}

void TestUtf8::lignesAuxCaracteresRemplaces()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QList<int>, numeros);
    const Chargement chargement = Charge(contenu);
    const LignesSignalees& lignes = chargement.rapport.remarques.caracteresRemplaces;
    QCOMPARE(lignes.nombre, numeros.size());
    QCOMPARE(QList<int>(lignes.premieres.begin(), lignes.premieres.end()), numeros);
}

// The loader reads in pieces of 64 KiB: the é put across the first boundary still reads as é.
void TestUtf8::caractereCoupeEntreDeuxLectures()
{
    // Must match the piece size of the loader: with another size the test would still pass but no
    // longer put a character across a boundary.
    const int bord = 64 * 1024;
    // "a*b*c*" and CR LF take 8 bytes, so the line ends one byte short of the boundary. C3 is then
    // the last byte of the first piece and A9 the first of the second.
    const QByteArray premiereLigne = "a*b*c*" + QByteArray(bord - 1 - 8, 'x') + "\r\n";
    QCOMPARE(premiereLigne.size(), bord - 1);
    const Chargement chargement = Charge(premiereLigne + "\xC3\xA9*\xE2\x82\xAC*c*d");
    QCOMPARE(NbVerbes(*chargement.etat), 2);
    QCOMPARE(VerbeLu(chargement, 2).infinitif, std::string("\xE9"));
    QCOMPARE(VerbeLu(chargement, 2).preterit, std::string("\x80"));
}

// No application object is created, as the tests need no event loop. The .moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestUtf8)
#include "tst_utf8.moc"
