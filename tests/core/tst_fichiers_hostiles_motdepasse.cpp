// A password file that is huge or binary is read up to its first line end only, or refused when
// that line is longer than any password, quickly and in bounded memory; a name that stands for no file is refused at once, with the default password
// in force and nothing created or replaced.
#include "core/motdepasse/MotDePasse.h"

#include "core/fichiers/ErreurES.h"

#include "support/RepertoireDeTest.h"
#include "support/SystemeDefaillant.h"
#include "support/FichiersHostiles.h"

#include <QtTest>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

// Random bytes holding none of the bytes that end the password.
QByteArray SansFinDeLigne(qint64 taille)
{
    QByteArray octets(taille, Qt::Uninitialized);
    for (char& octet : octets) {
        octet = static_cast<char>(QRandomGenerator::global()->bounded(256));
        if (octet == '\r' || octet == '\n' || octet == '\x1A')
            octet = 'x';
    }
    // A lone continuation byte first: never a byte-order mark nor UTF-8, so that the line is read
    // as the Windows-1252 bytes it holds, whatever the draw.
    if (!octets.isEmpty())
        octets[0] = '\x80';
    return octets;
}

} // namespace

class TestFichiersHostilesMotDePasse : public QObject {
    Q_OBJECT

private slots:
    void fichierEnorme_data();
    void fichierEnorme();
    void cheminQuiNEstPasUnFichier_data();
    void cheminQuiNEstPasUnFichier();
};

void TestFichiersHostilesMotDePasse::fichierEnorme_data()
{
    QTest::addColumn<QByteArray>("premiereLigne");
    QTest::addColumn<QByteArray>("finDeLigne");
    QTest::addColumn<bool>("acceptee");
    QTest::newRow("ligne de 10 octets puis 50 Mo") << QByteArray("0123456789") << QByteArray("\r\n") << true;
    QTest::newRow("pas de fin de ligne dans le premier Mo") << SansFinDeLigne(Mo + 7) << QByteArray("\r\n")
                                                            << false;
    QTest::newRow("binaire, Ctrl-Z après 300 octets") << SansFinDeLigne(300) << QByteArray("\x1A") << true;
    QTest::newRow("binaire, LF seul") << SansFinDeLigne(5) << QByteArray("\n") << true;
    QTest::newRow("binaire, un octet de trop")
        << SansFinDeLigne(LongueurMaxMotDePasse + 1) << QByteArray("\n") << false;
}

// 50 MB of random bytes follow the first line; none of them is read, so the cost is that of the
// line alone, and a line longer than any password is refused after the first kilobyte or so.
void TestFichiersHostilesMotDePasse::fichierEnorme()
{
    QFETCH(QByteArray, premiereLigne);
    QFETCH(QByteArray, finDeLigne);
    QFETCH(bool, acceptee);
    RepertoireDeTest repertoire;
    {
        QFile fichier(repertoire.chemin(NomFichierMotDePasse));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        QCOMPARE(fichier.write(premiereLigne + finDeLigne), premiereLigne.size() + finDeLigne.size());
        AjouteAleatoire(fichier, 50 * Mo);
    }

    SystemeDefaillant systeme(EtapeDefaillante::Aucune);
    std::string motDePasse = "avant";
    bool refusee = false;
    const Cout cout = Mesure([&] {
        try {
            ChargeMotDePasse(motDePasse, systeme);
        } catch (const ErreurES&) {
            refusee = true;
        }
    });
    QCOMPARE(!refusee, acceptee);
    QCOMPARE(QByteArray::fromStdString(motDePasse), acceptee ? premiereLigne : QByteArray("avant"));
    const std::size_t utiles = std::min(static_cast<std::size_t>(premiereLigne.size()), LongueurMaxMotDePasse);
    QVERIFY2(systeme.octetsLus <= utiles + 256,
             qPrintable(QString::number(systeme.octetsLus) + " octets lus"));
    QVERIFY2(cout.millisecondes < 1000, qPrintable(QString::number(cout.millisecondes) + " ms"));
    QVERIFY2(cout.croissancePicKo < 8 * 1024,
             qPrintable(QString::number(cout.croissancePicKo) + " Ko de plus au pic"));
    QCOMPARE(QFileInfo(repertoire.chemin(NomFichierMotDePasse)).size(),
             premiereLigne.size() + finDeLigne.size() + 50 * Mo);
}

void TestFichiersHostilesMotDePasse::cheminQuiNEstPasUnFichier_data()
{
    CiblesQuiNeSontPasDesFichiers();
}

// A pipe would block the open until a writer came; /dev/zero has no line end and would fill
// the memory. Neither is taken for a password nor replaced by a new file, and no password, not
// even the default, is in force.
void TestFichiersHostilesMotDePasse::cheminQuiNEstPasUnFichier()
{
    QFETCH(QString, cible);
    RepertoireDeTest repertoire;
    LieVersCible(repertoire, cible, NomFichierMotDePasse);
    if (QTest::currentTestFailed())
        return;

    auto motDePasse = std::make_shared<std::string>("avant");
    auto fin = FinitAvant(5s, [motDePasse] { ChargeMotDePasse(*motDePasse); });
    QVERIFY2(fin, "la lecture du mot de passe attend encore après 5 s");
    QVERIFY_THROWS_EXCEPTION(ErreurES, fin->get());
    QCOMPARE(*motDePasse, std::string("avant"));
    QCOMPARE(QFileInfo(repertoire.chemin(NomFichierMotDePasse)).symLinkTarget(),
             QFileInfo(cible).absoluteFilePath());
}

QTEST_GUILESS_MAIN(TestFichiersHostilesMotDePasse)
#include "tst_fichiers_hostiles_motdepasse.moc"
