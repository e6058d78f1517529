/*
 * Checks the BoiteCopyright dialog and the LabelOmbre shadowed label. The dialog tests register a
 * script with QuandModal before MontreModal shows the window, and the script must end by closing
 * it. The label test needs no modal window: it renders the label to an image and compares where
 * two colours appear.
 */
#include "dialogs/LabelOmbre.h"
#include "dialogs/BoiteCopyright.h"
#include "ui/Modal.h"

#include "support/Attente.h"
#include "support/Controles.h"
#include "support/DialoguesScriptes.h"
#include "Reglages.h"

#include <QImage>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

namespace {

const QString Titre = QStringLiteral("Copyright");

QPushButton* BoutonOK(QWidget* fenetre)
{
    return Controle<QPushButton>(fenetre, "boutonOk");
}

QToolButton* BoutonLettre(QWidget* fenetre)
{
    return Controle<QToolButton>(fenetre, "boutonEcrireAAuteur");
}

// Bounding box of the pixels of an image close to one colour.
QRect ZoneDeCouleur(const QImage& image, QColor couleur)
{
    // A null rectangle united with a pixel gives that pixel, so the first match starts the box;
    // with no match it stays empty, which the caller tests.
    QRect zone;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The three channel differences are added up and must stay below 60: for red, (255,
            // 30, 20) gives 50 and counts, while white gives 510 and does not.
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - couleur.red()) + qAbs(pixel.green() - couleur.green())
                    + qAbs(pixel.blue() - couleur.blue()) < 60)
                zone |= QRect(x, y, 1, 1);
        }
    return zone;
}

} // namespace

class TestBoiteCopyright : public QObject {
    Q_OBJECT

private slots:
    void ouverture();
    void lettreALAuteur();
    void clicSurOKFerme();
    void ombreDuTitre();
};

void TestBoiteCopyright::ouverture()
{
    BoiteCopyright copyright;
    QuandModal({Titre, [&](QWidget* fenetre) {
        QCOMPARE(fenetre->size(), QSize(337, 275));
        QPushButton* ok = BoutonOK(fenetre);
        ATTEND_COMPARE(QApplication::focusWidget(), ok);
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->toolTip(), QString("Cliquez pour quitter"));
        QVERIFY(!ok->icon().isNull());
        QCOMPARE(BoutonLettre(fenetre)->toolTip(), QString("e_mail de l'auteur"));
        QVERIFY(!BoutonLettre(fenetre)->icon().isNull());
        fenetre->close();
    }});
    MontreModal(copyright);
}

// Each press of the letter button hands the link again; the window stays open with the
// focus on OK, and Enter then closes it.
void TestBoiteCopyright::lettreALAuteur()
{
    BoiteCopyright copyright;
    QStringList liens;
    // Set before the window is shown, so that both clicks on the letter button add their link to
    // the list.
    copyright.ouvreLien = [&](const QUrl& lien) {
        QVERIFY(lien.isValid());
        liens << lien.toString(QUrl::FullyEncoded);
    };
    bool fermeeParEntree = false;
    QuandModal({Titre, [&](QWidget* fenetre) {
        ATTEND_COMPARE(QApplication::focusWidget(), BoutonOK(fenetre));
        QTest::mouseClick(BoutonLettre(fenetre), Qt::LeftButton);
        QTest::mouseClick(BoutonLettre(fenetre), Qt::LeftButton);
        QVERIFY(fenetre->isVisible());
        // The Return below goes to whichever widget has the focus, so OK must still hold it after
        // the two clicks for that key to test closing by OK.
        QCOMPARE(QApplication::focusWidget(), BoutonOK(fenetre));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        fermeeParEntree = !fenetre->isVisible();
    }});
    MontreModal(copyright);
    const QString attendu = QString("mailto:") + AdresseAuteur + "?subject=Kelvane";
    // Two clicks must give two identical entries, in the fully encoded form stored above.
    QCOMPARE(liens, QStringList({attendu, attendu}));
    QVERIFY(fermeeParEntree);
}

void TestBoiteCopyright::clicSurOKFerme()
{
    BoiteCopyright copyright;
    bool fermee = false;
    QuandModal({Titre, [&](QWidget* fenetre) {
        QTest::mouseClick(BoutonOK(fenetre), Qt::LeftButton);
        fermee = !fenetre->isVisible();
    }});
    MontreModal(copyright);
    QVERIFY(fermee);
}

// The shadow is drawn in the 3D highlight colour one pixel up and to the left of the text.
void TestBoiteCopyright::ombreDuTitre()
{
    LabelOmbre titre("Kelvane");
    QPalette palette = titre.palette();
    // Background, shadow and text get three colours far apart, so no pixel can count as both red
    // and blue within the tolerance of ZoneDeCouleur.
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Light, Qt::red);
    palette.setColor(QPalette::WindowText, Qt::blue);
    titre.setPalette(palette);
    titre.setAutoFillBackground(true);
    QFont police = titre.font();
    police.setPointSize(20);
    titre.setFont(police);
    // The margins leave room for the shadow's offset. Font and margins are set before the resize
    // because sizeHint depends on both.
    titre.setContentsMargins(4, 4, 4, 4);
    titre.resize(titre.sizeHint());
    const QImage image = titre.grab().toImage();
    const QRect ombre = ZoneDeCouleur(image, Qt::red);
    const QRect texte = ZoneDeCouleur(image, Qt::blue);
    QVERIFY(!ombre.isEmpty());
    QVERIFY(!texte.isEmpty());
    // If the text's box starts at (6, 9), the shadow's must start at (5, 8).
    QCOMPARE(ombre.topLeft(), texte.topLeft() - QPoint(1, 1));
}

QTEST_MAIN(TestBoiteCopyright)
#include "tst_boite_copyright.moc"
