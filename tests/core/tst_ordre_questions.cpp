#include "core/exercice/OrdreQuestions.h"

#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<EtatExercice> EtatAvec(int nbVerbes, bool aleatoire)
{
    auto etat = std::make_unique<EtatExercice>();
    etat->verbesDuFichier.resize(static_cast<std::size_t>(nbVerbes));
    etat->verbesParTraduction.resize(static_cast<std::size_t>(nbVerbes));
    etat->ordre = aleatoire ? OrdreExercice::Aleatoire : OrdreExercice::Alphabetique;
    return etat;
}

// The empty form, in the lists of verbs asked.
constexpr int Aucun = -1;

int Indice(const std::optional<std::size_t>& verbe)
{
    return verbe ? static_cast<int>(*verbe) : Aucun;
}

// The verbs a draw asks, from the first up to the empty form that ends it.
QList<int> VerbesDuTirage(EtatExercice& etat)
{
    QList<int> verbes;
    while (etat.indiceVerbe && verbes.size() <= MaxTirage) {
        verbes << Indice(etat.indiceVerbe);
        ChoisitVerbeSuivant(etat);
    }
    return verbes;
}

QList<int> ZeroA(int n)
{
    QList<int> nombres;
    for (int i = 0; i < n; ++i)
        nombres << i;
    return nombres;
}

} // namespace

class TestOrdreQuestions : public QObject {
    Q_OBJECT

private slots:
    void parcours_data();
    void parcours();
    void parcoursGardeLesCompteurs();
    void dejaTire_data();
    void dejaTire();
    void prepareTirage();
    void tirage_data();
    void tirage();
    void tirageDeTousLesVerbes_data();
    void tirageDeTousLesVerbes();
    void tirageRepartiSurTousLesVerbes();
    void tirageSansPreparationFinitAuBonEndroit();
    void chaqueTirageAUneNouvelleGraine();
};

void TestOrdreQuestions::parcours_data()
{
    QTest::addColumn<int>("nbVerbes");
    QTest::addColumn<int>("depart"); // Aucun for no start chosen
    QTest::addColumn<QList<int>>("suite");
    QTest::newRow("120 verbes depuis le dernier") << 120 << 119 << QList<int>{119, 0, 1, 2};
    QTest::newRow("depuis le premier") << 120 << 0 << QList<int>{0, 1, 2};
    QTest::newRow("un seul verbe") << 1 << 0 << QList<int>{0, 0, 0};
    QTest::newRow("aucun départ : forme vide") << 120 << Aucun << QList<int>{Aucun};
    QTest::newRow("départ au-delà des verbes") << 100 << 120 << QList<int>{Aucun};
    QTest::newRow("départ juste après le dernier") << 100 << 100 << QList<int>{Aucun};
    // A negative start, converted to an index, lands past every verb.
    QTest::newRow("départ négatif") << 100 << -2 << QList<int>{Aucun};
    QTest::newRow("aucun verbe") << 0 << 0 << QList<int>{Aucun};
    QTest::newRow("aucun verbe, aucun départ") << 0 << Aucun << QList<int>{Aucun};
}

void TestOrdreQuestions::parcours()
{
    QFETCH(int, nbVerbes);
    QFETCH(int, depart);
    QFETCH(QList<int>, suite);
    auto etat = EtatAvec(nbVerbes, false);
    if (depart != Aucun)
        etat->departAlphabetique = static_cast<std::size_t>(depart);
    etat->indiceVerbe = 42;
    DemarreParcours(*etat);
    QList<int> vus{Indice(etat->indiceVerbe)};
    for (qsizetype i = 1; i < suite.size(); ++i) {
        ChoisitVerbeSuivant(*etat);
        vus << Indice(etat->indiceVerbe);
    }
    QCOMPARE(vus, suite);
    QCOMPARE(Indice(etat->departAlphabetique), depart);
}

void TestOrdreQuestions::parcoursGardeLesCompteurs()
{
    auto etat = EtatAvec(10, false);
    etat->reponses = 5;
    etat->reponsesJustes = 2;
    etat->note = 8;
    etat->departAlphabetique = 3;
    DemarreParcours(*etat);
    ChoisitVerbeSuivant(*etat);
    QCOMPARE(etat->indiceVerbe, std::optional<std::size_t>(4));
    QCOMPARE(etat->reponses, 5);
    QCOMPARE(etat->reponsesJustes, 2);
    QCOMPARE(etat->note, 8);
}

void TestOrdreQuestions::dejaTire_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("v");
    QTest::addColumn<bool>("deja");
    QTest::newRow("premier tirage") << 0 << 5 << false;
    QTest::newRow("a = -1 : rien avant") << -1 << 5 << false;
    QTest::newRow("a négatif : rien avant") << -5 << 5 << false;
    QTest::newRow("égal à l'entrée 0") << 1 << 5 << true;
    QTest::newRow("égal à l'entrée 1") << 2 << 9 << true;
    QTest::newRow("entrée 2 pas encore tirée") << 2 << 2 << false;
    QTest::newRow("égal à l'entrée 2") << 3 << 2 << true;
    QTest::newRow("nouveau") << 3 << 7 << false;
    QTest::newRow("après la dernière entrée") << MaxTirage + 1 << 7 << false;
    QTest::newRow("après la dernière entrée, déjà tiré") << MaxTirage + 1 << 9 << true;
}

void TestOrdreQuestions::dejaTire()
{
    QFETCH(int, a);
    QFETCH(int, v);
    QFETCH(bool, deja);
    auto etat = EtatAvec(10, true);
    etat->tirage = {5, 9, 2};
    QCOMPARE(DejaTire(*etat, a, static_cast<std::size_t>(v)), deja);
}

void TestOrdreQuestions::prepareTirage()
{
    auto etat = EtatAvec(10, true);
    etat->reponses = 7;
    etat->reponsesJustes = 3;
    etat->note = 9;
    etat->tirage.assign(MaxTirage, 4);
    etat->indiceVerbe = 4;
    PrepareTirage(*etat);
    QCOMPARE(etat->reponses, 0);
    QCOMPARE(etat->reponsesJustes, 0);
    QCOMPARE(etat->note, 20);
    QVERIFY(etat->tirage.empty());
    QCOMPARE(etat->indiceVerbe, std::optional<std::size_t>(4));
}

void TestOrdreQuestions::tirage_data()
{
    QTest::addColumn<int>("nbVerbes");
    QTest::addColumn<int>("nbTirage");
    QTest::addColumn<int>("tires");
    QTest::newRow("un verbe sur 120") << 120 << 1 << 1;
    QTest::newRow("10 sur 120") << 120 << 10 << 10;
    QTest::newRow("50 sur 120") << 120 << 50 << 50;
    QTest::newRow("plus que de verbes : tous") << 7 << 20 << 7;
    QTest::newRow("1 sur 1") << 1 << 1 << 1;
    QTest::newRow("aucun à tirer") << 120 << 0 << 0;
    QTest::newRow("aucun verbe") << 0 << 5 << 0;
    QTest::newRow("au-delà de 50 : 50") << 120 << 60 << 50;
    QTest::newRow("négatif : aucun") << 120 << -3 << 0;
}

void TestOrdreQuestions::tirage()
{
    QFETCH(int, nbVerbes);
    QFETCH(int, nbTirage);
    QFETCH(int, tires);
    auto etat = EtatAvec(nbVerbes, true);
    PrepareTirage(*etat);
    etat->nombreATirer = nbTirage;
    std::mt19937 generateur(static_cast<std::mt19937::result_type>(nbVerbes * 100 + nbTirage));
    TireVerbes(*etat, generateur);
    QCOMPARE(etat->positionTirage, std::size_t{0});

    QList<int> verbes = VerbesDuTirage(*etat);
    QCOMPARE(verbes.size(), tires);
    std::sort(verbes.begin(), verbes.end());
    QVERIFY(std::adjacent_find(verbes.begin(), verbes.end()) == verbes.end());
    QVERIFY(std::all_of(verbes.begin(), verbes.end(),
                        [&](int v) { return v >= 0 && v < nbVerbes; }));
    ChoisitVerbeSuivant(*etat);
    QCOMPARE(etat->indiceVerbe, std::nullopt);
    QCOMPARE(etat->tirage.size(), static_cast<std::size_t>(tires));
}

void TestOrdreQuestions::tirageDeTousLesVerbes_data()
{
    QTest::addColumn<unsigned>("graine");
    for (unsigned graine : {1u, 2u, 3u, 2024u, 65535u})
        QTest::addRow("graine %u", graine) << graine;
}

// 50 of exactly 50 verbs: each verb once, not in table order, then the empty form for good.
void TestOrdreQuestions::tirageDeTousLesVerbes()
{
    QFETCH(unsigned, graine);
    auto etat = EtatAvec(50, true);
    PrepareTirage(*etat);
    etat->nombreATirer = 50;
    std::mt19937 generateur(graine);
    TireVerbes(*etat, generateur);
    const QList<int> verbes = VerbesDuTirage(*etat);
    QVERIFY(verbes != ZeroA(50));
    QList<int> tries = verbes;
    std::sort(tries.begin(), tries.end());
    QCOMPARE(tries, ZeroA(50));
    QCOMPARE(etat->indiceVerbe, std::nullopt);
    QCOMPARE(etat->positionTirage, std::size_t{50});
    ChoisitVerbeSuivant(*etat);
    QCOMPARE(etat->indiceVerbe, std::nullopt);
    QCOMPARE(etat->positionTirage, std::size_t{50});
}

// Every verb, the first and the last included, can be drawn, about equally often.
void TestOrdreQuestions::tirageRepartiSurTousLesVerbes()
{
    std::mt19937 generateur(7);
    auto etat = EtatAvec(3, true);
    std::array<int, 3> nombre{};
    for (int i = 0; i < 3000; ++i) {
        PrepareTirage(*etat);
        etat->nombreATirer = 1;
        TireVerbes(*etat, generateur);
        QVERIFY(etat->indiceVerbe && *etat->indiceVerbe < 3);
        ++nombre[*etat->indiceVerbe];
    }
    for (int v = 0; v < 3; ++v)
        QVERIFY2(nombre[static_cast<std::size_t>(v)] > 850, qPrintable(QString::number(v)));
}

// Numbers left over from a longer earlier draw never extend a shorter one.
void TestOrdreQuestions::tirageSansPreparationFinitAuBonEndroit()
{
    auto etat = EtatAvec(30, true);
    etat->tirage.assign(MaxTirage, 17);
    etat->nombreATirer = 2;
    std::mt19937 generateur(3);
    TireVerbes(*etat, generateur);
    QCOMPARE(VerbesDuTirage(*etat).size(), 2);
}

void TestOrdreQuestions::chaqueTirageAUneNouvelleGraine()
{
    auto etat = EtatAvec(50, true);
    etat->nombreATirer = 50;
    PrepareTirage(*etat);
    TireVerbes(*etat);
    const QList<int> premier = VerbesDuTirage(*etat);
    PrepareTirage(*etat);
    TireVerbes(*etat);
    const QList<int> second = VerbesDuTirage(*etat);
    QCOMPARE(premier.size(), 50);
    QCOMPARE(second.size(), 50);
    QVERIFY(premier != second);
}

QTEST_APPLESS_MAIN(TestOrdreQuestions)
#include "tst_ordre_questions.moc"
