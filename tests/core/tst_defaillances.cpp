// A save or an erasure that fails at any step leaves every stored record in place, byte for
// byte, and no temporary file behind.
#include "core/scores/FichierScores.h"
#include "core/fichiers/RemplacementFichier.h"

#include "support/RepertoireDeTest.h"
#include "support/Scores.h"
#include "support/SystemeDefaillant.h"

#include <QtTest>

#include <utility>

namespace {

// A full file, so that the new content is written in one large piece.
std::vector<OctetsScore> FichierPlein()
{
    QList<int> notes;
    for (int i = 0; i < 1000; ++i)
        notes << 20 - i / 50;
    return JoueursNotes(notes);
}

enum class Operation { Enregistrement, Effacement };
constexpr std::pair<Operation, const char*> Operations[] = {{Operation::Enregistrement, "enregistrement"},
                                                            {Operation::Effacement, "effacement"}};

// The save or the erasure every test makes: a record ranked first, or the records of J3.
const Score Nouveau{"Nouveau", 45000, "Ang", 10, 10, 20};
constexpr const char* Efface = "J3";

void Execute(Operation operation, SystemeFichiers& systeme)
{
    if (operation == Operation::Enregistrement)
        AjouteScore(Nouveau, systeme);
    else
        EffaceJoueur(Efface, systeme);
}

// The real system, where the n-th look (lstat), counted from 1, at the name of the score file or
// of its lock file fails with EIO: the checks that the files locked are still the ones named.
class EtatDefaillant : public SystemeFichiers {
public:
    explicit EtatDefaillant(int defaillant) : defaillant_(defaillant) {}

    int appels = 0;

    int EtatSansLien(const std::string& chemin, EtatFichier& etat) override
    {
        if ((EstLeFichier(chemin, "KELVANE.SCO") || EstLeFichier(chemin, "KELVANE.LCK")) && ++appels == defaillant_)
            return EchecSimule(EIO);
        return SystemeFichiers::EtatSansLien(chemin, etat);
    }

private:
    int defaillant_;
};

struct EtapeInterrompue {
    const char* nom;
    EtapeDefaillante etape;
    const char* fichierNomme; // the file the error message names
    const char* raison;
};

constexpr EtapeInterrompue EtapesInterrompues[] = {
    {"création du fichier temporaire, quota dépassé", EtapeDefaillante::CreationTemporaire,
     "KELVANE.TMP", "quota de disque dépassé"},
    {"lecture des scores", EtapeDefaillante::Lecture, "KELVANE.SCO",
     "erreur matérielle de lecture ou d'écriture"},
    {"écriture", EtapeDefaillante::Ecriture, "KELVANE.TMP", "erreur matérielle de lecture ou d'écriture"},
    {"disque plein en cours d'écriture", EtapeDefaillante::DisquePlein, "KELVANE.TMP",
     "plus de place sur le disque"},
    {"fsync", EtapeDefaillante::Synchronisation, "KELVANE.TMP", "erreur matérielle de lecture ou d'écriture"},
    {"fermeture", EtapeDefaillante::Fermeture, "KELVANE.TMP", "erreur matérielle de lecture ou d'écriture"},
    {"renommage", EtapeDefaillante::Renommage, "KELVANE.SCO",
     "déplacement impossible d'un système de fichiers à un autre"},
    {"verrou refusé par le système de fichiers", EtapeDefaillante::Verrouillage, "KELVANE.LCK",
     "le système de fichiers ne prend pas de verrou"},
};

} // namespace

Q_DECLARE_METATYPE(Operation)

class TestDefaillances : public QObject {
    Q_OBJECT

private slots:
    void interrompu_data();
    void interrompu();
    void effacementRenommageEchoue();
    void modificationSousVerrou_data();
    void modificationSousVerrou();
    void scoresIllisiblesSignales();
    void remplacementAbandonneNeLaissePasDeTemporaire();
    void etatEnEchec_data();
    void etatEnEchec();
};

void TestDefaillances::interrompu_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<EtapeDefaillante>("etape");
    QTest::addColumn<QString>("fichierNomme");
    QTest::addColumn<QString>("raison");
    for (const auto& [operation, nomOperation] : Operations)
        for (const EtapeInterrompue& e : EtapesInterrompues) {
            // An erasure whose rename fails returns that outcome instead: effacementRenommageEchoue.
            if (operation == Operation::Effacement && e.etape == EtapeDefaillante::Renommage)
                continue;
            // Where a file open elsewhere cannot be renamed over (Windows), an existing score
            // file is changed in place, never through KELVANE.TMP: only the failed read applies.
            if (!RenommageSurOuvert && e.etape != EtapeDefaillante::Lecture)
                continue;
            QTest::addRow("%s, %s", nomOperation, e.nom)
                << operation << e.etape << e.fichierNomme << e.raison;
        }
}

void TestDefaillances::interrompu()
{
    QFETCH(Operation, operation);
    QFETCH(EtapeDefaillante, etape);
    QFETCH(QString, fichierNomme);
    QFETCH(QString, raison);
    RepertoireDeTest repertoire;
    const QByteArray avant = FichierDe(FichierPlein());
    repertoire.ecris("KELVANE.SCO", avant);

    SystemeDefaillant systeme(etape);
    try {
        Execute(operation, systeme);
        QFAIL("the operation reported success");
    } catch (const ErreurES& erreur) {
        const QString texte = QString::fromUtf8(erreur.what());
        QVERIFY2(texte.contains(repertoire.chemin(fichierNomme)), qPrintable(texte));
        QVERIFY2(texte.contains(raison), qPrintable(texte));
    }
    QVERIFY(repertoire.lis("KELVANE.SCO") == avant);
    QVERIFY(!repertoire.existe("KELVANE.TMP"));
}

void TestDefaillances::effacementRenommageEchoue()
{
    if (!RenommageSurOuvert)
        QSKIP("an erasure changes the score file in place on this system: no rename to fail");
    RepertoireDeTest repertoire;
    const QByteArray avant = FichierDe(FichierPlein());
    repertoire.ecris("KELVANE.SCO", avant);

    SystemeDefaillant systeme(EtapeDefaillante::Renommage);
    QCOMPARE(EffaceJoueur(Efface, systeme), IssueEffacement::RenommageEchoue);
    QVERIFY(repertoire.lis("KELVANE.SCO") == avant);
    QVERIFY(!repertoire.existe("KELVANE.TMP"));
}

// A lock found held, or KELVANE.LCK replaced while its lock was awaited (the lock then
// protects a file nobody else will lock): the change still goes through, writing only while it
// holds the lock of the file named KELVANE.LCK, and flushes the folder so that its rename lasts.
void TestDefaillances::modificationSousVerrou_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<EtapeDefaillante>("etape");
    const std::pair<EtapeDefaillante, const char*> etapes[] = {
        {EtapeDefaillante::Aucune, "sans incident"},
        {EtapeDefaillante::VerrouOccupe, "verrous occupés au premier essai (EACCES)"},
        {EtapeDefaillante::VerrouRemplace, "KELVANE.LCK remplacé pendant l'attente"}};
    for (const auto& [operation, nomOperation] : Operations)
        for (const auto& [etape, nomEtape] : etapes)
            QTest::addRow("%s, %s", nomOperation, nomEtape) << operation << etape;
}

void TestDefaillances::modificationSousVerrou()
{
    QFETCH(Operation, operation);
    QFETCH(EtapeDefaillante, etape);
    RepertoireDeTest repertoire;
    std::vector<OctetsScore> scores = FichierPlein();
    repertoire.ecris("KELVANE.SCO", FichierDe(scores));

    SystemeDefaillant systeme(etape);
    try {
        Execute(operation, systeme);
    } catch (const ErreurES& erreur) {
        QFAIL(erreur.what());
    }
    if (operation == Operation::Enregistrement) {
        scores.insert(scores.begin(), EncodeScore(Nouveau));
        scores.pop_back();
    } else {
        scores.erase(scores.begin() + 3);
    }
    QVERIFY(repertoire.lis("KELVANE.SCO") == FichierDe(scores));
    // Where the open score file is rewritten in place, there is no rename to check.
    if (RenommageSurOuvert) {
        QVERIFY2(systeme.verrouNommeTenuAuRenommage, "written without the lock of KELVANE.LCK");
        QVERIFY2(systeme.dossierSynchroniseApresRenommage, "folder not flushed after the rename");
    }
    QVERIFY(!repertoire.existe("KELVANE.TMP"));
}

void TestDefaillances::scoresIllisiblesSignales()
{
    RepertoireDeTest repertoire;
    const QByteArray avant = FichierDe(JoueursNotes({12, 8}));
    repertoire.ecris("KELVANE.SCO", avant);
    SystemeDefaillant systeme(EtapeDefaillante::OuvertureLecture);
    QVERIFY_THROWS_EXCEPTION(ErreurES, OuvreScores(systeme));
    QVERIFY_THROWS_EXCEPTION(ErreurES, AjouteScore(Score{"X", 1, "Ang", 1, 1, 20}, systeme));
    QVERIFY(repertoire.lis("KELVANE.SCO") == avant);
    QVERIFY(!repertoire.existe("KELVANE.TMP"));
}

void TestDefaillances::remplacementAbandonneNeLaissePasDeTemporaire()
{
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.SCO", "ancien");
    {
        RemplacementFichier remplacement(repertoire.chemin("KELVANE.SCO").toStdString(),
                                         repertoire.chemin("KELVANE.TMP").toStdString());
        const unsigned char octets[] = {1, 2, 3};
        remplacement.Ecrit(octets, sizeof octets);
        QVERIFY(repertoire.existe("KELVANE.TMP"));
    }
    QCOMPARE(repertoire.lis("KELVANE.SCO"), QByteArray("ancien"));
    QVERIFY(!repertoire.existe("KELVANE.TMP"));
}

void TestDefaillances::etatEnEchec_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::newRow("enregistrement") << Operation::Enregistrement;
    QTest::newRow("effacement") << Operation::Effacement;
}

// Each check that a locked file is still the one named fails in turn with an input/output error:
// the error is told as such, never as a file replaced by someone else, and nothing is written.
void TestDefaillances::etatEnEchec()
{
    QFETCH(Operation, operation);
    RepertoireDeTest repertoire;
    const QByteArray avant = FichierDe(FichierPlein());
    repertoire.ecris("KELVANE.SCO", avant);
    EtatDefaillant sansDefaillance(0);
    Execute(operation, sansDefaillance);
    QVERIFY(sansDefaillance.appels >= 4); // each file once locked, once before the write

    for (int etape = 1; etape <= sansDefaillance.appels; ++etape) {
        repertoire.ecris("KELVANE.SCO", avant);
        EtatDefaillant systeme(etape);
        try {
            Execute(operation, systeme);
            QFAIL(qPrintable(QStringLiteral("étape %1 : l'erreur n'a pas été signalée").arg(etape)));
        } catch (const ErreurES& erreur) {
            QCOMPARE(QString::fromUtf8(erreur.what()).section(QStringLiteral(" : "), 1),
                     QStringLiteral("erreur matérielle de lecture ou d'écriture"));
        }
        QVERIFY(repertoire.lis("KELVANE.SCO") == avant);
    }
}

QTEST_APPLESS_MAIN(TestDefaillances)
#include "tst_defaillances.moc"
