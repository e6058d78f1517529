// Seeding a folder the class's group may write, raced by a pupil: while the teacher's instance
// copies and updates the verb files hundreds of times, a pupil's process swaps, in a loop, the
// temporary files for links to a private file of the teacher's, or the verb files themselves.
// No file outside the folder is touched and the program never installs a link.

#include "support/Classe.h"

#include "core/verbes/VerbesLivres.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

constexpr int Lancements = 300;
const QByteArray Ancien = "go*went*gone*aller\r\n";
// The teacher's private file holds an earlier shipped list: a program that followed a link to it
// would take it for a verb file of its own and update it.
const QByteArray Secret = Ancien;

enum class Pillage { Temporaires, Cibles };

// The pupil's loop, until `fin` appears: each temporary file of the teacher's that it sees is
// renamed away and replaced by a link to `secret`, or each verb file is replaced by such a link.
void Pille(const std::string& salle, const std::string& secret, Pillage maniere)
{
    const std::string fin = salle + "/fin";
    while (::access(fin.c_str(), F_OK) != 0) {
        if (maniere == Pillage::Cibles) {
            for (const char* nom : NomsVerbes) {
                const std::string cible = salle + '/' + nom;
                ::unlink(cible.c_str());
                [[maybe_unused]] const int lie = ::symlink(secret.c_str(), cible.c_str());
            }
            continue;
        }
        DIR* dossier = ::opendir(salle.c_str());
        if (!dossier)
            return;
        while (const dirent* entree = ::readdir(dossier)) {
            const std::string nom = entree->d_name;
            if (nom.size() < 2 || nom[0] != '.' || nom.ends_with(".vole") || nom == "..")
                continue;
            const std::string temporaire = salle + '/' + nom;
            if (::rename(temporaire.c_str(), (temporaire + ".vole").c_str()) == 0)
                [[maybe_unused]] const int lie = ::symlink(secret.c_str(), temporaire.c_str());
        }
        ::closedir(dossier);
    }
}

// The teacher's launches: each removes the verb files, writes back an earlier shipped version
// every other time, and seeds. In a race on the temporaries only, a link at a verb file's name
// can only be the program's doing.
void Lance(const std::string& salle, const std::string& livrees, Pillage maniere)
{
    if (::chdir(salle.c_str()) != 0)
        throw std::runtime_error("chdir");
    for (int lancement = 0; lancement < Lancements; ++lancement) {
        for (const char* nom : NomsVerbes) {
            ::unlink(nom);
            const int fichier = ::open(nom, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
            if (fichier >= 0) {
                if (lancement % 2 == 0)
                    [[maybe_unused]] const ssize_t ecrits = ::write(fichier, Ancien.data(), static_cast<size_t>(Ancien.size()));
                ::close(fichier);
                if (lancement % 2 == 1)
                    ::unlink(nom);
            }
        }
        InstalleVerbesLivres(livrees);
        struct stat nature {};
        for (const char* nom : NomsVerbes)
            if (maniere == Pillage::Temporaires && ::lstat(nom, &nature) == 0 && S_ISLNK(nature.st_mode))
                throw std::runtime_error("lien installé au lancement " + std::to_string(lancement));
    }
    const int fin = ::open("fin", O_WRONLY | O_CREAT | O_EXCL, 0644);
    ::close(fin);
}

} // namespace

class TestCourseVerbes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void course_data();
    void course();

private:
    std::unique_ptr<Classe> classe_;
};

void TestCourseVerbes::initTestCase()
{
    classe_ = std::make_unique<Classe>("kvs");
    if (!classe_->Prete())
        QSKIP("the race needs real accounts, made as root");
}

void TestCourseVerbes::course_data()
{
    QTest::addColumn<Pillage>("maniere");
    QTest::newRow("temporaires échangés contre un lien") << Pillage::Temporaires;
    QTest::newRow("fichiers de verbes échangés contre un lien") << Pillage::Cibles;
}

void TestCourseVerbes::course()
{
    QFETCH(Pillage, maniere);
    const Classe::Compte& professeur = classe_->Professeur();
    // Reachable by the accounts; only root may change it.
    QTemporaryDir racine(QStringLiteral("/tmp/kelvane-course-XXXXXX"));
    QVERIFY(::chmod(QFile::encodeName(racine.path()).constData(), 0755) == 0);
    const QString livrees = racine.filePath(QStringLiteral("livrees"));
    const QString salle = racine.filePath(QStringLiteral("salle"));
    const QString secret = racine.filePath(QStringLiteral("secret"));
    QVERIFY(QDir().mkdir(livrees) && QDir().mkdir(salle));
    QByteArray versions;
    for (const char* nom : NomsVerbes) {
        QVERIFY(QFile::copy(QStringLiteral(KELVANE_DONNEES "/") + QLatin1String(nom),
                            livrees + '/' + QLatin1String(nom)));
        versions += QCryptographicHash::hash(Ancien, QCryptographicHash::Sha256).toHex() + "  " + nom + '\n';
    }
    QFile liste(livrees + '/' + QLatin1String(NomListeVersionsLivrees));
    QVERIFY(liste.open(QIODevice::WriteOnly) && liste.write(versions) == versions.size());
    liste.close();
    QFile prive(secret);
    QVERIFY(prive.open(QIODevice::WriteOnly) && prive.write(Secret) == Secret.size());
    prive.close();
    const std::string cheminSecret = QFile::encodeName(secret).toStdString();
    const std::string cheminSalle = QFile::encodeName(salle).toStdString();
    QVERIFY(::chown(cheminSecret.c_str(), professeur.uid, professeur.gid) == 0);
    QVERIFY(::chmod(cheminSecret.c_str(), 0600) == 0);
    QVERIFY(::chown(cheminSalle.c_str(), professeur.uid, classe_->Groupe()) == 0);
    QVERIFY(::chmod(cheminSalle.c_str(), 02770) == 0);

    Classe::Issue pillage;
    std::thread eleve([&] {
        pillage = Classe::EnTantQue(classe_->Eleve(0), [&] { Pille(cheminSalle, cheminSecret, maniere); });
    });
    const Classe::Issue lancements = Classe::EnTantQue(professeur, [&] {
        Lance(cheminSalle, QFile::encodeName(livrees).toStdString(), maniere);
    });
    if (!lancements.reussie) // the pupil's loop ends when the teacher's does
        QFile(salle + QStringLiteral("/fin")).open(QIODevice::WriteOnly);
    eleve.join();
    QVERIFY2(lancements.reussie, qPrintable(lancements.erreur));
    QVERIFY2(pillage.reussie, qPrintable(pillage.erreur));

    // The private file is as it was, and nothing else appeared outside the folder.
    struct stat nature {};
    QVERIFY(::lstat(cheminSecret.c_str(), &nature) == 0);
    QVERIFY(S_ISREG(nature.st_mode));
    QCOMPARE(nature.st_mode & 07777, static_cast<mode_t>(0600));
    QCOMPARE(nature.st_nlink, static_cast<nlink_t>(1));
    QVERIFY(prive.open(QIODevice::ReadOnly));
    QCOMPARE(prive.readAll(), Secret);
    QCOMPARE(QDir(racine.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("livrees"), QStringLiteral("salle"), QStringLiteral("secret")}));
    // The teacher left no temporary file: what is left under a hidden name is the pupil's.
    int voles = 0;
    for (const QFileInfo& entree : QDir(salle).entryInfoList(QDir::Hidden | QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (!entree.fileName().startsWith('.'))
            continue;
        QVERIFY(::lstat(QFile::encodeName(entree.filePath()).constData(), &nature) == 0);
        if (nature.st_uid == professeur.uid)
            voles += entree.fileName().endsWith(QLatin1String(".vole"));
        QVERIFY2(nature.st_uid != professeur.uid || entree.fileName().endsWith(QLatin1String(".vole")),
                 qPrintable(entree.fileName()));
    }
    qInfo("%d launches; temporary files the pupil renamed away: %d", Lancements, voles);
}

QTEST_GUILESS_MAIN(TestCourseVerbes)
#include "tst_course_verbes.moc"
