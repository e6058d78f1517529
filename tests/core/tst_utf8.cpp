#include "core/ChargeVerbes.h"
#include "core/Utf8.h"

#include "support/RepertoireDeTest.h"

#include <QtTest>

#include <memory>

namespace {

const QByteArray Marque = "\xEF\xBB\xBF";

bool EstUtf8(const QByteArray& octets, int taille)
{
    DetecteurUtf8 detecteur;
    const std::string texte = octets.toStdString();
    for (std::size_t debut = 0; debut < texte.size(); debut += static_cast<std::size_t>(taille))
        detecteur.Ajoute(std::string_view(texte).substr(debut, static_cast<std::size_t>(taille)));
    return detecteur.EstUtf8();
}

QByteArray Decode(const QByteArray& octets, int taille)
{
    DecodeurUtf8 decodeur;
    std::string sortie;
    const std::string texte = octets.toStdString();
    for (std::size_t debut = 0; debut < texte.size(); debut += static_cast<std::size_t>(taille))
        decodeur.Ajoute(std::string_view(texte).substr(debut, static_cast<std::size_t>(taille)), sortie);
    decodeur.Termine(sortie);
    return QByteArray::fromStdString(sortie);
}

// The same verbs, written by the test in each encoding. Accented letters, ß, œ and €; fields
// longer than 20 characters; third asterisks at the 255th and the 256th character, far beyond
// the 255th byte in UTF-8; a line outside the format.
QString VerbesAccentues()
{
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
        switch (c.unicode()) {
        case u'€': octets += '\x80'; break;
        case u'œ': octets += '\x9C'; break;
        case u'Œ': octets += '\x8C'; break;
        case u'Ÿ': octets += '\x9F'; break;
        default:
            if (c.unicode() > 0xFF)
                qFatal("the fixture holds a character outside Latin-1 and the test's table");
            octets += static_cast<char>(c.unicode());
        }
    }
    return octets;
}

QByteArrayList Champs(const TableVerbes& table, int nombre)
{
    QByteArrayList champs;
    for (int i = 1; i <= nombre; ++i) {
        const TVerbe& verbe = table[static_cast<std::size_t>(i)];
        champs << QByteArray::fromStdString(verbe.Infinitif) << QByteArray::fromStdString(verbe.Preterit)
               << QByteArray::fromStdString(verbe.Participe) << QByteArray::fromStdString(verbe.Traduction);
    }
    return champs;
}

struct Chargement {
    std::unique_ptr<EtatExercice> etat = std::make_unique<EtatExercice>();
    RapportChargement rapport;
};

Chargement Charge(const QByteArray& contenu)
{
    RepertoireDeTest repertoire;
    repertoire.ecris("allemand.txt", contenu);
    Chargement chargement;
    chargement.rapport = ChargeVerbes(*chargement.etat, "allemand");
    return chargement;
}

TVerbe Verbe(const Chargement& chargement, int numero)
{
    return chargement.etat->ListeVersion[static_cast<std::size_t>(numero)];
}

} // namespace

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
    void caractereHorsCodePageLuEnWindows1252_data();
    void caractereHorsCodePageLuEnWindows1252();
    void caractereCoupeEntreDeuxLectures();
};

void TestUtf8::detection_data()
{
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("vide") << QByteArray() << true;
    QTest::newRow("ASCII") << QByteArray("go*went*gone*aller\r\n") << true;
    QTest::newRow("é en UTF-8") << QByteArray("\xC3\xA9t\xC3\xA9") << true;
    QTest::newRow("€ œ ß Ÿ en UTF-8") << QByteArray("\xE2\x82\xAC\xC5\x93\xC3\x9F\xC5\xB8") << true;
    QTest::newRow("é en Windows-1252") << QByteArray("\xE9t\xE9") << false;
    QTest::newRow("marque seule") << Marque << true;
    QTest::newRow("marque puis Windows-1252") << Marque + "\xE9t\xE9" << true;
    QTest::newRow("marque puis ł") << Marque + "\xC5\x82" << true;
    QTest::newRow("marque coupée") << QByteArray("\xEF\xBB") << false;
    QTest::newRow("marque ailleurs qu'au début") << "go" + Marque << false;
    QTest::newRow("ł hors du code page") << QByteArray("w\xC5\x82" "ocz") << false;
    QTest::newRow("émoji hors du code page") << QByteArray("\xF0\x9F\x98\x80") << false;
    QTest::newRow("NEL U+0085 hors du code page") << QByteArray("\xC2\x85") << false;
    QTest::newRow("forme trop longue C0 AF") << QByteArray("\xC0\xAF") << false;
    QTest::newRow("forme trop longue E0 80 AF") << QByteArray("\xE0\x80\xAF") << false;
    QTest::newRow("forme trop longue F0 80 80 AF") << QByteArray("\xF0\x80\x80\xAF") << false;
    QTest::newRow("demi-code ED A0 80") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("au-delà de U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("octet F5") << QByteArray("\xF5\x80\x80\x80") << false;
    QTest::newRow("suite sans début") << QByteArray("a\x80") << false;
    QTest::newRow("séquence inachevée à la fin") << QByteArray("caf\xC3") << false;
    QTest::newRow("séquence rompue par ASCII") << QByteArray("\xE2\x82x") << false;
    QTest::newRow("rien n'est lu après 0x1A") << QByteArray("\xC3\xA9\x1A\xE9\xFF") << true;
    QTest::newRow("0x1A dans une séquence") << QByteArray("\xC3\x1A") << false;
}

void TestUtf8::detection()
{
    QFETCH(QByteArray, texte);
    QFETCH(bool, utf8);
    for (int taille : {1, 2, 3, 1000})
        QVERIFY2(EstUtf8(texte, taille) == utf8, qPrintable(QString::number(taille)));
}

void TestUtf8::decodage_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("ASCII inchangé") << QByteArray("go*went\r\n\x1A") << QByteArray("go*went\r\n\x1A");
    QTest::newRow("été") << QByteArray("\xC3\xA9t\xC3\xA9") << QByteArray("\xE9t\xE9");
    QTest::newRow("€ œ Œ ß Ÿ ÿ") << QByteArray("\xE2\x82\xAC\xC5\x93\xC5\x92\xC3\x9F\xC5\xB8\xC3\xBF")
                                 << QByteArray("\x80\x9C\x8C\xDF\x9F\xFF");
    QTest::newRow("marque au début ôtée") << Marque + "go" << QByteArray("go");
    QTest::newRow("marque ailleurs remplacée") << "go" + Marque << QByteArray("go?");
    QTest::newRow("ł remplacé") << QByteArray("w\xC5\x82" "ocz") << QByteArray("w?ocz");
    QTest::newRow("émoji : un seul ?") << QByteArray("a\xF0\x9F\x98\x80" "b") << QByteArray("a?b");
    QTest::newRow("octet isolé") << QByteArray("\xE9t\xE9") << QByteArray("?t?");
    QTest::newRow("séquence rompue puis ASCII") << QByteArray("\xE2\x82x") << QByteArray("?x");
    QTest::newRow("séquence rompue par un début") << QByteArray("\xE2\xC3\xA9") << QByteArray("?\xE9");
    QTest::newRow("forme trop longue") << QByteArray("\xE0\x80\xAF") << QByteArray("???");
    QTest::newRow("inachevée à la fin") << QByteArray("a\xF0\x9F\x98") << QByteArray("a?");
}

void TestUtf8::decodage()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, attendu);
    for (int taille : {1, 2, 3, 1000})
        QCOMPARE(Decode(utf8, taille), attendu);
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
}

void TestUtf8::memesVerbesDansLesDeuxCodages()
{
    QFETCH(QByteArray, contenu);
    const Chargement en1252 = Charge(En1252(VerbesAccentues()));
    const Chargement enUtf8 = Charge(contenu);

    QCOMPARE(en1252.etat->NbVerbes, 7);
    QCOMPARE(enUtf8.etat->NbVerbes, en1252.etat->NbVerbes);
    QCOMPARE(Champs(enUtf8.etat->ListeVersion, 7), Champs(en1252.etat->ListeVersion, 7));
    QCOMPARE(Champs(enUtf8.etat->ListeTheme, 7), Champs(en1252.etat->ListeTheme, 7));
    QCOMPARE(enUtf8.rapport.remarques.nbLignesMalFormees, 2);
    QCOMPARE(enUtf8.rapport.remarques.premieresLignesMalFormees,
             en1252.rapport.remarques.premieresLignesMalFormees);

    // The forms hold the Windows-1252 bytes, cut to 20 characters.
    QCOMPARE(Verbe(enUtf8, 4).Traduction, std::string("co\xFBter 5 \x80"));
    QCOMPARE(Verbe(enUtf8, 5).Infinitif, std::string(20, '\xE9'));
    QCOMPARE(Verbe(enUtf8, 5).Traduction, std::string("d\xE9passer la longueur"));
    QCOMPARE(Verbe(enUtf8, 6).Traduction, std::string("fin"));
    QCOMPARE(Verbe(enUtf8, 7).Preterit, std::string("\x8C"));
}

void TestUtf8::marqueDOrdreAvecCaracteresHorsCodePage()
{
    const Chargement chargement = Charge(Marque + QByteArray("w\xC5\x82" "oczy\xC4\x87*\xC3\xA9t\xC3\xA9*\xE9*\xF0\x9F\x98\x80 f\xC3\xAAte\r\n"));
    QCOMPARE(chargement.etat->NbVerbes, 1);
    QCOMPARE(Verbe(chargement, 1).Infinitif, std::string("w?oczy?"));
    QCOMPARE(Verbe(chargement, 1).Preterit, std::string("\xE9t\xE9"));
    QCOMPARE(Verbe(chargement, 1).Participe, std::string("?"));
    QCOMPARE(Verbe(chargement, 1).Traduction, std::string("? f\xEAte"));
}

// One byte that is no UTF-8 makes the whole file Windows-1252, UTF-8 lines included.
void TestUtf8::sequenceInvalideLuEnWindows1252()
{
    const Chargement chargement = Charge("sein*war*gewesen*\xC3\xAAtre\r\n"
                                         "gehen*ging*gegangen*all\xE9\r\n");
    QCOMPARE(chargement.etat->NbVerbes, 2);
    QCOMPARE(Verbe(chargement, 1).Traduction, std::string("\xC3\xAAtre"));
    QCOMPARE(Verbe(chargement, 2).Traduction, std::string("all\xE9"));
}

void TestUtf8::caractereHorsCodePageLuEnWindows1252_data()
{
    QTest::addColumn<QByteArray>("caractere");
    QTest::newRow("ł") << QByteArray("\xC5\x82");
    QTest::newRow("émoji") << QByteArray("\xF0\x9F\x98\x80");
}

void TestUtf8::caractereHorsCodePageLuEnWindows1252()
{
    QFETCH(QByteArray, caractere);
    const Chargement chargement = Charge("sein*war*gewesen*\xC3\xAAtre\r\n"
                                         "a*b*c*" + caractere + "\r\n");
    QCOMPARE(chargement.etat->NbVerbes, 2);
    QCOMPARE(Verbe(chargement, 1).Traduction, std::string("\xC3\xAAtre"));
    QCOMPARE(Verbe(chargement, 2).Traduction, caractere.toStdString());
}

// The loader reads in pieces of 64 KiB: the é put across the first boundary still reads as é.
void TestUtf8::caractereCoupeEntreDeuxLectures()
{
    const int bord = 64 * 1024;
    const QByteArray premiereLigne = "a*b*c*" + QByteArray(bord - 1 - 8, 'x') + "\r\n";
    QCOMPARE(premiereLigne.size(), bord - 1);
    const Chargement chargement = Charge(premiereLigne + "\xC3\xA9*\xE2\x82\xAC*c*d");
    QCOMPARE(chargement.etat->NbVerbes, 2);
    QCOMPARE(Verbe(chargement, 2).Infinitif, std::string("\xE9"));
    QCOMPARE(Verbe(chargement, 2).Preterit, std::string("\x80"));
}

QTEST_APPLESS_MAIN(TestUtf8)
#include "tst_utf8.moc"
