/*
 * Checks how the bytes of a verb file become verbs, first in the parser alone and then through the
 * loader on real files. Parser tests feed bytes whole or in pieces and compare the verbs,
 * flattened to one text each, and the numbers of the lines remarked. Loader tests fill an exercise
 * state and compare its two tables, one in file order and one ordered by translation; where
 * loading fails, they check that the verbs already there stay. The test folder must be created
 * before the loader is called, since the verb file is looked up in the current folder. The last
 * tests run the shipped files through the same path.
 */
#include "core/verbes/ChargeVerbes.h"
#include "core/texte/Decodage.h"
#include "core/fichiers/ErreurES.h"
#include "core/exercice/Exercice.h"
#include "core/verbes/TrieTraductions.h"

#include "support/RepertoireDeTest.h"
#include "support/SystemeDefaillant.h"
#include "support/Verbes.h"

#include <QtTest>

#include <sys/stat.h>

#include <algorithm>
#include <memory>

// Lets the language travel in a data column, which Qt Test stores as a QVariant; it must stand
// outside any namespace and before the first use.
Q_DECLARE_METATYPE(LangueEtudiee)

namespace {

// One verb as "infinitive|preterite|participle|translation", for readable comparisons.
QByteArray Resume(const Verbe& verbe)
{
    // The bytes are copied undecoded, so Windows-1252 text is compared exactly as stored. The bar
    // differs from the file's star, so a star kept in a translation still shows, as in
    // "a|b|c|d*e**f".
    return QByteArray::fromStdString(verbe.infinitif + "|" + verbe.preterit + "|"
                                     + verbe.participe + "|" + verbe.traduction);
}

QByteArrayList Resumes(const std::vector<Verbe>& verbes)
{
    QByteArrayList resumes;
    for (const Verbe& verbe : verbes)
        resumes << Resume(verbe);
    return resumes;
}

// Reads only the first `nombre` entries, the count the caller expects; the table may hold more
// places than verbs.
QByteArrayList Resumes(const TableVerbes& table, int nombre)
{
    QByteArrayList resumes;
    for (int i = 1; i <= nombre; ++i)
        resumes << Resume(table.at(static_cast<std::size_t>(i) - 1));
    return resumes;
}

// Turns the parser's vector into the list type of the data columns, so that QCOMPARE can compare
// the two.
QList<int> Liste(const std::vector<int>& nombres) { return {nombres.begin(), nombres.end()}; }

// The name of the language's verb file, as the loader builds it.
QString NomDuFichier(LangueEtudiee langue)
{
    return QString::fromStdString(RadicalDuFichier(langue)) + ".txt";
}

QByteArray FichierLivre(LangueEtudiee langue)
{
    QFile livre(QStringLiteral(KELVANE_DONNEES "/") + NomDuFichier(langue));
    // QVERIFY cannot be used in a function that returns a value, so an unreadable file aborts the
    // whole run here.
    if (!livre.open(QIODevice::ReadOnly))
        qFatal("cannot read the shipped file %s", qPrintable(NomDuFichier(langue)));
    return livre.readAll();
}

} // namespace

// Every test builds its own parser or its own state and folder, so none relies on another having
// run before it.
class TestChargeVerbes : public QObject {
    Q_OBJECT

private slots:
    void lignes_data();
    void lignes();
    void lignesSignalees_data();
    void lignesSignalees();
    void auPlusDixNumerosDeLignesHorsFormat();
    void auDelaDeDeuxCentsVerbes();
    void lectureParMorceaux_data();
    void lectureParMorceaux();
    void ligneTresLongue();

    void chargeDansLesTables();
    void chaqueChargementRepartDeZero();
    void fichierIntrouvableNeChangeRien();
    void dossierAuLieuDuFichier();
    void tubeAuLieuDuFichier();
    void defaillanceDuSysteme_data();
    void defaillanceDuSysteme();
    void fichiersLivres_data();
    void fichiersLivres();
    void formesLivrees_data();
    void formesLivrees();
};

// Rows here must cause no remark at all, since lignes() also requires both remark counts it checks
// to be zero. Rows that expect a remark belong in lignesSignalees_data().
void TestChargeVerbes::lignes_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QByteArrayList>("verbes");

    QTest::newRow("vide") << QByteArray() << QByteArrayList{};
    QTest::newRow("CR LF") << QByteArray("go*went*gone*aller\r\nbe*was*been*\xEAtre\r\n")
                           << QByteArrayList{"go|went|gone|aller", "be|was|been|\xEAtre"};
    QTest::newRow("dernière ligne sans fin de ligne")
        << QByteArray("go*went*gone*aller\r\nbe*was*been*\xEAtre")
        << QByteArrayList{"go|went|gone|aller", "be|was|been|\xEAtre"};
    // A CR, an LF or a CR LF pair each ends one line, and the pair counts once.
    QTest::newRow("CR seul finit la ligne") << QByteArray("a*b*c*d\rx*y*z*w")
                                            << QByteArrayList{"a|b|c|d", "x|y|z|w"};
    QTest::newRow("LF seul finit la ligne") << QByteArray("a*b*c*d\ne*f*g*h\n")
                                            << QByteArrayList{"a|b|c|d", "e|f|g|h"};
    // CR LF ends the first line and the lone LF ends an empty second one, which yields no verb.
    QTest::newRow("LF après CR LF : une ligne vide")
        << QByteArray("a*b*c*d\r\n\nx*y*z*w") << QByteArrayList{"a|b|c|d", "x|y|z|w"};
    QTest::newRow("LF CR LF : une ligne vide") << QByteArray("a*b*c*d\n\r\nx*y*z*w")
                                               << QByteArrayList{"a|b|c|d", "x|y|z|w"};
    QTest::newRow("fins de ligne mêlées") << QByteArray("a*b*c*d\re*f*g*h\ni*j*k*l\r\nm*n*o*p")
                                          << QByteArrayList{"a|b|c|d", "e|f|g|h", "i|j|k|l", "m|n|o|p"};
    QTest::newRow("ligne vide de plus à la fin") << QByteArray("a*b*c*d\r\ne*f*g*h\r\n\r\n")
                                                 << QByteArrayList{"a|b|c|d", "e|f|g|h"};
    // The lines are "", a verb, "", "x", "" ended by a lone CR, "" ended by CR LF, "*" and a verb.
    // Those of 0 or 1 character leave neither a remark nor an empty entry between the two verbs.
    QTest::newRow("lignes de 0 ou 1 caractère sautées sans trou")
        << QByteArray("\r\na*b*c*d\r\n\r\nx\r\n\r\r\n*\r\ne*f*g*h\r\n")
        << QByteArrayList{"a|b|c|d", "e|f|g|h"};
    // The literal is split after the escape because the next letter, e, is a hexadecimal digit and
    // would be read as part of it.
    QTest::newRow("0x1A finit l'entrée") << QByteArray("a*b*c*d\r\n\x1A" "e*f*g*h\r\n")
                                         << QByteArrayList{"a|b|c|d"};
    QTest::newRow("texte avant 0x1A forme une ligne")
        << QByteArray("a*b*c*d\r\ne*f*g*h\x1Ai*j*k*l\r\n") << QByteArrayList{"a|b|c|d", "e|f|g|h"};
    // The CR has already ended the first line when the end mark comes, so the LF and the verb
    // after it are not read.
    QTest::newRow("0x1A entre CR et LF") << QByteArray("a*b*c*d\r\x1A\ne*f*g*h")
                                         << QByteArrayList{"a|b|c|d"};
    QTest::newRow("un caractère avant 0x1A ne forme pas de verbe")
        << QByteArray("a*b*c*d\r\nx\x1A") << QByteArrayList{"a|b|c|d"};
    QTest::newRow("0x1A seul") << QByteArray("\x1A") << QByteArrayList{};
    // The fields have 25, 21, 20 and 27 characters: the first stops at t, the second at T, the
    // third is kept whole and the last ends after "trop".
    QTest::newRow("champs coupés à 20")
        << QByteArray("abcdefghijklmnopqrstuvwxy*ABCDEFGHIJKLMNOPQRSTU*12345678901234567890*"
                      "traduction bien trop longue")
        << QByteArrayList{"abcdefghijklmnopqrst|ABCDEFGHIJKLMNOPQRST|12345678901234567890|"
                          "traduction bien trop"};
    // Only the first three stars separate fields; later ones are part of the translation.
    QTest::newRow("la traduction garde ses étoiles") << QByteArray("a*b*c*d*e**f\r\n")
                                                      << QByteArrayList{"a|b|c|d*e**f"};
    // "un*deux*trois*quatre" is exactly 20 characters, so the limit counts the kept stars too.
    QTest::newRow("traduction à étoiles coupée à 20")
        << QByteArray("a*b*c*un*deux*trois*quatre*cinq") << QByteArrayList{"a|b|c|un*deux*trois*quatre"};
    QTest::newRow("espaces gardés") << QByteArray(" go * went *gone * aller \r\n")
                                    << QByteArrayList{" go | went |gone | aller "};
    // Three stars are enough for a verb, even with nothing between them; empty fields are stored
    // empty.
    QTest::newRow("champs vides") << QByteArray("***\r\ngo**gone*\r\n")
                                  << QByteArrayList{"|||", "go||gone|"};
    QTest::newRow("octets Windows-1252 tels quels")
        << QByteArray("sein*war*gewesen*\xEAtre\r\nbei\xDF" "en*biss*gebissen*mordre\r\n")
        << QByteArrayList{"sein|war|gewesen|\xEAtre", "bei\xDF" "en|biss|gebissen|mordre"};
}

void TestChargeVerbes::lignes()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QByteArrayList, verbes);
    const LectureVerbes lecture = AnalyseVerbes(contenu.toStdString());
    QCOMPARE(Resumes(lecture.verbes), verbes);
    QCOMPARE(lecture.remarques.lignesIgnorees, 0);
    QCOMPARE(lecture.remarques.horsFormat.nombre, 0);
}

// Lines outside the format are skipped and named. A variant the 20-character limit cuts is
// dropped and its line named; a field without a slash is cut as it always was, without a remark.
void TestChargeVerbes::lignesSignalees_data()
{
    // The two number columns hold line numbers counted from 1: lines skipped as outside the
    // format, and lines kept but with a variant dropped.
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QByteArrayList>("verbes");
    QTest::addColumn<QList<int>>("horsFormat");
    QTest::addColumn<QList<int>>("formesIgnorees");

    // Padding that puts the third star at a chosen place: 252 characters and three stars end at
    // the 255th.
    const QByteArray x252(252, 'x');
    QTest::newRow("deux étoiles") << QByteArray("go*went*gone\r\nbe*was*been*\xEAtre\r\n")
                                  << QByteArrayList{"be|was|been|\xEAtre"} << QList<int>{1}
                                  << QList<int>{};
    QTest::newRow("numéros comptés sur toutes les lignes")
        << QByteArray("\r\nab\r\na*b*c*d\r\nx\r\nfoo*bar\r\n**\r\ne*f*g*h")
        << QByteArrayList{"a|b|c|d", "e|f|g|h"} << QList<int>{2, 5, 6} << QList<int>{};
    QTest::newRow("lignes en LF numérotées une à une")
        << QByteArray("go*went\ngone*aller\n\nbe*was*been*\xEAtre\nab\n")
        << QByteArrayList{"be|was|been|\xEAtre"} << QList<int>{1, 2, 5} << QList<int>{};
    // A line is a verb if its third star lies within the first 255 characters. The infinitive is
    // still cut to 20.
    QTest::newRow("troisième étoile au 255e caractère")
        << QByteArray(x252 + "***trad") << QByteArrayList{QByteArray(20, 'x') + "|||trad"}
        << QList<int>{} << QList<int>{};
    // One more x moves the third star to the 256th character, and the whole line is refused.
    QTest::newRow("troisième étoile au 256e caractère")
        << QByteArray("a*b*c*d\r\n" + x252 + "x***trad") << QByteArrayList{"a|b|c|d"}
        << QList<int>{2} << QList<int>{};
    QTest::newRow("ligne hors format avant 0x1A") << QByteArray("a*b*c*d\r\nab\x1A")
                                                  << QByteArrayList{"a|b|c|d"} << QList<int>{2}
                                                  << QList<int>{};
    // "broadcast/broadcasted" has 21 characters, so its second form goes and the first stays. In
    // the third line, "spoilt/spoiled" fits in 14 and "spoilded" would bring the field to 23.
    QTest::newRow("variantes coupées : deux lignes nommées")
        << QByteArray("a*broadcast/broadcasted*c*d\r\nx*y*z*w\r\ne*f*g*spoilt/spoiled/spoilded")
        << QByteArrayList{"a|broadcast|c|d", "x|y|z|w", "e|f|g|spoilt/spoiled"} << QList<int>{}
        << QList<int>{1, 3};
    QTest::newRow("forme seule coupée sans remarque")
        << QByteArray("a*b*c*traduction bien trop longue")
        << QByteArrayList{"a|b|c|traduction bien trop"} << QList<int>{} << QList<int>{};
    // 6 + 1 + 7 + 1 + 5 = 20: the last form ends right at the limit, so nothing is dropped.
    QTest::newRow("variantes en 20 caractères tout juste")
        << QByteArray("a*spoilt/spoiled/spoil*c*d") << QByteArrayList{"a|spoilt/spoiled/spoil|c|d"}
        << QList<int>{} << QList<int>{};
    // The two forms fill 9 + 1 + 10 = 20 characters and a slash comes 21st, so the second is whole
    // and only "xyz" is lost. The parser has to see that slash although the translation starts at
    // the 256th character of the line.
    QTest::newRow("au bout de la ligne, la barre après la limite se voit")
        << QByteArray(x252 + "***abcdefghi/0123456789/xyz")
        << QByteArrayList{QByteArray(20, 'x') + "|||abcdefghi/0123456789"} << QList<int>{}
        << QList<int>{1};
    // Here the 21st character is an x, so the second form is incomplete and is dropped whole
    // rather than stored as "0123456789".
    QTest::newRow("au bout de la ligne, la forme coupée se voit")
        << QByteArray(x252 + "***abcdefghi/0123456789xyz")
        << QByteArrayList{QByteArray(20, 'x') + "|||abcdefghi"} << QList<int>{} << QList<int>{1};
    // No slash within the limit, but the first form fits: it is kept whole, without the spaces
    // next to its slash, and what follows is remarked.
    QTest::newRow("première forme entière, espace avant la barre au-delà de la limite")
        << QByteArray("a*b*c*se mettre en col\xE8re / s'emporter")
        << QByteArrayList{"a|b|c|se mettre en col\xE8re"} << QList<int>{} << QList<int>{1};
    // The form is 20 characters long and the slash is the 21st, so the form is complete and only
    // "arpenter" is lost.
    QTest::newRow("première forme de 20 caractères, barre juste après")
        << QByteArray("a*b*c*marcher \xE0 grands pas/arpenter")
        << QByteArrayList{"a|b|c|marcher \xE0 grands pas"} << QList<int>{} << QList<int>{1};
    // Spaces before the slash do not count towards the form's length: the slash is the 24th
    // character, yet the form still has 20.
    QTest::newRow("première forme de 20 caractères, espaces puis barre")
        << QByteArray("a*marcher \xE0 grands pas   /arpenter*c*d")
        << QByteArrayList{"a|marcher \xE0 grands pas|c|d"} << QList<int>{} << QList<int>{1};
    // With the exclamation mark the first form has 21 characters and does not fit, so the field is
    // cut like one without a slash, and no line is named.
    QTest::newRow("première forme de 21 caractères : coupée sans remarque")
        << QByteArray("a*b*c*marcher \xE0 grands pas!/arpenter")
        << QByteArrayList{"a|b|c|marcher \xE0 grands pas"} << QList<int>{} << QList<int>{};
}

void TestChargeVerbes::lignesSignalees()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QByteArrayList, verbes);
    QFETCH(QList<int>, horsFormat);
    QFETCH(QList<int>, formesIgnorees);
    const LectureVerbes lecture = AnalyseVerbes(contenu.toStdString());
    QCOMPARE(Resumes(lecture.verbes), verbes);
    // The count and the list are checked separately because the list stops at ten numbers while
    // the count goes on.
    QCOMPARE(lecture.remarques.horsFormat.nombre, horsFormat.size());
    QCOMPARE(Liste(lecture.remarques.horsFormat.premieres), horsFormat);
    QCOMPARE(lecture.remarques.formesIgnorees.nombre, formesIgnorees.size());
    QCOMPARE(Liste(lecture.remarques.formesIgnorees.premieres), formesIgnorees);
}

void TestChargeVerbes::auPlusDixNumerosDeLignesHorsFormat()
{
    QByteArray contenu;
    for (int i = 1; i <= 12; ++i)
        contenu += LigneVerbe(i) + "hors format " + QByteArray::number(i) + "\r\n";
    const LectureVerbes lecture = AnalyseVerbes(contenu.toStdString());
    QCOMPARE(lecture.verbes.size(), std::size_t{12});
    QCOMPARE(lecture.remarques.horsFormat.nombre, 12);
    QCOMPARE(Liste(lecture.remarques.horsFormat.premieres),
             (QList<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20}));
}

void TestChargeVerbes::auDelaDeDeuxCentsVerbes()
{
    const QByteArray contenu = FichierDeVerbes(1, 200) + "\r\nx\r\n" + FichierDeVerbes(201, 205)
        + "hors format\r\n";
    const LectureVerbes lecture = AnalyseVerbes(contenu.toStdString());
    QCOMPARE(lecture.verbes.size(), std::size_t{200});
    QCOMPARE(Resume(lecture.verbes.front()), QByteArray("inf1|pre1|par1|trad1"));
    QCOMPARE(Resume(lecture.verbes.back()), QByteArray("inf200|pre200|par200|trad200"));
    QCOMPARE(lecture.remarques.lignesIgnorees, 5);
    QCOMPARE(lecture.remarques.horsFormat.nombre, 1);
    QCOMPARE(Liste(lecture.remarques.horsFormat.premieres), QList<int>{208});
}

void TestChargeVerbes::lectureParMorceaux_data()
{
    // Size 1 splits every CR LF pair; the larger sizes put the cuts elsewhere, and 64 lets one
    // piece hold several lines.
    QTest::addColumn<int>("taille");
    for (int taille : {1, 2, 3, 7, 64})
        QTest::addRow("morceaux de %d", taille) << taille;
}

// Line ends, long lines and the end mark split across pieces read as in one piece.
void TestChargeVerbes::lectureParMorceaux()
{
    QFETCH(int, taille);
    const QByteArray contenu = "go*went*gone*aller\r\n\nx\r\r\n" + QByteArray(300, 'y')
        + "\r\na*b*c*" + QByteArray(40, 'z') + "\r\nfaux\r\ne*f*g*h\x1Ai*j*k*l";
    const LectureVerbes entier = AnalyseVerbes(contenu.toStdString());
    // Pins the reference itself, so that two equally empty readings could not pass as equal.
    QCOMPARE(entier.verbes.size(), std::size_t{3});

    AnalyseurVerbes analyseur;
    const std::string octets = contenu.toStdString();
    // substr() shortens the last piece when fewer than `taille` bytes remain. The pieces are views
    // into `octets`, which outlives the parser's use of them.
    for (std::size_t debut = 0; debut < octets.size(); debut += static_cast<std::size_t>(taille))
        analyseur.Ajoute(std::string_view(octets).substr(debut, static_cast<std::size_t>(taille)));
    const LectureVerbes morceaux = analyseur.Termine();
    QCOMPARE(Resumes(morceaux.verbes), Resumes(entier.verbes));
    QCOMPARE(morceaux.remarques.horsFormat.nombre, entier.remarques.horsFormat.nombre);
    QCOMPARE(Liste(morceaux.remarques.horsFormat.premieres),
             Liste(entier.remarques.horsFormat.premieres));
}

// A line of several megabytes is split like a short one: its fields come from its start.
void TestChargeVerbes::ligneTresLongue()
{
    AnalyseurVerbes analyseur;
    analyseur.Ajoute("go*went*gone*");
    const std::string bloc(64 * 1024, 'a');
    // 64 pieces of 64 KiB make one translation of 4 MiB with no line end in between.
    for (int i = 0; i < 64; ++i)
        analyseur.Ajoute(bloc);
    // The line of 65,536 stars uses three as separators and keeps twenty as its translation. The
    // closing verb shows that the parser is back in step after both long lines.
    analyseur.Ajoute("\r\n" + std::string(64 * 1024, '*') + "\r\nbe*was*been*\xEAtre");
    // The last line has no line end, so its verb is complete only once Termine() is called.
    const LectureVerbes lecture = analyseur.Termine();
    QCOMPARE(Resumes(lecture.verbes), (QByteArrayList{"go|went|gone|" + QByteArray(20, 'a'),
                                                      "|||" + QByteArray(20, '*'),
                                                      "be|was|been|\xEAtre"}));
}

void TestChargeVerbes::chargeDansLesTables()
{
    RepertoireDeTest repertoire;
    const QByteArray contenu = "sein*war*gewesen*\xEAtre\r\ngehen*ging*gegangen*aller\r\n"
                               "hors format\r\n\r\nessen*a\xDF*gegessen*manger\r\n";
    repertoire.ecris("allemand.txt", contenu);
    auto etat = std::make_unique<EtatExercice>();
    // Values set before loading and compared afterwards: loading replaces the verbs but leaves the
    // progress of the exercise alone.
    etat->indiceVerbe = 6;
    etat->departAlphabetique = 2;
    etat->reponses = 4;
    const RapportChargement rapport = ChargeVerbes(*etat, LangueEtudiee::Allemand);
    QVERIFY(rapport.ouvert);
    QCOMPARE(QString::fromStdString(rapport.chemin), repertoire.chemin("allemand.txt"));
    QCOMPARE(NbVerbes(*etat), 3);
    QCOMPARE(Resumes(etat->verbesDuFichier, 3),
             (QByteArrayList{"sein|war|gewesen|\xEAtre", "gehen|ging|gegangen|aller",
                             "essen|a\xDF|gegessen|manger"}));
    // The order is aller, être, manger: ê sorts as e, whereas its raw byte 0xEA, taken as
    // unsigned, would put it after m.
    QCOMPARE(Resumes(etat->verbesParTraduction, 3),
             (QByteArrayList{"gehen|ging|gegangen|aller", "sein|war|gewesen|\xEAtre",
                             "essen|a\xDF|gegessen|manger"}));
    QCOMPARE(rapport.remarques.horsFormat.nombre, 1);
    QCOMPARE(Liste(rapport.remarques.horsFormat.premieres), QList<int>{3});
    QCOMPARE(etat->indiceVerbe, std::optional<std::size_t>(6));
    QCOMPARE(etat->departAlphabetique, std::optional<std::size_t>(2));
    QCOMPARE(etat->reponses, 4);
    // Loading must leave the file byte for byte as it was.
    QCOMPARE(repertoire.lis("allemand.txt"), contenu);
}

void TestChargeVerbes::chaqueChargementRepartDeZero()
{
    RepertoireDeTest repertoire;
    auto etat = std::make_unique<EtatExercice>();
    repertoire.ecris("anglais.txt", FichierDeVerbes(1, 150));
    ChargeVerbes(*etat, LangueEtudiee::Anglais);
    QCOMPARE(NbVerbes(*etat), 150);
    // A second load replaces the first: adding to it would go past 150.
    ChargeVerbes(*etat, LangueEtudiee::Anglais);
    QCOMPARE(NbVerbes(*etat), 150);

    // A shorter file follows a longer one, so that entries left over from the 150 verbs would show
    // up in the count or in the tables.
    repertoire.ecris("anglais.txt", FichierDeVerbes(1001, 1120));
    ChargeVerbes(*etat, LangueEtudiee::Anglais);
    QCOMPARE(NbVerbes(*etat), 120);
    QCOMPARE(Resume(etat->verbesDuFichier[0]), QByteArray("inf1001|pre1001|par1001|trad1001"));
    QCOMPARE(Resume(etat->verbesDuFichier[119]), QByteArray("inf1120|pre1120|par1120|trad1120"));
    // Both lists are sorted the same way before they are compared: the tables differ in order, but
    // must hold the same 120 verbs.
    QByteArrayList theme = Resumes(etat->verbesParTraduction, 120);
    std::sort(theme.begin(), theme.end());
    QByteArrayList version = Resumes(etat->verbesDuFichier, 120);
    std::sort(version.begin(), version.end());
    QCOMPARE(theme, version);
}

void TestChargeVerbes::fichierIntrouvableNeChangeRien()
{
    RepertoireDeTest repertoire;
    // The state already holds three verbs, so a load that emptied the tables before opening the
    // file would be noticed.
    auto etat = EtatAvecTroisVerbes();
    const QByteArrayList version = Resumes(etat->verbesDuFichier, 3);
    const QByteArrayList theme = Resumes(etat->verbesParTraduction, 3);

    const RapportChargement rapport = ChargeVerbes(*etat, LangueEtudiee::Anglais);
    QVERIFY(!rapport.ouvert);
    // The path tried is reported even when nothing was opened, so that a message can name it.
    QCOMPARE(rapport.chemin, QDir::currentPath().toStdString() + "/anglais.txt");
    QCOMPARE(NbVerbes(*etat), 3);
    QCOMPARE(Resumes(etat->verbesDuFichier, 3), version);
    QCOMPARE(Resumes(etat->verbesParTraduction, 3), theme);
    // A failed load must not create the file it looked for.
    QVERIFY(!repertoire.existe("anglais.txt"));
}

// A name that holds no file is reported as not opened, with the reason, like a missing file.
void TestChargeVerbes::dossierAuLieuDuFichier()
{
    RepertoireDeTest repertoire;
    QVERIFY(QDir::current().mkdir("anglais.txt"));
    auto etat = EtatAvecTroisVerbes();
    const RapportChargement rapport = ChargeVerbes(*etat, LangueEtudiee::Anglais);
    QVERIFY(!rapport.ouvert);
    // `refus` is a complete message, with the full path and the reason, ready to be shown.
    QCOMPARE(QString::fromStdString(rapport.refus),
             QStringLiteral("Erreur d'entrée/sortie sur le fichier ") + repertoire.chemin("anglais.txt")
                 + QStringLiteral(" : ce n'est pas un fichier ordinaire"));
    QCOMPARE(NbVerbes(*etat), 3);
}

// A named pipe opens only once a writer comes: the loader must refuse it without waiting.
void TestChargeVerbes::tubeAuLieuDuFichier()
{
    RepertoireDeTest repertoire;
    // Mode 0600 lets the owner read and write, so the refusal comes from the kind of file and not
    // from its permissions.
    QCOMPARE(mkfifo(repertoire.chemin("anglais.txt").toLocal8Bit().constData(), 0600), 0);
    auto etat = EtatAvecTroisVerbes();
    const RapportChargement rapport = ChargeVerbes(*etat, LangueEtudiee::Anglais);
    QVERIFY(!rapport.ouvert);
    // Only the end is compared: the reason must be the one given for a folder.
    QVERIFY2(rapport.refus.ends_with("ce n'est pas un fichier ordinaire"), rapport.refus.c_str());
    QCOMPARE(NbVerbes(*etat), 3);
}

void TestChargeVerbes::defaillanceDuSysteme_data()
{
    QTest::addColumn<EtapeDefaillante>("etape");
    // An empty reason also selects the expected outcome: a report with `ouvert` false instead of
    // an exception.
    QTest::addColumn<QString>("raison"); // of the error shown; empty: reported as not opened
    // Verb 1 takes 20 characters and a line end, so 40 bytes stop inside the second line, when one
    // verb has already been read.
    QTest::newRow("lecture en échec après 40 octets")
        << EtapeDefaillante::Lecture << QStringLiteral("erreur matérielle de lecture ou d'écriture");
    QTest::newRow("ouverture refusée") << EtapeDefaillante::OuvertureLecture << QString();
}

// The loader reads through the file layer, so a disk that fails is seen as the learner would
// see it: a read error names the file and the reason in French, an open refused is a file not
// opened, and the verbs loaded before stay as they were either way.
void TestChargeVerbes::defaillanceDuSysteme()
{
    QFETCH(EtapeDefaillante, etape);
    QFETCH(QString, raison);
    RepertoireDeTest repertoire;
    repertoire.ecris("anglais.txt", FichierDeVerbes(1, 10));
    auto etat = EtatAvecTroisVerbes();
    const QByteArrayList version = Resumes(etat->verbesDuFichier, 3);
    // The failing system is passed to the loader as its third argument, so the file on disk stays
    // intact and only the chosen step fails.
    SystemeDefaillant systeme(etape);
    try {
        const RapportChargement rapport = ChargeVerbes(*etat, LangueEtudiee::Anglais, systeme);
        // Reaching this line means no exception came, which is right only for the row without a
        // reason; the catch block checks the opposite case.
        QVERIFY2(raison.isEmpty(), "la lecture a réussi malgré la panne");
        QVERIFY(!rapport.ouvert);
    } catch (const ErreurES& erreur) {
        QVERIFY2(!raison.isEmpty(), erreur.what());
        QCOMPARE(QString::fromUtf8(erreur.what()),
                 QStringLiteral("Erreur d'entrée/sortie sur le fichier ") + repertoire.chemin("anglais.txt")
                     + QStringLiteral(" : ") + raison);
    }
    // Checked after the try block so that it covers both outcomes. In the read error row, verbs
    // read before the failure must not have reached the tables.
    QCOMPARE(NbVerbes(*etat), 3);
    QCOMPARE(Resumes(etat->verbesDuFichier, 3), version);
}

void TestChargeVerbes::fichiersLivres_data()
{
    QTest::addColumn<LangueEtudiee>("langue");
    QTest::newRow("anglais") << LangueEtudiee::Anglais;
    QTest::newRow("allemand") << LangueEtudiee::Allemand;
}

// The verb files shipped with the program are Windows-1252 with CR LF line ends, as teachers'
// editors on the other system expect them, and load whole, without a remark: every line is one
// verb of four fields within the 20-character limit, so nothing is cut, and every variant
// between slashes holds a form.
void TestChargeVerbes::fichiersLivres()
{
    QFETCH(LangueEtudiee, langue);
    RepertoireDeTest repertoire;
    const QByteArray octets = FichierLivre(langue);
    QVERIFY(octets.endsWith("\r\n"));
    // Each CR and each LF must belong to a CR LF pair; a lone one would make the counts differ.
    QCOMPARE(octets.count('\r'), octets.count("\r\n"));
    QCOMPARE(octets.count('\n'), octets.count("\r\n"));
    DetecteurCodage detecteur;
    detecteur.Ajoute(octets.toStdString());
    QVERIFY(detecteur.Resultat() == Codage::Windows1252);

    // The shipped bytes are copied into the test folder, so the loader works on a copy.
    repertoire.ecris(NomDuFichier(langue), octets);
    auto etat = std::make_unique<EtatExercice>();
    const RapportChargement rapport = ChargeVerbes(*etat, langue);
    QVERIFY(rapport.ouvert);
    QCOMPARE(rapport.remarques.horsFormat.nombre, 0);
    QCOMPARE(rapport.remarques.lignesIgnorees, 0);

    // The text ends with LF, so the split leaves one empty piece at the end, which is not a line.
    QByteArrayList lignes = octets.split('\n');
    lignes.removeLast(); // after the last line end
    // One verb per line also rules out blank lines, which the loader would skip without a remark.
    QCOMPARE(NbVerbes(*etat), lignes.size());
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QByteArray ligne = lignes[i].chopped(1); // its CR
        const QByteArrayList champs = ligne.split('*');
        // Stricter than the parser, which would accept a fifth star-separated part as text of the
        // translation.
        QVERIFY2(champs.size() == 4, ligne.constData());
        for (const QByteArray& champ : champs) {
            QVERIFY2(static_cast<std::size_t>(champ.size()) <= LongueurChamp, ligne.constData());
            // Splitting "a//b" gives an empty middle piece, and an empty field gives one empty
            // piece, so both fail here.
            for (const QByteArray& variante : champ.split('/'))
                QVERIFY2(!variante.isEmpty(), ligne.constData());
        }
        const Verbe& verbe = etat->verbesDuFichier[static_cast<std::size_t>(i)];
        // The stored verb equals the raw line with its stars turned into bars: nothing was cut,
        // trimmed or moved.
        QCOMPARE(Resume(verbe), QByteArray(champs.join('|')));
    }
}

void TestChargeVerbes::formesLivrees_data()
{
    // Each row names a verb by its infinitive and gives one answer per other field; an answer may
    // be just one of the forms stored there.
    QTest::addColumn<LangueEtudiee>("langue");
    QTest::addColumn<QByteArray>("infinitif");
    QTest::addColumn<QByteArray>("preterit");
    QTest::addColumn<QByteArray>("participe");
    QTest::addColumn<QByteArray>("traduction");
    const LangueEtudiee anglais = LangueEtudiee::Anglais;
    const LangueEtudiee allemand = LangueEtudiee::Allemand;
    // "got (US gotten)", as schoolbooks print it.
    QTest::newRow("gotten") << anglais << QByteArray("get") << QByteArray("got") << QByteArray("gotten")
                            << QByteArray("obtenir");
    // Both participles, as for mow, sow and swell.
    QTest::newRow("sewed") << anglais << QByteArray("sew") << QByteArray("sewed") << QByteArray("sewed")
                           << QByteArray("coudre");
    QTest::newRow("showed") << anglais << QByteArray("show") << QByteArray("showed")
                            << QByteArray("showed") << QByteArray("montrer");
    QTest::newRow("sawed") << anglais << QByteArray("saw") << QByteArray("sawed") << QByteArray("sawed")
                           << QByteArray("scier");
    QTest::newRow("mowed") << anglais << QByteArray("mow") << QByteArray("mowed") << QByteArray("mowed")
                           << QByteArray("tondre");
    QTest::newRow("foresee") << anglais << QByteArray("foresee") << QByteArray("foresaw")
                             << QByteArray("foreseen") << QByteArray("pr\xE9voir");
    QTest::newRow("sweat") << anglais << QByteArray("sweat") << QByteArray("sweated")
                           << QByteArray("sweat") << QByteArray("transpirer");
    // "dove" and "dived" are each accepted in their own field.
    QTest::newRow("dive") << anglais << QByteArray("dive") << QByteArray("dove") << QByteArray("dived")
                          << QByteArray("plonger");
    // The literals are split after \xDF and \xE9 because the letters that follow, e and c, are
    // hexadecimal digits. "pr\xE9voir" above needs no split, as v is not one.
    QTest::newRow("beschlie\xDF" "en") << allemand << QByteArray("beschlie\xDF" "en")
                                       << QByteArray("beschloss") << QByteArray("beschlossen")
                                       << QByteArray("d\xE9" "cider");
    QTest::newRow("treiben") << allemand << QByteArray("treiben") << QByteArray("trieb")
                             << QByteArray("getrieben") << QByteArray("pousser");
}

// Forms that the shipped lists accept, each one a schoolbook's.
void TestChargeVerbes::formesLivrees()
{
    QFETCH(LangueEtudiee, langue);
    QFETCH(QByteArray, infinitif);
    QFETCH(QByteArray, preterit);
    QFETCH(QByteArray, participe);
    QFETCH(QByteArray, traduction);
    RepertoireDeTest repertoire;
    repertoire.ecris(NomDuFichier(langue), FichierLivre(langue));
    auto etat = std::make_unique<EtatExercice>();
    ChargeVerbes(*etat, langue);
    // The infinitive must match the whole stored field byte for byte, so a row has to give it
    // exactly as the file does.
    const auto verbe = std::find_if(etat->verbesDuFichier.begin(), etat->verbesDuFichier.end(), [&](const Verbe& v) {
        return v.infinitif == infinitif.toStdString();
    });
    // Checked before the iterator is used, since end() must not be dereferenced; the message names
    // the verb not found.
    QVERIFY2(verbe != etat->verbesDuFichier.end(), infinitif.constData());
    // The answer is the second argument and the stored field the third. Verifie() decides, not a
    // plain comparison, because the field may list several forms between slashes.
    QVERIFY(Verifie(*etat, preterit.toStdString(), verbe->preterit));
    QVERIFY(Verifie(*etat, participe.toStdString(), verbe->participe));
    QVERIFY(Verifie(*etat, traduction.toStdString(), verbe->traduction));
}

// No application object is created: these tests use files and byte strings and need no event loop.
QTEST_APPLESS_MAIN(TestChargeVerbes)
#include "tst_charge_verbes.moc"
