// The working folder: which one is chosen, the per-user one created on first use, a named one
// never created, a missing one refused with a French sentence, and one the drill cannot write
// taken all the same.

#include "support/Classe.h"

#include "core/fichiers/DossierTravail.h"
#include "core/scores/FichierScores.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

void Regle(const char* variable, const QString& valeur)
{
    if (valeur.isNull())
        ::unsetenv(variable);
    else
        ::setenv(variable, QFile::encodeName(valeur).constData(), 1);
}

// The sentence PrepareDossierTravail refuses the folder with, or an empty text.
QString Refus(const QString& chemin, bool personnel)
{
    try {
        PrepareDossierTravail({QFile::encodeName(chemin).toStdString(), personnel});
        return {};
    } catch (const ErreurDossier& erreur) {
        return QString::fromUtf8(erreur.what());
    }
}

} // namespace

class TestDossierTravail : public QObject {
    Q_OBJECT

private slots:
    void init() { ancien_ = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(ancien_); }
    void choix_data();
    void choix();
    void personnelCreeAvecSesParents();
    void dossierRefuse_data();
    void dossierRefuse();
    void dossierEnLectureSeule();

private:
    QString ancien_;
};

void TestDossierTravail::choix_data()
{
    QTest::addColumn<QString>("dossier"); // KELVANE_DOSSIER; a null string: unset
    QTest::addColumn<QString>("donnees"); // XDG_DATA_HOME
    QTest::addColumn<QString>("maison");  // HOME
    QTest::addColumn<QString>("attendu"); // empty: refused
    QTest::addColumn<bool>("personnel");
    QTest::newRow("dossier nommé") << "/srv/classe" << "/x" << "/home/a" << "/srv/classe" << false;
    QTest::newRow("XDG_DATA_HOME") << QString() << "/x" << "/home/a" << "/x/kelvane" << true;
    QTest::newRow("variables vides") << "" << "" << "/home/a" << "/home/a/.local/share/kelvane" << true;
    QTest::newRow("sans dossier personnel") << QString() << QString() << QString() << "" << true;
}

void TestDossierTravail::choix()
{
    QFETCH(QString, dossier);
    QFETCH(QString, donnees);
    QFETCH(QString, maison);
    QFETCH(QString, attendu);
    QFETCH(bool, personnel);
    const QByteArray ancienneMaison = qgetenv("HOME");
    Regle("KELVANE_DOSSIER", dossier);
    Regle("XDG_DATA_HOME", donnees);
    Regle("HOME", maison);
    try {
        const DossierTravail choisi = ChoisitDossierTravail();
        QCOMPARE(QString::fromStdString(choisi.chemin), attendu);
        QCOMPARE(choisi.personnel, personnel);
    } catch (const ErreurDossier& erreur) {
        QVERIFY(attendu.isEmpty());
        QCOMPARE(QString::fromUtf8(erreur.what()),
                 QStringLiteral("ni HOME ni XDG_DATA_HOME ne désignent de dossier personnel ; "
                                "donnez un dossier de travail par --dossier."));
    }
    ::setenv("HOME", ancienneMaison.constData(), 1);
}

void TestDossierTravail::personnelCreeAvecSesParents()
{
    const QTemporaryDir racine;
    const QString dossier = racine.filePath(QStringLiteral("donnees/utilisateur/kelvane"));
    QCOMPARE(Refus(dossier, true), QString());
    QVERIFY(QFileInfo(dossier).isDir());
    QCOMPARE(QDir::currentPath(), dossier);
}

void TestDossierTravail::dossierRefuse_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("personnel");
    QTest::addColumn<QString>("message"); // %1: the folder's path
    QTest::newRow("absent") << "absent" << false << "le dossier « %1 » n'existe pas.";
    QTest::newRow("un fichier") << "fichier" << false << "« %1 » n'est pas un dossier.";
    QTest::newRow("personnel sous un fichier")
        << "fichier/kelvane" << true
        << "impossible de créer le dossier « %1 » (un élément du chemin n'est pas un dossier).";
}

// A named folder that is missing or no folder is refused, never created; so is a per-user one
// that cannot be made.
void TestDossierTravail::dossierRefuse()
{
    QFETCH(QString, nom);
    QFETCH(bool, personnel);
    QFETCH(QString, message);
    const QTemporaryDir racine;
    QFile(racine.filePath(QStringLiteral("fichier"))).open(QIODevice::WriteOnly);
    const QString dossier = racine.filePath(nom);
    QCOMPARE(Refus(dossier, personnel), message.arg(dossier));
    QCOMPARE(QFileInfo(dossier).isDir(), false);
    QCOMPARE(QDir::currentPath(), ancien_);
}

// A folder that cannot be written is still for the drill: the save reports the error, and works
// once the folder can be written. Tried as an ordinary account: root may write anywhere.
void TestDossierTravail::dossierEnLectureSeule()
{
    if (::geteuid() != 0)
        QSKIP("an account without write access is made as root");
    QTemporaryDir racine(QStringLiteral("/tmp/kelvane-dossier-XXXXXX"));
    const QByteArray dossier = QFile::encodeName(racine.path());
    QVERIFY(::chmod(dossier.constData(), 0555) == 0);
    const Classe::Compte personne{"nobody", 65534, 65534};
    const auto enregistre = [&] {
        return Classe::EnTantQue(personne, [&] {
            PrepareDossierTravail({dossier.toStdString(), false});
            AjouteScore(Score{"Anne", 45000, "Ang", 4, 3, 15});
        });
    };

    const Classe::Issue enLectureSeule = enregistre();
    QVERIFY(!enLectureSeule.reussie);
    QVERIFY2(enLectureSeule.erreur.startsWith(QStringLiteral("Erreur d'entrée/sortie sur le fichier %1/")
                                                  .arg(racine.path())),
             qPrintable(enLectureSeule.erreur));
    QVERIFY2(enLectureSeule.erreur.contains(QStringLiteral("accès refusé")), qPrintable(enLectureSeule.erreur));

    QVERIFY(::chmod(dossier.constData(), 0777) == 0);
    const Classe::Issue inscriptible = enregistre();
    QVERIFY2(inscriptible.reussie, qPrintable(inscriptible.erreur));
    QCOMPARE(QFileInfo(racine.filePath(QStringLiteral("KELVANE.SCO"))).size(), 40);
    QVERIFY(::chmod(dossier.constData(), 0755) == 0);
}

QTEST_GUILESS_MAIN(TestDossierTravail)
#include "tst_dossier_travail.moc"
