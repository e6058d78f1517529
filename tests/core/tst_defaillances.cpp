// A save or an erasure that fails at any step leaves every stored record in place, byte for
// byte, and no temporary file behind.
#include "core/FichierScores.h"
#include "core/RemplacementFichier.h"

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
};

} // namespace

Q_DECLARE_METATYPE(Operation)

class TestDefaillances : public QObject {
    Q_OBJECT

private slots:
    void interrompu_data();
    void interrompu();
    void effacementRenommageEchoue();
    void scoresIllisiblesSignales();
    void remplacementAbandonneNeLaissePasDeTemporaire();
};

void TestDefaillances::interrompu_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<EtapeDefaillante>("etape");
    QTest::addColumn<QString>("fichierNomme");
    QTest::addColumn<QString>("raison");
    const std::pair<Operation, const char*> operations[] = {{Operation::Enregistrement, "enregistrement"},
                                                            {Operation::Effacement, "effacement"}};
    for (const auto& [operation, nomOperation] : operations)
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
        if (operation == Operation::Enregistrement)
            AjouteScore(TScore{"Nouveau", 45000, "Ang", 10, 10, 20}, systeme);
        else
            EffaceJoueur("J3", systeme);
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
    QCOMPARE(EffaceJoueur("J3", systeme), IssueEffacement::RenommageEchoue);
    QVERIFY(repertoire.lis("KELVANE.SCO") == avant);
    QVERIFY(!repertoire.existe("KELVANE.TMP"));
}

void TestDefaillances::scoresIllisiblesSignales()
{
    RepertoireDeTest repertoire;
    const QByteArray avant = FichierDe(JoueursNotes({12, 8}));
    repertoire.ecris("KELVANE.SCO", avant);
    SystemeDefaillant systeme(EtapeDefaillante::OuvertureLecture);
    QVERIFY_THROWS_EXCEPTION(ErreurES, OuvreScores(systeme));
    QVERIFY_THROWS_EXCEPTION(ErreurES, AjouteScore(TScore{"X", 1, "Ang", 1, 1, 20}, systeme));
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

QTEST_APPLESS_MAIN(TestDefaillances)
#include "tst_defaillances.moc"
