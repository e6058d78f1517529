/*
 * Checks the conversion between Windows-1252 bytes and UTF-16 in both directions, and the
 * upper-casing of Windows-1252 text. Byte to character is compared with the C library's iconv
 * wherever iconv has an answer, and the five bytes it leaves out are pinned by a table of their
 * own. The round trip over all 256 bytes then ties the two directions together, and a further
 * table lists text that must be refused. Upper-casing is checked by examples first, then by a
 * sweep over the code page.
 */
#include "core/texte/Texte1252.h"

#include <QtTest>

#include <iconv.h>

#include <optional>
#include <string>

namespace {

// Unicode character of one Windows-1252 byte according to the C library's converter, an
// implementation of the code page independent of ours; nothing for the undefined bytes.
std::optional<char32_t> SelonIconv(unsigned char octet)
{
    // Naming the byte order keeps iconv from writing a byte order mark, so four bytes of output
    // are one character.
    iconv_t convertisseur = iconv_open("UTF-32LE", "CP1252");
    if (convertisseur == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    char entree[1] = {static_cast<char>(octet)};
    unsigned char sortie[4] = {};
    // iconv advances the pointers and lowers the counts it is given, hence these separate
    // variables.
    char* pEntree = entree;
    char* pSortie = reinterpret_cast<char*>(sortie);
    std::size_t resteEntree = 1;
    std::size_t resteSortie = sizeof sortie;
    const std::size_t resultat = iconv(convertisseur, &pEntree, &resteEntree, &pSortie, &resteSortie);
    iconv_close(convertisseur);
    // resteSortie starts at 4, so zero means that one whole UTF-32 character was written.
    if (resultat == static_cast<std::size_t>(-1) || resteSortie != 0)
        return std::nullopt;
    // Least significant byte first: 0x80 comes out as AC 20 00 00, which gives U+20AC, the euro
    // sign.
    return static_cast<char32_t>(sortie[0] | sortie[1] << 8 | sortie[2] << 16 | sortie[3] << 24);
}

std::string Octets(const QByteArray& octets) { return octets.toStdString(); }

} // namespace

class TestTexte1252 : public QObject {
    Q_OBJECT

private slots:
    void chaqueOctetAuCaractereDuCodePage();
    void octetsIndefinisEnControlesC1_data();
    void octetsIndefinisEnControlesC1();
    void tousLesOctetsFontLAllerRetour();
    void caracteresHorsDuCodePageRefuses_data();
    void caracteresHorsDuCodePageRefuses();
    void majuscules_data();
    void majuscules();
    void majusculesNeTouchentQueLesMinuscules();
};

void TestTexte1252::chaqueOctetAuCaractereDuCodePage()
{
    const iconv_t essai = iconv_open("UTF-32LE", "CP1252");
    // SelonIconv returns nothing both for an undefined byte and for a missing converter. Without
    // this check a missing converter would show up only as a wrong count at the end.
    QVERIFY2(essai != reinterpret_cast<iconv_t>(-1), "the C library has no CP1252 converter");
    iconv_close(essai);
    int definis = 0;
    for (int octet = 0; octet < 256; ++octet) {
        const auto attendu = SelonIconv(static_cast<unsigned char>(octet));
        if (!attendu)
            continue;
        ++definis;
        QCOMPARE(static_cast<char32_t>(CaractereUnicode(static_cast<unsigned char>(octet))), *attendu);
    }
    // 256 bytes less the five undefined ones; the count proves that the loop did not skip others.
    QCOMPARE(definis, 251);
}

void TestTexte1252::octetsIndefinisEnControlesC1_data()
{
    QTest::addColumn<int>("octet");
    // Each of these bytes stands for the control character of the same number, in both directions;
    // the round trip of all 256 bytes relies on it.
    for (int octet : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QTest::addRow("0x%X", octet) << octet;
}

void TestTexte1252::octetsIndefinisEnControlesC1()
{
    QFETCH(int, octet);
    const auto valeur = static_cast<unsigned char>(octet);
    QCOMPARE(static_cast<int>(CaractereUnicode(valeur)), octet);
    QCOMPARE(Octet1252(static_cast<char16_t>(octet)), std::optional<unsigned char>(valeur));
}

void TestTexte1252::tousLesOctetsFontLAllerRetour()
{
    std::string tous;
    for (int octet = 0; octet < 256; ++octet)
        tous.push_back(static_cast<char>(octet));
    const std::u16string unicode = VersUnicode(tous);
    QCOMPARE(unicode.size(), std::size_t{256});
    QCOMPARE(DepuisUnicode(unicode), std::optional<std::string>(tous));
}

void TestTexte1252::caracteresHorsDuCodePageRefuses_data()
{
    QTest::addColumn<QString>("texte");
    QTest::newRow("l barré") << QStringLiteral("w\u0142ócz");
    QTest::newRow("kip laotien") << QStringLiteral("\u20AD");
    // Byte 0x80 is the euro sign, so U+0080 has no byte, unlike U+0081, which is accepted.
    QTest::newRow("contrôle C1 défini par le code page") << QStringLiteral("a\u0080");
    QTest::newRow("émoji, paire de substitution") << QStringLiteral("aller \U0001F600");
    QTest::newRow("marque d'ordre") << QStringLiteral("\uFEFFgo");
    // One character without a byte refuses the whole text, even after good ones. Cutting U+0101 to
    // its low byte would wrongly give 0x01.
    QTest::newRow("en dernier, après des caractères admis") << QStringLiteral("être€œ\u0101");
}

void TestTexte1252::caracteresHorsDuCodePageRefuses()
{
    QFETCH(QString, texte);
    QCOMPARE(DepuisUnicode(texte.toStdU16String()), std::nullopt);
}

void TestTexte1252::majuscules_data()
{
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("a à z") << QByteArray("abcdefghijklmnopqrstuvwxyz")
                           << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QTest::newRow("é ü") << QByteArray("\xE9\xFC") << QByteArray("\xC9\xDC");
    QTest::newRow("à ç ê î ô û") << QByteArray("\xE0\xE7\xEA\xEE\xF4\xFB")
                                 << QByteArray("\xC0\xC7\xCA\xCE\xD4\xDB");
    // The usual step of 0x20 does not fit here: 0xFF - 0x20 is 0xDF, the letter ß.
    QTest::newRow("ÿ en Ÿ 0x9F") << QByteArray("\xFF") << QByteArray("\x9F");
    QTest::newRow("š en Š 0x8A") << QByteArray("\x9A") << QByteArray("\x8A");
    QTest::newRow("œ en Œ 0x8C") << QByteArray("\x9C") << QByteArray("\x8C");
    QTest::newRow("ž en Ž 0x8E") << QByteArray("\x9E") << QByteArray("\x8E");
    QTest::newRow("þ en Þ") << QByteArray("\xFE") << QByteArray("\xDE");
    QTest::newRow("ß reste") << QByteArray("schlo\xDF") << QByteArray("SCHLO\xDF");
    QTest::newRow("µ reste") << QByteArray("\xB5") << QByteArray("\xB5");
    QTest::newRow("÷ 0xF7 reste") << QByteArray("\xF7") << QByteArray("\xF7");
    QTest::newRow("capitales restent") << QByteArray("AZ\xC9\x8A\x9F\xDE") << QByteArray("AZ\xC9\x8A\x9F\xDE");
    QTest::newRow("chiffres et ponctuation") << QByteArray("0 9 '-*?!\x80\x85\xAB")
                                             << QByteArray("0 9 '-*?!\x80\x85\xAB");
    QTest::newRow("ª º restent") << QByteArray("\xAA\xBA") << QByteArray("\xAA\xBA");
    QTest::newRow("vide") << QByteArray() << QByteArray();
    // The explicit length keeps the text from ending at the zero byte.
    QTest::newRow("octet nul au milieu") << QByteArray("a\0b", 3) << QByteArray("A\0B", 3);
}

void TestTexte1252::majuscules()
{
    QFETCH(QByteArray, texte);
    QFETCH(QByteArray, attendu);
    QCOMPARE(EnMajuscules(Octets(texte)), Octets(attendu));
}

// Over the whole code page: a byte changes only when it is one of the 60 lower-case letters
// that have a capital, and upper-casing twice gives what upper-casing once gives.
void TestTexte1252::majusculesNeTouchentQueLesMinuscules()
{
    int changes = 0;
    for (int octet = 0; octet < 256; ++octet) {
        const std::string seul(1, static_cast<char>(octet));
        const std::string majuscule = EnMajuscules(seul);
        QCOMPARE(majuscule.size(), std::size_t{1});
        QCOMPARE(EnMajuscules(majuscule), majuscule);
        // 26 letters a to z, 30 from 0xE0 to 0xFE without the division sign 0xF7, and four single
        // bytes make the 60 expected below.
        const bool minuscule = (octet >= 'a' && octet <= 'z')
            || (octet >= 0xE0 && octet <= 0xFE && octet != 0xF7)
            || octet == 0x9A || octet == 0x9C || octet == 0x9E || octet == 0xFF;
        if (majuscule != seul)
            ++changes;
        QVERIFY2((majuscule != seul) == minuscule, qPrintable(QString::number(octet, 16)));
    }
    QCOMPARE(changes, 60);
}

QTEST_APPLESS_MAIN(TestTexte1252)
#include "tst_texte1252.moc"
