// The shipped English verb file driven through the main window: a variant listed in a field
// is right, and the field then shows the whole stored text.

#include "support/SeanceKelvane.h"

#include <QFile>

namespace {

QByteArray FichierLivre(const QString& nom)
{
    QFile livre(QStringLiteral(KELVANE_DONNEES "/") + nom);
    if (!livre.open(QIODevice::ReadOnly))
        qFatal("cannot read the shipped file %s", qPrintable(nom));
    return livre.readAll();
}

} // namespace

class TestVariantesLivrees : public QObject {
    Q_OBJECT

private slots:
    void wereJustePourBe();
};

// In Version mode the walk starts at "be", third verb of the file.
void TestVariantesLivrees::wereJustePourBe()
{
    SeanceKelvane s(FichierLivre(QStringLiteral("anglais.txt")));
    DEMARRE(s, {DrapeauAnglais(), ModeVersion(), OrdreParDefaut(), VerbeDeDepart(3)});
    QCOMPARE(s.c<QLineEdit>("champInfinitif")->text(), QStringLiteral("be"));

    s.Repond("champPreterit", QStringLiteral("were"));
    QCOMPARE(s.c<QLineEdit>("champPreterit")->text(), QStringLiteral("was/were"));
    QCOMPARE(s.CouleurTexte("champPreterit"), QColor(Qt::blue));
    s.VerifieBarre("1", "1", "20", Qt::black);

    s.Repond("champParticipe", QStringLiteral("been"));
    s.Repond("champTraduction", QStringLiteral("être"));
    s.VerifieBarre("3", "3", "20", Qt::black);
}

QTEST_MAIN(TestVariantesLivrees)
#include "tst_variantes_livrees.moc"
