// What a handler's error shows: the program's own errors their French text, memory exhaustion
// and the library's other exceptions a French sentence, never the library's English text; the
// rest of the handler is abandoned.
#include "ui/GereErreurs.h"

#include "core/fichiers/ErreurES.h"

#include "support/Controles.h"
#include "support/DialoguesScriptes.h"

#include <QtTest>

#include <cerrno>
#include <functional>
#include <new>
#include <stdexcept>

using Lancement = std::function<void()>;
Q_DECLARE_METATYPE(Lancement)

class TestGereErreurs : public QObject {
    Q_OBJECT

private slots:
    void texteDeLaBoite_data();
    void texteDeLaBoite();
};

void TestGereErreurs::texteDeLaBoite_data()
{
    QTest::addColumn<Lancement>("lance");
    QTest::addColumn<QString>("texte");
    QTest::newRow("erreur de fichier") << Lancement([] { throw ErreurES("/d/KELVANE.SCO", ENOSPC); })
                                       << "Erreur d'entrée/sortie sur le fichier /d/KELVANE.SCO : plus "
                                          "de place sur le disque";
    QTest::newRow("mémoire épuisée") << Lancement([] { throw std::bad_alloc(); })
                                     << "Mémoire insuffisante : l'opération a été abandonnée et rien "
                                        "n'a été écrit.";
    QTest::newRow("autre exception de la bibliothèque")
        << Lancement([] { throw std::out_of_range("basic_string::substr"); })
        << "Erreur interne inattendue : l'opération a été abandonnée.";
}

void TestGereErreurs::texteDeLaBoite()
{
    QFETCH(Lancement, lance);
    QFETCH(QString, texte);
    QString vu;
    QuandModal(BoiteNotee(QStringLiteral("Kelvane"), &vu));
    bool suiteFaite = false;
    ExecuteGere([&] {
        lance();
        suiteFaite = true;
    });
    QCOMPARE(vu, texte);
    QVERIFY(!suiteFaite);
}

QTEST_MAIN(TestGereErreurs)
#include "tst_gere_erreurs.moc"
