// The password file of a class folder, as a teacher and pupils of one group meet it: real
// accounts, each start run as one of them in a child process. A file is trusted only when it is
// a regular file reached without a link that only the folder's owner or the person running may
// write; a missing one is created only by the folder's owner.
#include "core/motdepasse/MotDePasse.h"

#include "HachageDefaut.h"

#include "support/Classe.h"
#include "support/RepertoireDeTest.h"

#include <QDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace {

enum class Qui { Professeur, EleveA, EleveB };
enum class Prepare {
    Rien,             // no password file
    FichierProfesseur, // the teacher's, group-readable, as the README has it set up
    FichierProfesseurInscriptible, // the teacher's, but the class may write it
    FichierEleveA,    // pupil A wrote one of their own at the name
    LienVersPrive,    // pupil A planted a link to a private file of the teacher's
    LienPendant,      // pupil A planted a link that leads nowhere
};

} // namespace

Q_DECLARE_METATYPE(Qui)
Q_DECLARE_METATYPE(Prepare)

class TestConfianceMotDePasse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void confiance_data();
    void confiance();

private:
    const Classe::Compte& Compte(Qui qui) const
    {
        return qui == Qui::Professeur ? classe_.Professeur() : classe_.Eleve(qui == Qui::EleveA ? 0 : 1);
    }

    Classe classe_{"kvmdp"};
};

void TestConfianceMotDePasse::initTestCase()
{
    if (!classe_.Prete())
        QSKIP("the class's accounts need root");
}

void TestConfianceMotDePasse::confiance_data()
{
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<Qui>("qui");
    QTest::addColumn<QByteArray>("lu"); // the first line taken, or empty when the file is refused
    QTest::addColumn<QString>("raison"); // a piece of the refusal's text
    QTest::addColumn<bool>("fichierApres"); // whether KELVANE.PWD exists once the start is over

    const QString lien = QStringLiteral("lien symbolique");
    const QString absent = QStringLiteral("propriétaire du dossier");
    const QString etranger = QStringLiteral("n'appartient ni");
    QTest::newRow("fichier du professeur, lu par un élève")
        << Prepare::FichierProfesseur << Qui::EleveA << QByteArray("Prof") << QString() << true;
    QTest::newRow("fichier du professeur inscriptible par la classe, lu par un élève")
        << Prepare::FichierProfesseurInscriptible << Qui::EleveA << QByteArray()
        << QStringLiteral("peuvent écrire ce fichier") << true;
    QTest::newRow("fichier d'un élève, lu par un autre")
        << Prepare::FichierEleveA << Qui::EleveB << QByteArray() << etranger << true;
    QTest::newRow("fichier d'un élève, lu par le professeur")
        << Prepare::FichierEleveA << Qui::Professeur << QByteArray() << etranger << true;
    QTest::newRow("fichier d'un élève, lu par lui-même")
        << Prepare::FichierEleveA << Qui::EleveA << QByteArray("Eleve") << QString() << true;
    QTest::newRow("lien vers un fichier privé du professeur, lu par le professeur")
        << Prepare::LienVersPrive << Qui::Professeur << QByteArray() << lien << true;
    QTest::newRow("lien pendant, lancement du professeur")
        << Prepare::LienPendant << Qui::Professeur << QByteArray() << lien << true;
    QTest::newRow("absent, lancement du professeur")
        << Prepare::Rien << Qui::Professeur << QByteArray(HachageMotDePasseDefaut) << QString() << true;
    QTest::newRow("absent, lancement d'un élève") << Prepare::Rien << Qui::EleveA << QByteArray()
                                                  << absent << false;
}

void TestConfianceMotDePasse::confiance()
{
    QFETCH(Prepare, prepare);
    QFETCH(Qui, qui);
    QFETCH(QByteArray, lu);
    QFETCH(QString, raison);
    QFETCH(bool, fichierApres);

    // The class folder, as the README sets it up: the teacher's, shared with the group. Its
    // parent is the test's own directory, which the accounts must be able to cross.
    RepertoireDeTest repertoire;
    QCOMPARE(::chmod(repertoire.chemin(".").toLocal8Bit().constData(), 0711), 0);
    const QByteArray dossier = repertoire.chemin("classe").toLocal8Bit();
    const QByteArray prive = repertoire.chemin("prive").toLocal8Bit();
    const QByteArray fichier = dossier + "/KELVANE.PWD";
    QCOMPARE(::mkdir(dossier.constData(), 0700), 0);
    QCOMPARE(::chown(dossier.constData(), classe_.Professeur().uid, classe_.Groupe()), 0);
    QCOMPARE(::chmod(dossier.constData(), 02770), 0);

    const auto ecrit = [](const QByteArray& chemin, const QByteArray& octets, mode_t mode) {
        QFile sortie(QString::fromLocal8Bit(chemin));
        if (!sortie.open(QIODevice::WriteOnly) || sortie.write(octets) != octets.size())
            throw std::runtime_error("écriture de " + chemin.toStdString());
        sortie.close();
        ::chmod(chemin.constData(), mode);
    };
    Classe::Issue preparation{true, {}};
    switch (prepare) {
    case Prepare::Rien:
        break;
    case Prepare::FichierProfesseur:
        preparation = Classe::EnTantQue(classe_.Professeur(), [&] { ecrit(fichier, "Prof\r\n", 0640); });
        break;
    case Prepare::FichierProfesseurInscriptible:
        preparation = Classe::EnTantQue(classe_.Professeur(), [&] { ecrit(fichier, "Prof\r\n", 0660); });
        break;
    case Prepare::FichierEleveA:
        preparation = Classe::EnTantQue(classe_.Eleve(0), [&] { ecrit(fichier, "Eleve\r\n", 0644); });
        break;
    case Prepare::LienVersPrive:
        ecrit(prive, "secret", 0600);
        QCOMPARE(::chown(prive.constData(), classe_.Professeur().uid, classe_.Professeur().gid), 0);
        preparation = Classe::EnTantQue(classe_.Eleve(0), [&] {
            if (::symlink(prive.constData(), fichier.constData()) != 0)
                throw std::runtime_error("symlink");
        });
        break;
    case Prepare::LienPendant:
        preparation = Classe::EnTantQue(classe_.Eleve(0), [&] {
            if (::symlink((dossier + "/ailleurs").constData(), fichier.constData()) != 0)
                throw std::runtime_error("symlink");
        });
        break;
    }
    QVERIFY2(preparation.reussie, qPrintable(preparation.erreur));

    const Classe::Issue issue = Classe::EnTantQue(Compte(qui), [&] {
        if (::chdir(dossier.constData()) != 0)
            throw std::runtime_error("chdir");
        std::string motDePasse;
        ChargeMotDePasse(motDePasse);
        throw std::runtime_error("lu:" + motDePasse);
    });
    if (lu.isEmpty()) {
        QVERIFY2(issue.erreur.contains(raison), qPrintable(issue.erreur));
    } else {
        QCOMPARE(issue.erreur, QStringLiteral("lu:") + QString::fromLatin1(lu));
    }
    struct stat etat {};
    QCOMPARE(::lstat(fichier.constData(), &etat) == 0, fichierApres);
    // Nothing was created through a link, nor anything beside the file.
    QVERIFY(!QFile::exists(QString::fromLocal8Bit(dossier + "/ailleurs")));
    QCOMPARE(QDir(QString::fromLocal8Bit(dossier)).entryList(QDir::AllEntries | QDir::System
                                                             | QDir::NoDotAndDotDot | QDir::Hidden)
                 .size(),
             fichierApres ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestConfianceMotDePasse)
#include "tst_confiance_motdepasse.moc"
