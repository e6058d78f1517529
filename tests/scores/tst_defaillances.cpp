// A save or an erasure that fails at any step leaves every stored record in place, byte for
// byte, and no temporary file behind.
#include "core/FichierScores.h"
#include "core/RemplacementFichier.h"

#include "support/RepertoireDeTest.h"
#include "support/Scores.h"
#include "support/SystemeDefaillant.h"

#include <QtTest>

namespace {

// A full file, so that the new content is written in one large piece.
std::vector<OctetsScore> FichierPlein()
{
    QList<int> notes;
    for (int i = 0; i < 1000; ++i)
        notes << 20 - i / 50;
    return JoueursNotes(notes);
}

void AjouteEtapes()
{
    QTest::addColumn<EtapeDefaillante>("etape");
    QTest::addColumn<QString>("fichierNomme");
    QTest::addColumn<QString>("raison");
    QTest::newRow("création du fichier temporaire, quota dépassé")
        << EtapeDefaillante::CreationTemporaire << "KELVANE.TMP" << "quota de disque dépassé";
    QTest::newRow("lecture des scores") << EtapeDefaillante::Lecture << "KELVANE.SCO"
                                        << "erreur matérielle de lecture ou d'écriture";
    QTest::newRow("écriture") << EtapeDefaillante::Ecriture << "KELVANE.TMP"
                              << "erreur matérielle de lecture ou d'écriture";
    QTest::newRow("disque plein en cours d'écriture")
        << EtapeDefaillante::DisquePlein << "KELVANE.TMP" << "plus de place sur le disque";
    QTest::newRow("fsync") << EtapeDefaillante::Synchronisation << "KELVANE.TMP"
                           << "erreur matérielle de lecture ou d'écriture";
    QTest::newRow("fermeture") << EtapeDefaillante::Fermeture << "KELVANE.TMP"
                               << "erreur matérielle de lecture ou d'écriture";
}

} // namespace

class TestDefaillances : public QObject {
    Q_OBJECT

private slots:
    void enregistrementInterrompu_data();
    void enregistrementInterrompu();
    void effacementInterrompu_data();
    void effacementInterrompu();
    void effacementRenommageEchoue();
    void scoresIllisiblesSignales();
    void remplacementAbandonneNeLaissePasDeTemporaire();
};

void TestDefaillances::enregistrementInterrompu_data()
{
    AjouteEtapes();
    QTest::newRow("renommage") << EtapeDefaillante::Renommage << "KELVANE.SCO"
                               << "déplacement impossible d'un système de fichiers à un autre";
}

void TestDefaillances::enregistrementInterrompu()
{
    QFETCH(EtapeDefaillante, etape);
    QFETCH(QString, fichierNomme);
    QFETCH(QString, raison);
    RepertoireDeTest repertoire;
    const QByteArray avant = FichierDe(FichierPlein());
    repertoire.ecris("KELVANE.SCO", avant);

    SystemeDefaillant systeme(etape);
    try {
        AjouteScore(TScore{"Nouveau", 45000, "Ang", 10, 10, 20}, systeme);
        QFAIL("the save reported success");
    } catch (const ErreurES& erreur) {
        const QString texte = QString::fromUtf8(erreur.what());
        QVERIFY2(texte.contains(repertoire.chemin(fichierNomme)), qPrintable(texte));
        QVERIFY2(texte.contains(raison), qPrintable(texte));
    }
    QVERIFY(repertoire.lis("KELVANE.SCO") == avant);
    QVERIFY(!repertoire.existe("KELVANE.TMP"));
}

void TestDefaillances::effacementInterrompu_data()
{
    AjouteEtapes();
}

void TestDefaillances::effacementInterrompu()
{
    QFETCH(EtapeDefaillante, etape);
    QFETCH(QString, fichierNomme);
    RepertoireDeTest repertoire;
    const QByteArray avant = FichierDe(FichierPlein());
    repertoire.ecris("KELVANE.SCO", avant);

    SystemeDefaillant systeme(etape);
    try {
        EffaceJoueur("J3", systeme);
        QFAIL("the erasure reported success");
    } catch (const ErreurES& erreur) {
        QVERIFY(QString::fromUtf8(erreur.what()).contains(repertoire.chemin(fichierNomme)));
    }
    QVERIFY(repertoire.lis("KELVANE.SCO") == avant);
    QVERIFY(!repertoire.existe("KELVANE.TMP"));
}

void TestDefaillances::effacementRenommageEchoue()
{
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
