#include "dialogs/BoiteAPropos.h"
#include "ui/Modal.h"

#include "support/Attente.h"
#include "support/Controles.h"
#include "support/DialoguesScriptes.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

const QString Titre = QStringLiteral("A propos");

constexpr std::uint64_t Kio = 1024;
constexpr std::uint64_t Gio = Kio * Kio * Kio;

QTimer* Minuteur(QWidget* fenetre)
{
    return Controle<QTimer>(fenetre, "minuterieVisage");
}

// The columns, in logical pixels of the label, where its text leaves ink: the first and the
// one after the last.
std::pair<double, double> EncreHorizontale(QLabel* libelle)
{
    const QImage image = libelle->grab().toImage();
    const QRgb fond = image.pixel(0, 0);
    int gauche = image.width();
    int droite = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != fond) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
    const double echelle = image.devicePixelRatio();
    return {gauche / echelle, (droite + 1) / echelle};
}

QString Texte(QWidget* fenetre, const char* nom)
{
    return Controle<QLabel>(fenetre, nom)->text();
}

QStringList LibellesMemoire(QWidget* fenetre)
{
    return {Texte(fenetre, "libelleMemoirePhysique"), Texte(fenetre, "libelleMemoirePhysiqueDisponible"), Texte(fenetre, "libelleMemoireUtilisee"),
            Texte(fenetre, "libelleMemoireVirtuelle"), Texte(fenetre, "libelleMemoireVirtuelleDisponible")};
}

const QStringList LegendesDeConception{"Mémoire physique :", "Mémoire physique disponible : ",
                                       "Mémoire utilisée :", "Mémoire virtuelle :",
                                       "Mémoire virtuelle disponible :"};

// The face pictures not hidden, and the one seen where they lie on top of each other.
QStringList VisagesVisibles(QWidget* fenetre)
{
    QStringList visibles;
    for (const char* nom : {"imageVisageOuvert", "imageVisageMiClos", "imageVisageClos"})
        if (!Controle<QLabel>(fenetre, nom)->isHidden())
            visibles << nom;
    return visibles;
}

QString VisageVu(QWidget* fenetre)
{
    QWidget* panneau = Controle<QWidget>(fenetre, "cadreProduit");
    QWidget* vu = panneau->childAt(18 + 15, 18 + 17);
    return vu ? vu->objectName() : QString();
}

// One tick of the face's timer, without waiting for it.
void Tic(QWidget* fenetre)
{
    QVERIFY(QMetaObject::invokeMethod(Minuteur(fenetre), "timeout"));
}

} // namespace

class TestBoiteAPropos : public QObject {
    Q_OBJECT

private slots:
    void legendesPuisChiffres();
    void clinDOeil();
    void intervalleHorsCycle();
    void fermetureEnPleinClin();
    void textesEntiers();
    void entreeFerme();
};

// The design captions until the first tick, 100 ms after the window's creation; then the
// figures read at each tick, with the French separator (U+202F).
void TestBoiteAPropos::legendesPuisChiffres()
{
    BoiteAPropos apropos;
    EtatMemoire memoire{3 * Gio, 523272 * Kio, 37, 2 * Gio, 1 * Gio};
    apropos.litMemoire = [&] { return memoire; };
    QCOMPARE(LibellesMemoire(&apropos), LegendesDeConception);
    QCOMPARE(Minuteur(&apropos)->interval(), 100);
    QVERIFY(Minuteur(&apropos)->isActive());
    QElapsedTimer chrono;
    chrono.start();
    QuandModal({Titre, [&](QWidget* fenetre) {
        QCOMPARE(fenetre->size(), QSize(298, 292));
        QCOMPARE(fenetre->palette().color(QPalette::Window), QColor(192, 192, 192));
        ATTEND_VERIFIE(LibellesMemoire(fenetre) != LegendesDeConception);
        QVERIFY(chrono.elapsed() >= 90);
        QCOMPARE(LibellesMemoire(fenetre),
                 QStringList({"Mémoire physique : 3\u202F072 Mo",
                              "Mémoire physique disponible : 523\u202F272 Ko",
                              "Mémoire utilisée : 37 %", "Mémoire virtuelle : 2\u202F048 Mo",
                              "Mémoire virtuelle disponible : 1\u202F048\u202F576 Ko"}));
        memoire = {64 * Gio, 0, 100, 2 * Gio, 0};
        ATTEND_COMPARE(Texte(fenetre, "libelleMemoireUtilisee"), QString("Mémoire utilisée : 100 %"));
        QCOMPARE(Texte(fenetre, "libelleMemoirePhysique"), QString("Mémoire physique : 65\u202F536 Mo"));
        QCOMPARE(Texte(fenetre, "libelleMemoirePhysiqueDisponible"), QString("Mémoire physique disponible : 0 Ko"));
        QCOMPARE(Texte(fenetre, "libelleMemoireVirtuelleDisponible"), QString("Mémoire virtuelle disponible : 0 Ko"));
        fenetre->close();
    }});
    MontreModal(apropos);
}

// From its creation the face goes through the four steps of its cycle, one per tick.
void TestBoiteAPropos::clinDOeil()
{
    BoiteAPropos apropos;
    Minuteur(&apropos)->stop();
    QCOMPARE(VisagesVisibles(&apropos), QStringList{"imageVisageOuvert"});
    struct Pas {
        int intervalle;
        QStringList visibles;
        const char* vu;
    };
    const Pas cycle[] = {
        {150, {"imageVisageOuvert", "imageVisageClos"}, "imageVisageClos"}, // the first tick enters at the second step
        {110, {"imageVisageOuvert", "imageVisageMiClos"}, "imageVisageMiClos"},
        {2000, {"imageVisageOuvert"}, "imageVisageOuvert"},
        {100, {"imageVisageMiClos"}, "imageVisageMiClos"},
        {150, {"imageVisageClos"}, "imageVisageClos"},
        {110, {"imageVisageMiClos"}, "imageVisageMiClos"},
        {2000, {"imageVisageOuvert"}, "imageVisageOuvert"},
    };
    for (const Pas& pas : cycle) {
        Tic(&apropos);
        QCOMPARE(Minuteur(&apropos)->interval(), pas.intervalle);
        QCOMPARE(VisagesVisibles(&apropos), pas.visibles);
        QCOMPARE(VisageVu(&apropos), QString(pas.vu));
    }
}

// An interval outside the cycle changes neither the face nor the interval; the figures
// are refreshed all the same.
void TestBoiteAPropos::intervalleHorsCycle()
{
    BoiteAPropos apropos;
    apropos.litMemoire = [] { return EtatMemoire{3 * Gio, 0, 100, 0, 0}; };
    Minuteur(&apropos)->stop();
    Minuteur(&apropos)->setInterval(500);
    Tic(&apropos);
    QCOMPARE(Minuteur(&apropos)->interval(), 500);
    QCOMPARE(VisagesVisibles(&apropos), QStringList{"imageVisageOuvert"});
    QCOMPARE(Texte(&apropos, "libelleMemoirePhysique"), QString("Mémoire physique : 3\u202F072 Mo"));
}

// The real timer winks; closing the window in the middle of a wink and opening it again
// starts with the open eyes and the first interval.
void TestBoiteAPropos::fermetureEnPleinClin()
{
    {
        BoiteAPropos apropos;
        bool fermee = false;
        QuandModal({Titre, [&](QWidget* fenetre) {
                ATTEND_COMPARE(Minuteur(fenetre)->interval(), 110);
            QCOMPARE(VisageVu(fenetre), QString("imageVisageMiClos"));
            Clique(fenetre, "boutonOk");
            fermee = !fenetre->isVisible();
        }});
        MontreModal(apropos);
        QVERIFY(fermee);
    }
    BoiteAPropos nouvelle;
    QCOMPARE(Minuteur(&nouvelle)->interval(), 100);
    QCOMPARE(VisagesVisibles(&nouvelle), QStringList{"imageVisageOuvert"});
    QCOMPARE(LibellesMemoire(&nouvelle), LegendesDeConception);
}

// The texts stand whole in their panels, with the longest figures a 64-bit system gives
// (twelve digits of free virtual memory), at the screen scale the test runs under
// (CTest runs it at 1x, 1.5x and 2x).
void TestBoiteAPropos::textesEntiers()
{
#ifdef _WIN32
    if (::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
        QSKIP("Wine has no Times New Roman, the design's font of the figures: a wider one stands in");
#endif
    BoiteAPropos apropos;
    apropos.litMemoire = [] {
        return EtatMemoire{1024 * Gio, 1024 * Gio, 100, 128 * 1024 * Gio, 128 * 1024 * Gio};
    };
    QuandModal({Titre, [&](QWidget* fenetre) {
        Tic(fenetre);
        QCOMPARE(Texte(fenetre, "libelleMemoireVirtuelleDisponible"),
                 QString("Mémoire virtuelle disponible : 137 438 953 472 Ko"));
        constexpr double Marge = 4;
        for (const char* nom : {"libelleNomProduit", "libelleVersion", "libelleCopyright", "libelleMemoirePhysique", "libelleMemoirePhysiqueDisponible",
                                "libelleMemoireUtilisee", "libelleMemoireVirtuelle", "libelleMemoireVirtuelleDisponible"}) {
            auto* libelle = Controle<QLabel>(fenetre, nom);
            const auto [gauche, droite] = EncreHorizontale(libelle);
            const QRect panneau = libelle->parentWidget()->contentsRect();
            const double droiteDansLePanneau = libelle->x() + droite;
            // A centred text cut by its label leaves ink on both edges, any other one on
            // its right edge.
            const bool centre = libelle->alignment() & Qt::AlignHCenter;
            QVERIFY2((!centre || gauche > 0) && droite < libelle->width(),
                     qPrintable(QStringLiteral("%1 coupé : encre de %2 à %3 sur %4")
                                    .arg(nom).arg(gauche).arg(droite).arg(libelle->width())));
            QVERIFY2(droiteDansLePanneau <= panneau.right() + 1 - Marge,
                     qPrintable(QStringLiteral("%1 au bord du panneau : %2 sur %3")
                                    .arg(nom).arg(droiteDansLePanneau).arg(panneau.right() + 1)));
        }
        fenetre->close();
    }});
    MontreModal(apropos);
}

void TestBoiteAPropos::entreeFerme()
{
    BoiteAPropos apropos;
    bool fermee = false;
    QuandModal({Titre, [&](QWidget* fenetre) {
        auto* fermer = Controle<QPushButton>(fenetre, "boutonOk");
        ATTEND_COMPARE(QApplication::focusWidget(), fermer);
        QCOMPARE(fermer->text(), QString("&Fermer"));
        QTest::keyClick(fermer, Qt::Key_Return);
        fermee = !fenetre->isVisible();
    }});
    MontreModal(apropos);
    QVERIFY(fermee);
}

int main(int argc, char* argv[])
{
    // The figures are French whatever the regional settings: test under the C locale, the
    // default of many servers.
    qputenv("LC_ALL", "C");
    QApplication application(argc, argv);
    TestBoiteAPropos test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_boite_a_propos.moc"
