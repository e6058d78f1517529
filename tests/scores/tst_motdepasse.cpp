// The password file: read up to its first line end, created with the default when missing.
#include "core/MotDePasse.h"

#include "Reglages.h"
#include "core/ErreurES.h"

#include "support/RepertoireDeTest.h"
#include "support/SystemeDefaillant.h"

#include <QtTest>

#include <sys/stat.h>

class TestMotDePasse : public QObject {
    Q_OBJECT

private slots:
    void premiereLigne_data();
    void premiereLigne();
    void neLitPasLaSuiteDuFichier();
    void creeAvecLeMotDePasseParDefaut();
    void niLuNiCree_data();
    void niLuNiCree();
};

void TestMotDePasse::premiereLigne_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("CR LF puis d'autres lignes") << QByteArray("Secret\r\nautre\r\n") << QByteArray("Secret");
    QTest::newRow("espace final gardé") << QByteArray("mot \r\n") << QByteArray("mot ");
    QTest::newRow("LF seul") << QByteArray("Secret\nautre") << QByteArray("Secret");
    QTest::newRow("Ctrl-Z") << QByteArray("abc\x1A" "def") << QByteArray("abc");
    QTest::newRow("sans fin de ligne") << QByteArray("sans fin") << QByteArray("sans fin");
    QTest::newRow("fichier vide") << QByteArray() << QByteArray();
    QTest::newRow("commence par CR") << QByteArray("\r\nabc") << QByteArray();
    QTest::newRow("accents Windows-1252") << QByteArray("\xE9t\xE9\r\n") << QByteArray("\xE9t\xE9");
    QTest::newRow("ligne plus longue que le tampon")
        << QByteArray(1000, 'm') + "\r\nfin" << QByteArray(1000, 'm');
    // Saved by a Linux editor, or as "Unicode" by Notepad: the same password.
    QTest::newRow("UTF-8") << QByteArray("\xC3\xA9t\xC3\xA9\nautre") << QByteArray("\xE9t\xE9");
    QTest::newRow("UTF-8 avec marque d'ordre")
        << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\n") << QByteArray("\xE9t\xE9");
    QTest::newRow("UTF-16 petit-boutiste")
        << QByteArray("\xFF\xFE\xE9\0t\0\xE9\0\r\0\n\0x\0", 14) << QByteArray("\xE9t\xE9");
    QTest::newRow("UTF-16 grand-boutiste")
        << QByteArray("\xFE\xFF\0\xE9\0t\0\xE9\0\n\0x", 12) << QByteArray("\xE9t\xE9");
    // č is 0x010D: its byte 0x0D is no carriage return.
    QTest::newRow("UTF-16 : octet 0x0D dans un caractère")
        << QByteArray("\xFF\xFE\x0D\x01" "a\0\r\0", 8) << QByteArray("?a");
}

void TestMotDePasse::premiereLigne()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QByteArray, attendu);
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.PWD", contenu);
    std::string motDePasse = "avant";
    ChargeMotDePasse(motDePasse);
    QCOMPARE(QByteArray::fromStdString(motDePasse), attendu);
    QCOMPARE(repertoire.lis("KELVANE.PWD"), contenu);
}

void TestMotDePasse::neLitPasLaSuiteDuFichier()
{
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.PWD", "abc\r\n" + QByteArray(4 << 20, 'x'));
    SystemeDefaillant systeme(EtapeDefaillante::Aucune);
    std::string motDePasse;
    ChargeMotDePasse(motDePasse, systeme);
    QCOMPARE(motDePasse, std::string("abc"));
    QVERIFY(systeme.octetsLus <= 256);
}

void TestMotDePasse::creeAvecLeMotDePasseParDefaut()
{
    RepertoireDeTest repertoire;
    std::string motDePasse;
    ChargeMotDePasse(motDePasse);
    QCOMPARE(motDePasse, std::string(MotDePasseDefaut));
    QCOMPARE(repertoire.lis("KELVANE.PWD"), QByteArray(MotDePasseDefaut));
    struct stat etat {};
    QCOMPARE(::stat(repertoire.chemin("KELVANE.PWD").toLocal8Bit().constData(), &etat), 0);
    QCOMPARE(etat.st_mode & 07777, mode_t{0600});
}

void TestMotDePasse::niLuNiCree_data()
{
    QTest::addColumn<EtapeDefaillante>("etape");
    QTest::addColumn<bool>("fichierPresent");
    QTest::newRow("dossier sans droit d'écriture") << EtapeDefaillante::Creation << false;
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
    SystemeDefaillant systeme(etape);
    std::string motDePasse = "avant";
    QVERIFY_THROWS_EXCEPTION(ErreurES, ChargeMotDePasse(motDePasse, systeme));
    QCOMPARE(motDePasse, std::string(MotDePasseDefaut));
    // A file that could not be read is kept as it was; a half-written one is not left.
    QCOMPARE(repertoire.lis("KELVANE.PWD"), fichierPresent ? QByteArray("Secret") : QByteArray());
    QCOMPARE(repertoire.existe("KELVANE.PWD"), fichierPresent);
}

QTEST_APPLESS_MAIN(TestMotDePasse)
#include "tst_motdepasse.moc"
