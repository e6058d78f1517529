#include "core/exercice/RevueErreurs.h"

#include <QtTest>

#include <initializer_list>
#include <memory>

namespace {

const Verbe Be{"be", "was", "been", "\xEAtre"};
const Verbe Begin{"begin", "began", "begun", "commencer"};
const Verbe Go{"go", "went", "gone", "aller"};

// Three verbs, in file order and in the order of their translations (aller, commencer, être).
std::unique_ptr<EtatExercice> TroisVerbes()
{
    auto etat = std::make_unique<EtatExercice>();
    etat->verbesDuFichier = {Be, Begin, Go};
    etat->verbesParTraduction = {Go, Begin, Be};
    return etat;
}

// The answers to verb `indice` of the mode's table, right or wrong.
void Repond(RevueErreurs& revue, EtatExercice& etat, std::size_t indice,
            std::initializer_list<bool> justes)
{
    etat.indiceVerbe = indice;
    for (bool juste : justes)
        NoteReponse(revue, etat, juste);
}

// The session of the tests: in Theme mode, être missed twice, then aller once, commencer right.
RevueErreurs Seance(EtatExercice& etat)
{
    RevueErreurs revue;
    Repond(revue, etat, 2, {true, false, false});
    Repond(revue, etat, 0, {false, true, true});
    Repond(revue, etat, 1, {true, true, true});
    return revue;
}

} // namespace

class TestRevueErreurs : public QObject {
    Q_OBJECT

private slots:
    void erreursDansLOrdreOuManquees();
    void revueJusquAuBout();
    void verbeLaisseSansReponseRevient();
    void revueDansLAutreMode();
    void seulsLesVerbesChargesSeRevoient();
};

void TestRevueErreurs::erreursDansLOrdreOuManquees()
{
    auto etat = TroisVerbes();
    QVERIFY(!RevuePossible(RevueErreurs{}));
    const RevueErreurs revue = Seance(*etat);
    QCOMPARE(revue.aRevoir, (std::vector{Be, Go}));
    QVERIFY(RevuePossible(revue));
    QVERIFY(!revue.enCours);
}

// The counts start again; a verb all right leaves the review with its last answer, one missed
// again comes back after the others; the empty form ends the review.
void TestRevueErreurs::revueJusquAuBout()
{
    auto etat = TroisVerbes();
    RevueErreurs revue = Seance(*etat);
    etat->reponses = 9;
    etat->reponsesJustes = 6;
    etat->note = 13;

    DemarreRevue(revue, *etat);
    QVERIFY(revue.enCours);
    QCOMPARE(etat->reponses, 0);
    QCOMPARE(etat->reponsesJustes, 0);
    QCOMPARE(etat->note, 20);
    QCOMPARE(etat->indiceVerbe, std::optional<std::size_t>(2)); // être
    Repond(revue, *etat, 2, {true, true, true});
    QCOMPARE(revue.aRevoir, std::vector{Go});

    ChoisitErreurSuivante(revue, *etat);
    QCOMPARE(etat->indiceVerbe, std::optional<std::size_t>(0)); // aller
    Repond(revue, *etat, 0, {true, false, true});
    ChoisitErreurSuivante(revue, *etat);
    QCOMPARE(etat->indiceVerbe, std::optional<std::size_t>(0));
    QCOMPARE(revue.aRevoir, std::vector{Go});
    Repond(revue, *etat, 0, {true, true, true});
    QVERIFY(!RevuePossible(revue));

    ChoisitErreurSuivante(revue, *etat);
    QCOMPARE(etat->indiceVerbe, std::nullopt);
    QVERIFY(!revue.enCours);
    QVERIFY(!RevuePossible(revue));
}

// "&Suivant" shown beside the verb the review asks, and pressed before any answer.
void TestRevueErreurs::verbeLaisseSansReponseRevient()
{
    auto etat = TroisVerbes();
    RevueErreurs revue = Seance(*etat);
    DemarreRevue(revue, *etat);
    ChoisitErreurSuivante(revue, *etat);
    QCOMPARE(etat->indiceVerbe, std::optional<std::size_t>(0)); // aller
    QCOMPARE(revue.aRevoir, (std::vector{Go, Be}));
}

// Missed in Theme mode, asked in Version mode: the verb is the same, its index is the file's.
void TestRevueErreurs::revueDansLAutreMode()
{
    auto etat = TroisVerbes();
    RevueErreurs revue = Seance(*etat);
    etat->mode = ModeExercice::Version;
    DemarreRevue(revue, *etat);
    QCOMPARE(etat->indiceVerbe, std::optional<std::size_t>(0)); // be
    Repond(revue, *etat, 0, {true, true, true});
    ChoisitErreurSuivante(revue, *etat);
    QCOMPARE(etat->indiceVerbe, std::optional<std::size_t>(2)); // go
}

// A verb file loaded since: the verbs it lacks are no longer asked, and the review stops.
void TestRevueErreurs::seulsLesVerbesChargesSeRevoient()
{
    auto etat = TroisVerbes();
    RevueErreurs revue = Seance(*etat);
    DemarreRevue(revue, *etat);
    etat->verbesDuFichier = {Be, Begin};
    etat->verbesParTraduction = {Begin, Be};

    GardeVerbesCharges(revue, *etat);
    QVERIFY(!revue.enCours);
    QCOMPARE(revue.aRevoir, std::vector{Be});
    DemarreRevue(revue, *etat);
    QCOMPARE(etat->indiceVerbe, std::optional<std::size_t>(1));
}

QTEST_APPLESS_MAIN(TestRevueErreurs)
#include "tst_revue_erreurs.moc"
