/*
 * Checks how verbs are put in order of their translations for the exercise that starts from them.
 * SansAccent folds nine accented lower-case letters and gives the sort key; TrieTraductions reads
 * verbesDuFichier and fills verbesParTraduction in ascending order of that key. Small tables pin
 * exact orders, including the places of verbs with equal keys. A large random table then checks
 * that the result is sorted, that no record is lost, doubled or mixed with another, and that the
 * source table stays as it was.
 */
#include "core/verbes/TrieTraductions.h"

#include <QtTest>

#include <algorithm>
#include <memory>
#include <random>

namespace {

// The nine bytes that fold, in the order à â è é ê î ô ù û. They serve as input in one test and as
// the exclusion list in another, so both follow a change here.
const QByteArray AccentsRemplaces = "\xE0\xE2\xE8\xE9\xEA\xEE\xF4\xF9\xFB";

// A state whose verbesDuFichier holds one verb per "infinitive:translation" entry, in order.
std::unique_ptr<EtatExercice> EtatAvec(const QByteArrayList& verbes)
{
    auto etat = std::make_unique<EtatExercice>();
    for (const QByteArray& verbe : verbes) {
        const QByteArrayList parties = verbe.split(':');
        // Each entry needs a colon, or parties[1] does not exist. The prefixes make the four
        // fields of a record differ.
        etat->verbesDuFichier.push_back(Verbe{
            parties[0].toStdString(), "pre-" + parties[0].toStdString(),
            "par-" + parties[0].toStdString(), parties[1].toStdString()});
    }
    return etat;
}

// Records are named by their infinitive, since verbs with equal keys could not be told apart by
// their folded translations.
QByteArrayList InfinitifsDuTheme(const EtatExercice& etat)
{
    QByteArrayList infinitifs;
    for (const Verbe& verbe : etat.verbesParTraduction)
        infinitifs << QByteArray::fromStdString(verbe.infinitif);
    return infinitifs;
}

} // namespace

class TestTrieTraductions : public QObject {
    Q_OBJECT

private slots:
    void sansAccent_data();
    void sansAccent();
    void sansAccentGardeLesAutresOctets();
    void ordre_data();
    void ordre();
    void permutationTrieeDesEnregistrements();
};

void TestTrieTraductions::sansAccent_data()
{
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("les neuf") << AccentsRemplaces << QByteArray("aaeeeiouu");
    // The literal is split after \xEA because a hex escape takes every hex digit that follows, and
    // the c of "cher" is one.
    QTest::newRow("dans un mot") << QByteArray("p\xEA" "cher \xE0 c\xF4t\xE9 d'o\xF9 ma\xEEtre")
                                 << QByteArray("pecher a cote d'ou maitre");
    QTest::newRow("tréma, cédille, aigus et graves restent")
        << QByteArray("\xE4\xEB\xEF\xF6\xFC\xFF\xE7\xE1\xED\xF3\xFA\xEC\xF2\x9C\xE6")
        << QByteArray("\xE4\xEB\xEF\xF6\xFC\xFF\xE7\xE1\xED\xF3\xFA\xEC\xF2\x9C\xE6");
    QTest::newRow("capitales accentuées restent") << QByteArray("\xC0\xC2\xC8\xC9\xCA\xCE\xD4\xD9\xDB")
                                                  << QByteArray("\xC0\xC2\xC8\xC9\xCA\xCE\xD4\xD9\xDB");
    QTest::newRow("la casse ne change pas") << QByteArray("\xC9tudier \xE9tudier")
                                            << QByteArray("\xC9tudier etudier");
    QTest::newRow("vide") << QByteArray() << QByteArray();
}

void TestTrieTraductions::sansAccent()
{
    QFETCH(QByteArray, texte);
    QFETCH(QByteArray, attendu);
    QCOMPARE(QByteArray::fromStdString(SansAccent(texte.toStdString())), attendu);
}

void TestTrieTraductions::sansAccentGardeLesAutresOctets()
{
    for (int octet = 0; octet < 256; ++octet) {
        const char c = static_cast<char>(octet);
        if (AccentsRemplaces.contains(c))
            continue;
        QCOMPARE(SansAccent(std::string(1, c)), std::string(1, c));
    }
}

void TestTrieTraductions::ordre_data()
{
    QTest::addColumn<QByteArrayList>("fichier");
    QTest::addColumn<QByteArrayList>("theme");

    // b1, b2, b3 share one key, smaller than none; a has a smaller key.
    const QByteArray b1 = "b1:p\xEA" "cher", b2 = "b2:p\xE9" "cher", b3 = "b3:pecher", a = "a:aller";
    QTest::newRow("b1 a b2") << QByteArrayList{b1, a, b2} << QByteArrayList{"a", "b1", "b2"};
    // Equal keys do not keep their file order. The result is the one got by swapping the smallest
    // remaining verb into place: a changes places with b1, which lands behind b2. A stable sort
    // would give a, b1, b2 and fail here.
    QTest::newRow("b1 b2 a") << QByteArrayList{b1, b2, a} << QByteArrayList{"a", "b2", "b1"};
    QTest::newRow("b1 b2 b3") << QByteArrayList{b1, b2, b3} << QByteArrayList{"b1", "b2", "b3"};
    QTest::newRow("b1 b2 b3 a") << QByteArrayList{b1, b2, b3, a}
                                << QByteArrayList{"a", "b2", "b3", "b1"};
    QTest::newRow("pécher pêcher aller")
        << QByteArrayList{"fish:p\xE9" "cher", "sin:p\xEA" "cher", "go:aller"}
        << QByteArrayList{"go", "sin", "fish"};
    QTest::newRow("élire elire èlire") << QByteArrayList{"1:\xE9lire", "2:elire", "3:\xE8lire"}
                                       << QByteArrayList{"1", "2", "3"};
    QTest::newRow("étudier entre essayer et faire")
        << QByteArrayList{"do:faire", "study:\xE9tudier", "try:essayer"}
        << QByteArrayList{"try", "study", "do"};
    QTest::newRow("capitales avant minuscules")
        << QByteArrayList{"a:abattre", "z:Zorro", "m:Aller"} << QByteArrayList{"m", "z", "a"};
    // The capital É (0xC9) and ç (0xE7) do not fold and come after z (0x7A) as unsigned bytes.
    // Compared as signed chars they would come before a.
    QTest::newRow("É et ç après z")
        << QByteArrayList{"e:\xC9tudier", "c:\xE7" "a", "z:z\xE9zayer", "a:avoir"}
        << QByteArrayList{"a", "z", "e", "c"};
    QTest::newRow("ôter parmi les o")
        << QByteArrayList{"p:pouvoir", "t:\xF4ter", "u:oublier", "b:ob\xE9ir", "n:nager"}
        << QByteArrayList{"n", "b", "t", "u", "p"};
    // Byte order again: space 0x20, apostrophe 0x27, hyphen 0x2D, then the letters. So "se taire"
    // comes before "secouer", the space being smaller than the c.
    QTest::newRow("espace, apostrophe, trait d'union avant les lettres")
        << QByteArrayList{"sa:saisir", "sit:s'asseoir", "sec:secouer", "se:se taire", "sc:s-couper"}
        << QByteArrayList{"sit", "sc", "sa", "se", "sec"};
    QTest::newRow("bat avant battre") << QByteArrayList{"beat:battre", "bat:bat"}
                                      << QByteArrayList{"bat", "beat"};
    QTest::newRow("aucun verbe") << QByteArrayList{} << QByteArrayList{};
    QTest::newRow("un verbe") << QByteArrayList{"go:aller"} << QByteArrayList{"go"};
}

void TestTrieTraductions::ordre()
{
    QFETCH(QByteArrayList, fichier);
    QFETCH(QByteArrayList, theme);
    auto etat = EtatAvec(fichier);
    TrieTraductions(*etat);
    QCOMPARE(InfinitifsDuTheme(*etat), theme);
}

// Many verbs with many equal keys: verbesParTraduction holds every record of verbesDuFichier once, whole,
// in ascending order of the unsigned bytes of the folded translations.
void TestTrieTraductions::permutationTrieeDesEnregistrements()
{
    // A fixed seed gives the same verbs on every run with one standard library, so a failure can
    // be repeated.
    std::mt19937 generateur(1252);
    // é, è and ê fold to e, and lengths from 0 to 3 allow empty translations, so many keys are
    // equal.
    const std::string lettres = "aAeE\xE9\xE8\xEA\xE7\xC9z '";
    std::uniform_int_distribution<std::size_t> lettre(0, lettres.size() - 1);
    std::uniform_int_distribution<std::size_t> longueur(0, 3);
    auto etat = std::make_unique<EtatExercice>();
    for (std::size_t i = 1; i <= static_cast<std::size_t>(CapaciteVerbes); ++i) {
        std::string traduction;
        for (std::size_t n = longueur(generateur); n > 0; --n)
            traduction += lettres[lettre(generateur)];
        const std::string numero = std::to_string(i);
        etat->verbesDuFichier.push_back(Verbe{"inf" + numero, "pre" + numero, "par" + numero, traduction});
    }
    const TableVerbes version = etat->verbesDuFichier;
    TrieTraductions(*etat);

    QCOMPARE(etat->verbesParTraduction.size(), version.size());
    // Numbers start at 1, so slot 0 stays unused.
    std::vector<bool> vu(CapaciteVerbes + 1, false);
    for (std::size_t i = 0; i < etat->verbesParTraduction.size(); ++i) {
        const Verbe& verbe = etat->verbesParTraduction[i];
        // Skips "inf": "inf12" gives 12, and the verb must equal entry 11 of the copy.
        const std::size_t origine = std::stoul(verbe.infinitif.substr(3));
        QVERIFY(origine >= 1 && origine <= static_cast<std::size_t>(CapaciteVerbes));
        QVERIFY2(!vu[origine], verbe.infinitif.c_str());
        vu[origine] = true;
        QVERIFY2(verbe == version[origine - 1], verbe.infinitif.c_str());
        if (i > 0) {
            const QByteArray avant = QByteArray::fromStdString(SansAccent(etat->verbesParTraduction[i - 1].traduction));
            const QByteArray cle = QByteArray::fromStdString(SansAccent(verbe.traduction));
            // Equal neighbours are allowed; the small tables above pin their order.
            QVERIFY2(avant <= cle, qPrintable(QString::number(i)));
        }
    }
    QVERIFY(etat->verbesDuFichier == version);
}

QTEST_APPLESS_MAIN(TestTrieTraductions)
#include "tst_trie_traductions.moc"
