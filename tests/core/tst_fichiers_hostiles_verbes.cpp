// A verb file that is anything but a small text file: what stands behind the name is refused
// without waiting, an unreadable one is reported like a missing one, and a huge one loads its
// first verbs quickly in bounded memory.
#include "core/verbes/ChargeVerbes.h"
#include "core/fichiers/ErreurES.h"

#include "support/Classe.h"
#include "support/FichiersHostiles.h"
#include "support/RepertoireDeTest.h"
#include "support/SystemeDefaillant.h"
#include "support/Verbes.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Loads the unreadable verb file of the current folder; throws unless the load reported it
// unopened and left the verbs as they were.
void ChargeLeFichierIlisible()
{
    // A closed folder would refuse the file for another reason than its own mode.
    if (::access(".", R_OK | X_OK) != 0)
        throw std::runtime_error("le dossier de test lui-même est fermé");
    const auto etat = EtatAvecTroisVerbes();
    const RapportChargement rapport = ChargeVerbes(*etat, LangueEtudiee::Anglais);
    if (rapport.ouvert)
        throw std::runtime_error("le fichier de mode 000 a été ouvert");
    if (NbVerbes(*etat) != 3 || etat->verbesDuFichier[2].infinitif != "do")
        throw std::runtime_error("les verbes ont changé");
}

} // namespace

class TestFichiersHostilesVerbes : public QObject {
    Q_OBJECT

private slots:
    void cheminQuiNEstPasUnFichier_data();
    void cheminQuiNEstPasUnFichier();
    void fichierIlisible();
    void fichierEnorme_data();
    void fichierEnorme();
    void fichierCreuxDe1Go();
    void coupeAuPremierMo_data();
    void coupeAuPremierMo();
};

void TestFichiersHostilesVerbes::cheminQuiNEstPasUnFichier_data()
{
    CiblesQuiNeSontPasDesFichiers();
    QTest::newRow("/dev/null") << QStringLiteral("/dev/null");
}

// Reached through a symbolic link, which the check of the kind of file must follow: a pipe would
// block the open until a writer came and /dev/zero would never end.
void TestFichiersHostilesVerbes::cheminQuiNEstPasUnFichier()
{
    QFETCH(QString, cible);
    RepertoireDeTest repertoire;
    LieVersCible(repertoire, cible, "anglais.txt");
    if (QTest::currentTestFailed())
        return;

    // Shared with the thread, which may outlive the test when the loader is stuck.
    const std::shared_ptr<EtatExercice> etat = EtatAvecTroisVerbes();
    auto fin = FinitAvant(5s, [etat] { return ChargeVerbes(*etat, LangueEtudiee::Anglais); });
    QVERIFY2(fin, "le chargement attend encore après 5 s");
    const RapportChargement rapport = fin->get();
    QVERIFY2(!rapport.ouvert, "ce qui n'est pas un fichier a été lu comme un fichier de verbes");
    const QString texte = QString::fromStdString(rapport.refus);
    QVERIFY2(texte.contains(repertoire.chemin("anglais.txt")), qPrintable(texte));
    QVERIFY2(texte.contains("n'est pas un fichier ordinaire"), qPrintable(texte));
    QCOMPARE(NbVerbes(*etat), 3);
    QCOMPARE(etat->verbesDuFichier[2].infinitif, std::string("do"));
}

// Unreadable is treated as absent: the report says it could not be opened, nothing changes.
// Root reads a file of mode 000, so as root the load runs in a child process dropped to the
// account without privileges, in a folder it may enter.
void TestFichiersHostilesVerbes::fichierIlisible()
{
    RepertoireDeTest repertoire;
    repertoire.ecris("anglais.txt", LigneVerbe(1));
    QVERIFY(QFile::setPermissions(repertoire.chemin("anglais.txt"), {}));
    if (::geteuid() != 0) {
        try {
            ChargeLeFichierIlisible();
        } catch (const std::exception& erreur) {
            QFAIL(erreur.what());
        }
        return;
    }
    QCOMPARE(::chmod(".", 0755), 0);
    const Classe::Issue issue =
        Classe::EnTantQue({"nobody", 65534, 65534}, ChargeLeFichierIlisible);
    QVERIFY2(issue.reussie, qPrintable(issue.erreur));
}

void TestFichiersHostilesVerbes::fichierEnorme_data()
{
    QTest::addColumn<int>("versEnTete"); // verb lines before the random bytes
    QTest::addColumn<CtrlZ>("ctrlZ");
    QTest::newRow("octets aléatoires") << 0 << CtrlZ::Permis;
    QTest::newRow("octets aléatoires sans Ctrl-Z") << 0 << CtrlZ::Exclu;
    QTest::newRow("250 verbes puis octets aléatoires sans Ctrl-Z") << 250 << CtrlZ::Exclu;
}

// Under the sanitizers every byte costs far more, and a loaded machine (two cores running both
// presets) slows them further: a fifth of the size and a wider limit still tell a bounded
// single pass from a hang or a quadratic one.
void TestFichiersHostilesVerbes::fichierEnorme()
{
    QFETCH(int, versEnTete);
    QFETCH(CtrlZ, ctrlZ);
    const qint64 taille = (SousSanitiseur ? 20 : 100) * Mo;
    RepertoireDeTest repertoire;
    {
        QFile fichier(repertoire.chemin("anglais.txt"));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        for (int i = 1; i <= versEnTete; ++i)
            QVERIFY(fichier.write(LigneVerbe(i)) > 0);
        AjouteAleatoire(fichier, taille, ctrlZ);
    }

    auto etat = std::make_unique<EtatExercice>();
    RapportChargement rapport;
    const Cout cout = Mesure([&] { rapport = ChargeVerbes(*etat, LangueEtudiee::Anglais); });
    QVERIFY(rapport.ouvert);
    const qint64 limiteMs = SousSanitiseur ? 10000 : 3000;
    QVERIFY2(cout.millisecondes < limiteMs, qPrintable(QString::number(cout.millisecondes) + " ms"));
    // AddressSanitizer holds every freed block back for a while (its quarantine, up to 256 MB),
    // so there the peak tells nothing about the loader.
    if (!SousSanitiseur)
        QVERIFY2(cout.croissancePicKo < 16 * 1024,
                 qPrintable(QString::number(cout.croissancePicKo) + " Ko de plus au pic"));

    QVERIFY(NbVerbes(*etat) >= 0 && NbVerbes(*etat) <= CapaciteVerbes);
    for (const Verbe& verbe : etat->verbesDuFichier) {
        for (const std::string* champ : {&verbe.infinitif, &verbe.preterit, &verbe.participe, &verbe.traduction})
            QVERIFY(champ->size() <= LongueurChamp);
    }
    if (versEnTete > 0) {
        // The verbs at the head fill the tables; what follows them is counted, not loaded.
        QCOMPARE(NbVerbes(*etat), CapaciteVerbes);
        QCOMPARE(etat->verbesDuFichier[0].infinitif, std::string("inf1"));
        QCOMPARE(etat->verbesDuFichier[199].traduction, std::string("trad200"));
        QVERIFY(rapport.remarques.lignesIgnorees >= versEnTete - CapaciteVerbes);
    }
}

// 250 verb lines, then nearly 1 GB of holes: the first megabyte alone is read, in each of the
// two passes, and the learner is told that the rest was not.
void TestFichiersHostilesVerbes::fichierCreuxDe1Go()
{
    RepertoireDeTest repertoire;
    {
        QFile fichier(repertoire.chemin("anglais.txt"));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        for (int i = 1; i <= 250; ++i)
            QVERIFY(fichier.write(LigneVerbe(i)) > 0);
        QVERIFY(fichier.resize(1024 * Mo));
    }
    SystemeDefaillant systeme(EtapeDefaillante::Aucune);
    auto etat = std::make_unique<EtatExercice>();
    const RapportChargement rapport = ChargeVerbes(*etat, LangueEtudiee::Anglais, systeme);
    QVERIFY2(systeme.octetsLus <= 2 * (TailleLueMaxVerbes + 1),
             qPrintable(QString::number(systeme.octetsLus) + " octets lus"));
    QCOMPARE(NbVerbes(*etat), CapaciteVerbes);
    QCOMPARE(etat->verbesDuFichier[199].traduction, std::string("trad200"));
    QCOMPARE(rapport.remarques.lignesIgnorees, 50);
    // The holes after the last verb make one line, which the bound cut: remarked as cut only.
    QCOMPARE(rapport.remarques.ligneCoupee, 251);
    QCOMPARE(rapport.remarques.horsFormat.nombre, 0);
}

void TestFichiersHostilesVerbes::coupeAuPremierMo_data()
{
    QTest::addColumn<QByteArray>("ligne"); // the line the bound falls in or after
    QTest::addColumn<int>("avantLaBorne"); // how many of its bytes lie within the bound
    QTest::newRow("dans une ligne") << QByteArray("go*went*gone*aller\r\n") << 15;
    QTest::newRow("dans un caractère UTF-8") << QByteArray("be*was*been*\xC3\xAAtre\r\n") << 13;
    QTest::newRow("juste après une fin de ligne") << QByteArray("go*went*gone*aller\r\n") << 20;
}

// A UTF-8 file read up to its first megabyte: its whole lines load, in UTF-8, and the line the
// bound cuts is remarked as such, whether the bound falls inside a character or not.
void TestFichiersHostilesVerbes::coupeAuPremierMo()
{
    QFETCH(QByteArray, ligne);
    QFETCH(int, avantLaBorne);
    const QByteArray premier = "sein*war*gewesen*\xC3\xAAtre\r\n";
    // Lines of 0 or 1 character, which load nothing, up to where the line must start.
    const qint64 vide = static_cast<qint64>(TailleLueMaxVerbes) - premier.size() - avantLaBorne;
    const QByteArray remplissage = (vide % 2 ? QByteArray("x\r\n") : QByteArray())
        + QByteArray("\r\n").repeated((vide - (vide % 2 ? 3 : 0)) / 2);
    const int numero = 2 + static_cast<int>(remplissage.count('\r'));
    RepertoireDeTest repertoire;
    repertoire.ecris("anglais.txt", premier + remplissage + ligne + "do*did*done*faire\r\n");

    auto etat = std::make_unique<EtatExercice>();
    const RapportChargement rapport = ChargeVerbes(*etat, LangueEtudiee::Anglais);
    const bool entiere = avantLaBorne == ligne.size();
    QCOMPARE(NbVerbes(*etat), entiere ? 2 : 1);
    QCOMPARE(etat->verbesDuFichier[0].traduction, std::string("\xEAtre"));
    if (entiere)
        QCOMPARE(etat->verbesDuFichier[1].traduction, std::string("aller"));
    QCOMPARE(rapport.remarques.ligneCoupee, entiere ? numero + 1 : numero);
    QCOMPARE(rapport.remarques.horsFormat.nombre, 0);
    QCOMPARE(rapport.remarques.caracteresRemplaces.nombre, 0);
}

QTEST_GUILESS_MAIN(TestFichiersHostilesVerbes)
#include "tst_fichiers_hostiles_verbes.moc"
