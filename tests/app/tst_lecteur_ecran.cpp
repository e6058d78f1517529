// The status bar as screen readers find it: by its role, visible, read as one line. (What
// they are told as a drill goes on is heard through Orca itself: exercice_sous_orca.sh. Qt
// passes no accessibility event on without a screen reader, so none can be seen here.)

#include "support/SeanceKelvane.h"

#include <QAccessible>

class TestLecteurEcran : public QObject {
    Q_OBJECT

private slots:
    void barreDEtat();
};

// Found by its role, visible as soon as the window shows (screen readers keep the states it
// had when made), read as one line: its figures are not children to read apart.
void TestLecteurEcran::barreDEtat()
{
    SeanceKelvane s;
    // Behind the draw-count dialog of the first chain, the window is not shown yet.
    bool fenetreMontree = true;
    QAccessibleInterface* barre = nullptr;
    QAccessible::State etat;
    DEMARRE(s, {DrapeauAnglais(), ModeParDefaut(), OrdreAleatoire(), NombreATirer(1, [&] {
                    fenetreMontree = s.fenetre->isVisible();
                    barre = QAccessible::queryAccessibleInterface(s.c("cadreScore"));
                    etat = barre->state();
                })});
    QVERIFY(!fenetreMontree);
    QVERIFY(!etat.invisible);
    QCOMPARE(barre->role(), QAccessible::StatusBar);
    QCOMPARE(barre->childCount(), 0);
    QCOMPARE(barre->text(QAccessible::Name),
             QStringLiteral("Nombre de réponses : 0, Bonnes réponses : 0, Note : 20 /20"));
    s.Repond("champInfinitif", QStringLiteral("?"));
    s.Repond("champPreterit", QStringLiteral("?"));
    QCOMPARE(barre->text(QAccessible::Name),
             QStringLiteral("Nombre de réponses : 2, Bonnes réponses : 0, Note : 0 /20"));
}

QTEST_MAIN(TestLecteurEcran)
#include "tst_lecteur_ecran.moc"
