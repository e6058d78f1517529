/*
 * Checks how an answer is judged and marked: Verifie compares it with the expected form, counts it
 * in an EtatExercice and updates the mark out of 20. Results build up in that state from call to
 * call, so the order of calls within a test matters, and tests start from a fresh state. Qt Test
 * feeds a slot with the rows of the slot of the same name ending in _data. Two tests pass a verb
 * line through AnalyseVerbes first, so that the cut made on loading and the judging are checked
 * together.
 */
#include "core/verbes/ChargeVerbes.h"
#include "core/exercice/Exercice.h"

#include <QtTest>

#include <memory>

class TestExercice : public QObject {
    Q_OBJECT

private slots:
    void etatDeDepart();
    void note_data();
    void note();
    void reponses_data();
    void reponses();
    void variantes_data();
    void variantes();
    void reponseHorsCodePageFausseMaisComptee_data();
    void reponseHorsCodePageFausseMaisComptee();
    void seuleLaFormeCoupeeEstJuste();
    void variantesCoupeesAvecLeChamp_data();
    void variantesCoupeesAvecLeChamp();
    void remiseAZero();
    void tableDuMode();
};

void TestExercice::etatDeDepart()
{
    const auto etat = std::make_unique<EtatExercice>();
    QCOMPARE(etat->reponses, 0);
    QCOMPARE(etat->reponsesJustes, 0);
    // With no answer yet there is no ratio to compute, so the mark starts at its maximum.
    QCOMPARE(etat->note, 20);
    QVERIFY(etat->mode == ModeExercice::Theme);
    QVERIFY(etat->ordre == OrdreExercice::Alphabetique);
    QVERIFY(etat->langue == LangueEtudiee::Anglais);
    QCOMPARE(etat->departAlphabetique, std::nullopt);
    QCOMPARE(NbVerbes(*etat), 0);
}

// The mark is 20 × right / total, rounded to the nearest integer, and a tie goes to the even one:
// 2.5 gives 2 but 7.5 gives 8. Rounding halves up would fail the 1/8, 5/8 and 21/40 rows, among
// others.
void TestExercice::note_data()
{
    QTest::addColumn<int>("justes");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("note");
    QTest::newRow("première juste") << 1 << 1 << 20;
    QTest::newRow("première fausse") << 0 << 1 << 0;
    QTest::newRow("1/8 : 2,5 donne 2") << 1 << 8 << 2;
    QTest::newRow("3/8 : 7,5 donne 8") << 3 << 8 << 8;
    QTest::newRow("5/8 : 12,5 donne 12") << 5 << 8 << 12;
    QTest::newRow("7/8 : 17,5 donne 18") << 7 << 8 << 18;
    // No tie here: 6.67 goes up to 7, and 2/3, at 13.33, goes down to 13.
    QTest::newRow("1/3") << 1 << 3 << 7;
    QTest::newRow("2/3") << 2 << 3 << 13;
    // 0.5 goes to the even 0, so a mark of 0 does not mean that no answer was right.
    QTest::newRow("1/40") << 1 << 40 << 0;
    QTest::newRow("17/40") << 17 << 40 << 8;
    QTest::newRow("19/40 : 9,5 donne 10") << 19 << 40 << 10;
    QTest::newRow("21/40 : 10,5 donne 10") << 21 << 40 << 10;
    // Likewise, 20 can be reached with one wrong answer.
    QTest::newRow("39/40 : 19,5 donne 20") << 39 << 40 << 20;
}

// The right answers come first, then the wrong ones; the mark depends on the counts only.
void TestExercice::note()
{
    QFETCH(int, justes);
    QFETCH(int, total);
    QFETCH(int, note);
    auto etat = std::make_unique<EtatExercice>();
    for (int i = 0; i < total; ++i) {
        // For 3 of 8, answers 0 to 2 are "went" and 3 to 7 are "goed".
        const bool juste = i < justes;
        QCOMPARE(Verifie(*etat, juste ? "went" : "goed", "went"), juste);
    }
    QCOMPARE(etat->reponses, total);
    QCOMPARE(etat->reponsesJustes, justes);
    QCOMPARE(etat->note, note);
}

void TestExercice::reponses_data()
{
    QTest::addColumn<QByteArray>("reponse");
    QTest::addColumn<QByteArray>("attendu");
    QTest::addColumn<bool>("juste");
    QTest::newRow("WENT pour went") << QByteArray("WENT") << QByteArray("went") << true;
    QTest::newRow("wEnT pour WENT") << QByteArray("wEnT") << QByteArray("WENT") << true;
    // Spaces typed around the answer are not trimmed; they count as characters on both sides, as
    // the row with spaces kept from the file shows.
    QTest::newRow("espace devant") << QByteArray(" went") << QByteArray("went") << false;
    QTest::newRow("espace derrière") << QByteArray("went ") << QByteArray("went") << false;
    QTest::newRow("espaces gardés du fichier") << QByteArray(" aller ") << QByteArray(" aller ") << true;
    // Upper-casing keeps accents: E and Ê stay different letters, while ê and Ê match.
    QTest::newRow("etre pour être") << QByteArray("etre") << QByteArray("\xEAtre") << false;
    QTest::newRow("ÊTRE pour être") << QByteArray("\xCATRE") << QByteArray("\xEAtre") << true;
    // Each character maps to a single one, so ß is not expanded to SS and matches only itself.
    QTest::newRow("SCHLOSS pour schloß") << QByteArray("SCHLOSS") << QByteArray("schlo\xDF") << false;
    QTest::newRow("SCHLOß pour schloß") << QByteArray("SCHLO\xDF") << QByteArray("schlo\xDF") << true;
    QTest::newRow("ŒUVRER pour œuvrer") << QByteArray("\x8CUVRER") << QByteArray("\x9Cuvrer") << true;
    QTest::newRow("préfixe seulement") << QByteArray("wen") << QByteArray("went") << false;
    QTest::newRow("vide pour went") << QByteArray() << QByteArray("went") << false;
    QTest::newRow("vide pour vide") << QByteArray() << QByteArray() << true;
}

void TestExercice::reponses()
{
    QFETCH(QByteArray, reponse);
    QFETCH(QByteArray, attendu);
    QFETCH(bool, juste);
    auto etat = std::make_unique<EtatExercice>();
    // Starting at 2 right out of 3, a right answer gives 3/4, hence 15, and a wrong one 2/4, hence
    // 10. The mark field still holds its initial 20, so the result must come from the counts.
    etat->reponses = 3;
    etat->reponsesJustes = 2;
    QCOMPARE(Verifie(*etat, reponse.toStdString(), attendu.toStdString()), juste);
    QCOMPARE(etat->reponses, 4);
    QCOMPARE(etat->reponsesJustes, juste ? 3 : 2);
    QCOMPARE(etat->note, juste ? 15 : 10);
}

// A field may list its accepted forms between slashes: the answer must be one of them, typed
// whole, under the same upper-casing as a single form.
void TestExercice::variantes_data()
{
    QTest::addColumn<QByteArray>("reponse");
    QTest::addColumn<QByteArray>("attendu");
    QTest::addColumn<bool>("juste");
    QTest::newRow("première variante") << QByteArray("was") << QByteArray("was/were") << true;
    QTest::newRow("dernière variante") << QByteArray("were") << QByteArray("was/were") << true;
    QTest::newRow("variante du milieu") << QByteArray("sowed") << QByteArray("sown/sowed/sewn") << true;
    QTest::newRow("casse mêlée") << QByteArray("WeRe") << QByteArray("WAS/were") << true;
    QTest::newRow("accent mis en capitale")
        << QByteArray("GESP\xDCLT") << QByteArray("gesp\xFClt/gesp\xE4lt") << true;
    // The slash separates variants and belongs to none of them, so an answer containing one
    // matches nothing here.
    QTest::newRow("champ tapé en entier") << QByteArray("was/were") << QByteArray("was/were") << false;
    QTest::newRow("variante et barre") << QByteArray("was/") << QByteArray("was/were") << false;
    QTest::newRow("barre et variante") << QByteArray("/were") << QByteArray("was/were") << false;
    QTest::newRow("à cheval sur la barre") << QByteArray("s/w") << QByteArray("was/were") << false;
    QTest::newRow("préfixe d'une variante") << QByteArray("wer") << QByteArray("was/were") << false;
    QTest::newRow("vide pour deux variantes") << QByteArray() << QByteArray("was/were") << false;
    // Spaces next to a slash are layout and are dropped from the variants; the learner must not
    // type them.
    QTest::newRow("espaces autour de la barre : la première")
        << QByteArray("was") << QByteArray("was / were") << true;
    QTest::newRow("espaces autour de la barre : la seconde")
        << QByteArray("were") << QByteArray("was  /  were") << true;
    QTest::newRow("espaces autour de la barre : l'espace tapé est faux")
        << QByteArray(" were") << QByteArray("was / were") << false;
    QTest::newRow("espace dans une variante gardé")
        << QByteArray("faire cuire") << QByteArray("cuire / faire cuire") << true;
    // Only the spaces touching a slash are dropped. One at the outer edge of the field, against
    // the star that delimits it in the verb file, is part of the variant and has to be typed.
    QTest::newRow("espace contre l'étoile gardé") << QByteArray(" was") << QByteArray(" was/were") << true;
    QTest::newRow("espace contre l'étoile à taper") << QByteArray("was") << QByteArray(" was/were") << false;
    // Without a slash the field is a single form, compared as it stands, trailing space included.
    QTest::newRow("sans barre, les espaces se tapent") << QByteArray("was") << QByteArray("was ") << false;
    QTest::newRow("sans barre, espace tapé") << QByteArray("was ") << QByteArray("was ") << true;
    // An empty piece beside a slash is not a variant. Otherwise a stray slash in the verb file
    // would make an empty answer right.
    QTest::newRow("barre finale : la variante") << QByteArray("was") << QByteArray("was/") << true;
    QTest::newRow("barre finale : vide faux") << QByteArray() << QByteArray("was/") << false;
    QTest::newRow("barre initiale : vide faux") << QByteArray() << QByteArray("/were") << false;
    QTest::newRow("double barre : la variante") << QByteArray("were") << QByteArray("was//were") << true;
    QTest::newRow("double barre : vide faux") << QByteArray() << QByteArray("was//were") << false;
    // Only a field with nothing in it accepts an empty answer; a lone slash leaves no variant at
    // all, so no answer is right.
    QTest::newRow("champ vide : vide juste") << QByteArray() << QByteArray() << true;
    QTest::newRow("barre seule : vide faux") << QByteArray() << QByteArray("/") << false;
    QTest::newRow("barre seule : barre fausse") << QByteArray("/") << QByteArray("/") << false;
    QTest::newRow("barres seules : vide faux") << QByteArray() << QByteArray("//") << false;
    QTest::newRow("barres et espaces : vide faux") << QByteArray() << QByteArray("/ /") << false;
    QTest::newRow("barres et espaces : espace faux") << QByteArray(" ") << QByteArray("/ /") << false;
}

void TestExercice::variantes()
{
    QFETCH(QByteArray, reponse);
    QFETCH(QByteArray, attendu);
    QFETCH(bool, juste);
    auto etat = std::make_unique<EtatExercice>();
    QCOMPARE(Verifie(*etat, reponse.toStdString(), attendu.toStdString()), juste);
    QCOMPARE(etat->reponses, 1);
    QCOMPARE(etat->reponsesJustes, juste ? 1 : 0);
}

void TestExercice::reponseHorsCodePageFausseMaisComptee_data()
{
    QTest::addColumn<QByteArray>("attendu");
    QTest::newRow("forme ordinaire") << QByteArray("went");
    // Tells a missing answer from an empty one: were nullopt treated as an empty string, it would
    // match this empty form.
    QTest::newRow("forme vide") << QByteArray();
}

void TestExercice::reponseHorsCodePageFausseMaisComptee()
{
    QFETCH(QByteArray, attendu);
    auto etat = std::make_unique<EtatExercice>();
    // The right answer comes first so that the second one shows in the mark: 1 of 2 gives 10,
    // which an uncounted answer would leave at 20.
    QVERIFY(Verifie(*etat, attendu.toStdString(), attendu.toStdString()));
    QVERIFY(!Verifie(*etat, std::nullopt, attendu.toStdString()));
    QCOMPARE(etat->reponses, 2);
    QCOMPARE(etat->reponsesJustes, 1);
    QCOMPARE(etat->note, 10);
}

// A form cut to 20 characters on loading is right only as cut.
void TestExercice::seuleLaFormeCoupeeEstJuste()
{
    const LectureVerbes lecture = AnalyseVerbes("a*b*c*s'occuper de quelque chose");
    QCOMPARE(lecture.verbes.size(), std::size_t{1});
    // A reference into `lecture`, which must therefore outlive the checks below.
    const std::string& attendu = lecture.verbes[0].traduction;
    auto etat = std::make_unique<EtatExercice>();
    QVERIFY(!Verifie(*etat, "s'occuper de quelque chose", attendu));
    // "s'occuper de quelque" is exactly 20 characters long, so the space and "chose" are lost. The
    // upper-case answer shows that the cut form is still compared without regard to case.
    QVERIFY(Verifie(*etat, "S'OCCUPER DE QUELQUE", attendu));
}

// The 20 characters are those of the whole field, slashes included. The limit never leaves a
// cut variant to be judged right: the variant it cuts is dropped whole, with those beyond it.
void TestExercice::variantesCoupeesAvecLeChamp_data()
{
    QTest::addColumn<QByteArray>("champ");
    QTest::addColumn<QByteArray>("garde");
    QTest::addColumn<QByteArrayList>("justes");
    QTest::addColumn<QByteArrayList>("fausses");
    // The limit falls after "broadcast/broadcaste". The incomplete second variant is dropped with
    // its slash, so neither the fragment nor the full word is accepted.
    QTest::newRow("la variante coupée s'en va")
        << QByteArray("broadcast/broadcasted") << QByteArray("broadcast")
        << QByteArrayList{"broadcast"} << QByteArrayList{"broadcaste", "broadcasted"};
    // The first 15 characters hold two whole variants and their slashes; the five left would keep
    // "spoil", a plausible word that must not become an accepted answer.
    QTest::newRow("coupée puis une autre")
        << QByteArray("spoilt/spoiled/spoilded/x") << QByteArray("spoilt/spoiled")
        << QByteArrayList{"spoilt", "spoiled"} << QByteArrayList{"spoil", "spoilded", "x"};
    // 9 + 1 + 10 characters fill the limit exactly. The next character is a slash, so the second
    // variant is whole and stays.
    QTest::newRow("variante de 20 caractères tout juste")
        << QByteArray("abcdefghi/0123456789/xyz") << QByteArray("abcdefghi/0123456789")
        << QByteArrayList{"abcdefghi", "0123456789"} << QByteArrayList{"xyz"};
    // The spaces before the dropped slash must go too: in a field without a slash they would
    // count, and "was" alone would be wrong.
    QTest::newRow("espaces avant la variante coupée")
        << QByteArray("was  /  weeeeeeeeeeeeeere") << QByteArray("was")
        << QByteArrayList{"was"} << QByteArrayList{"was ", "weeeeeeeeeeee"};
    // The slash is kept on purpose: an emptied field would accept an empty answer, whereas a lone
    // slash accepts none.
    QTest::newRow("rien d'entier : aucune réponse juste")
        << QByteArray(" / abcdefghijklmnopqrstuvwxyz") << QByteArray("/")
        << QByteArrayList{} << QByteArrayList{"", " ", "abcdefghijklmnop"};
    // With no whole variant ahead of it to fall back on, the first form is cut to 20 characters
    // instead of being dropped.
    QTest::newRow("première forme trop longue : coupée comme une forme seule")
        << QByteArray("abcdefghijklmnopqrstuvwxyz/abc") << QByteArray("abcdefghijklmnopqrst")
        << QByteArrayList{"abcdefghijklmnopqrst"} << QByteArrayList{"abc"};
    QTest::newRow("20 caractères : rien ne change")
        << QByteArray("spoilt/spoiled/spoil") << QByteArray("spoilt/spoiled/spoil")
        << QByteArrayList{"spoilt", "spoiled", "spoil"} << QByteArrayList{};
}

void TestExercice::variantesCoupeesAvecLeChamp()
{
    QFETCH(QByteArray, champ);
    QFETCH(QByteArray, garde);
    QFETCH(QByteArrayList, justes);
    QFETCH(QByteArrayList, fausses);
    // The same field is tried as preterit, then as translation, so both places must follow the
    // same cutting rule. The literal is split after \xE2 because the c of "cher" is a hexadecimal
    // digit and would be read as part of the escape.
    for (const QByteArray& ligne : {"spoil*" + champ + "*spoilt*g\xE2" "cher", "a*b*c*" + champ}) {
        const LectureVerbes lecture = AnalyseVerbes(ligne.toStdString());
        QCOMPARE(lecture.verbes.size(), std::size_t{1});
        const Verbe& verbe = lecture.verbes[0];
        // The first line starts with "spoil" and the second with "a", which tells which field
        // holds the tested text.
        const std::string& attendu = ligne.startsWith("spoil") ? verbe.preterit : verbe.traduction;
        QCOMPARE(QByteArray::fromStdString(attendu), garde);
        auto etat = std::make_unique<EtatExercice>();
        // The answer is passed as the message, so a failure names the one that was misjudged.
        for (const QByteArray& reponse : justes)
            QVERIFY2(Verifie(*etat, reponse.toStdString(), attendu), reponse.constData());
        for (const QByteArray& reponse : fausses)
            QVERIFY2(!Verifie(*etat, reponse.toStdString(), attendu), reponse.constData());
    }
}

void TestExercice::remiseAZero()
{
    auto etat = std::make_unique<EtatExercice>();
    Verifie(*etat, "x", "went");
    Verifie(*etat, "went", "went");
    Verifie(*etat, "x", "went");
    // Position and draw are given values other than their initial ones, to show that the reset
    // touches the counts and the mark only.
    etat->indiceVerbe = 4;
    etat->positionTirage = 2;
    etat->tirage = {8};
    RemetAZero(*etat);
    QCOMPARE(etat->reponses, 0);
    QCOMPARE(etat->reponsesJustes, 0);
    QCOMPARE(etat->note, 20);
    QCOMPARE(etat->indiceVerbe, std::optional<std::size_t>(4));
    QCOMPARE(etat->positionTirage, std::size_t{2});
    QCOMPARE(etat->tirage, std::vector<std::size_t>{8});
    // A count left over from before the reset would show here: 2 right of 4 would give 10 instead
    // of 20.
    QVERIFY(Verifie(*etat, "went", "went"));
    QCOMPARE(etat->note, 20);
}

void TestExercice::tableDuMode()
{
    auto etat = std::make_unique<EtatExercice>();
    etat->mode = ModeExercice::Theme;
    // Addresses are compared because both tables are empty here and their contents would not tell
    // them apart. It also requires a reference to the state's own table, not a copy.
    QCOMPARE(&TableDuMode(*etat), &etat->verbesParTraduction);
    etat->mode = ModeExercice::Version;
    QCOMPARE(&TableDuMode(*etat), &etat->verbesDuFichier);
}

QTEST_APPLESS_MAIN(TestExercice)
#include "tst_exercice.moc"
