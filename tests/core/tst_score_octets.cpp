// Byte layout of a score record and the dates it stores.
#include "core/scores/Score.h"

#include "support/Scores.h"

#include <QDate>
#include <QtTest>

#include <cmath>
#include <limits>

// QTest::addColumn and QFETCH look up the metatype of a column's type, so LangueEtudiee is
// declared here, at global scope, ahead of its use in nouveauScore_data.
Q_DECLARE_METATYPE(LangueEtudiee)

class TestScoreOctets : public QObject {
    Q_OBJECT

private slots:
    void exempleDePaul();
    void champsExtremesAllerRetour();
    void longueursHorsChampsRameneesAuChamp();
    void nouveauScore_data();
    void nouveauScore();
    void jourDepuis1899_data();
    void jourDepuis1899();
    void aujourdhuiEnHeureLocale();
    void jourStocke();
};

void TestScoreOctets::exempleDePaul()
{
    // Length byte 4 and "Paul" open the record, and zeros fill it up to byte 15. Bytes 16 to 23
    // hold 36526.0 as a little-endian double, bytes 24 to 27 the length 3 and "Ang". Three
    // little-endian 32-bit integers follow: 0x28 is 40, 0x1E is 30, 0x0F is 15.
    const QByteArray attendu = QByteArray::fromHex(
        "04 50 61 75 6C 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 C0 D5 E1 40"
        " 03 41 6E 67 28 00 00 00 1E 00 00 00 0F 00 00 00");
    QCOMPARE(attendu.size(), 40);
    const Score paul{"Paul", static_cast<double>(JourDepuis1899(2000, 1, 1)), "Ang", 40, 30, 15};
    QCOMPARE(OctetsDe(EncodeScore(paul)), attendu);

    const Score lu = DecodeScore(ScoresDe(attendu).at(0));
    QCOMPARE(lu.nom, std::string("Paul"));
    QCOMPARE(lu.date, 36526.0);
    QCOMPARE(lu.langue, std::string("Ang"));
    QCOMPARE(lu.reponses, 40);
    QCOMPARE(lu.reponsesJustes, 30);
    QCOMPARE(lu.note, 15);
}

void TestScoreOctets::champsExtremesAllerRetour()
{
    // The name has exactly 12 characters, the most its field keeps, two of them above 0x7F. The
    // largest int and the negative values show that numbers keep their width and sign.
    const Score score{"Zo\xEB M\xFCller-X", -1, "All", 2147483647, 0, -5};
    const OctetsScore octets = EncodeScore(score);
    const Score lu = DecodeScore(octets);
    QCOMPARE(lu.nom, score.nom);
    QCOMPARE(lu.date, -1.0);
    QCOMPARE(lu.langue, std::string("All"));
    QCOMPARE(lu.reponses, 2147483647);
    QCOMPARE(lu.note, -5);
    QCOMPARE(NoteDe(octets), -5);
}

void TestScoreOctets::longueursHorsChampsRameneesAuChamp()
{
    OctetsScore octets;
    octets.fill('x');
    // A length byte can claim more than its field holds: 200 must give 12 characters and 255 must
    // give 3, so reading stops at the end of the field.
    octets[0] = 200;
    octets[24] = 255;
    const Score lu = DecodeScore(octets);
    QCOMPARE(lu.nom, std::string(12, 'x'));
    QCOMPARE(NomDe(octets), std::string(12, 'x'));
    QCOMPARE(lu.langue, std::string(3, 'x'));
}

void TestScoreOctets::nouveauScore_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<LangueEtudiee>("langue");
    QTest::addColumn<QString>("nomStocke");
    QTest::addColumn<QString>("codeLangue");
    QTest::newRow("15 caractères coupés à 12") << "Abcdefghijklmno" << LangueEtudiee::Anglais << "Abcdefghijkl" << "Ang";
    QTest::newRow("12 caractères gardés") << "Abcdefghijkl" << LangueEtudiee::Allemand << "Abcdefghijkl" << "All";
    QTest::newRow("nom court") << "Al" << LangueEtudiee::Allemand << "Al" << "All";
}

void TestScoreOctets::nouveauScore()
{
    QFETCH(QString, nom);
    QFETCH(LangueEtudiee, langue);
    QFETCH(QString, nomStocke);
    QFETCH(QString, codeLangue);
    EtatExercice etat;
    etat.reponses = 7;
    etat.reponsesJustes = 3;
    etat.note = 9;
    etat.langue = langue;
    const Score score = NouveauScore(etat, nom.toStdString(), 45000);
    QCOMPARE(score.nom, nomStocke.toStdString());
    QCOMPARE(score.langue, codeLangue.toStdString());
    QCOMPARE(score.date, 45000.0);
    QCOMPARE(score.reponses, 7);
    QCOMPARE(score.reponsesJustes, 3);
    QCOMPARE(score.note, 9);
}

void TestScoreOctets::jourDepuis1899_data()
{
    QTest::addColumn<int>("annee");
    QTest::addColumn<int>("mois");
    QTest::addColumn<int>("jour");
    QTest::addColumn<int>("attendu");
    QTest::newRow("origine") << 1899 << 12 << 30 << 0;
    QTest::newRow("lendemain") << 1899 << 12 << 31 << 1;
    // 1900 has no 29 February: 1 January is day 2, 1 February day 33, and 1 March day 33 + 28 =
    // 61.
    QTest::newRow("1er mars 1900") << 1900 << 3 << 1 << 61;
    QTest::newRow("an 2000") << 2000 << 1 << 1 << 36526;
    QTest::newRow("29 février 2024") << 2024 << 2 << 29 << 45351;
    QTest::newRow("avant l'origine") << 1899 << 12 << 1 << -29;
}

void TestScoreOctets::jourDepuis1899()
{
    QFETCH(int, annee);
    QFETCH(int, mois);
    QFETCH(int, jour);
    QFETCH(int, attendu);
    QCOMPARE(JourDepuis1899(annee, static_cast<unsigned>(mois), static_cast<unsigned>(jour)), attendu);
}

void TestScoreOctets::aujourdhuiEnHeureLocale()
{
    // QDate::currentDate() is the local date, so a day counted in UTC would differ for part of the
    // day in other time zones.
    QCOMPARE(static_cast<qint64>(AujourdhuiLocal()), QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

void TestScoreOctets::jourStocke()
{
    QCOMPARE(JourStocke(36526.0), std::optional<std::int32_t>(36526));
    QCOMPARE(JourStocke(-657434.0), std::optional<std::int32_t>(-657434));
    QVERIFY(!JourStocke(std::nan("")));
    QVERIFY(!JourStocke(std::numeric_limits<double>::infinity()));
    QVERIFY(!JourStocke(1e300));
    // 1 January 10000: day 36526 for the year 2000, plus 20 cycles of 400 years at 146097 days
    // each. It fits an int32, so only a range check on the date refuses it.
    QVERIFY(!JourStocke(2958466.0));
}

QTEST_APPLESS_MAIN(TestScoreOctets)
#include "tst_score_octets.moc"
