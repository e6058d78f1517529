// The pictures on a screen of twice the density: each one is drawn from its SVG source at
// that density, pixel for pixel, not stretched from its design size.

#include "support/SeanceKelvane.h"

#include "dialogs/BoiteCopyright.h"
#include "dialogs/DialogueLangue.h"

namespace {

QPixmap ImageDe(const QWidget* controle)
{
    return controle->property("pixmap").value<QPixmap>();
}

} // namespace

class TestImagesNettes : public QObject {
    Q_OBJECT

private slots:
    void fenetrePrincipale_data();
    void fenetrePrincipale();
    void dialogues();
};

void TestImagesNettes::fenetrePrincipale_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QSize>("taille"); // in the design's pixels
    QTest::newRow("visage qui rit") << "imageRit" << QSize(32, 32);
    QTest::newRow("visage qui pleure") << "imagePleure" << QSize(32, 32);
    QTest::newRow("drapeau anglais") << "drapeauAnglais" << QSize(50, 35);
    QTest::newRow("drapeau allemand") << "drapeauAllemand" << QSize(50, 35);
}

void TestImagesNettes::fenetrePrincipale()
{
    QFETCH(QString, image);
    QFETCH(QSize, taille);
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    SeanceKelvane s;
    DEMARRE(s);
    const QPixmap dessin = ImageDe(s.c(qPrintable(image)));
    QCOMPARE(dessin.devicePixelRatio(), 2.0);
    QCOMPARE(dessin.size(), taille * 2);
}

void TestImagesNettes::dialogues()
{
    DialogueLangue dialogueLangue;
    const std::pair<const char*, const char*> drapeaux[] = {
        {"drapeauAnglais", ":/drapeau-anglais.svg"}, {"drapeauAllemand", ":/drapeau-allemand.svg"}};
    for (const auto& [drapeau, source] : drapeaux) {
        const QPixmap dessin = ImageDe(Controle<QWidget>(&dialogueLangue, drapeau));
        QCOMPARE(dessin.devicePixelRatio(), 2.0);
        QCOMPARE(dessin.size(), QPixmap(QString::fromLatin1(source)).size() * 2);
    }
    BoiteCopyright boiteCopyright;
    QCOMPARE(ImageDe(Controle<QWidget>(&boiteCopyright, "imageLogo")).devicePixelRatio(), 2.0);
}

int main(int argc, char** argv)
{
    // Before the application exists, as a desktop set to twice the density gives it.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    TestImagesNettes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_images_nettes.moc"
