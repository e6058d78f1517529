// The password file: read up to its first line end, created with the default's hash when
// missing, checked against a hash or a password in the clear, and set by the teacher's command.
#include "core/motdepasse/MotDePasse.h"

#include "HachageDefaut.h"
#include "Reglages.h"
#include "core/fichiers/ErreurES.h"
#include "core/motdepasse/HachageMotDePasse.h"

#include "support/RepertoireDeTest.h"
#include "support/SystemeDefaillant.h"

#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <new>

// The functions under test take no path, so a RepertoireDeTest must be built before they are
// called and outlive the checks. Tests that need a failure or a count of bytes also pass a
// SystemeDefaillant; the others use the default system.
class TestMotDePasse : public QObject {
    Q_OBJECT

private slots:
    void premiereLigne_data();
    void premiereLigne();
    void neLitPasLaSuiteDuFichier();
    void creeAvecLeMotDePasseParDefaut();
    void premiereLigneTropLongue();
    void niLuNiCree_data();
    void niLuNiCree();
    void acceptation_data();
    void acceptation();
    void verificationSansMemoire();
    void enregistre_data();
    void enregistre();
    void enregistrementRefuse_data();
    void enregistrementRefuse();
};

void TestMotDePasse::premiereLigne_data()
{
    // Bytes on both sides, not QString: whatever the file's encoding, the password comes out with
    // one Windows-1252 byte per character, é being 0xE9.
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("CR LF puis d'autres lignes") << QByteArray("Secret\r\nautre\r\n") << QByteArray("Secret");
    QTest::newRow("espace final gardé") << QByteArray("mot \r\n") << QByteArray("mot ");
    QTest::newRow("LF seul") << QByteArray("Secret\nautre") << QByteArray("Secret");
    // The literal is split because d, e and f are hexadecimal digits, which the \x escape would
    // otherwise swallow.
    QTest::newRow("Ctrl-Z") << QByteArray("abc\x1A" "def") << QByteArray("abc");
    QTest::newRow("sans fin de ligne") << QByteArray("sans fin") << QByteArray("sans fin");
    // An empty file is an empty password, not a missing file: the default is not put in its place.
    QTest::newRow("fichier vide") << QByteArray() << QByteArray();
    QTest::newRow("commence par CR") << QByteArray("\r\nabc") << QByteArray();
    QTest::newRow("accents Windows-1252") << QByteArray("\xE9t\xE9\r\n") << QByteArray("\xE9t\xE9");
    // More than one read is needed: neLitPasLaSuiteDuFichier holds the bytes read for a short line
    // to 256.
    QTest::newRow("ligne plus longue que le tampon")
        << QByteArray(1000, 'm') + "\r\nfin" << QByteArray(1000, 'm');
    // Saved by a Linux editor, or as "Unicode" by Notepad: the same password.
    QTest::newRow("UTF-8") << QByteArray("\xC3\xA9t\xC3\xA9\nautre") << QByteArray("\xE9t\xE9");
    QTest::newRow("UTF-8 avec marque d'ordre")
        << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\n") << QByteArray("\xE9t\xE9");
    // The length is given because the text holds zero bytes, at which a QByteArray built from the
    // bare literal would stop: 2 bytes of mark, then 6 characters of 2 bytes, 14 in all.
    QTest::newRow("UTF-16 petit-boutiste")
        << QByteArray("\xFF\xFE\xE9\0t\0\xE9\0\r\0\n\0x\0", 14) << QByteArray("\xE9t\xE9");
    QTest::newRow("UTF-16 grand-boutiste")
        << QByteArray("\xFE\xFF\0\xE9\0t\0\xE9\0\n\0x", 12) << QByteArray("\xE9t\xE9");
    // č is 0x010D: its byte 0x0D is no carriage return.
    QTest::newRow("UTF-16 : octet 0x0D dans un caractère")
        << QByteArray("\xFF\xFE\x0D\x01" "a\0\r\0", 8) << QByteArray("?a");
    // The longest line accepted, here without a line end; premiereLigneTropLongue takes one byte
    // more.
    QTest::newRow("ligne de la longueur permise")
        << QByteArray(LongueurMaxMotDePasse, 'm') << QByteArray(LongueurMaxMotDePasse, 'm');
}

void TestMotDePasse::premiereLigne()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QByteArray, attendu);
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.PWD", contenu);
    // Starts non-empty so that the rows expecting an empty password prove the old value was
    // replaced.
    std::string motDePasse = "avant";
    ChargeMotDePasse(motDePasse);
    QCOMPARE(QByteArray::fromStdString(motDePasse), attendu);
    // Loading never rewrites an existing file, even when its text was converted or is a password
    // in the clear.
    QCOMPARE(repertoire.lis("KELVANE.PWD"), contenu);
}

void TestMotDePasse::neLitPasLaSuiteDuFichier()
{
    RepertoireDeTest repertoire;
    // 4 MiB follow the line end; reading the file whole would go far past the 256 bytes allowed
    // below.
    repertoire.ecris("KELVANE.PWD", "abc\r\n" + QByteArray(4 << 20, 'x'));
    SystemeDefaillant systeme(EtapeDefaillante::Aucune);
    std::string motDePasse;
    ChargeMotDePasse(motDePasse, systeme);
    QCOMPARE(motDePasse, std::string("abc"));
    QVERIFY(systeme.octetsLus <= 256);
}

void TestMotDePasse::premiereLigneTropLongue()
{
    RepertoireDeTest repertoire;
    const QByteArray contenu = QByteArray(LongueurMaxMotDePasse + 1, 'm') + "\r\n";
    repertoire.ecris("KELVANE.PWD", contenu);
    std::string motDePasse = "avant";
    // One byte over the limit is an error, not a cut: a shortened password would be in force
    // without anyone having chosen it. Both the caller's string and the file stay as they were.
    QVERIFY_THROWS_EXCEPTION(ErreurES, ChargeMotDePasse(motDePasse));
    QCOMPARE(motDePasse, std::string("avant"));
    QCOMPARE(repertoire.lis("KELVANE.PWD"), contenu);
}

void TestMotDePasse::creeAvecLeMotDePasseParDefaut()
{
    RepertoireDeTest repertoire;
    std::string motDePasse;
    ChargeMotDePasse(motDePasse);
    // The caller gets the hash, not the default password in the clear, and the file holds the same
    // text with no line end.
    QCOMPARE(motDePasse, std::string(HachageMotDePasseDefaut));
    QCOMPARE(repertoire.lis("KELVANE.PWD"), QByteArray(HachageMotDePasseDefaut));
    QVERIFY(MotDePasseAccepte(MotDePasseDefaut, motDePasse));
    struct stat etat {};
    QCOMPARE(::stat(repertoire.chemin("KELVANE.PWD").toLocal8Bit().constData(), &etat), 0);
    // The mask drops the file type and keeps the permission bits with the setuid, setgid and
    // sticky ones, so the file must be readable and writable by its owner and nothing more.
    QCOMPARE(etat.st_mode & 07777, mode_t{0600});
}

void TestMotDePasse::niLuNiCree_data()
{
    QTest::addColumn<EtapeDefaillante>("etape");
    QTest::addColumn<bool>("fichierPresent");
    QTest::newRow("dossier sans droit d'écriture") << EtapeDefaillante::Creation << false;
    // A file that exists but cannot be opened must not pass for a missing one, or the default
    // would replace the teacher's password.
    QTest::newRow("fichier illisible") << EtapeDefaillante::OuvertureLecture << true;
    QTest::newRow("écriture refusée") << EtapeDefaillante::Ecriture << false;
    QTest::newRow("disque plein") << EtapeDefaillante::DisquePlein << false;
}

void TestMotDePasse::niLuNiCree()
{
    QFETCH(EtapeDefaillante, etape);
    QFETCH(bool, fichierPresent);
    RepertoireDeTest repertoire;
    if (fichierPresent)
        repertoire.ecris("KELVANE.PWD", "Secret");
    // Passed to the load alone, so the file above is written normally whatever step is set to
    // fail.
    SystemeDefaillant systeme(etape);
    std::string motDePasse = "avant";
    QVERIFY_THROWS_EXCEPTION(ErreurES, ChargeMotDePasse(motDePasse, systeme));
    QCOMPARE(motDePasse, std::string("avant")); // no password, not even the default, in force
    // A file that could not be read is kept as it was; a half-written one is not left.
    QCOMPARE(repertoire.lis("KELVANE.PWD"), fichierPresent ? QByteArray("Secret") : QByteArray());
    // Reading back gives empty bytes for a missing file as for an empty one; this check tells them
    // apart.
    QCOMPARE(repertoire.existe("KELVANE.PWD"), fichierPresent);
}

void TestMotDePasse::acceptation_data()
{
    QTest::addColumn<QByteArray>("premiereLigne");
    QTest::addColumn<QByteArray>("saisi");
    QTest::addColumn<bool>("accepte");
    const QByteArray hachage(HachageMotDePasseDefaut);
    QTest::newRow("haché, juste") << hachage << QByteArray(MotDePasseDefaut) << true;
    QTest::newRow("haché, autre casse") << hachage << QByteArray(MotDePasseDefaut).toLower() << false;
    // What the file holds does not open anything when typed as is: against a hash, the entry is
    // hashed before it is compared.
    QTest::newRow("haché, le hachage tapé tel quel") << hachage << hachage << false;
    QTest::newRow("haché, vide") << hachage << QByteArray() << false;
    // With its last three characters gone the hash matches nothing: the right password is refused,
    // and no exception comes out.
    QTest::newRow("hachage abîmé") << hachage.left(hachage.size() - 3) << QByteArray(MotDePasseDefaut)
                                   << false;
    QTest::newRow("en clair, juste") << QByteArray("Secret") << QByteArray("Secret") << true;
    QTest::newRow("en clair, autre casse") << QByteArray("Secret") << QByteArray("secret") << false;
    // An empty first line accepts an empty entry, unlike a hash, which refuses it three rows up.
    QTest::newRow("en clair, vide") << QByteArray() << QByteArray() << true;
}

void TestMotDePasse::acceptation()
{
    QFETCH(QByteArray, premiereLigne);
    QFETCH(QByteArray, saisi);
    QFETCH(bool, accepte);
    // The entry goes first and the stored line second, the reverse of the columns. Both are
    // strings, so the compiler would not catch a swap.
    QCOMPARE(MotDePasseAccepte(saisi.toStdString(), premiereLigne.toStdString()), accepte);
}

namespace {

// The address space this process uses now, in bytes.
rlim_t TailleVirtuelle()
{
    // The first field of statm is the total size of the process in pages, the quantity RLIMIT_AS
    // bounds.
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

} // namespace

// Short of the memory the check needs (as under a tight ulimit -v), the right password is not
// taken for a wrong one: the check says the memory is missing.
void TestMotDePasse::verificationSansMemoire()
{
    const std::string hachage = HachageMotDePasseDefaut;
    QVERIFY(VerifieHachage(MotDePasseDefaut, hachage)); // libsodium set up beforehand
    rlimit avant{};
    QCOMPARE(::getrlimit(RLIMIT_AS, &avant), 0);
    // Only the soft limit is lowered: without privileges, a process that lowers its hard limit
    // cannot raise it again.
    rlimit reduite = avant;
    // Leaves room for small allocations, such as those of the exception itself, but only half of
    // what the hash needs.
    reduite.rlim_cur = TailleVirtuelle() + MemoireHachage / 2;
    QCOMPARE(::setrlimit(RLIMIT_AS, &reduite), 0);
    // The outcome is kept in a flag and checked once the limit is restored. A QVERIFY failing in
    // between would return at once and leave the whole process short of memory for the tests that
    // follow.
    bool manque = false;
    try {
        VerifieHachage(MotDePasseDefaut, hachage);
    } catch (const std::bad_alloc&) {
        manque = true;
    }
    ::setrlimit(RLIMIT_AS, &avant);
    QVERIFY(manque);
    // With the memory back, a wrong password is answered by false, not by an exception.
    QVERIFY(!VerifieHachage("AUTRE", hachage));
}

void TestMotDePasse::enregistre_data()
{
    QTest::addColumn<QByteArray>("avant"); // "lien" plants a link to a file outside the folder
    // Modes are plain int, cast to mode_t when used. A mode of 0 means there is no file to change.
    QTest::addColumn<int>("modeAvant");
    QTest::addColumn<int>("modeApres");
    QTest::newRow("nouveau fichier") << QByteArray() << 0 << 0600;
    QTest::newRow("en clair, mode de la classe gardé") << QByteArray("Ancien\r\n") << 0640 << 0640;
    // The new file takes 0600, not the 0644 of the link's target.
    QTest::newRow("lien remplacé, sa cible intacte") << QByteArray("lien") << 0644 << 0600;
}

// The file written holds the new hash alone, which the reader then takes; the old file, or a
// link planted at its name, is replaced as a whole and what a link pointed to is left alone.
void TestMotDePasse::enregistre()
{
    QFETCH(QByteArray, avant);
    QFETCH(int, modeAvant);
    QFETCH(int, modeApres);
    RepertoireDeTest repertoire;
    QTemporaryDir ailleurs;
    const QString cible = ailleurs.filePath("prive");
    if (avant == "lien") {
        QFile prive(cible);
        QVERIFY(prive.open(QIODevice::WriteOnly) && prive.write("prive") == 5);
        prive.close();
        QVERIFY(QFile::link(cible, repertoire.chemin("KELVANE.PWD")));
    } else if (!avant.isEmpty()) {
        repertoire.ecris("KELVANE.PWD", avant);
    }
    // chmod follows links, so in the link row it sets the mode of the target outside the folder.
    if (modeAvant != 0)
        QCOMPARE(::chmod(repertoire.chemin("KELVANE.PWD").toLocal8Bit().constData(),
                         static_cast<mode_t>(modeAvant)), 0);

    EnregistreMotDePasse("Nouveau \xE9t\xE9");

    const QByteArray contenu = repertoire.lis("KELVANE.PWD");
    QVERIFY2(EstUnHachage(contenu.toStdString()) && !contenu.contains('\n'), contenu.constData());
    std::string motDePasse;
    ChargeMotDePasse(motDePasse);
    QCOMPARE(QByteArray::fromStdString(motDePasse), contenu);
    QVERIFY(MotDePasseAccepte("Nouveau \xE9t\xE9", motDePasse));
    // The beginning of the password is not enough: nothing from the accents on was dropped before
    // hashing.
    QVERIFY(!MotDePasseAccepte("Nouveau", motDePasse));
    struct stat etat {};
    // lstat does not follow links, so a link still standing at this name would fail the S_ISREG
    // check; stat would describe its target and hide it.
    QCOMPARE(::lstat(repertoire.chemin("KELVANE.PWD").toLocal8Bit().constData(), &etat), 0);
    QVERIFY(S_ISREG(etat.st_mode));
    QCOMPARE(static_cast<int>(etat.st_mode & 07777), modeApres);
    // Hidden and system entries are listed too, so that a temporary file left behind would show
    // up.
    QCOMPARE(QDir(repertoire.chemin(".")).entryList(QDir::Files | QDir::System | QDir::Hidden),
             QStringList{"KELVANE.PWD"});
    if (avant == "lien") {
        QFile prive(cible);
        QVERIFY(prive.open(QIODevice::ReadOnly));
        QCOMPARE(prive.readAll(), QByteArray("prive"));
    }
}

void TestMotDePasse::enregistrementRefuse_data()
{
    QTest::addColumn<EtapeDefaillante>("etape"); // Aucune: the folder belongs to someone else
    QTest::newRow("dossier d'un autre") << EtapeDefaillante::Aucune;
    QTest::newRow("disque plein") << EtapeDefaillante::DisquePlein;
    // The new content is complete by then, and must still be removed.
    QTest::newRow("renommage impossible") << EtapeDefaillante::Renommage;
}

// A refused or failed write leaves the old file exactly as it was, and nothing beside it.
void TestMotDePasse::enregistrementRefuse()
{
    QFETCH(EtapeDefaillante, etape);
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.PWD", "Ancien");
    const QByteArray dossier = repertoire.chemin(".").toLocal8Bit();
    if (etape == EtapeDefaillante::Aucune) {
        // Permissions do not stop root from writing to a folder owned by 65534, and no failure is
        // injected in this row: the refusal has to come from EnregistreMotDePasse looking at the
        // owner.
        if (::geteuid() != 0)
            QSKIP("only root can give the folder to someone else");
        QCOMPARE(::chown(dossier.constData(), 65534, 65534), 0);
    }
    SystemeDefaillant systeme(etape);
    QVERIFY_THROWS_EXCEPTION(ErreurES, EnregistreMotDePasse("Nouveau", systeme));
    // Takes the folder back before the checks; in the other rows it already belongs to this user
    // and nothing changes.
    QCOMPARE(::chown(dossier.constData(), ::geteuid(), ::getegid()), 0);
    QCOMPARE(repertoire.lis("KELVANE.PWD"), QByteArray("Ancien"));
    QCOMPARE(QDir(repertoire.chemin(".")).entryList(QDir::Files | QDir::System | QDir::Hidden),
             QStringList{"KELVANE.PWD"});
}

QTEST_APPLESS_MAIN(TestMotDePasse)
#include "tst_mot_de_passe.moc"
