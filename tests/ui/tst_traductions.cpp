#include "ui/TraductionsQt.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

namespace {

// The text of a context menu's first item, without the shortcut shown after a tab.
QString PremiereAction(QMenu* menu)
{
    std::unique_ptr<QMenu> proprietaire(menu);
    return menu->actions().isEmpty() ? QString()
                                     : menu->actions().first()->text().section(QLatin1Char('\t'), 0, 0);
}

} // namespace

// The toolkit's own texts are French once the translations are loaded, whatever the locale
// (the test runs in the C locale).
class TestTraductions : public QObject {
    Q_OBJECT

private slots:
    void textesDuToolkitEnFrancais();
};

void TestTraductions::textesDuToolkitEnFrancais()
{
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QString("&Undo"));
    ChargeTraductionsQt(*qApp);
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QString("&Annuler"));

    QLineEdit champ;
    QCOMPARE(PremiereAction(champ.createStandardContextMenu()), QString("&Annuler"));
    QPlainTextEdit texte;
    QCOMPARE(PremiereAction(texte.createStandardContextMenu()), QString("&Annuler"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Annuler"));
}

int main(int argc, char* argv[])
{
    qputenv("LC_ALL", "C");
    QApplication application(argc, argv);
    TestTraductions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_traductions.moc"
