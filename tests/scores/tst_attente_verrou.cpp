// A save and an erasure waiting for the lock of the score file while another process holds
// it: the windows live on, the question comes after the first moments and goes away by itself
// when the file frees, "Non" gives up with nothing written, and nothing else starts meanwhile.
#include "core/scores/FichierScores.h"
#include "core/exercice/Exercice.h"
#include "scores/ModificationsScores.h"
#include "scores/DialogueNom.h"
#include "scores/DialogueMotDePasse.h"
#include "scores/TableauScores.h"

#include "support/Attente.h"
#include "support/Controles.h"
#include "support/DetenteurDuVerrou.h"
#include "support/DialoguesScriptes.h"
#include "support/RepertoireDeTest.h"
#include "support/Scores.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

const QString TitreEnregistrer = QStringLiteral("Scores : enregistrer");
const QString TitreEffacer = QStringLiteral("Scores : effacer");
const QString Confirmation = QStringLiteral("Confirmation");
const QString TitreTableau = QStringLiteral("Score");

// Short delays, so that the tests do not wait seconds for the question.
const PolitiqueAttente Delais{300ms, 400ms, {}};

// A window beside the wait, which counts what reaches it: its paints, the keys and clicks of
// the person, its close box and its menu command.
class FenetreTemoin : public QWidget {
public:
    FenetreTemoin()
    {
        commande_.setShortcut(QKeySequence(Qt::ALT | Qt::Key_Q));
        addAction(&commande_);
        connect(&commande_, &QAction::triggered, this, [this] { ++commandes; });
        resize(100, 100);
        show();
    }

    // What the person does there: a key, a click, the command's shortcut, the close box.
    void Sollicite()
    {
        QTest::keyClick(this, Qt::Key_A);
        QTest::mouseClick(this, Qt::LeftButton);
        QTest::keyClick(this, Qt::Key_Q, Qt::AltModifier);
        CaseDeFermeture(this);
    }

    int peintures = 0, touches = 0, clics = 0, fermetures = 0, commandes = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++peintures; }
    void keyPressEvent(QKeyEvent*) override { ++touches; }
    void mousePressEvent(QMouseEvent*) override { ++clics; }
    void closeEvent(QCloseEvent*) override { ++fermetures; }

private:
    QAction commande_;
};

EtatExercice EtatDeTest()
{
    EtatExercice etat;
    etat.reponses = 10;
    etat.reponsesJustes = 8;
    etat.note = 16;
    return etat;
}

// Types `texte` into the dialog's field `champ`, then Enter.
Etape Saisi(const QString& titre, const char* champ, const QString& texte)
{
    return {titre, [champ, texte](QWidget* fenetre) {
                Tape(Controle(fenetre, champ), texte);
                Entree(fenetre);
            }};
}

const Etape FermeTableau{TitreTableau, [](QWidget* fenetre) { Clique(fenetre, "boutonOk"); }};

// Arms `etape` once `fenetre` has gone, so that the window still open is not taken for the
// next one.
void ApresDisparition(QPointer<QWidget> fenetre, Etape etape)
{
    auto* minuterie = new QTimer(qApp);
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [=] {
        if (fenetre && fenetre->isVisible())
            return;
        minuterie->deleteLater();
        minuterie->stop();
        QuandModal(etape);
    });
    minuterie->start(5);
}

// The ways a person says "Non" to the question.
enum class Non { Bouton, Echap, Lettre, CaseDeFermeture };

// What the question looked like when it came.
struct QuestionVue {
    qint64 apres = -1; // ms of waiting
    QString texte;
    int tics = 0;      // of a timer of the program, meanwhile
    int peintures = 0; // of a window beside the wait, meanwhile
};

} // namespace

Q_DECLARE_METATYPE(Non)

class TestAttenteVerrou : public QObject {
    Q_OBJECT

private slots:
    void questionPartieDElleMemeQuandLeVerrouSeLibere_data();
    void questionPartieDElleMemeQuandLeVerrouSeLibere();
    void nonAbandonneSansRienEcrire_data();
    void nonAbandonneSansRienEcrire();
    void rienNeCommencePendantLAttente();
    void effacementAttendLeVerrou();
};

// The question comes after the first moments, the windows having lived meanwhile; the other
// process frees the lock while it is up, or after "Oui" and the question asked again as long
// after it: it goes away by itself and the save goes on.
void TestAttenteVerrou::questionPartieDElleMemeQuandLeVerrouSeLibere_data()
{
    QTest::addColumn<int>("ouiAvant"); // questions answered "Oui" (Enter) before the lock frees
    QTest::newRow("libéré pendant la première question") << 0;
    QTest::newRow("Oui, puis libéré pendant la deuxième") << 1;
}

void TestAttenteVerrou::questionPartieDElleMemeQuandLeVerrouSeLibere()
{
    QFETCH(int, ouiAvant);
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.SCO", FichierDe(JoueursNotes({18, 12})));
    DetenteurDuVerrou detenteur;
    DialogueNom dialogueNom;
    TableauScores tableauScores;
    FenetreTemoin temoin;
    int tics = 0;
    QTimer minuterie;
    connect(&minuterie, &QTimer::timeout, &temoin, [&] {
        ++tics;
        temoin.update();
    });
    minuterie.start(10);

    QElapsedTimer chrono;
    QList<QuestionVue> questions;
    qint64 oui = -1; // ms of waiting when "Oui" was answered
    bool tableauVu = false;
    const Etape tableau{TitreTableau, [&](QWidget* fenetre) {
                            tableauVu = true;
                            FermeTableau.action(fenetre);
                        }};
    std::function<Etape()> question = [&]() -> Etape {
        return {Confirmation, [&](QWidget* fenetre) {
                    questions << QuestionVue{chrono.elapsed(), qobject_cast<QMessageBox*>(fenetre)->text(),
                                             tics, temoin.peintures};
                    if (questions.size() > ouiAvant) {
                        detenteur.Libere(); // and the question is left unanswered
                        ApresDisparition(fenetre, tableau);
                    } else { // "Oui", after a moment's thought, the wait going on meanwhile
                        QTimer::singleShot(300ms, fenetre, [&, fenetre] {
                            oui = chrono.elapsed();
                            Entree(fenetre);
                        });
                        ApresDisparition(fenetre, question());
                    }
                }};
    };
    ReponsesEnSuite reponses({{TitreEnregistrer, [&](QWidget* fenetre) {
                                   Saisi(TitreEnregistrer, "champNom", "Attente").action(fenetre);
                                   chrono.start();
                                   tics = 0;
                                   temoin.peintures = 0;
                               }},
                              question()});
    EnregistreScore(EtatDeTest(), dialogueNom, tableauScores, Delais);
    VERIFIE_REPONSES(reponses);

    QCOMPARE(questions.size(), ouiAvant + 1);
    QVERIFY2(questions[0].apres >= 300, qPrintable(QString::number(questions[0].apres)));
    // However slow the machine: the counts start with the wait, and frozen windows make none.
    QVERIFY2(questions[0].tics > 0, "the program's timers ran while it waited");
    QVERIFY2(questions[0].peintures > 0, "the window beside the wait was painted meanwhile");
    QCOMPARE(questions[0].texte,
             QStringLiteral("Le fichier des scores est occupé par un autre programme Kelvane, "
                            "sur ce poste ou sur un autre.\nL'enregistrement se fera dès qu'il "
                            "sera libre.\nVoulez-vous continuer à attendre ?"));
    if (ouiAvant) // asked again once the wait has gone on as long after the "Oui"
        QVERIFY2(questions[1].apres - oui >= 400, qPrintable(QString::number(questions[1].apres - oui)));
    ATTEND_VERIFIE(tableauVu);
    QVERIFY(!QApplication::activeModalWidget());
    const std::vector<OctetsScore> scores = ScoresDe(repertoire.lis("KELVANE.SCO"));
    QCOMPARE(scores.size(), std::size_t{3});
    QCOMPARE(NomDe(scores[1]), std::string("Attente"));
}

// However "Non" is given, the wait ends there: the save stops with the error that says why,
// nothing is written and the score table is not shown.
void TestAttenteVerrou::nonAbandonneSansRienEcrire_data()
{
    QTest::addColumn<Non>("non");
    QTest::newRow("bouton Non") << Non::Bouton;
    QTest::newRow("Échap") << Non::Echap;
    QTest::newRow("lettre N") << Non::Lettre;
    QTest::newRow("case de fermeture") << Non::CaseDeFermeture;
}

void TestAttenteVerrou::nonAbandonneSansRienEcrire()
{
    QFETCH(Non, non);
    RepertoireDeTest repertoire;
    const QByteArray avant = FichierDe(JoueursNotes({18, 12}));
    repertoire.ecris("KELVANE.SCO", avant);
    DetenteurDuVerrou detenteur;
    DialogueNom dialogueNom;
    TableauScores tableauScores;
    ReponsesEnSuite reponses({Saisi(TitreEnregistrer, "champNom", "Attente"),
                              {Confirmation, [non](QWidget* fenetre) {
                                   switch (non) {
                                   case Non::Bouton:
                                       RepondA(*qobject_cast<QMessageBox*>(fenetre), QStringLiteral("&Non"));
                                       break;
                                   case Non::Echap: QTest::keyClick(CibleClavier(fenetre), Qt::Key_Escape); break;
                                   case Non::Lettre: QTest::keyClick(CibleClavier(fenetre), Qt::Key_N); break;
                                   case Non::CaseDeFermeture: fenetre->close(); break;
                                   }
                               }}});
    QString erreur;
    try {
        EnregistreScore(EtatDeTest(), dialogueNom, tableauScores, Delais);
    } catch (const AttenteAbandonnee& abandon) {
        erreur = QString::fromUtf8(abandon.what());
    }
    VERIFIE_REPONSES(reponses);
    QVERIFY2(erreur.contains(QStringLiteral("attente abandonnée, rien n'a été écrit")), qPrintable(erreur));
    QCOMPARE(repertoire.lis("KELVANE.SCO"), avant);
    QVERIFY(!QApplication::activeModalWidget());
}

// While the save waits, before the question and while it is up, the person's keys, clicks,
// menu shortcut and close box reach no window; once it is over, they do again.
void TestAttenteVerrou::rienNeCommencePendantLAttente()
{
    RepertoireDeTest repertoire;
    DetenteurDuVerrou detenteur;
    DialogueNom dialogueNom;
    TableauScores tableauScores;
    FenetreTemoin temoin;
    bool sollicitee = false;
    const Etape nom = Saisi(TitreEnregistrer, "champNom", "Attente");
    ReponsesEnSuite reponses({{nom.titre,
                               [&](QWidget* fenetre) {
                                   nom.action(fenetre);
                                   QTimer::singleShot(100ms, &temoin, [&] { // the save waits, silent
                                       temoin.Sollicite();
                                       sollicitee = !QApplication::activeModalWidget();
                                   });
                               }},
                              {Confirmation,
                               [&](QWidget* fenetre) {
                                   temoin.Sollicite();
                                   detenteur.Libere();
                                   ApresDisparition(fenetre, FermeTableau);
                               }}});
    EnregistreScore(EtatDeTest(), dialogueNom, tableauScores, Delais);
    VERIFIE_REPONSES(reponses);
    QVERIFY(sollicitee);
    QCOMPARE(temoin.touches + temoin.clics + temoin.fermetures + temoin.commandes, 0);
    QVERIFY(temoin.isVisible());
    QCOMPARE(ScoresDe(repertoire.lis("KELVANE.SCO")).size(), std::size_t{1});

    temoin.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&temoin));
    temoin.Sollicite();
    QVERIFY(temoin.touches > 0);
    QCOMPARE(temoin.clics, 1);
    QCOMPARE(temoin.commandes, 1);
    QCOMPARE(temoin.fermetures, 1);
}

// The erasure waits the same way: freed before the question, it goes on without one.
void TestAttenteVerrou::effacementAttendLeVerrou()
{
    RepertoireDeTest repertoire;
    repertoire.ecris("KELVANE.PWD", "KELV");
    repertoire.ecris("KELVANE.SCO", FichierDe(JoueursNotes({18, 12})));
    DialogueMotDePasse dialogueMotDePasse;
    dialogueMotDePasse.Initialise();
    DialogueNom dialogueNom;
    TableauScores tableauScores;
    std::optional<DetenteurDuVerrou> detenteur;
    ReponsesEnSuite reponses({Saisi(QStringLiteral("Mot de passe"), "champMotDePasse", "KELV"),
                              Saisi(TitreEffacer, "champNom", "J0"),
                              {Confirmation,
                               [&](QWidget* fenetre) {
                                   detenteur.emplace();
                                   QTimer::singleShot(100ms, [&] { detenteur->Libere(); });
                                   Entree(fenetre);
                               }},
                              FermeTableau});
    EffaceScores(dialogueMotDePasse, dialogueNom, tableauScores, Delais);
    VERIFIE_REPONSES(reponses);
    const std::vector<OctetsScore> scores = ScoresDe(repertoire.lis("KELVANE.SCO"));
    QCOMPARE(scores.size(), std::size_t{1});
    QCOMPARE(NomDe(scores[0]), std::string("J1"));
}

QTEST_MAIN(TestAttenteVerrou)
#include "tst_attente_verrou.moc"
