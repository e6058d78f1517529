// Whether a journal, lock or password file counts, from its owner, group, mode and links against
// the accounts allowed to write it: a table of files beside a score file of the teacher's (uid
// 1000, class group 500), with pupils 1001 (of the class) and 1003 (not of it), run by 1002
// (of the class too, and allowed to write the score file unless a row says otherwise).
#include "core/fichiers/ConfianceFichier.h"

#include "core/fichiers/SystemeFichiers.h"

#include "support/RepertoireDeTest.h"

#include <QtTest>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t Professeur = 1000, Eleve = 1001, Moi = 1002, Etranger = 1003;
constexpr gid_t Classe = 500;

// An account as the file layer names an owner.
std::string Compte(uid_t uid)
{
    return std::to_string(uid);
}

EtatFichier Fichier(uid_t uid, gid_t gid, mode_t mode, nlink_t liens = 1)
{
    EtatFichier etat;
    etat.proprietaire = Compte(uid);
    etat.groupe = gid;
    etat.sorte = S_ISDIR(mode) ? EtatFichier::Sorte::Dossier : EtatFichier::Sorte::Fichier;
    etat.mode = mode & 07777;
    etat.liens = liens;
    return etat;
}

bool MembreDeLaClasse(const std::string& compte, GroupeFichier groupe)
{
    return groupe == Classe
        && (compte == Compte(Professeur) || compte == Compte(Eleve) || compte == Compte(Moi));
}

} // namespace

Q_DECLARE_METATYPE(Confiance)

class TestConfianceFichier : public QObject {
    Q_OBJECT

private slots:
    void jugement_data();
    void jugement();
    void appartenanceDuSysteme();
    void creationCommeLeModele_data();
    void creationCommeLeModele();
};

void TestConfianceFichier::jugement_data()
{
    QTest::addColumn<uint>("uid");
    QTest::addColumn<uint>("gid");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<uint>("liens");
    QTest::addColumn<int>("modeScores"); // the score file's mode; -1: a password file
    QTest::addColumn<Confiance>("attendu");
    QTest::addColumn<bool>("moiEcris"); // whether the person running may write the score file

    const auto ligne = [](const char* nom, uid_t uid, gid_t gid, mode_t mode, int modeScores,
                          Confiance attendu, nlink_t liens = 1, bool moiEcris = true) {
        QTest::newRow(nom) << uint(uid) << uint(gid) << uint(mode) << uint(liens) << modeScores
                           << attendu << moiEcris;
    };
    using enum Confiance;
    ligne("au propriétaire des scores", Professeur, Professeur, 0644, 0644, Fiable);
    ligne("à celui qui lance", Moi, Moi, 0600, 0644, Fiable);
    ligne("à celui qui lance, qui ne peut écrire les scores", Moi, Moi, 0600, 0644,
          ProprietaireEtranger, 1, false);
    ligne("à root", 0, 0, 0644, 0644, Fiable);
    ligne("à un étranger", Etranger, Etranger, 0644, 0644, ProprietaireEtranger);
    ligne("à un élève, scores inscriptibles par la classe", Eleve, Classe, 0664, 0664, Fiable);
    ligne("à un élève, scores que la classe ne peut écrire", Eleve, Classe, 0644, 0644, ProprietaireEtranger);
    ligne("à un étranger, scores inscriptibles par la classe", Etranger, Classe, 0644, 0664, ProprietaireEtranger);
    ligne("inscriptible par le groupe propre de l'élève", Eleve, Eleve, 0664, 0664, InscriptibleParDautres);
    ligne("inscriptible par la classe, scores du seul professeur", Professeur, Classe, 0664, 0644,
          InscriptibleParDautres);
    ligne("inscriptible par tous, scores par la classe", Professeur, Classe, 0666, 0664, InscriptibleParDautres);
    ligne("d'un étranger, tous écrivent aussi les scores", Etranger, Etranger, 0666, 0666, Fiable);
    // The others' bit alone does not let the group's members write: they are not counted.
    ligne("à un élève, scores inscriptibles par les autres seuls", Eleve, Classe, 0644, 0646,
          ProprietaireEtranger);
    ligne("deux noms", Professeur, Professeur, 0644, 0644, PasUnFichierSeul, 2);
    ligne("un dossier", Professeur, Professeur, S_IFDIR | 0755, 0644, PasUnFichierSeul);
    ligne("mot de passe du propriétaire du dossier", Professeur, Classe, 0640, -1, Fiable);
    ligne("mot de passe de celui qui lance", Moi, Moi, 0600, -1, Fiable);
    ligne("mot de passe d'un élève", Eleve, Classe, 0644, -1, ProprietaireEtranger);
    ligne("mot de passe inscriptible par la classe", Professeur, Classe, 0660, -1, InscriptibleParDautres);
    ligne("mot de passe lié ailleurs", Professeur, Classe, 0640, -1, PasUnFichierSeul, 3);
}

void TestConfianceFichier::jugement()
{
    QFETCH(uint, uid);
    QFETCH(uint, gid);
    QFETCH(uint, mode);
    QFETCH(uint, liens);
    QFETCH(int, modeScores);
    QFETCH(Confiance, attendu);
    QFETCH(bool, moiEcris);
    const EcrivainsPermis permis = modeScores < 0
        // the folder's owner and the person running
        ? EcrivainsPermis{{Compte(Professeur), Compte(Moi)}, {}, false}
        : EcrivainsDuFichier(Fichier(Professeur, Classe, static_cast<mode_t>(modeScores)),
                             moiEcris ? std::optional<std::string>(Compte(Moi)) : std::nullopt);
    QCOMPARE(JugeFichier(Fichier(uid, gid, mode, liens), permis, MembreDeLaClasse), attendu);
}

// The account database knows root's own group and no made-up one.
void TestConfianceFichier::appartenanceDuSysteme()
{
    QVERIFY(EstMembreDuGroupe(Compte(0), 0));
    gid_t inconnu = 54321;
    while (::getgrgid(inconnu))
        ++inconnu;
    QVERIFY(!EstMembreDuGroupe(Compte(0), inconnu));
    QVERIFY(!EstMembreDuGroupe(Compte(static_cast<uid_t>(-2)), 0));
}

void TestConfianceFichier::creationCommeLeModele_data()
{
    QTest::addColumn<uint>("modele");
    QTest::addColumn<uint>("cree");
    QTest::newRow("au seul propriétaire") << 0600u << 0600u;
    QTest::newRow("lisible par tous") << 0644u << 0644u;
    QTest::newRow("inscriptible par le groupe") << 0664u << 0664u;
    QTest::newRow("protégé en écriture") << 0444u << 0644u;
    QTest::newRow("inscriptible par les autres seuls") << 0646u << 0644u;
    QTest::newRow("inscriptible par tous") << 0666u << 0666u;
}

// A lock or journal file made beside a score file takes its group and bits, as far as the
// rule above trusts them: whoever may write the model may write it, and it counts.
void TestConfianceFichier::creationCommeLeModele()
{
    QFETCH(uint, modele);
    QFETCH(uint, cree);
    RepertoireDeTest repertoire;
    const std::string chemin = repertoire.chemin("modele").toStdString();
    repertoire.ecris("modele", {});
    QCOMPARE(::chmod(chemin.c_str(), static_cast<mode_t>(modele)), 0);
    EtatFichier etatModele, etatCree;
    QCOMPARE(SystemePosix().Etat(chemin, etatModele), 0);
    const std::string nouveau = repertoire.chemin("nouveau").toStdString();
    const int fd = CreeCommeLeFichier(SystemePosix(), nouveau, etatModele);
    QVERIFY(fd >= 0);
    QCOMPARE(SystemePosix().EtatOuvert(fd, etatCree), 0);
    ::close(fd);
    QCOMPARE(uint(etatCree.mode), cree);
    QCOMPARE(etatCree.groupe, etatModele.groupe);
    QCOMPARE(JugeFichier(etatCree, EcrivainsDuFichier(etatModele, SystemePosix().Utilisateur())),
             Confiance::Fiable);
    QCOMPARE(CreeCommeLeFichier(SystemePosix(), nouveau, etatModele), -1); // never an existing one
    QCOMPARE(errno, EEXIST);
}

QTEST_GUILESS_MAIN(TestConfianceFichier)
#include "tst_confiance_fichier.moc"
