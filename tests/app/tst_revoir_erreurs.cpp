// "Revoir les &erreurs" in the main window: offered once an answer was wrong, it asks the
// verbs missed again, in the order missed, with counts of its own, until each one is right.

#include "support/SeanceKelvane.h"

#include <QMenuBar>

namespace {

// The three answers to the verb shown, in Theme mode.
void Repond(const SeanceKelvane& s, const char* infinitif, const char* preterit,
            const char* participe)
{
    s.Repond("champInfinitif", QString::fromUtf8(infinitif));
    s.Repond("champPreterit", QString::fromUtf8(preterit));
    s.Repond("champParticipe", QString::fromUtf8(participe));
}

QString Donne(const SeanceKelvane& s)
{
    return s.c<QLineEdit>("champTraduction")->text();
}

} // namespace

class TestRevoirErreurs : public QObject {
    Q_OBJECT

private slots:
    void revueJusquAuBout();
    void verbeRevuQuoiQuIlSuive_data();
    void verbeRevuQuoiQuIlSuive();
    void lettreDAccesUnique();
};

void TestRevoirErreurs::revueJusquAuBout()
{
    SeanceKelvane s;
    DEMARRE(s, ChaineParDefaut(3));
    QAction* revoir = s.action("actionRevoirErreurs");
    QVERIFY(!revoir->isEnabled());

    // Missed: être, then aller; commencer is right.
    QCOMPARE(Donne(s), QString::fromUtf8("être"));
    Repond(s, "be", "were", "been");
    QVERIFY(revoir->isEnabled());
    QTest::keyClick(s.c("boutonSuivant"), Qt::Key_Return);
    Repond(s, "go", "went", "goed");
    QTest::keyClick(s.c("boutonSuivant"), Qt::Key_Return);
    Repond(s, "begin", "began", "begun");
    s.VerifieBarre("9", "7", "16", Qt::black);

    // Started from the menu, beside the buttons of the verb done, as a draw starts.
    s.Commande(Qt::Key_O, Qt::Key_E);
    s.VerifieBarre("0", "0", "20", Qt::black);
    QCOMPARE(Donne(s), QString::fromUtf8("être"));
    QCOMPARE(s.ChampsMontres(), QStringList({"champInfinitif", "champTraduction"}));
    QCOMPARE(s.fenetre->focusWidget(), s.c("champInfinitif"));
    QVERIFY(s.action("actionAlphabetique")->isChecked() && s.action("actionTheme")->isChecked());

    Repond(s, "be", "was", "been");
    QTest::keyClick(s.c("boutonSuivant"), Qt::Key_Return);
    QCOMPARE(Donne(s), QStringLiteral("aller"));
    Repond(s, "go", "went", "went");
    s.VerifieBarre("6", "5", "17", Qt::black);
    // Missed again, aller comes back until it is right.
    QTest::keyClick(s.c("boutonSuivant"), Qt::Key_Return);
    QCOMPARE(Donne(s), QStringLiteral("aller"));
    Repond(s, "go", "went", "gone");
    QTest::keyClick(s.c("boutonSuivant"), Qt::Key_Return);

    QVERIFY(s.ChampsMontres().isEmpty());
    QVERIFY(!revoir->isEnabled());
    s.VerifieBarre("9", "8", "18", Qt::black);
}

void TestRevoirErreurs::verbeRevuQuoiQuIlSuive_data()
{
    QTest::addColumn<bool>("arreter"); // "&Arrêter", or a command of the menu
    QTest::newRow("Arrêter") << true;
    QTest::newRow("Note : RAZ") << false;
}

// The one verb missed, answered right in full in the review: it has left the review at once,
// whatever the pupil does next instead of "&Suivant".
void TestRevoirErreurs::verbeRevuQuoiQuIlSuive()
{
    QFETCH(bool, arreter);
    SeanceKelvane s;
    DEMARRE(s, ChaineParDefaut(3));
    Repond(s, "be", "were", "been");
    s.Commande(Qt::Key_O, Qt::Key_E);
    QCOMPARE(Donne(s), QString::fromUtf8("être"));

    Repond(s, "be", "was", "been");
    QAction* revoir = s.action("actionRevoirErreurs");
    QVERIFY(!revoir->isEnabled());
    if (arreter)
        QTest::mouseClick(s.c("boutonArreter"), Qt::LeftButton);
    else
        s.Commande(Qt::Key_F, Qt::Key_Z);
    QVERIFY(!revoir->isEnabled());
}

// Its letter is its own in the "&Options" menu, and the menu opens it.
void TestRevoirErreurs::lettreDAccesUnique()
{
    SeanceKelvane s;
    DEMARRE(s);
    QMenu* options = s.c<QMenu>("menuOptions");
    QList<int> lettres;
    for (QAction* action : options->actions())
        if (!action->isSeparator())
            lettres << QKeySequence::mnemonic(action->text())[0].key();
    QCOMPARE(lettres.count(int(Qt::Key_E)), 1);
    QCOMPARE(QSet<int>(lettres.begin(), lettres.end()).size(), lettres.size());
}

QTEST_MAIN(TestRevoirErreurs)
#include "tst_revoir_erreurs.moc"
