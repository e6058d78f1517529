// Time and peak memory of reading a planted 1 GB password file and a 1 GB verb file, as a
// class folder may hold them: sparse files (one endless line of zero bytes) and a generated
// file of verb lines far beyond the table's capacity. Run by hand; it prints its figures.
#include "core/verbes/ChargeVerbes.h"
#include "core/fichiers/ErreurES.h"
#include "core/motdepasse/MotDePasse.h"

#include "support/FichiersHostiles.h"

#include <QtTest>

#include <memory>

namespace {

constexpr qint64 Go = 1024 * Mo;

// A file of `taille` bytes: holes (zero bytes, no line end) or the same verb line over and over.
enum class Contenu { Creux, LignesDeVerbes };

void CreeFichier(const QString& chemin, qint64 taille, Contenu contenu)
{
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (contenu == Contenu::Creux) {
        QVERIFY(fichier.resize(taille));
        return;
    }
    const QByteArray ligne("begin*began*begun*commencer\r\n");
    QByteArray morceau;
    while (morceau.size() < Mo)
        morceau += ligne;
    for (qint64 ecrits = 0; ecrits < taille; ecrits += morceau.size())
        QCOMPARE(fichier.write(morceau), morceau.size());
}

void Affiche(const char* quoi, const Cout& cout)
{
    std::printf("%s : %lld ms, pic de mémoire +%lld Ko\n", quoi, cout.millisecondes,
                cout.croissancePicKo);
}

} // namespace

class BenchFichiersEnormes : public QObject {
    Q_OBJECT

private slots:
    void motDePasse();
    void verbes_data();
    void verbes();
};

void BenchFichiersEnormes::motDePasse()
{
    RepertoireDeTest repertoire;
    CreeFichier(repertoire.chemin(NomFichierMotDePasse), Go, Contenu::Creux);
    std::string motDePasse;
    Affiche("KELVANE.PWD de 1 Go, creux", Mesure([&] {
                try {
                    ChargeMotDePasse(motDePasse);
                } catch (const ErreurES& erreur) {
                    std::printf("refusé : %s\n", erreur.what());
                }
            }));
}

void BenchFichiersEnormes::verbes_data()
{
    QTest::addColumn<Contenu>("contenu");
    QTest::newRow("creux") << Contenu::Creux;
    QTest::newRow("lignes de verbes") << Contenu::LignesDeVerbes;
}

void BenchFichiersEnormes::verbes()
{
    QFETCH(Contenu, contenu);
    RepertoireDeTest repertoire;
    CreeFichier(repertoire.chemin("anglais.txt"), Go, contenu);
    auto etat = std::make_unique<EtatExercice>();
    const Cout cout = Mesure([&] { ChargeVerbes(*etat, LangueEtudiee::Anglais); });
    Affiche(contenu == Contenu::Creux ? "anglais.txt de 1 Go, creux"
                                      : "anglais.txt de 1 Go de lignes de verbes",
            cout);
    std::printf("%d verbes chargés\n", NbVerbes(*etat));
}

QTEST_GUILESS_MAIN(BenchFichiersEnormes)
#include "BenchFichiersEnormes.moc"
