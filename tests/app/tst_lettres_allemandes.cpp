// The German letters of the main window: offered in German for the field being answered, by
// their buttons and by Ctrl with the plain letter, without taking the focus from the field.

#include "support/SeanceKelvane.h"

#include <QToolButton>

namespace {

// In the order of the translations: fermer, tromper.
const QByteArray VerbesAllemands = QByteArrayLiteral("betr\xFCgen*betrog*betrogen*tromper\r\n"
                                                     "schlie\xDF" "en*schloss*geschlossen*fermer\r\n");

QList<Etape> ChaineAllemande()
{
    return {DrapeauAllemand(), ModeParDefaut(), OrdreParDefaut(), VerbeDeDepart(1)};
}

void TapeTexte(QWidget* champ, const char* texte)
{
    QTest::keyClicks(champ, QString::fromUtf8(texte));
}

QToolButton* Lettre(const SeanceKelvane& s, const QString& lettre)
{
    for (auto* bouton : s.c("cadreLettresAllemandes")->findChildren<QToolButton*>())
        if (bouton->text() == lettre)
            return bouton;
    return nullptr;
}

} // namespace

class TestLettresAllemandes : public QObject {
    Q_OBJECT

private slots:
    void parLesBoutons();
    void parLeClavier_data();
    void parLeClavier();
    void seulementPourLeChampOuvert();
    void ailleursCtrlASelectionne_data();
    void ailleursCtrlASelectionne();
    void enAnglaisNiBoutonsNiTouches();
    void horsDesControlesDessines();
};

void TestLettresAllemandes::parLesBoutons()
{
    SeanceKelvane s;
    s.dossier.ecris(QStringLiteral("allemand.txt"), VerbesAllemands);
    DEMARRE(s, ChaineAllemande());
    QVERIFY(s.c("cadreLettresAllemandes")->isVisible());
    QStringList lettres;
    for (auto* bouton : s.c("cadreLettresAllemandes")->findChildren<QToolButton*>()) {
        lettres << bouton->text();
        QCOMPARE(bouton->focusPolicy(), Qt::NoFocus);
        QVERIFY(!bouton->accessibleName().isEmpty());
    }
    QCOMPARE(lettres, QString::fromUtf8("ä ö ü ß Ä Ö Ü").split(u' '));

    auto* infinitif = s.c<QLineEdit>("champInfinitif");
    TapeTexte(infinitif, "schlie");
    QTest::mouseClick(Lettre(s, QString::fromUtf8("ß")), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), infinitif);
    QCOMPARE(infinitif->text(), QString::fromUtf8("schließ"));
    s.Repond("champInfinitif", QStringLiteral("en"));
    QCOMPARE(s.etat.reponsesJustes, 1);
}

void TestLettresAllemandes::parLeClavier_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("majuscule");
    QTest::addColumn<QString>("lettre");
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << false << "ä";
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << false << "ö";
    QTest::newRow("Ctrl+U") << int(Qt::Key_U) << false << "ü";
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << false << "ß";
    QTest::newRow("Ctrl+Maj+A") << int(Qt::Key_A) << true << "Ä";
    QTest::newRow("Ctrl+Maj+O") << int(Qt::Key_O) << true << "Ö";
    QTest::newRow("Ctrl+Maj+U") << int(Qt::Key_U) << true << "Ü";
}

// The key types its letter where the cursor is, as the keyboard would, and shows the
// validation button; what was typed before is kept.
void TestLettresAllemandes::parLeClavier()
{
    QFETCH(int, touche);
    QFETCH(bool, majuscule);
    QFETCH(QString, lettre);
    SeanceKelvane s;
    s.dossier.ecris(QStringLiteral("allemand.txt"), VerbesAllemands);
    DEMARRE(s, ChaineAllemande());

    auto* infinitif = s.c<QLineEdit>("champInfinitif");
    TapeTexte(infinitif, "xy");
    QTest::keyClick(infinitif, Qt::Key_Left);
    QTest::keyClick(infinitif, Qt::Key(touche),
                    majuscule ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QCOMPARE(infinitif->text(), u'x' + lettre + u'y');
    QVERIFY(s.c("boutonValideInfinitif")->isVisible());
}

// With no field open, the letters look disabled and type nothing anywhere.
void TestLettresAllemandes::seulementPourLeChampOuvert()
{
    SeanceKelvane s;
    s.dossier.ecris(QStringLiteral("allemand.txt"), VerbesAllemands);
    DEMARRE(s, ChaineAllemande());
    QVERIFY(s.c("cadreLettresAllemandes")->isEnabled());
    s.Repond("champInfinitif", QString::fromUtf8("schließen"));
    s.Repond("champPreterit", QStringLiteral("schloss"));
    s.Repond("champParticipe", QStringLiteral("geschlossen"));
    QVERIFY(!s.c("cadreLettresAllemandes")->isEnabled());
    QTest::keyClick(s.c("boutonSuivant"), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(s.c<QLineEdit>("champParticipe")->text(), QStringLiteral("geschlossen"));
    QCOMPARE(s.etat.indiceVerbe, std::optional<std::size_t>(0));
}

void TestLettresAllemandes::ailleursCtrlASelectionne_data()
{
    QTest::addColumn<bool>("version");
    QTest::newRow("champ donné, en Thème") << false;
    QTest::newRow("traduction française, en Version") << true;
}

// The focus in the translation field, given in Theme mode, the French answer in Version mode:
// the letters are disabled, Ctrl+A selects the field's text, and the open field keeps its own.
void TestLettresAllemandes::ailleursCtrlASelectionne()
{
    QFETCH(bool, version);
    SeanceKelvane s;
    s.dossier.ecris(QStringLiteral("allemand.txt"), VerbesAllemands);
    DEMARRE(s, {DrapeauAllemand(), version ? ModeVersion() : ModeParDefaut(), OrdreParDefaut(),
                VerbeDeDepart(1)});
    if (version) {
        s.Repond("champPreterit", QStringLiteral("betrog"));
        s.Repond("champParticipe", QStringLiteral("betrogen"));
    }
    const char* ouvert = version ? "champTraduction" : "champInfinitif";
    TapeTexte(s.c(ouvert), "xy");
    auto* champ = s.c<QLineEdit>("champTraduction");
    QTest::mouseClick(champ, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), champ);

    QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(s.c<QLineEdit>(ouvert)->text(), QStringLiteral("xy"));
    QCOMPARE(champ->selectedText(), champ->text());
    QVERIFY(!s.c("cadreLettresAllemandes")->isEnabled());
}

// In English the letters are not shown, and Ctrl+A keeps its meaning in a field.
void TestLettresAllemandes::enAnglaisNiBoutonsNiTouches()
{
    SeanceKelvane s;
    DEMARRE(s);
    QVERIFY(!s.c("cadreLettresAllemandes")->isVisible());
    auto* infinitif = s.c<QLineEdit>("champInfinitif");
    TapeTexte(infinitif, "go");
    QTest::keyClick(infinitif, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(infinitif->text(), QStringLiteral("go"));
    QCOMPARE(infinitif->selectedText(), QStringLiteral("go"));
}

// The letters take a free place of the window: no designed control is covered.
void TestLettresAllemandes::horsDesControlesDessines()
{
    SeanceKelvane s;
    s.dossier.ecris(QStringLiteral("allemand.txt"), VerbesAllemands);
    DEMARRE(s, ChaineAllemande());
    QWidget* lettres = s.c("cadreLettresAllemandes");
    const auto controles =
        s.fenetre->centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* controle : controles)
        if (controle != lettres)
            QVERIFY2(!controle->geometry().intersects(lettres->geometry()),
                     qPrintable(controle->objectName()));
}

QTEST_MAIN(TestLettresAllemandes)
#include "tst_lettres_allemandes.moc"
