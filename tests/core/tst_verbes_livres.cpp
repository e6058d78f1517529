// The shipped verb files reach the working folder: copied where missing, updated where still
// an earlier shipped version, and nothing else is touched, whatever stands at their names or
// whichever step fails.

#include "support/RepertoireDeTest.h"
#include "support/SystemeDefaillant.h"

#include "core/verbes/VerbesLivres.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(IssueVerbes)

namespace {

const QByteArray Livre = "be*was/were*been*être\r\ngo*went*gone*aller\r\n";
const QByteArray Ancien = "go*went*gone*aller\r\n";
const QByteArray Modifie = "go*went*gone*partir\r\n";

QByteArray Empreinte(const QByteArray& octets)
{
    return QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex();
}

// A folder of shipped files: both lists hold `Livre`, and `Ancien` is an earlier version of both.
class Livraison {
public:
    Livraison()
    {
        QByteArray versions;
        for (const char* nom : {"anglais.txt", "allemand.txt"}) {
            Ecris(nom, Livre);
            versions += Empreinte(Livre) + "  " + nom + '\n' + Empreinte(Ancien) + "  " + nom + '\n';
        }
        Ecris(NomListeVersionsLivrees, versions);
    }
    std::string Chemin() const { return dossier_.path().toStdString(); }

private:
    void Ecris(const char* nom, const QByteArray& octets) const
    {
        QFile fichier(dossier_.filePath(QString::fromLatin1(nom)));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(octets);
    }
    QTemporaryDir dossier_;
};

mode_t ModeDe(const QString& chemin)
{
    struct stat nature {};
    ::lstat(QFile::encodeName(chemin).constData(), &nature);
    return nature.st_mode & 07777;
}

IssueVerbes IssueDe(const std::vector<EtatVerbes>& etats, const std::string& nom)
{
    for (const EtatVerbes& etat : etats)
        if (etat.nom == nom)
            return etat.issue;
    return IssueVerbes::DejaAJour;
}

// The names in the working folder: no temporary file is ever left.
QStringList Noms()
{
    return QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                     QDir::Name);
}

} // namespace

class TestVerbesLivres : public QObject {
    Q_OBJECT

private slots:
    void init() { ::umask(022); }
    void installe_data();
    void installe();
    void nomsPlantesIntouches_data();
    void nomsPlantesIntouches();
    void etapeEnEchec_data();
    void etapeEnEchec();
};

void TestVerbesLivres::installe_data()
{
    QTest::addColumn<QByteArray>("present"); // empty: no file
    QTest::addColumn<int>("modeFichier");
    QTest::addColumn<int>("modeDossier");
    QTest::addColumn<bool>("autresComptes"); // the file and the sticky folder are another account's
    QTest::addColumn<IssueVerbes>("issue");
    QTest::addColumn<QByteArray>("apres");
    QTest::addColumn<int>("modeApres");

    QTest::newRow("absent") << QByteArray() << 0 << 0755 << false << IssueVerbes::Copie << Livre << 0644;
    QTest::newRow("absent, dossier du groupe")
        << QByteArray() << 0 << 02775 << false << IssueVerbes::Copie << Livre << 0664;
    QTest::newRow("déjà à jour") << Livre << 0600 << 0755 << false << IssueVerbes::DejaAJour << Livre << 0600;
    QTest::newRow("modifié par le professeur")
        << Modifie << 0644 << 0755 << false << IssueVerbes::DejaAJour << Modifie << 0644;
    const QByteArray enorme = Ancien.repeated(100000); // 2 MB: read no further than a list can be
    QTest::newRow("fichier énorme") << enorme << 0644 << 0755 << false << IssueVerbes::DejaAJour << enorme << 0644;
    QTest::newRow("ancienne version, mode gardé")
        << Ancien << 0640 << 0755 << false << IssueVerbes::MisAJour << Livre << 0640;
    // Root could replace it; the mode says it must stay.
    QTest::newRow("ancienne version protégée (0444)")
        << Ancien << 0444 << 0755 << false << IssueVerbes::Laisse << Ancien << 0444;
    QTest::newRow("ancienne version d'un autre, dossier collant")
        << Ancien << 0644 << 01777 << true << IssueVerbes::Laisse << Ancien << 0644;
}

void TestVerbesLivres::installe()
{
    QFETCH(QByteArray, present);
    QFETCH(int, modeFichier);
    QFETCH(int, modeDossier);
    QFETCH(bool, autresComptes);
    QFETCH(IssueVerbes, issue);
    QFETCH(QByteArray, apres);
    QFETCH(int, modeApres);
    if (autresComptes && ::geteuid() != 0)
        QSKIP("giving a file to another account needs root");

    const Livraison livraison;
    RepertoireDeTest dossier;
    if (!present.isEmpty()) {
        dossier.ecris(QStringLiteral("anglais.txt"), present);
        QVERIFY(::chmod("anglais.txt", static_cast<mode_t>(modeFichier)) == 0);
    }
    constexpr uid_t Personne = 65534;
    if (autresComptes)
        QVERIFY(::chown("anglais.txt", Personne, Personne) == 0 && ::chown(".", Personne, Personne) == 0);
    QVERIFY(::chmod(".", static_cast<mode_t>(modeDossier)) == 0);

    const std::vector<EtatVerbes> etats = InstalleVerbesLivres(livraison.Chemin());

    QCOMPARE(IssueDe(etats, "anglais.txt"), issue);
    QCOMPARE(dossier.lis(QStringLiteral("anglais.txt")), apres);
    QCOMPARE(ModeDe(QStringLiteral("anglais.txt")), static_cast<mode_t>(modeApres));
    QCOMPARE(dossier.lis(QStringLiteral("allemand.txt")), Livre);
    QCOMPARE(Noms(), (QStringList{QStringLiteral("allemand.txt"), QStringLiteral("anglais.txt")}));
}

void TestVerbesLivres::nomsPlantesIntouches_data()
{
    QTest::addColumn<QString>("plante");
    QTest::newRow("lien vers un fichier privé") << QStringLiteral("lien");
    QTest::newRow("lien qui ne mène à rien") << QStringLiteral("lien mort");
    QTest::newRow("dossier") << QStringLiteral("dossier");
    QTest::newRow("tube nommé") << QStringLiteral("tube");
}

// What stands at a verb file's name and is no regular file is neither followed, replaced nor
// opened for long: a planted link to a private file holding an earlier version included.
void TestVerbesLivres::nomsPlantesIntouches()
{
    QFETCH(QString, plante);
    const Livraison livraison;
    const QTemporaryDir ailleurs;
    const QString prive = ailleurs.filePath(QStringLiteral("prive"));
    {
        QFile fichier(prive);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(Ancien);
    }
    QVERIFY(QFile::setPermissions(prive, QFile::ReadOwner | QFile::WriteOwner));
    RepertoireDeTest dossier;
    if (plante == QLatin1String("lien"))
        QVERIFY(QFile::link(prive, QStringLiteral("anglais.txt")));
    else if (plante == QLatin1String("lien mort"))
        QVERIFY(QFile::link(ailleurs.filePath(QStringLiteral("absent")), QStringLiteral("anglais.txt")));
    else if (plante == QLatin1String("dossier"))
        QVERIFY(QDir().mkdir(QStringLiteral("anglais.txt")));
    else
        QVERIFY(::mkfifo("anglais.txt", 0644) == 0);
    const mode_t avant = ModeDe(QStringLiteral("anglais.txt"));

    const std::vector<EtatVerbes> etats = InstalleVerbesLivres(livraison.Chemin());

    QCOMPARE(IssueDe(etats, "anglais.txt"), IssueVerbes::DejaAJour);
    QCOMPARE(ModeDe(QStringLiteral("anglais.txt")), avant);
    QVERIFY(QFileInfo(QStringLiteral("anglais.txt")).isSymLink() == plante.startsWith(QLatin1String("lien")));
    QVERIFY(!QFile::exists(ailleurs.filePath(QStringLiteral("absent"))));
    QFile fichier(prive);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QCOMPARE(fichier.readAll(), Ancien);
    QCOMPARE(ModeDe(prive), static_cast<mode_t>(0600));
    QCOMPARE(Noms(), (QStringList{QStringLiteral("allemand.txt"), QStringLiteral("anglais.txt")}));
}

void TestVerbesLivres::etapeEnEchec_data()
{
    QTest::addColumn<EtapeDefaillante>("etape");
    QTest::addColumn<QByteArray>("present");
    for (const auto& [nom, present] : {std::pair{"copie", QByteArray()}, std::pair{"mise à jour", Ancien}}) {
        const auto ligne = [&](const char* etape) { return QByteArray(nom) + ", " + etape; };
        QTest::newRow(ligne("création refusée")) << EtapeDefaillante::Creation << present;
        QTest::newRow(ligne("écriture")) << EtapeDefaillante::Ecriture << present;
        QTest::newRow(ligne("disque plein")) << EtapeDefaillante::DisquePlein << present;
        QTest::newRow(ligne("synchronisation")) << EtapeDefaillante::Synchronisation << present;
    }
    QTest::newRow("copie, liaison") << EtapeDefaillante::Liaison << QByteArray();
    QTest::newRow("mise à jour, renommage") << EtapeDefaillante::Renommage << Ancien;
}

// A step that fails leaves the verb file as it was and no temporary file behind.
void TestVerbesLivres::etapeEnEchec()
{
    QFETCH(EtapeDefaillante, etape);
    QFETCH(QByteArray, present);
    const Livraison livraison;
    RepertoireDeTest dossier;
    dossier.ecris(QStringLiteral("allemand.txt"), Livre);
    if (!present.isEmpty())
        dossier.ecris(QStringLiteral("anglais.txt"), present);
    SystemeDefaillant systeme(etape);

    const std::vector<EtatVerbes> etats = InstalleVerbesLivres(livraison.Chemin(), systeme);

    QCOMPARE(IssueDe(etats, "anglais.txt"), IssueVerbes::Laisse);
    QCOMPARE(dossier.existe(QStringLiteral("anglais.txt")), !present.isEmpty());
    QCOMPARE(dossier.lis(QStringLiteral("anglais.txt")), present);
    QStringList attendus{QStringLiteral("allemand.txt")};
    if (!present.isEmpty())
        attendus << QStringLiteral("anglais.txt");
    QCOMPARE(Noms(), attendus);
}

QTEST_GUILESS_MAIN(TestVerbesLivres)
#include "tst_verbes_livres.moc"
