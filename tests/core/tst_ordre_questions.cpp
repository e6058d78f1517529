#include "core/OrdreQuestions.h"

#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<EtatExercice> EtatAvec(int nbVerbes, bool aleatoire)
{
    auto etat = std::make_unique<EtatExercice>();
    etat->ListeVersion.resize(static_cast<std::size_t>(nbVerbes));
    etat->ListeTheme.resize(static_cast<std::size_t>(nbVerbes));
    etat->Ordre = aleatoire ? OrdreExercice::Aleatoire : OrdreExercice::Alphabetique;
    return etat;
}

// The verbs a draw asks, from the first up to the empty form that ends it.
QList<int> VerbesDuTirage(EtatExercice& etat)
{
    QList<int> verbes;
    while (etat.NumVerbe != 0 && verbes.size() <= MaxTirage) {
        verbes << etat.NumVerbe;
        VerbeSuivant(etat);
    }
    return verbes;
}

QList<int> UnA(int n)
{
    QList<int> nombres;
    for (int i = 1; i <= n; ++i)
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
    QTest::addColumn<int>("depart");
    QTest::addColumn<QList<int>>("suite");
    QTest::newRow("120 verbes depuis 120") << 120 << 120 << QList<int>{120, 1, 2, 3};
    QTest::newRow("depuis 1") << 120 << 1 << QList<int>{1, 2, 3};
    QTest::newRow("un seul verbe") << 1 << 1 << QList<int>{1, 1, 1};
    QTest::newRow("départ 0 : forme vide") << 120 << 0 << QList<int>{0};
    QTest::newRow("départ au-delà des verbes") << 100 << 120 << QList<int>{0};
    QTest::newRow("départ négatif") << 100 << -1 << QList<int>{0};
    QTest::newRow("aucun verbe") << 0 << 1 << QList<int>{0};
    QTest::newRow("aucun verbe, départ 0") << 0 << 0 << QList<int>{0};
}

void TestOrdreQuestions::parcours()
{
    QFETCH(int, nbVerbes);
    QFETCH(int, depart);
    QFETCH(QList<int>, suite);
    auto etat = EtatAvec(nbVerbes, false);
    etat->DepartAlpha = depart;
    etat->NumVerbe = 42;
    DemarreParcours(*etat);
    QList<int> vus{etat->NumVerbe};
    for (qsizetype i = 1; i < suite.size(); ++i) {
        VerbeSuivant(*etat);
        vus << etat->NumVerbe;
    }
    QCOMPARE(vus, suite);
    QCOMPARE(etat->DepartAlpha, depart);
}

void TestOrdreQuestions::parcoursGardeLesCompteurs()
{
    auto etat = EtatAvec(10, false);
    etat->NbRep = 5;
    etat->BonRep = 2;
    etat->Note = 8;
    etat->DepartAlpha = 4;
    DemarreParcours(*etat);
    VerbeSuivant(*etat);
    QCOMPARE(etat->NumVerbe, 5);
    QCOMPARE(etat->NbRep, 5);
    QCOMPARE(etat->BonRep, 2);
    QCOMPARE(etat->Note, 8);
}

void TestOrdreQuestions::dejaTire_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("v");
    QTest::addColumn<bool>("deja");
    QTest::newRow("premier tirage") << 1 << 5 << false;
    QTest::newRow("a = 0 : rien avant") << 0 << 5 << false;
    QTest::newRow("a négatif : rien avant") << -4 << 5 << false;
    QTest::newRow("égal à l'entrée 1") << 2 << 5 << true;
    QTest::newRow("égal à l'entrée 2") << 3 << 9 << true;
    QTest::newRow("entrée 3 pas encore tirée") << 3 << 2 << false;
    QTest::newRow("égal à l'entrée 3") << 4 << 2 << true;
    QTest::newRow("nouveau") << 4 << 7 << false;
    QTest::newRow("après la dernière entrée") << MaxTirage + 2 << 7 << false;
}

void TestOrdreQuestions::dejaTire()
{
    QFETCH(int, a);
    QFETCH(int, v);
    QFETCH(bool, deja);
    auto etat = EtatAvec(10, true);
    etat->ListeTirage[1] = 5;
    etat->ListeTirage[2] = 9;
    etat->ListeTirage[3] = 2;
    QCOMPARE(DejaTire(*etat, a, v), deja);
}

void TestOrdreQuestions::prepareTirage()
{
    auto etat = EtatAvec(10, true);
    etat->NbRep = 7;
    etat->BonRep = 3;
    etat->Note = 9;
    etat->ListeTirage.fill(4);
    etat->NumVerbe = 4;
    PrepareTirage(*etat);
    QCOMPARE(etat->NbRep, 0);
    QCOMPARE(etat->BonRep, 0);
    QCOMPARE(etat->Note, 20);
    QVERIFY(std::all_of(etat->ListeTirage.begin(), etat->ListeTirage.end(),
                        [](std::int32_t v) { return v == 0; }));
    QCOMPARE(etat->NumVerbe, 4);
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
    etat->NbTirage = nbTirage;
    std::mt19937 generateur(static_cast<std::mt19937::result_type>(nbVerbes * 100 + nbTirage));
    TireVerbes(*etat, generateur);
    QCOMPARE(etat->PosTirage, std::uint8_t{1});

    QList<int> verbes = VerbesDuTirage(*etat);
    QCOMPARE(verbes.size(), tires);
    std::sort(verbes.begin(), verbes.end());
    QVERIFY(std::adjacent_find(verbes.begin(), verbes.end()) == verbes.end());
    QVERIFY(std::all_of(verbes.begin(), verbes.end(),
                        [&](int v) { return v >= 1 && v <= nbVerbes; }));
    VerbeSuivant(*etat);
    QCOMPARE(etat->NumVerbe, 0);
    QCOMPARE(etat->ListeTirage[MaxTirage + 1], 0);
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
    etat->NbTirage = 50;
    std::mt19937 generateur(graine);
    TireVerbes(*etat, generateur);
    const QList<int> verbes = VerbesDuTirage(*etat);
    QVERIFY(verbes != UnA(50));
    QList<int> tries = verbes;
    std::sort(tries.begin(), tries.end());
    QCOMPARE(tries, UnA(50));
    QCOMPARE(etat->NumVerbe, 0);
    QCOMPARE(etat->PosTirage, std::uint8_t{51});
    VerbeSuivant(*etat);
    QCOMPARE(etat->NumVerbe, 0);
    QCOMPARE(etat->PosTirage, std::uint8_t{51});
}

// Every verb, the first and the last included, can be drawn, about equally often.
void TestOrdreQuestions::tirageRepartiSurTousLesVerbes()
{
    std::mt19937 generateur(7);
    auto etat = EtatAvec(3, true);
    std::array<int, 4> nombre{};
    for (int i = 0; i < 3000; ++i) {
        PrepareTirage(*etat);
        etat->NbTirage = 1;
        TireVerbes(*etat, generateur);
        QVERIFY(etat->NumVerbe >= 1 && etat->NumVerbe <= 3);
        ++nombre[static_cast<std::size_t>(etat->NumVerbe)];
    }
    for (int v = 1; v <= 3; ++v)
        QVERIFY2(nombre[static_cast<std::size_t>(v)] > 850, qPrintable(QString::number(v)));
}

// Numbers left over from a longer earlier draw never extend a shorter one.
void TestOrdreQuestions::tirageSansPreparationFinitAuBonEndroit()
{
    auto etat = EtatAvec(30, true);
    etat->ListeTirage.fill(17);
    etat->NbTirage = 2;
    std::mt19937 generateur(3);
    TireVerbes(*etat, generateur);
    QCOMPARE(VerbesDuTirage(*etat).size(), 2);
}

void TestOrdreQuestions::chaqueTirageAUneNouvelleGraine()
{
    auto etat = EtatAvec(50, true);
    etat->NbTirage = 50;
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
