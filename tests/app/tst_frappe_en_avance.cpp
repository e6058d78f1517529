// Keys typed ahead of the window: a pending access-letter press meets a command or the next
// verb's answers, a second command is asked for while a dialog is open, and an Enter bounces
// on "&Suivant".

#include "support/Attente.h"
#include "support/SeanceKelvane.h"
#include "support/TemoinFenetres.h"

#include <QPushButton>

namespace {

// Longer than the pressed look of an access letter, so that a press left pending lands.
constexpr int AuDelaDeLaPression = 150;

void RepondJuste(const SeanceKelvane& s)
{
    s.Repond("champInfinitif", QStringLiteral("go"));
    s.Repond("champPreterit", QStringLiteral("went"));
    s.Repond("champParticipe", QStringLiteral("gone"));
}

// What the window shows besides the flag and the status bar.
struct Vue {
    QStringList champs;
    bool boutonsDeSuite;
    std::optional<std::size_t> verbe;

    bool operator==(const Vue&) const = default;
};

Vue VueDe(const SeanceKelvane& s)
{
    return {s.ChampsMontres(), s.c("boutonSuivant")->isVisible() && s.c("boutonArreter")->isVisible(),
            s.etat.indiceVerbe};
}

// The checked items of the "&Options" menu, and those the drill state calls for.
QStringList Coches(const SeanceKelvane& s)
{
    QStringList cochees;
    for (const char* nom : {"actionTheme", "actionVersion", "actionAlphabetique", "actionTirageAuSort"})
        if (s.action(nom)->isChecked())
            cochees << QString::fromLatin1(nom);
    return cochees;
}

QStringList CochesDeLEtat(const EtatExercice& etat)
{
    return {etat.mode == ModeExercice::Theme ? "actionTheme" : "actionVersion",
            etat.ordre == OrdreExercice::Alphabetique ? "actionAlphabetique" : "actionTirageAuSort"};
}

char* toString(const Vue& vue)
{
    return QTest::toString(QStringLiteral("%1 ; suite %2 ; verbe %3")
                               .arg(vue.champs.join(u','))
                               .arg(vue.boutonsDeSuite)
                               .arg(vue.verbe ? QString::number(*vue.verbe) : QStringLiteral("aucun")));
}

} // namespace

class TestFrappeEnAvance : public QObject {
    Q_OBJECT

private slots:
    void pressionAnnuleeParUneCommande_data();
    void pressionAnnuleeParUneCommande();
    void pressionAnnuleeParSuivant();
    void aucuneCommandePendantUnDialogue_data();
    void aucuneCommandePendantUnDialogue();
    void entreeRebondieSurSuivant_data();
    void entreeRebondieSurSuivant();
    void reponsesTapeesDerriereUneLettreDAcces_data();
    void reponsesTapeesDerriereUneLettreDAcces();
};

void TestFrappeEnAvance::pressionAnnuleeParUneCommande_data()
{
    QTest::addColumn<bool>("arreter"); // the letter pressed: A of "&Arrêter", or S of "&Suivant"
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("dialogue");
    QTest::addColumn<QStringList>("derriere"); // the fields shown behind the dialog

    const QStringList verbeFini{"champInfinitif", "champPreterit", "champParticipe", "champTraduction"};
    QTest::newRow("s, Alt+O T") << false << int(Qt::Key_O) << int(Qt::Key_T)
                                << QStringLiteral("Tirage") << QStringList();
    QTest::newRow("Alt+A, Alt+O A") << true << int(Qt::Key_O) << int(Qt::Key_A)
                                    << QStringLiteral("Ordre alphabétique") << verbeFini;
    QTest::newRow("s, Alt+O A") << false << int(Qt::Key_O) << int(Qt::Key_A)
                                << QStringLiteral("Ordre alphabétique") << verbeFini;
}

// A verb done, an access letter, then a menu command at once: the press is called off, and the
// window behind the command's dialog shows what the command left there, its buttons included.
void TestFrappeEnAvance::pressionAnnuleeParUneCommande()
{
    QFETCH(bool, arreter);
    QFETCH(int, menu);
    QFETCH(int, item);
    QFETCH(QString, dialogue);
    QFETCH(QStringList, derriere);
    SeanceKelvane s;
    DEMARRE(s);
    RepondJuste(s);

    Vue vueDerriere;
    ActionModale regarde = [&](QWidget* f) {
        QTest::qWait(AuDelaDeLaPression);
        vueDerriere = VueDe(s);
        if (dialogue == u"Tirage") {
            QuandModal(VerbeDeDepart(2));
            Entree(f);
        } else {
            QTest::keyClick(CibleClavier(f), Qt::Key_Down);
            Entree(f);
        }
    };
    QuandModal({dialogue, regarde});
    if (arreter)
        QTest::keyClick(s.fenetre.get(), Qt::Key_A, Qt::AltModifier);
    else
        QTest::keyClick(s.c("boutonSuivant"), Qt::Key_S);
    QVERIFY(s.c<QPushButton>(arreter ? "boutonArreter" : "boutonSuivant")->isDown());
    s.Commande(Qt::Key(menu), Qt::Key(item));
    ATTEND_VERIFIE(!QApplication::activeModalWidget());

    QCOMPARE(vueDerriere, (Vue{derriere, true, 0}));
    QTest::qWait(AuDelaDeLaPression);
    // The new verb awaits its first answer, beside the buttons of the one before.
    QCOMPARE(VueDe(s), (Vue{{"champInfinitif", "champTraduction"}, true, 1}));
    QCOMPARE(s.fenetre->focusWidget(), s.c("champInfinitif"));
}

// "&Arrêter" pressed by its letter, then "&Suivant" clicked at once and the next verb answered
// in full before the first press would have acted: that press was called off with its verb.
void TestFrappeEnAvance::pressionAnnuleeParSuivant()
{
    SeanceKelvane s;
    DEMARRE(s);
    RepondJuste(s);

    QTest::keyClick(s.fenetre.get(), Qt::Key_A, Qt::AltModifier);
    QTest::mouseClick(s.c("boutonSuivant"), Qt::LeftButton);
    s.Repond("champInfinitif", QStringLiteral("begin"));
    s.Repond("champPreterit", QStringLiteral("began"));
    s.Repond("champParticipe", QStringLiteral("begun"));
    QTest::qWait(AuDelaDeLaPression);

    QCOMPARE(VueDe(s), (Vue{{"champInfinitif", "champPreterit", "champParticipe", "champTraduction"}, true, 1}));
    QCOMPARE(QApplication::focusWidget(), s.c("boutonSuivant"));
}

void TestFrappeEnAvance::aucuneCommandePendantUnDialogue_data()
{
    QTest::addColumn<QString>("premiere");
    QTest::addColumn<QString>("dialogue");
    QTest::addColumn<QString>("seconde");
    QTest::addColumn<QStringList>("montrees"); // the first command's dialogs, one after another
    QTest::newRow("Thème, puis Tirage au sort")
        << "actionTheme" << "Tirage" << "actionTirageAuSort"
        << QStringList{"Tirage", QString::fromUtf8("Ordre alphabétique")};
    QTest::newRow("Alphabétique deux fois") << "actionAlphabetique" << "Ordre alphabétique"
                                            << "actionAlphabetique" << QStringList{"Ordre alphabétique"};
    QTest::newRow("Utilisation, puis A propos") << "actionUtilisation" << "Kelvane : utilisation"
                                                << "actionAPropos" << QStringList{"Kelvane : utilisation"};
    QTest::newRow("Tirage au sort, puis Quitter")
        << "actionTirageAuSort" << "Tirage aléatoire" << "actionQuitter" << QStringList{"Tirage aléatoire"};
    QTest::newRow("Thème, puis Version")
        << "actionTheme" << "Tirage" << "actionVersion"
        << QStringList{"Tirage", QString::fromUtf8("Ordre alphabétique")};
    QTest::newRow("Alphabétique, puis Tirage au sort")
        << "actionAlphabetique" << "Ordre alphabétique" << "actionTirageAuSort"
        << QStringList{"Ordre alphabétique"};
    QTest::newRow("Tirage au sort deux fois")
        << "actionTirageAuSort" << "Tirage aléatoire" << "actionTirageAuSort" << QStringList{"Tirage aléatoire"};
}

// A command that reaches the window while another one's dialog is open does not start: no
// second dialog, nothing changed behind the first one, not even the check mark of its item.
void TestFrappeEnAvance::aucuneCommandePendantUnDialogue()
{
    QFETCH(QString, premiere);
    QFETCH(QString, dialogue);
    QFETCH(QString, seconde);
    QFETCH(QStringList, montrees);
    SeanceKelvane s;
    DEMARRE(s);
    s.Repond("champInfinitif", QStringLiteral("went"));

    // The first command's dialogs after the one looked at are closed as they open.
    TemoinFenetres temoin("FenetrePrincipale", {dialogue});
    bool fermeeDerriere = true;
    QuandModal({dialogue, [&](QWidget* f) {
                    s.action(qPrintable(seconde))->trigger();
                    fermeeDerriere = s.fenetre->isHidden();
                    f->close();
                }});
    s.action(qPrintable(premiere))->trigger();

    QCOMPARE(temoin.montrees(), montrees);
    QVERIFY(!fermeeDerriere);
    QCOMPARE(temoin.fermetures(), 0);
    QCOMPARE(Coches(s), CochesDeLEtat(s.etat));
}

void TestFrappeEnAvance::entreeRebondieSurSuivant_data()
{
    QTest::addColumn<QString>("suivant");
    QTest::newRow("Entrée") << "Entrée";
    QTest::newRow("Espace") << "Espace";
    QTest::newRow("clic") << "clic";
}

// "&Suivant" pressed, and an Enter at once: it lands in the next verb's first field before
// the pupil could see it, and costs no mark. Later, Enter validates the empty answer.
void TestFrappeEnAvance::entreeRebondieSurSuivant()
{
    QFETCH(QString, suivant);
    SeanceKelvane s;
    DEMARRE(s);
    RepondJuste(s);

    auto* bouton = s.c("boutonSuivant");
    if (suivant == u"Entrée")
        QTest::keyClick(bouton, Qt::Key_Return);
    else if (suivant == u"Espace")
        QTest::keyClick(bouton, Qt::Key_Space);
    else
        QTest::mouseClick(bouton, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), s.c("champInfinitif"));
    QTest::keyClick(s.c("champInfinitif"), Qt::Key_Return);

    QCOMPARE(s.etat.reponses, 3);
    QVERIFY(!s.c<QLineEdit>("champInfinitif")->isReadOnly());
    QVERIFY(!s.c("imageRit")->isVisible() && !s.c("imagePleure")->isVisible());

    QTest::qWait(LectureDuVerbeMs);
    QTest::keyClick(s.c("champInfinitif"), Qt::Key_Return);
    QCOMPARE(s.etat.reponses, 4);
    QVERIFY(s.c("imagePleure")->isVisible());
}

void TestFrappeEnAvance::reponsesTapeesDerriereUneLettreDAcces_data()
{
    QTest::addColumn<Qt::KeyboardModifier>("modificateur");
    QTest::newRow("s") << Qt::NoModifier;
    QTest::newRow("Alt+S") << Qt::AltModifier;
}

// A verb done, "&Suivant" pressed by its letter, and the next verb's three answers typed at
// once, faster than the press is shown: they reach the next verb's fields in their order.
void TestFrappeEnAvance::reponsesTapeesDerriereUneLettreDAcces()
{
    QFETCH(Qt::KeyboardModifier, modificateur);
    SeanceKelvane s;
    DEMARRE(s);
    RepondJuste(s);

    QTest::keyClick(s.c("boutonSuivant"), Qt::Key_S, modificateur);
    QVERIFY(s.c<QPushButton>("boutonSuivant")->isDown());
    for (const char* reponse : {"begin", "began", "begun"}) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(reponse));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    ATTEND_COMPARE(s.etat.reponses, 6);
    QCOMPARE(s.etat.reponsesJustes, 6);
    QCOMPARE(s.etat.indiceVerbe, std::optional<std::size_t>(1));
    QCOMPARE(QApplication::focusWidget(), s.c("boutonSuivant"));
}

QTEST_MAIN(TestFrappeEnAvance)
#include "tst_frappe_en_avance.moc"
