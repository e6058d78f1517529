/*
 * Feeds sample files to LitEtatMemoire, which turns them into an EtatMemoire, then checks the five
 * texts FormateMemoire makes from such a state. Each _data slot fills the table that the slot of
 * the same name fetches row by row, so the column names and types must agree between the two. The
 * physical and address space tests give a sample for one half of the state and a missing path for
 * the other, which keeps the machine's own figures out; systeme alone reads the real ones. The
 * tests share constants only and can run in any order.
 */
#include "core/fichiers/Memoire.h"

#include <QString>
#include <QtTest>

#include <cstdint>
#include <limits>

namespace {

constexpr std::uint64_t Kio = 1024;
constexpr std::uint64_t Mio = Kio * Kio;
constexpr std::uint64_t Gio = Kio * Mio;
// 2^47 less one page of 4096 bytes: the user address space of an x86-64 process with four-level
// page tables.
constexpr std::uint64_t EspaceX86 = 0x7ffffffff000;

std::string Fixture(const QString& nom)
{
    // The macro must expand to a string literal, since the slash is joined to it at compile time.
    return std::string(KELVANE_FIXTURES_MEMINFO "/") + nom.toStdString();
}

// Given for the source a test does not look at. Leaving the default there would bring in figures
// that change from one machine to the next.
const std::string Absent = "/nonexistent/kelvane-meminfo";

} // namespace

class TestMemoire : public QObject {
    Q_OBJECT

private slots:
    void memoirePhysique_data();
    void memoirePhysique();
    void espaceAdresse_data();
    void espaceAdresse();
    void systeme();
    void textes_data();
    void textes();
};

void TestMemoire::memoirePhysique_data()
{
    // Values streamed into a row must have exactly the column's type, hence std::uint64_t(0) and
    // 67u where a bare 0 or 67 would be an int.
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<std::uint64_t>("totale");
    QTest::addColumn<std::uint64_t>("disponible");
    QTest::addColumn<std::uint32_t>("charge");
    // The load is the used share rounded to the nearest percent: (3 - 1) / 3 is 66.67 %, hence 67.
    QTest::newRow("3 Gio, deux tiers utilisés") << "3gio.txt" << 3 * Gio << 1 * Gio << 67u;
    // 64 Gio is 67108864 Kio, of which 27108864 are used: 40.4 %, hence 40. Neither total nor
    // available fits in 32 bits once in bytes.
    QTest::newRow("64 Gio, au-delà de 32 bits")
        << "64gio.txt" << 64 * Gio << std::uint64_t(40000000) * Kio << 40u;
    QTest::newRow("toute utilisée") << "pleine.txt" << 2 * Gio << std::uint64_t(0) << 100u;
    // An available figure that is missing gives a load of 0, whereas one that reads 0, in the row
    // above, gives 100. The total is still reported.
    QTest::newRow("sans MemAvailable") << "sans-disponible.txt" << 3 * Gio << std::uint64_t(0) << 0u;
    QTest::newRow("valeurs illisibles") << "illisible.txt" << std::uint64_t(0) << std::uint64_t(0) << 0u;
    QTest::newRow("fichier absent") << "absent.txt" << std::uint64_t(0) << std::uint64_t(0) << 0u;
}

void TestMemoire::memoirePhysique()
{
    QFETCH(QString, fichier);
    QFETCH(std::uint64_t, totale);
    QFETCH(std::uint64_t, disponible);
    QFETCH(std::uint32_t, charge);
    const auto etat = LitEtatMemoire(Fixture(fichier), Absent, EspaceX86);
    QCOMPARE(etat.physiqueTotale, totale);
    QCOMPARE(etat.physiqueDisponible, disponible);
    QCOMPARE(etat.charge, charge);
}

void TestMemoire::espaceAdresse_data()
{
    QTest::addColumn<QString>("maps");
    QTest::addColumn<std::uint64_t>("taille");
    QTest::addColumn<std::uint64_t>("disponible");
    // The fixture maps 0x2000 + 0x29000 + 0x21000 bytes of user space, and the kernel's
    // [vsyscall] page above it, which is not counted.
    QTest::newRow("x86-64") << "maps.txt" << EspaceX86 << EspaceX86 - 311296;
    // The space ends inside a mapping here: just the 4096 bytes below the end count as used, and
    // what lies beyond it is not subtracted.
    QTest::newRow("projection coupée par le haut de l'espace")
        << "maps.txt" << std::uint64_t(0x555555555000) << std::uint64_t(0x555555555000 - 4096);
    // With no mapping read, the whole space counts as available.
    QTest::newRow("rien de lisible") << "absent.txt" << EspaceX86 << EspaceX86;
}

void TestMemoire::espaceAdresse()
{
    QFETCH(QString, maps);
    QFETCH(std::uint64_t, taille);
    QFETCH(std::uint64_t, disponible);
    const auto etat = LitEtatMemoire(Absent, Fixture(maps), taille);
    QCOMPARE(etat.virtuelleTotale, taille);
    QCOMPARE(etat.virtuelleDisponible, disponible);
}

void TestMemoire::systeme()
{
    // Real figures vary, so only relations between them are checked. The running test is itself
    // mapped in memory, hence an available space strictly below the total.
    const auto etat = LitEtatMemoire();
    QVERIFY(etat.physiqueTotale > 0);
    QVERIFY(etat.physiqueDisponible <= etat.physiqueTotale);
    QVERIFY(etat.charge <= 100);
    QCOMPARE(etat.virtuelleTotale, TailleEspaceUtilisateur());
    QVERIFY(etat.virtuelleDisponible > 0);
    QVERIFY(etat.virtuelleDisponible < etat.virtuelleTotale);
}

void TestMemoire::textes_data()
{
    QTest::addColumn<std::uint64_t>("physique");
    QTest::addColumn<std::uint64_t>("physiqueDisponible");
    QTest::addColumn<std::uint32_t>("charge");
    QTest::addColumn<std::uint64_t>("virtuelle");
    QTest::addColumn<std::uint64_t>("virtuelleDisponible");
    QTest::addColumn<QString>("separateur");
    QTest::addColumn<QStringList>("textes");

    // The load is printed as given, not worked out again: 523272 Ko free out of 3145728 would make
    // 83 %, not 37.
    QTest::newRow("3 Gio, blanc") << 3 * Gio << std::uint64_t(523272) * Kio << 37u << 2 * Gio
                                  << std::uint64_t(2047) * Mio << " "
                                  << QStringList{"Mémoire physique : 3 072 Mo",
                                                 "Mémoire physique disponible : 523 272 Ko",
                                                 "Mémoire utilisée : 37 %",
                                                 "Mémoire virtuelle : 2 048 Mo",
                                                 "Mémoire virtuelle disponible : 2 096 128 Ko"};
    // The address space is one page short of 134217728 Mio and rounds up to it. In Kio,
    // 137438953472 less 4 for that page and 304 for the mappings leaves 137438953164.
    QTest::newRow("toute utilisée, français") << 64 * Gio << std::uint64_t(0) << 100u << EspaceX86
                                              << EspaceX86 - 311296 << "\u202F"
                                              << QStringList{"Mémoire physique : 65\u202F536 Mo",
                                                             "Mémoire physique disponible : 0 Ko",
                                                             "Mémoire utilisée : 100 %",
                                                             "Mémoire virtuelle : 134\u202F217\u202F728 Mo",
                                                             "Mémoire virtuelle disponible : "
                                                             "137\u202F438\u202F953\u202F164 Ko"};
    // 1.5 Mio and 1.5 Kio round up; 1023 bytes round to 1 Kio, 511 bytes to nothing.
    QTest::newRow("arrondis") << 3 * Mio / 2 << 3 * Kio / 2 << 0u << std::uint64_t(511) << std::uint64_t(1023)
                              << "." << QStringList{"Mémoire physique : 2 Mo",
                                                    "Mémoire physique disponible : 2 Ko",
                                                    "Mémoire utilisée : 0 %",
                                                    "Mémoire virtuelle : 0 Mo",
                                                    "Mémoire virtuelle disponible : 1 Ko"};
    // Rounding by adding half a unit before dividing would wrap here: the maximum plus 512 becomes
    // 511, which gives 0 Ko instead of 2^54.
    constexpr auto maxi = std::numeric_limits<std::uint64_t>::max();
    QTest::newRow("64 bits pleins, sans séparateur")
        << maxi << maxi << 100u << maxi << std::uint64_t(999) * Kio << ""
        << QStringList{"Mémoire physique : 17592186044416 Mo",
                       "Mémoire physique disponible : 18014398509481984 Ko",
                       "Mémoire utilisée : 100 %", "Mémoire virtuelle : 17592186044416 Mo",
                       "Mémoire virtuelle disponible : 999 Ko"};
}

void TestMemoire::textes()
{
    QFETCH(std::uint64_t, physique);
    QFETCH(std::uint64_t, physiqueDisponible);
    QFETCH(std::uint32_t, charge);
    QFETCH(std::uint64_t, virtuelle);
    QFETCH(std::uint64_t, virtuelleDisponible);
    QFETCH(QString, separateur);
    QFETCH(QStringList, textes);
    // Filled by position: four of the five fields have the same type, so a change in their order
    // would compile unnoticed.
    const EtatMemoire etat{physique, physiqueDisponible, charge, virtuelle, virtuelleDisponible};
    const auto formes = FormateMemoire(etat, separateur.toStdU16String());
    const QStringList obtenus{QString::fromStdU16String(formes.physique),
                              QString::fromStdU16String(formes.physiqueDisponible),
                              QString::fromStdU16String(formes.charge),
                              QString::fromStdU16String(formes.virtuelle),
                              QString::fromStdU16String(formes.virtuelleDisponible)};
    QCOMPARE(obtenus, textes);
}

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_APPLESS_MAIN(TestMemoire)
#include "tst_memoire.moc"
