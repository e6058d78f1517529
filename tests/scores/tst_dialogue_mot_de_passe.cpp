// The password dialog and the loading of the password file.
#include "scores/DialogueMotDePasse.h"
#include "ui/Modal.h"

#include "HachageDefaut.h"
#include "Reglages.h"
#include "support/RepertoireDeTest.h"
#include "core/fichiers/ErreurES.h"
#include "support/Controles.h"
#include "support/Gardien.h"
#include "support/DialoguesScriptes.h"

#include <QDir>
#include <QLineEdit>
#include <QtTest>

#include <sys/stat.h>

namespace {

const QString Titre = QStringLiteral("Mot de passe");

QLineEdit* Champ(QWidget* fenetre) { return Controle<QLineEdit>(fenetre, "champMotDePasse"); }

bool Essaie(DialogueMotDePasse& dialogueMotDePasse, const QString& tape)
{
    QuandModal({Titre, [tape](QWidget* fenetre) {
        Tape(Champ(fenetre), tape);
        QTest::keyClick(Champ(fenetre), Qt::Key_Return);
    }});
    MontreModal(dialogueMotDePasse);
    return dialogueMotDePasse.AccesAutorise();
}

} // namespace

class TestDialogueMotDePasse : public QObject {
    Q_OBJECT

private slots:
    void creeLeFichierALaCreation();
    void comparaisonExacte_data();
    void comparaisonExacte();
    void chaqueAffichageRepartDeZero_data();
    void chaqueAffichageRepartDeZero();
    void sansMotDePasseEffacementRefuse();
    void salleDuGardien();
};

void TestDialogueMotDePasse::creeLeFichierALaCreation()
{
    RepertoireDeTest repertoire;
    DialogueMotDePasse dialogueMotDePasse;
    dialogueMotDePasse.Initialise();
    QCOMPARE(repertoire.lis("KELVANE.PWD"), QByteArray(HachageMotDePasseDefaut));
    struct stat etat {};
    QCOMPARE(::stat(repertoire.chemin("KELVANE.PWD").toLocal8Bit().constData(), &etat), 0);
    QCOMPARE(etat.st_mode & 07777, mode_t{0600});
    QVERIFY(Essaie(dialogueMotDePasse, QString::fromLatin1(MotDePasseDefaut)));
}

void TestDialogueMotDePasse::comparaisonExacte_data()
{
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<bool>("accepte");
    QTest::newRow("première ligne seule") << QByteArray("Secret\r\nautre\r\n") << "Secret" << true;
    QTest::newRow("autre casse refusée") << QByteArray("Secret\r\n") << "secret" << false;
    QTest::newRow("espace final exigé") << QByteArray("mot \r\n") << "mot" << false;
    QTest::newRow("espace final tapé") << QByteArray("mot \r\n") << "mot " << true;
    QTest::newRow("LF seul termine la ligne") << QByteArray("Secret\nautre") << "Secret" << true;
    QTest::newRow("fichier vide, champ vide") << QByteArray() << "" << true;
    QTest::newRow("accents") << QByteArray("\xE9t\xE9") << "été" << true;
    QTest::newRow("caractère hors Windows-1252") << QByteArray("?") << "\u0107" << false;
}

void TestDialogueMotDePasse::comparaisonExacte()
{
    QFETCH(QByteArray, fichier);
    QFETCH(QString, tape);
    QFETCH(bool, accepte);
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.PWD", fichier);
    DialogueMotDePasse dialogueMotDePasse;
    dialogueMotDePasse.Initialise();
    QCOMPARE(Essaie(dialogueMotDePasse, tape), accepte);
    QCOMPARE(repertoire.lis("KELVANE.PWD"), fichier);
}

void TestDialogueMotDePasse::chaqueAffichageRepartDeZero_data()
{
    FermeturesSansOk_data();
}

void TestDialogueMotDePasse::chaqueAffichageRepartDeZero()
{
    QFETCH(FermetureSansOk, fermeture);
    RepertoireDeTest repertoire;
    DialogueMotDePasse dialogueMotDePasse;
    dialogueMotDePasse.Initialise();
    QVERIFY(Essaie(dialogueMotDePasse, QString::fromLatin1(MotDePasseDefaut)));

    QString texteAuDebut = QStringLiteral("?");
    bool masque = false;
    QuandModal({Titre, [&](QWidget* fenetre) {
        texteAuDebut = Champ(fenetre)->text();
        masque = Champ(fenetre)->echoMode() == QLineEdit::Password && Champ(fenetre)->hasFocus();
        Tape(Champ(fenetre), QString::fromLatin1(MotDePasseDefaut));
        FermeSansOk(fenetre, Champ(fenetre), "boutonAnnuler", fermeture);
    }});
    MontreModal(dialogueMotDePasse);
    QVERIFY(texteAuDebut.isEmpty());
    QVERIFY(masque);
    QVERIFY(!dialogueMotDePasse.AccesAutorise());
}

// With no password in force the erasure is refused at once, saying why and whom to ask; the
// default password, which anyone can know, opens nothing.
void TestDialogueMotDePasse::sansMotDePasseEffacementRefuse()
{
    RepertoireDeTest repertoire;
    QVERIFY(QDir().mkdir(repertoire.chemin("KELVANE.PWD")));
    DialogueMotDePasse dialogueMotDePasse;
    dialogueMotDePasse.Initialise();
    QString texte;
    QuandModal(BoiteNotee(QStringLiteral("Avertissement"), &texte));
    QVERIFY(!dialogueMotDePasse.DemandeAcces());
    QVERIFY2(texte.startsWith(QStringLiteral("Les scores ne peuvent pas être effacés : aucun mot de "
                                             "passe n'est en vigueur.\nErreur d'entrée/sortie sur le "
                                             "fichier "))
                 && texte.contains(QStringLiteral("KELVANE.PWD : ce n'est pas un fichier ordinaire.\n"))
                 && texte.endsWith(QStringLiteral("Demandez à votre professeur de vérifier ce fichier, "
                                                  "ou de régler le mot de passe avec kelvane "
                                                  "--mot-de-passe.")),
             qPrintable(texte));
    QVERIFY(!dialogueMotDePasse.isVisible());
}

// In a room the keeper keeps, the dialog reads no password file: the keeper checks each password
// typed against the file as it is then, and the one accepted is kept for the erasure.
void TestDialogueMotDePasse::salleDuGardien()
{
    GardienInstalle gardien;
    if (!gardien.Pret())
        QSKIP("the keeper is installed set-group-ID as root");
    RepertoireDeTest repertoire;
    for (const char* nom : {"KELVANE.SCO", "KELVANE.LCK", "KELVANE.JNL", "KELVANE.PWD"}) {
        repertoire.ecris(QString::fromLatin1(nom), nom == std::string("KELVANE.PWD") ? "SECRET" : "");
        const QByteArray chemin = QFile::encodeName(repertoire.chemin(QString::fromLatin1(nom)));
        QCOMPARE(::chown(chemin.constData(), 0, gardien.Groupe()), 0);
        QCOMPARE(::chmod(chemin.constData(), nom == std::string("KELVANE.PWD") ? 0640 : 0664), 0);
    }
    DialogueMotDePasse dialogueMotDePasse;
    dialogueMotDePasse.Initialise();
    repertoire.ecris("KELVANE.PWD", "AUTRE");

    QVERIFY(!Essaie(dialogueMotDePasse, QStringLiteral("SECRET")));
    QCOMPARE(dialogueMotDePasse.MotDePasseAccorde(), std::string());
    QVERIFY(Essaie(dialogueMotDePasse, QStringLiteral("AUTRE")));
    QCOMPARE(dialogueMotDePasse.MotDePasseAccorde(), std::string("AUTRE"));
}

QTEST_MAIN(TestDialogueMotDePasse)
#include "tst_dialogue_mot_de_passe.moc"
