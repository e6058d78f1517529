// The score table, and the save and erasure flows through the real windows.
#include "core/scores/FichierScores.h"
#include "core/scores/JournalScores.h"
#include "core/exercice/Exercice.h"
#include "scores/ModificationsScores.h"
#include "scores/DialogueNom.h"
#include "scores/DialogueMotDePasse.h"
#include "scores/TableauScores.h"
#include "ui/Modal.h"

#include "Reglages.h"
#include "support/RepertoireDeTest.h"
#include "support/Scores.h"
#include "support/Controles.h"
#include "support/DialoguesScriptes.h"
#include "support/FichiersHostiles.h"
#include "support/TemoinFenetres.h"

#include <QComboBox>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include <unistd.h>

namespace {

const QString PasDeScores = QStringLiteral("Il n'y a pas de scores enregistrés");
const QString Avertissement = QStringLiteral("Avertissement");
const QString Confirmation = QStringLiteral("Confirmation");
const QString TitreTableau = QStringLiteral("Score");
const QString TitreMotDePasse = QStringLiteral("Mot de passe");
const QString TitreEnregistrer = QStringLiteral("Scores : enregistrer");
const QString TitreEffacer = QStringLiteral("Scores : effacer");

QTableView* Grille(QWidget& fenetre) { return Controle<QTableView>(&fenetre, "grilleScores"); }

// Rows of the table counting its header row, as the window is designed.
int Lignes(QWidget& fenetre)
{
    return Grille(fenetre)->model()->rowCount() + 1;
}

QString Cellule(QWidget& fenetre, int ligne, int colonne)
{
    const QAbstractItemModel* modele = Grille(fenetre)->model();
    return modele->index(ligne, colonne).data().toString();
}

const Etape FermeTableau{TitreTableau, [](QWidget* fenetre) { Clique(fenetre, "boutonOk"); }};

// Shows the table and closes it; the warning box that comes first when `avertissement` is
// given has its text noted there.
void MontreTableau(TableauScores& tableauScores, QString* avertissement = nullptr)
{
    QList<Etape> etapes{FermeTableau};
    if (avertissement)
        etapes.prepend(BoiteNotee(Avertissement, avertissement));
    ReponsesEnSuite reponses(etapes);
    MontreModal(tableauScores);
    VERIFIE_REPONSES(reponses);
}

std::vector<OctetsScore> Joueurs(int nombre)
{
    QList<int> notes;
    for (int i = 0; i < nombre; ++i)
        notes << 20 - i % 21;
    return JoueursNotes(notes);
}

Etape TapeEtValide(const QString& titre, const char* champ, const QString& texte)
{
    return {titre, [champ, texte](QWidget* fenetre) {
                QWidget* saisie = Controle(fenetre, champ);
                Tape(saisie, texte);
                QTest::keyClick(saisie, Qt::Key_Return);
            }};
}

Etape Echap(const QString& titre)
{
    return {titre, [](QWidget* fenetre) { QTest::keyClick(fenetre, Qt::Key_Escape); }};
}

// The windows of an erasure, the password file read as at start-up.
struct FenetresEffacement {
    FenetresEffacement() { dialogueMotDePasse.Initialise(); }
    void Efface() { EffaceScores(dialogueMotDePasse, dialogueNom, tableauScores); }

    DialogueMotDePasse dialogueMotDePasse;
    DialogueNom dialogueNom;
    TableauScores tableauScores;
};

} // namespace

class TestTableauScores : public QObject {
    Q_OBJECT

private slots:
    void miseEnPageDeLaGrille();
    void echapNeFermePasLeTableau();
    void sansFichierAvertissement();
    void lignesSelonLeNombreDeScores_data();
    void lignesSelonLeNombreDeScores();
    void millionDeRecordsOuvertVite();
    void journalEtrangerSignaleUneFois();
    void contenuDUneLigne();
    void lignesEnTropDisparaissent();
    void enregistreScore();
    void enregistrementAnnuleNeCreeRien();
    void effacementSansFichier();
    void effacementSansMotDePasseDeConfiance();
    void effacementComplet();
    void effacementDuNomTape();
    void enregistrementPendantLaConfirmationGarde();
    void effacementArreteSansRienChanger_data();
    void effacementArreteSansRienChanger();
};

void TestTableauScores::miseEnPageDeLaGrille()
{
    // The table is laid out when it is first shown, as the user sees it.
    RepertoireDeTest repertoire;
    TableauScores tableauScores;
    QString avertissement;
    MontreTableau(tableauScores, &avertissement);
    QTableView* grille = Grille(tableauScores);
    QStringList entetes;
    QList<int> largeurs;
    for (int colonne = 0; colonne < grille->model()->columnCount(); ++colonne) {
        entetes << grille->model()->headerData(colonne, Qt::Horizontal).toString();
        largeurs << grille->columnWidth(colonne);
    }
    QCOMPARE(entetes, (QStringList{"N°", "Nom", "Date", "Langue", "Rep.tot.", "Rep.just.", "Note"}));
    QCOMPARE(largeurs, (QList<int>{30, 95, 80, 60, 80, 80, 50}));
    QCOMPARE(grille->rowHeight(0), 0);
    QCOMPARE(Lignes(tableauScores), 12);
    // The current cell is the first record's name, shown without a selection.
    QCOMPARE(grille->currentIndex().row(), 1);
    QCOMPARE(grille->currentIndex().column(), 1);
    QVERIFY(!grille->selectionModel()->hasSelection());
}

void TestTableauScores::echapNeFermePasLeTableau()
{
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.SCO", QByteArray());
    TableauScores tableauScores;
    bool ouvertApresEchap = false;
    QuandModal({TitreTableau, [&](QWidget* fenetre) {
        // Escape as Qt's dialogs close on it, from the keypad's key too.
        ouvertApresEchap = true;
        for (const Qt::KeyboardModifier touche : {Qt::NoModifier, Qt::KeypadModifier}) {
            QTest::keyClick(fenetre, Qt::Key_Escape, touche);
            ouvertApresEchap = ouvertApresEchap && fenetre->isVisible();
        }
        Clique(fenetre, "boutonOk");
    }});
    MontreModal(tableauScores);
    QVERIFY(ouvertApresEchap);
}

void TestTableauScores::sansFichierAvertissement()
{
    RepertoireDeTest repertoire;
    TableauScores tableauScores;
    QString avertissement;
    MontreTableau(tableauScores, &avertissement);
    QCOMPARE(avertissement, PasDeScores);
    QCOMPARE(Lignes(tableauScores), 12);
    QVERIFY(Cellule(tableauScores, 1, 0).isEmpty());
}

void TestTableauScores::lignesSelonLeNombreDeScores_data()
{
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("lignes");
    QTest::newRow("fichier vide") << 0 << 12;
    QTest::newRow("3") << 3 << 12;
    QTest::newRow("10") << 10 << 12;
    QTest::newRow("11") << 11 << 13;
    QTest::newRow("25") << 25 << 27;
}

void TestTableauScores::lignesSelonLeNombreDeScores()
{
    QFETCH(int, nombre);
    QFETCH(int, lignes);
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.SCO", FichierDe(Joueurs(nombre)));
    TableauScores tableauScores;
    MontreTableau(tableauScores); // no warning: only the table is answered
    QCOMPARE(Lignes(tableauScores), lignes);
    for (int rang = 1; rang <= nombre; ++rang) {
        QCOMPARE(Cellule(tableauScores, rang, 0), QString::number(rang));
        QCOMPARE(Cellule(tableauScores, rang, 1), QStringLiteral("J%1").arg(rang - 1));
    }
    for (int ligne = nombre + 1; ligne <= 10; ++ligne)
        for (int colonne = 0; colonne < 7; ++colonne)
            QVERIFY(Cellule(tableauScores, ligne, colonne).isEmpty());
    // Filled from the file, the spacer stays hidden and the first record holds the current cell.
    QCOMPARE(Grille(tableauScores)->rowHeight(0), 0);
    QCOMPARE(Grille(tableauScores)->currentIndex().row(), 1);
}

// A hostile file of a million records (the program never writes more than 1000) opens at
// once with the best 1000 of the records read and a warning that more were left unread, at the
// cost of what is read, not of the file's size.
void TestTableauScores::millionDeRecordsOuvertVite()
{
    constexpr int Nombre = 1'000'000;
    RepertoireDeTest repertoire;
    TableauScores tableauScores;
    // The form and the warning box are built once, outside the measure.
    repertoire.ecris("KELVANE.SCO", FichierDe(Joueurs(1001)));
    QString avertissement;
    MontreTableau(tableauScores, &avertissement);
    {
        QFile fichier(repertoire.chemin("KELVANE.SCO"));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        const QByteArray mille = FichierDe(Joueurs(1000));
        for (int i = 0; i < Nombre / 1000; ++i)
            QCOMPARE(fichier.write(mille), mille.size());
    }
    const Cout cout = Mesure([&] { MontreTableau(tableauScores, &avertissement); });
    QVERIFY2(avertissement.contains(QStringLiteral("compte plus de 100000 records : seuls les 1000 meilleurs")),
             qPrintable(avertissement));
    QCOMPARE(Lignes(tableauScores), 1000 + 2);
    // Each 1000 records hold 48 marks of 20 (J0, J21... J987): the 1000th of them, in file order,
    // is the 40th of the 21st thousand.
    QCOMPARE(Cellule(tableauScores, 1000, 0), QStringLiteral("1000"));
    QCOMPARE(Cellule(tableauScores, 1000, 1), QStringLiteral("J%1").arg(39 * 21));
    QCOMPARE(Cellule(tableauScores, 1000, 6), QStringLiteral("20"));
    // A sanitizer keeps every freed block aside: there the warning box alone costs megabytes.
    if (SousSanitiseur)
        return;
    const qint64 tailleKo = qint64{Nombre} * 40 / 1024;
    QVERIFY2(cout.croissancePicKo < tailleKo / 10, qPrintable(QString::number(cout.croissancePicKo)));
    QVERIFY2(cout.millisecondes < 1000, qPrintable(QString::number(cout.millisecondes)));
}

// A whole journal that another account wrote beside a score file it may not write: the table
// shows the score file's records and says once in the run, not at every showing, that the
// journal was ignored.
void TestTableauScores::journalEtrangerSignaleUneFois()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a file to someone else");
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.SCO", FichierDe(JoueursNotes({12})));
    const std::vector<unsigned char> faux = ContenuJournal({ScoreDeTest("Faux", 20)});
    repertoire.ecris("KELVANE.JNL", QByteArray(reinterpret_cast<const char*>(faux.data()),
                                               static_cast<qsizetype>(faux.size())));
    QCOMPARE(::chown(repertoire.chemin("KELVANE.JNL").toLocal8Bit().constData(), 65534, 65534), 0);
    TableauScores tableauScores;
    QString avertissement;
    MontreTableau(tableauScores, &avertissement);
    QVERIFY2(avertissement.contains(QStringLiteral("KELVANE.JNL est ignoré : son propriétaire ne peut pas "
                                                   "écrire le fichier des scores")),
             qPrintable(avertissement));
    QCOMPARE(Cellule(tableauScores, 1, 1), QStringLiteral("J0"));
    MontreTableau(tableauScores); // no warning box this time
    QCOMPARE(Cellule(tableauScores, 1, 1), QStringLiteral("J0"));
}

void TestTableauScores::contenuDUneLigne()
{
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.SCO", FichierDe({EncodeScore(Score{"", 36526, "All", 40, 30, -3}),
                                               EncodeScore(Score{"Zo\xE9", 1e300, "Ang", 1, 1, 20})}));
    TableauScores tableauScores;
    MontreTableau(tableauScores);
    QStringList premiere, seconde;
    for (int colonne = 0; colonne < 7; ++colonne) {
        premiere << Cellule(tableauScores, 1, colonne);
        seconde << Cellule(tableauScores, 2, colonne);
    }
    // French, and whole in its column, whatever the regional settings (CTest runs this under
    // the C locale).
    QCOMPARE(premiere, (QStringList{"1", "", "01/01/2000", "All", "40", "30", "-3"}));
    QCOMPARE(seconde, (QStringList{"2", "Zoé", "", "Ang", "1", "1", "20"}));
}

void TestTableauScores::lignesEnTropDisparaissent()
{
    RepertoireDeTest repertoire;
    TableauScores tableauScores;
    repertoire.ecris("KELVANE.SCO", FichierDe(Joueurs(25)));
    MontreTableau(tableauScores);
    repertoire.ecris("KELVANE.SCO", FichierDe(Joueurs(12)));
    MontreTableau(tableauScores);
    QCOMPARE(Lignes(tableauScores), 14);
    QCOMPARE(Cellule(tableauScores, 12, 1), QStringLiteral("J11"));

    // Without a file the grid stays exactly as it was.
    repertoire.ecris("KELVANE.SCO", {});
    QFile::remove(repertoire.chemin("KELVANE.SCO"));
    QString avertissement;
    MontreTableau(tableauScores, &avertissement);
    QCOMPARE(avertissement, PasDeScores);
    QCOMPARE(Lignes(tableauScores), 14);
}

void TestTableauScores::enregistreScore()
{
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.SCO", FichierDe(JoueursNotes({18, 12})));
    DialogueNom dialogueNom;
    TableauScores tableauScores;
    EtatExercice etat;
    etat.reponses = 30;
    etat.reponsesJustes = 21;
    etat.note = 14;
    etat.langue = LangueEtudiee::Allemand;
    QString invite;
    const Etape nom = TapeEtValide(TitreEnregistrer, "champNom", "Jean-Sébastien B.");
    ReponsesEnSuite reponses({{TitreEnregistrer,
                               [&](QWidget* fenetre) {
                                   invite = Controle<QLabel>(fenetre, "libelleInvite")->text();
                                   nom.action(fenetre);
                               }},
                              FermeTableau});
    EnregistreScore(etat, dialogueNom, tableauScores);
    VERIFIE_REPONSES(reponses);
    QCOMPARE(invite, QStringLiteral("Entrez votre nom  ou sélectionnez-le dans la liste."));
    const std::vector<OctetsScore> scores = ScoresDe(repertoire.lis("KELVANE.SCO"));
    QCOMPARE(scores.size(), std::size_t{3});
    const Score nouveau = DecodeScore(scores[1]);
    QCOMPARE(nouveau.nom, std::string("Jean-S\xE9""basti"));
    QCOMPARE(nouveau.langue, std::string("All"));
    QCOMPARE(nouveau.date, static_cast<double>(AujourdhuiLocal()));
    QCOMPARE(nouveau.reponses, 30);
    QCOMPARE(nouveau.reponsesJustes, 21);
    QCOMPARE(nouveau.note, 14);
    QCOMPARE(Cellule(tableauScores, 2, 1), QStringLiteral("Jean-Sébasti"));
}

void TestTableauScores::enregistrementAnnuleNeCreeRien()
{
    RepertoireDeTest repertoire;
    DialogueNom dialogueNom;
    TableauScores tableauScores;
    CompteAffichages affichages(tableauScores);
    QuandModal(Echap(TitreEnregistrer));
    EnregistreScore(EtatExercice{}, dialogueNom, tableauScores);
    QVERIFY(!repertoire.existe("KELVANE.SCO"));
    QCOMPARE(affichages.nombre, 0);
}

void TestTableauScores::effacementSansFichier()
{
    RepertoireDeTest repertoire;
    DialogueMotDePasse dialogueMotDePasse;
    DialogueNom dialogueNom;
    TableauScores tableauScores;
    CompteAffichages affichagesMotDePasse(dialogueMotDePasse);
    QString avertissement;
    QuandModal(BoiteNotee(Avertissement, &avertissement));
    EffaceScores(dialogueMotDePasse, dialogueNom, tableauScores);
    QCOMPARE(avertissement, PasDeScores);
    QCOMPARE(affichagesMotDePasse.nombre, 0);
}

// A password file someone else wrote opens nothing: the erasure is refused with the reason
// before any password is asked, and the scores stay.
void TestTableauScores::effacementSansMotDePasseDeConfiance()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a file to someone else");
    RepertoireDeTest repertoire;
    const QByteArray avant = FichierDe(JoueursNotes({18, 12}));
    repertoire.ecris("KELVANE.SCO", avant);
    repertoire.ecris("KELVANE.PWD", "Secret");
    QCOMPARE(::chown(repertoire.chemin("KELVANE.PWD").toLocal8Bit().constData(), 65534, 65534), 0);
    FenetresEffacement f;
    CompteAffichages affichagesMotDePasse(f.dialogueMotDePasse);
    QString avertissement;
    QuandModal(BoiteNotee(Avertissement, &avertissement));
    f.Efface();
    QVERIFY2(avertissement.contains(QStringLiteral("n'appartient ni au propriétaire du dossier ni à vous"))
                 && avertissement.contains(QStringLiteral("professeur")),
             qPrintable(avertissement));
    QCOMPARE(affichagesMotDePasse.nombre, 0);
    QCOMPARE(repertoire.lis("KELVANE.SCO"), avant);
}

void TestTableauScores::effacementComplet()
{
    RepertoireDeTest repertoire;
    const std::vector<OctetsScore> scores = {ScoreDeTest("Anne", 18), ScoreDeTest("Paul", 16),
                                             ScoreDeTest("Anne", 12), ScoreDeTest("anne", 9)};
    repertoire.ecris("KELVANE.SCO", FichierDe(scores));
    FenetresEffacement f;
    QString confirmation;
    ReponsesEnSuite reponses({TapeEtValide(TitreMotDePasse, "champMotDePasse", MotDePasseDefaut),
                              {TitreEffacer,
                               [](QWidget* fenetre) {
                                   auto* champ = Controle<QComboBox>(fenetre, "champNom");
                                   champ->setCurrentIndex(champ->findText("Anne"));
                                   Clique(fenetre, "boutonOk");
                               }},
                              BoiteNotee(Confirmation, &confirmation, "&Oui"), FermeTableau});
    f.Efface();
    VERIFIE_REPONSES(reponses);
    QCOMPARE(confirmation,
             QStringLiteral("Voulez-vous réellement effacer les scores de Anne ?"));
    QCOMPARE(repertoire.lis("KELVANE.SCO"), FichierDe({scores[1], scores[3]}));
    QVERIFY(!repertoire.existe("KELVANE.TMP"));
    QCOMPARE(Cellule(f.tableauScores, 2, 1), QStringLiteral("anne"));
    QVERIFY(Cellule(f.tableauScores, 3, 0).isEmpty());

    // A second erasure asks for the password again; the close box refuses access.
    CompteAffichages affichagesNom(f.dialogueNom);
    QuandModal({TitreMotDePasse, [](QWidget* fenetre) { fenetre->close(); }});
    f.Efface();
    QVERIFY(!f.dialogueMotDePasse.AccesAutorise());
    QCOMPARE(affichagesNom.nombre, 0);
    QCOMPARE(repertoire.lis("KELVANE.SCO"), FichierDe({scores[1], scores[3]}));
}

// "Lu" typed and confirmed erases Lu's records, not those of the stored Luc.
void TestTableauScores::effacementDuNomTape()
{
    RepertoireDeTest repertoire;
    const QByteArray avant = FichierDe({ScoreDeTest("Luc", 15), ScoreDeTest("Anne", 12)});
    repertoire.ecris("KELVANE.SCO", avant);
    FenetresEffacement f;
    QString confirmation;
    ReponsesEnSuite reponses({TapeEtValide(TitreMotDePasse, "champMotDePasse", MotDePasseDefaut),
                              TapeEtValide(TitreEffacer, "champNom", "Lu"),
                              BoiteNotee(Confirmation, &confirmation, "&Oui"), FermeTableau});
    f.Efface();
    VERIFIE_REPONSES(reponses);
    QCOMPARE(confirmation,
             QStringLiteral("Voulez-vous réellement effacer les scores de Lu ?"));
    QCOMPARE(repertoire.lis("KELVANE.SCO"), avant);
}

// A save made while the erasure waits at its confirmation box is kept: the records are read
// again when the erasure writes.
void TestTableauScores::enregistrementPendantLaConfirmationGarde()
{
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.SCO", FichierDe({ScoreDeTest("Anne", 18), ScoreDeTest("Paul", 12)}));
    FenetresEffacement f;
    const Score zoe{"Zoe", 45000, "Ang", 10, 7, 14};
    const Etape oui = BoiteNotee(Confirmation, nullptr, "&Oui");
    ReponsesEnSuite reponses({TapeEtValide(TitreMotDePasse, "champMotDePasse", MotDePasseDefaut),
                              TapeEtValide(TitreEffacer, "champNom", "Anne"),
                              {Confirmation,
                               [&](QWidget* boite) {
                                   AjouteScore(zoe); // another instance's save, meanwhile
                                   oui.action(boite);
                               }},
                              FermeTableau});
    f.Efface();
    VERIFIE_REPONSES(reponses);
    QCOMPARE(repertoire.lis("KELVANE.SCO"),
             FichierDe({EncodeScore(zoe), ScoreDeTest("Paul", 12)}));
}

void TestTableauScores::effacementArreteSansRienChanger_data()
{
    QTest::addColumn<QString>("motDePasse");
    QTest::addColumn<bool>("nomDonne");
    QTest::addColumn<QString>("reponse");
    QTest::newRow("mot de passe d'une autre casse")
        << QString::fromLatin1(MotDePasseDefaut).toLower() << false << QString();
    QTest::newRow("nom annulé") << QString::fromLatin1(MotDePasseDefaut) << false << QString();
    QTest::newRow("confirmation refusée") << QString::fromLatin1(MotDePasseDefaut) << true << "&Non";
}

void TestTableauScores::effacementArreteSansRienChanger()
{
    QFETCH(QString, motDePasse);
    QFETCH(bool, nomDonne);
    QFETCH(QString, reponse);
    RepertoireDeTest repertoire;
    const QByteArray avant = FichierDe(JoueursNotes({18, 12}));
    repertoire.ecris("KELVANE.SCO", avant);
    FenetresEffacement f;
    CompteAffichages affichagesTableau(f.tableauScores);
    QList<Etape> etapes{TapeEtValide(TitreMotDePasse, "champMotDePasse", motDePasse)};
    const bool accesAttendu = motDePasse == QString::fromLatin1(MotDePasseDefaut);
    if (accesAttendu)
        etapes << (nomDonne ? TapeEtValide(TitreEffacer, "champNom", "J0") : Echap(TitreEffacer));
    if (!reponse.isEmpty())
        etapes << BoiteNotee(Confirmation, nullptr, reponse);
    ReponsesEnSuite reponses(etapes);
    f.Efface();
    VERIFIE_REPONSES(reponses);
    QCOMPARE(f.dialogueMotDePasse.AccesAutorise(), accesAttendu);
    QCOMPARE(repertoire.lis("KELVANE.SCO"), avant);
    QCOMPARE(affichagesTableau.nombre, 0);
    QVERIFY(!repertoire.existe("KELVANE.TMP"));
}

QTEST_MAIN(TestTableauScores)
#include "tst_tableau_scores.moc"
