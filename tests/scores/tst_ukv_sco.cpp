// The score table, and the save and erasure flows through the real windows.
#include "core/FichierScores.h"
#include "core/Exercice.h"
#include "scores/ModificationsScores.h"
#include "scores/Sco_dlg.h"
#include "scores/UKv_pwd.h"
#include "scores/UKv_sco.h"
#include "ui/Modal.h"

#include "Reglages.h"
#include "support/RepertoireDeTest.h"
#include "support/Scores.h"
#include "support/Controles.h"
#include "support/Modal.h"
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
// These captions are how the tests tell one modal window from another, so a caption changed in the
// program has to be changed here too.
const QString Avertissement = QStringLiteral("Avertissement");
const QString Confirmation = QStringLiteral("Confirmation");
const QString TitreTableau = QStringLiteral("Score");
const QString TitreMotDePasse = QStringLiteral("Mot de passe");
const QString TitreEnregistrer = QStringLiteral("Scores : enregistrer");
const QString TitreEffacer = QStringLiteral("Scores : effacer");

QTableView* Grille(QWidget& fenetre) { return Controle<QTableView>(&fenetre, "StringGrid1"); }

// Rows of the table counting its header row, as the window is designed.
int Lignes(QWidget& fenetre)
{
    // The model holds a hidden spacer as row 0 and the records from row 1; the header is not a
    // model row, hence the + 1. A count of 12 therefore means 11 model rows: the spacer and ten
    // record rows.
    return Grille(fenetre)->model()->rowCount() + 1;
}

// `ligne` is a model row, and row 0 is the hidden spacer, so the record of rank 3 is read with
// `ligne` 3. An invalid index also reads as an empty string, so an empty result alone does not
// prove that the row exists.
QString Cellule(QWidget& fenetre, int ligne, int colonne)
{
    const QAbstractItemModel* modele = Grille(fenetre)->model();
    return modele->index(ligne, colonne).data().toString();
}

// Copies TitreTableau while the globals are being initialised, which follows their order in the
// file, so it has to stay below that constant.
const Etape FermeTableau{TitreTableau, [](QWidget* fenetre) { Clique(fenetre, "OKButton"); }};

// Shows the table and closes it; the warning box that comes first when `avertissement` is
// given has its text noted there.
void MontreTableau(TFormScore& FormScore, QString* avertissement = nullptr)
{
    QList<Etape> etapes{FermeTableau};
    // Steps are listed in the order the windows open, so the warning goes ahead of the table.
    // Callers that pass no pointer thereby also state that no warning is expected.
    if (avertissement)
        etapes.prepend(BoiteNotee(Avertissement, avertissement));
    // The answers must be in place before the window is shown, because a modal window holds up its
    // caller until it is closed.
    ReponsesEnSuite reponses(etapes);
    MontreModal(FormScore);
    VERIFIE_REPONSES(reponses);
}

std::vector<OctetsScore> Joueurs(int nombre)
{
    QList<int> notes;
    // Notes run from 20 down to 0 and start again: i = 20 gives 0 and i = 21 gives 20. Beyond 21
    // players the file is therefore not in descending order, and a test that finds J21 on row 22
    // also shows that the table keeps the file's order.
    for (int i = 0; i < nombre; ++i)
        notes << 20 - i % 21;
    return JoueursNotes(notes);
}

Etape TapeEtValide(const QString& titre, const char* champ, const QString& texte)
{
    // The text is copied into the step, but `champ` is captured as a bare pointer, so it must
    // outlive the step; the callers pass string literals.
    return {titre, [champ, texte](QWidget* fenetre) {
                QWidget* saisie = Controle(fenetre, champ);
                Tape(saisie, texte);
                // Return is sent to the field itself, so the window is validated from the keyboard
                // as after real typing, without a click on its button.
                QTest::keyClick(saisie, Qt::Key_Return);
            }};
}

Etape Echap(const QString& titre)
{
    return {titre, [](QWidget* fenetre) { QTest::keyClick(fenetre, Qt::Key_Escape); }};
}

// The windows of an erasure, the password file read as at start-up.
struct FenetresEffacement {
    // The password file is read during construction, so a test must create its directory, and any
    // KELVANE.PWD it needs, before it declares this struct.
    FenetresEffacement() { PasswordDlg.FormCreate(); }
    void Efface() { EffaceScores(PasswordDlg, FNomdlg, FormScore); }

    // The same three windows serve every call to Efface, which lets a test check that access
    // granted by one erasure does not carry over to the next.
    TPasswordDlg PasswordDlg;
    TFNomdlg FNomdlg;
    TFormScore FormScore;
};

} // namespace

// Qt Test runs each private slot as a test, in declaration order. Each test makes its own
// directory and windows, so none relies on what another left behind.
class TestUKvSco : public QObject {
    Q_OBJECT

private slots:
    void miseEnPageDeLaGrille();
    void echapNeFermePasLeTableau();
    void sansFichierAvertissement();
    // Qt Test pairs a slot ending in _data with the test of the same name: it fills the table of
    // rows first, then the test runs once per row.
    void lignesSelonLeNombreDeScores_data();
    void lignesSelonLeNombreDeScores();
    void millionDeRecordsOuvertVite();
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

void TestUKvSco::miseEnPageDeLaGrille()
{
    // The table is laid out when it is first shown, as the user sees it.
    RepertoireDeTest repertoire;
    TFormScore FormScore;
    QString avertissement;
    MontreTableau(FormScore, &avertissement);
    QTableView* grille = Grille(FormScore);
    QStringList entetes;
    QList<int> largeurs;
    // Headers and widths are gathered into lists so that one comparison covers the number of
    // columns, their order and their values.
    for (int colonne = 0; colonne < grille->model()->columnCount(); ++colonne) {
        entetes << grille->model()->headerData(colonne, Qt::Horizontal).toString();
        largeurs << grille->columnWidth(colonne);
    }
    QCOMPARE(entetes, (QStringList{"N°", "Nom", "Date", "Langue", "Rep.tot.", "Rep.just.", "Note"}));
    QCOMPARE(largeurs, (QList<int>{30, 95, 80, 60, 80, 80, 50}));
    QCOMPARE(grille->rowHeight(0), 0);
    // Even without a score file the grid keeps its ten blank record rows: header, spacer and ten
    // make 12.
    QCOMPARE(Lignes(FormScore), 12);
    // The current cell is the first record's name, shown without a selection.
    QCOMPARE(grille->currentIndex().row(), 1);
    QCOMPARE(grille->currentIndex().column(), 1);
    // Qt keeps the current cell and the selection apart, yet making a cell current through the
    // view normally selects it as well, so the absence of a selection needs its own check.
    QVERIFY(!grille->selectionModel()->hasSelection());
}

void TestUKvSco::echapNeFermePasLeTableau()
{
    RepertoireDeTest repertoire;
    // An empty file still counts as a score file, so no warning comes before the table and a
    // single step is enough.
    repertoire.ecris("KELVANE.SCO", QByteArray());
    TFormScore FormScore;
    // Starts false so that the test also fails if the window never opens and the step never runs.
    bool ouvertApresEchap = false;
    QuandModal({TitreTableau, [&](QWidget* fenetre) {
        // Escape as Qt's dialogs close on it, from the keypad's key too.
        ouvertApresEchap = true;
        for (const Qt::KeyboardModifier touche : {Qt::NoModifier, Qt::KeypadModifier}) {
            QTest::keyClick(fenetre, Qt::Key_Escape, touche);
            // The results are combined with &&, so a window closed by the first key stays recorded
            // as closed whatever the second key does.
            ouvertApresEchap = ouvertApresEchap && fenetre->isVisible();
        }
        Clique(fenetre, "OKButton");
    }});
    MontreModal(FormScore);
    QVERIFY(ouvertApresEchap);
}

void TestUKvSco::sansFichierAvertissement()
{
    RepertoireDeTest repertoire;
    TFormScore FormScore;
    QString avertissement;
    MontreTableau(FormScore, &avertissement);
    QCOMPARE(avertissement, PasDeScores);
    QCOMPARE(Lignes(FormScore), 12);
    QVERIFY(Cellule(FormScore, 1, 0).isEmpty());
}

void TestUKvSco::lignesSelonLeNombreDeScores_data()
{
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("lignes");
    // Up to ten scores the grid keeps its minimum of 12 lines; beyond that it has one row per
    // score plus header and spacer, so 11 gives 13 and 25 gives 27.
    QTest::newRow("fichier vide") << 0 << 12;
    QTest::newRow("3") << 3 << 12;
    QTest::newRow("10") << 10 << 12;
    QTest::newRow("11") << 11 << 13;
    QTest::newRow("25") << 25 << 27;
}

void TestUKvSco::lignesSelonLeNombreDeScores()
{
    QFETCH(int, nombre);
    QFETCH(int, lignes);
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.SCO", FichierDe(Joueurs(nombre)));
    TFormScore FormScore;
    MontreTableau(FormScore); // no warning: only the table is answered
    QCOMPARE(Lignes(FormScore), lignes);
    // Ranks start at 1 while the players are named from J0, so rank 1 shows J0 and rank 25 shows
    // J24.
    for (int rang = 1; rang <= nombre; ++rang) {
        QCOMPARE(Cellule(FormScore, rang, 0), QString::number(rang));
        QCOMPARE(Cellule(FormScore, rang, 1), QStringLiteral("J%1").arg(rang - 1));
    }
    // Checks the blank rows that fill the grid up to ten. With ten scores or more the loop has
    // nothing to visit.
    for (int ligne = nombre + 1; ligne <= 10; ++ligne)
        for (int colonne = 0; colonne < 7; ++colonne)
            QVERIFY(Cellule(FormScore, ligne, colonne).isEmpty());
    // Filled from the file, the spacer stays hidden and the first record holds the current cell.
    QCOMPARE(Grille(FormScore)->rowHeight(0), 0);
    QCOMPARE(Grille(FormScore)->currentIndex().row(), 1);
}

// A hostile file of a million records (the program never writes more than 1000) opens at
// once with the 1000 records a save would keep, at the cost of a full file, not of its size.
void TestUKvSco::millionDeRecordsOuvertVite()
{
    constexpr int Nombre = 1'000'000;
    RepertoireDeTest repertoire;
    TFormScore FormScore;
    repertoire.ecris("KELVANE.SCO", {});
    MontreTableau(FormScore); // the form is built once, outside the measure
    {
        // The enclosing block closes the file, and so flushes it, before the table reads it.
        QFile fichier(repertoire.chemin("KELVANE.SCO"));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        // The same block of 1000 records is written 1000 times, so the test never holds the
        // million records in memory itself. Names start again at J0 in each block, and record 1000
        // is J999.
        const QByteArray mille = FichierDe(Joueurs(1000));
        for (int i = 0; i < Nombre / 1000; ++i)
            QCOMPARE(fichier.write(mille), mille.size());
    }
    const Cout cout = Mesure([&] { MontreTableau(FormScore); });
    QCOMPARE(Lignes(FormScore), 1000 + 2);
    QCOMPARE(Cellule(FormScore, 1000, 0), QStringLiteral("1000"));
    QCOMPARE(Cellule(FormScore, 1000, 1), QStringLiteral("J999"));
    // The size comes to 1,000,000 * 40 / 1024 = 39062 KB, so peak memory may grow by less than
    // 3906 KB. Loading the whole file before cutting it to 1000 records would go over that.
    const qint64 tailleKo = qint64{Nombre} * 40 / 1024;
    QVERIFY2(cout.croissancePicKo < tailleKo / 10, qPrintable(QString::number(cout.croissancePicKo)));
    // Sanitisers slow the program down, so the time limit is dropped under them, while the memory
    // limit above still applies.
    if (!SousSanitiseur)
        QVERIFY2(cout.millisecondes < 1000, qPrintable(QString::number(cout.millisecondes)));
}

void TestUKvSco::contenuDUneLigne()
{
    RepertoireDeTest repertoire;
    // Edge values: an empty name and a negative note must still fill their row, and day number
    // 36526 must read 01/01/2000. In the second record 1e300 is no possible date, so that cell
    // stays blank while the others are filled. The byte E9 is a Latin-1 é.
    repertoire.ecris("KELVANE.SCO", FichierDe({EncodeScore(TScore{"", 36526, "All", 40, 30, -3}),
                                               EncodeScore(TScore{"Zo\xE9", 1e300, "Ang", 1, 1, 20})}));
    TFormScore FormScore;
    MontreTableau(FormScore);
    QStringList premiere, seconde;
    for (int colonne = 0; colonne < 7; ++colonne) {
        premiere << Cellule(FormScore, 1, colonne);
        seconde << Cellule(FormScore, 2, colonne);
    }
    // French, and whole in its column, whatever the regional settings (CTest runs this under
    // the C locale).
    QCOMPARE(premiere, (QStringList{"1", "", "01/01/2000", "All", "40", "30", "-3"}));
    QCOMPARE(seconde, (QStringList{"2", "Zoé", "", "Ang", "1", "1", "20"}));
}

void TestUKvSco::lignesEnTropDisparaissent()
{
    RepertoireDeTest repertoire;
    TFormScore FormScore;
    // The same form is shown with 25 records and then with 12, so rows left from the longer file
    // would be noticed: 12 records must give 14 lines, the last one J11.
    repertoire.ecris("KELVANE.SCO", FichierDe(Joueurs(25)));
    MontreTableau(FormScore);
    repertoire.ecris("KELVANE.SCO", FichierDe(Joueurs(12)));
    MontreTableau(FormScore);
    QCOMPARE(Lignes(FormScore), 14);
    QCOMPARE(Cellule(FormScore, 12, 1), QStringLiteral("J11"));

    // Without a file the grid stays exactly as it was.
    repertoire.ecris("KELVANE.SCO", {});
    QFile::remove(repertoire.chemin("KELVANE.SCO"));
    QString avertissement;
    MontreTableau(FormScore, &avertissement);
    QCOMPARE(avertissement, PasDeScores);
    QCOMPARE(Lignes(FormScore), 14);
}

void TestUKvSco::enregistreScore()
{
    RepertoireDeTest repertoire;
    // The new note of 14 falls between 18 and 12, so the saved record is expected second, both in
    // the file and on row 2 of the table.
    repertoire.ecris("KELVANE.SCO", FichierDe(JoueursNotes({18, 12})));
    TFNomdlg FNomdlg;
    TFormScore FormScore;
    EtatExercice etat;
    etat.NbRep = 30;
    etat.BonRep = 21;
    etat.Note = 14;
    etat.Langue = LangueEtudiee::Allemand;
    QString invite;
    // Built beforehand so that the step below can read the prompt while the dialog is open, then
    // hand over to this action to type the name and validate.
    const Etape nom = TapeEtValide(TitreEnregistrer, "CBDlg", "Jean-Sébastien B.");
    ReponsesEnSuite reponses({{TitreEnregistrer,
                               [&](QWidget* fenetre) {
                                   invite = Controle<QLabel>(fenetre, "Label1")->text();
                                   nom.action(fenetre);
                               }},
                              FermeTableau});
    EnregistreScore(etat, FNomdlg, FormScore);
    VERIFIE_REPONSES(reponses);
    QCOMPARE(invite, QStringLiteral("Entrez votre nom  ou sélectionnez-le dans la liste."));
    const std::vector<OctetsScore> scores = ScoresDe(repertoire.lis("KELVANE.SCO"));
    QCOMPARE(scores.size(), std::size_t{3});
    const TScore nouveau = DecodeScore(scores[1]);
    // The name is kept to 12 characters, so "Jean-Sébastien B." becomes "Jean-Sébasti". The
    // literal is split after \xE9 because the b and a that follow are hexadecimal digits and would
    // be read as part of the escape.
    QCOMPARE(nouveau.Nom, std::string("Jean-S\xE9""basti"));
    QCOMPARE(nouveau.Langue, std::string("All"));
    QCOMPARE(nouveau.Date, static_cast<double>(AujourdhuiLocal()));
    QCOMPARE(nouveau.RepTot, 30);
    QCOMPARE(nouveau.RepJust, 21);
    QCOMPARE(nouveau.Note, 14);
    QCOMPARE(Cellule(FormScore, 2, 1), QStringLiteral("Jean-Sébasti"));
}

void TestUKvSco::enregistrementAnnuleNeCreeRien()
{
    RepertoireDeTest repertoire;
    TFNomdlg FNomdlg;
    TFormScore FormScore;
    // The counter is attached before the save starts, so it would catch the table being shown at
    // any point of the cancelled save.
    CompteAffichages affichages(FormScore);
    QuandModal(Echap(TitreEnregistrer));
    EnregistreScore(EtatExercice{}, FNomdlg, FormScore);
    QVERIFY(!repertoire.existe("KELVANE.SCO"));
    QCOMPARE(affichages.nombre, 0);
}

void TestUKvSco::effacementSansFichier()
{
    RepertoireDeTest repertoire;
    TPasswordDlg PasswordDlg;
    TFNomdlg FNomdlg;
    TFormScore FormScore;
    CompteAffichages affichagesMotDePasse(PasswordDlg);
    QString avertissement;
    QuandModal(BoiteNotee(Avertissement, &avertissement));
    EffaceScores(PasswordDlg, FNomdlg, FormScore);
    QCOMPARE(avertissement, PasDeScores);
    // The erasure must stop at the warning: with no scores to erase, the password is not asked
    // for.
    QCOMPARE(affichagesMotDePasse.nombre, 0);
}

// A password file someone else wrote opens nothing: the erasure is refused with the reason
// before any password is asked, and the scores stay.
void TestUKvSco::effacementSansMotDePasseDeConfiance()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a file to someone else");
    RepertoireDeTest repertoire;
    const QByteArray avant = FichierDe(JoueursNotes({18, 12}));
    repertoire.ecris("KELVANE.SCO", avant);
    repertoire.ecris("KELVANE.PWD", "Secret");
    QCOMPARE(::chown(repertoire.chemin("KELVANE.PWD").toLocal8Bit().constData(), 65534, 65534), 0);
    // Declared after the change of owner, since its constructor is what reads the password file.
    FenetresEffacement f;
    CompteAffichages affichagesMotDePasse(f.PasswordDlg);
    QString avertissement;
    QuandModal(BoiteNotee(Avertissement, &avertissement));
    f.Efface();
    QVERIFY2(avertissement.contains(QStringLiteral("n'appartient ni au propriétaire du dossier ni à vous"))
                 && avertissement.contains(QStringLiteral("professeur")),
             qPrintable(avertissement));
    QCOMPARE(affichagesMotDePasse.nombre, 0);
    QCOMPARE(repertoire.lis("KELVANE.SCO"), avant);
}

void TestUKvSco::effacementComplet()
{
    RepertoireDeTest repertoire;
    // "Anne" appears twice and "anne" once, so the test shows both that every record of the chosen
    // name goes and that case matters.
    const std::vector<OctetsScore> scores = {ScoreDeTest("Anne", 18), ScoreDeTest("Paul", 16),
                                             ScoreDeTest("Anne", 12), ScoreDeTest("anne", 9)};
    repertoire.ecris("KELVANE.SCO", FichierDe(scores));
    FenetresEffacement f;
    QString confirmation;
    ReponsesEnSuite reponses({TapeEtValide(TitreMotDePasse, "Password", MotDePasseDefaut),
                              {TitreEffacer,
                               [](QWidget* fenetre) {
                                   auto* champ = Controle<QComboBox>(fenetre, "CBDlg");
                                   // By default findText matches the whole text and its case, so
                                   // this picks "Anne" and not "anne".
                                   champ->setCurrentIndex(champ->findText("Anne"));
                                   Clique(fenetre, "BBOk");
                               }},
                              BoiteNotee(Confirmation, &confirmation, "&Oui"), FermeTableau});
    f.Efface();
    VERIFIE_REPONSES(reponses);
    QCOMPARE(confirmation,
             QStringLiteral("Voulez-vous réellement effacer les scores de Anne ?"));
    // The two remaining records must keep their bytes and their order, and the temporary file must
    // be gone once the erasure is over.
    QCOMPARE(repertoire.lis("KELVANE.SCO"), FichierDe({scores[1], scores[3]}));
    QVERIFY(!repertoire.existe("KELVANE.TMP"));
    QCOMPARE(Cellule(f.FormScore, 2, 1), QStringLiteral("anne"));
    QVERIFY(Cellule(f.FormScore, 3, 0).isEmpty());

    // A second erasure asks for the password again; the close box refuses access.
    CompteAffichages affichagesNom(f.FNomdlg);
    QuandModal({TitreMotDePasse, [](QWidget* fenetre) { fenetre->close(); }});
    f.Efface();
    // The first erasure was granted access, so this shows that the earlier grant is withdrawn when
    // the password window is closed without an answer.
    QVERIFY(!f.PasswordDlg.AccesAutorise());
    QCOMPARE(affichagesNom.nombre, 0);
    QCOMPARE(repertoire.lis("KELVANE.SCO"), FichierDe({scores[1], scores[3]}));
}

// "Lu" typed and confirmed erases Lu's records, not those of the stored Luc.
void TestUKvSco::effacementDuNomTape()
{
    RepertoireDeTest repertoire;
    // "Lu" is the beginning of "Luc", so a field that completed the typed text, or a match on the
    // start of the name, would erase the wrong player. No record is named "Lu", so the file must
    // come back byte for byte, though the table is still shown at the end.
    const QByteArray avant = FichierDe({ScoreDeTest("Luc", 15), ScoreDeTest("Anne", 12)});
    repertoire.ecris("KELVANE.SCO", avant);
    FenetresEffacement f;
    QString confirmation;
    ReponsesEnSuite reponses({TapeEtValide(TitreMotDePasse, "Password", MotDePasseDefaut),
                              TapeEtValide(TitreEffacer, "CBDlg", "Lu"),
                              BoiteNotee(Confirmation, &confirmation, "&Oui"), FermeTableau});
    f.Efface();
    VERIFIE_REPONSES(reponses);
    QCOMPARE(confirmation,
             QStringLiteral("Voulez-vous réellement effacer les scores de Lu ?"));
    QCOMPARE(repertoire.lis("KELVANE.SCO"), avant);
}

// A save made while the erasure waits at its confirmation box is kept: the records are read
// again when the erasure writes.
void TestUKvSco::enregistrementPendantLaConfirmationGarde()
{
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.SCO", FichierDe({ScoreDeTest("Anne", 18), ScoreDeTest("Paul", 12)}));
    FenetresEffacement f;
    const TScore zoe{"Zoe", 45000, "Ang", 10, 7, 14};
    const Etape oui = BoiteNotee(Confirmation, nullptr, "&Oui");
    ReponsesEnSuite reponses({TapeEtValide(TitreMotDePasse, "Password", MotDePasseDefaut),
                              TapeEtValide(TitreEffacer, "CBDlg", "Anne"),
                              {Confirmation,
                               [&](QWidget* boite) {
                                   // The box is still open here: the record reaches the file after
                                   // the name was chosen and before the erasure is confirmed.
                                   AjouteScore(zoe); // another instance's save, meanwhile
                                   oui.action(boite);
                               }},
                              FermeTableau});
    f.Efface();
    VERIFIE_REPONSES(reponses);
    // Zoe's 14 was saved between Anne's 18 and Paul's 12, so she comes first once Anne is erased.
    // Writing back records read before the confirmation would leave Paul alone.
    QCOMPARE(repertoire.lis("KELVANE.SCO"),
             FichierDe({EncodeScore(zoe), ScoreDeTest("Paul", 12)}));
}

void TestUKvSco::effacementArreteSansRienChanger_data()
{
    // The rows stop the erasure one window later each time: at the password, at the name, then at
    // the confirmation. An empty `reponse` means that the confirmation box must not open.
    QTest::addColumn<QString>("motDePasse");
    QTest::addColumn<bool>("nomDonne");
    QTest::addColumn<QString>("reponse");
    QTest::newRow("mot de passe d'une autre casse")
        << QString::fromLatin1(MotDePasseDefaut).toLower() << false << QString();
    // The password is right here, so access is granted and it is Escape in the name window that
    // ends the erasure.
    QTest::newRow("nom annulé") << QString::fromLatin1(MotDePasseDefaut) << false << QString();
    QTest::newRow("confirmation refusée") << QString::fromLatin1(MotDePasseDefaut) << true << "&Non";
}

void TestUKvSco::effacementArreteSansRienChanger()
{
    QFETCH(QString, motDePasse);
    QFETCH(bool, nomDonne);
    QFETCH(QString, reponse);
    RepertoireDeTest repertoire;
    const QByteArray avant = FichierDe(JoueursNotes({18, 12}));
    repertoire.ecris("KELVANE.SCO", avant);
    FenetresEffacement f;
    CompteAffichages affichagesTableau(f.FormScore);
    // The list is made only as long as the erasure should go, so a window opened beyond the
    // expected stop has no step of its own.
    QList<Etape> etapes{TapeEtValide(TitreMotDePasse, "Password", motDePasse)};
    // Expected access is worked out from the password itself. The first row thus tests a refusal
    // only as long as the default password contains a capital letter.
    const bool accesAttendu = motDePasse == QString::fromLatin1(MotDePasseDefaut);
    if (accesAttendu)
        etapes << (nomDonne ? TapeEtValide(TitreEffacer, "CBDlg", "J0") : Echap(TitreEffacer));
    if (!reponse.isEmpty())
        etapes << BoiteNotee(Confirmation, nullptr, reponse);
    ReponsesEnSuite reponses(etapes);
    f.Efface();
    VERIFIE_REPONSES(reponses);
    QCOMPARE(f.PasswordDlg.AccesAutorise(), accesAttendu);
    QCOMPARE(repertoire.lis("KELVANE.SCO"), avant);
    // Unlike a confirmed erasure, a stopped one does not end by showing the table.
    QCOMPARE(affichagesTableau.nombre, 0);
    QVERIFY(!repertoire.existe("KELVANE.TMP"));
}

// Supplies main with a QApplication, which the widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestUKvSco)
#include "tst_ukv_sco.moc"
