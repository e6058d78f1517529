// The main window driven as a learner drives it: the setup chain, answers typed and validated,
// "&Suivant" and "&Arrêter", the menu commands and their check marks.

#include "support/Attente.h"
#include "support/SeanceKelvane.h"
#include "support/TemoinFenetres.h"

#include "ui/Terminaison.h"

#include <QAccessible>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace {

const QColor Bleu = Qt::blue;
const QColor Rouge = Qt::red;
const QColor Noir = Qt::black;

// Answers the three questions of the verb shown with its right forms.
void RepondJuste(const SeanceKelvane& s, const std::array<const char*, 3>& champs,
                 const std::array<const char*, 3>& formes)
{
    for (std::size_t i = 0; i < champs.size(); ++i)
        s.Repond(champs[i], QString::fromUtf8(formes[i]));
}

// Sends one key to whatever has the keyboard: the focus widget, or the window without one.
void TapeAuFocus(const SeanceKelvane& s, Qt::Key touche)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : s.fenetre.get(), touche);
}

QList<QWidget*> FenetresMontrees()
{
    QList<QWidget*> montrees;
    for (QWidget* fenetre : QApplication::topLevelWidgets())
        if (fenetre->isVisible())
            montrees << fenetre;
    return montrees;
}

// The controls of the client area that are shown, the status bar and the flag aside.
QStringList ControlesMontres(const SeanceKelvane& s)
{
    QStringList montres;
    const auto enfants = s.fenetre->centralWidget()->findChildren<QWidget*>(
        QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* controle : enfants)
        if (controle->isVisible() && controle->objectName() != u"cadreScore"
            && !controle->objectName().startsWith(u"drapeau"))
            montres << controle->objectName();
    return montres;
}

// What a control is to say with the focus, as its description. Where Qt announces (6.8), that
// goes by an announcement, which no test here can hear, and the description says nothing.
QString DitAvecLeFocus(const QString& texte)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    Q_UNUSED(texte);
    return {};
#else
    return texte;
#endif
}

QString NomAccessible(QWidget* controle)
{
    return QAccessible::queryAccessibleInterface(controle)->text(QAccessible::Name);
}

} // namespace

class TestFenetrePrincipale : public QObject {
    Q_OBJECT

private slots:
    void creation();
    void barreDeStatutEspacee();
    void premiereReponseEnTheme_data();
    void premiereReponseEnTheme();
    void verbeEnVersion();
    void suivantRevientAuPremier_data();
    void suivantRevientAuPremier();
    void tirageJusquAuBout();
    void arreter_data();
    void arreter();
    void altAOuvreAideQuandArreterEstCache();
    void coches_data();
    void coches();
    void noteRAZAuMilieuDuVerbe();
    void ordreDuClavier();
    void verdictAnnonce_data();
    void verdictAnnonce();
    void sansVerbeRienNeChange_data();
    void sansVerbeRienNeChange();
    void frappeRapideApresSuivant_data();
    void frappeRapideApresSuivant();
    void remarquesDesFichiersDeVerbes();
    void fichierUtf8DUnEditeurLinux();
    void remarquesUneFoisParFichier();
    void erreurDeLecture();
};

void TestFenetrePrincipale::creation()
{
    SeanceKelvane s;
    s.fenetre = std::make_unique<FenetrePrincipale>(s.etat, s.scores);
    s.fenetre->show(); // as it would appear without the setup chain

    s.VerifieBarre(QString(), QString(), QStringLiteral("20"),
                   s.fenetre->palette().color(QPalette::WindowText));
    QCOMPARE(NbVerbes(s.etat), 3);
    QVERIFY(s.etat.langue == LangueEtudiee::Anglais);
    QVERIFY(s.etat.mode == ModeExercice::Theme);
    QVERIFY(s.etat.ordre == OrdreExercice::Alphabetique);
    QCOMPARE(s.etat.departAlphabetique, std::nullopt);
    QVERIFY(s.action("actionTheme")->isChecked() && !s.action("actionVersion")->isChecked());
    QVERIFY(s.action("actionAlphabetique")->isChecked() && !s.action("actionTirageAuSort")->isChecked());
    QVERIFY(!s.c("drapeauAnglais")->isHidden());
    QVERIFY(s.c("drapeauAllemand")->isHidden());

    // A fixed window whose client area, below the menu bar, is the designed 483 x 329.
    QCOMPARE(s.fenetre->windowTitle(), QStringLiteral("Kelvane"));
    QCOMPARE(s.fenetre->centralWidget()->size(), QSize(483, 329));
    QCOMPARE(s.fenetre->minimumSize(), s.fenetre->maximumSize());
    // The menu bar as Qt's layout sizes it: the height it needs at the window's width.
    const int barre = s.fenetre->menuBar()->heightForWidth(s.fenetre->width());
    QCOMPARE(s.fenetre->size().height(),
             329 + (barre > 0 ? barre : s.fenetre->menuBar()->sizeHint().height()));
    QVERIFY(!(s.fenetre->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(s.fenetre->windowFlags() & Qt::WindowCloseButtonHint);

    QStringList menu;
    for (QAction* titre : s.fenetre->menuBar()->actions()) {
        menu << titre->text();
        for (QAction* item : titre->menu()->actions())
            menu << QStringLiteral("  ") + (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    QCOMPARE(menu, QStringList({"&Fichier", "  &Langue", "  Note : RA&Z", "  -",
                                "  Score : &consulter", "  Score : &effacer", "  -", "  &Quitter",
                                "&Options", "  &Thème", "  &Version", "  -", "  &Alphabétique...",
                                "  Tirage au &sort...", "  Revoir les &erreurs", "&Aide",
                                "  &Utilisation", "  -",
                                "  &Copyright...", "  &A propos..."}));
}

// Each caption of the status bar ends a space short of the figure it introduces, and the mark
// a space short of "/20": the bar reads "Note : 20 /20", whatever the font's widths.
void TestFenetrePrincipale::barreDeStatutEspacee()
{
    SeanceKelvane s;
    DEMARRE(s);
    s.Repond("champInfinitif", QStringLiteral("go"));
    const std::pair<const char*, const char*> voisins[] = {
        {"titreNombreReponses", "libelleNombreReponses"}, {"titreBonnesReponses", "libelleBonnesReponses"}, {"titreNote", "libelleNote"}, {"libelleNote", "titreSurVingt"}};
    for (const auto& [gauche, droite] : voisins) {
        auto* texte = s.c<QLabel>(gauche);
        const QFontMetrics mesures(texte->font());
        const int fin = texte->x() + mesures.horizontalAdvance(texte->text().trimmed());
        const int ecart = s.c(droite)->x() - fin;
        const int espace = mesures.horizontalAdvance(u' ');
        QVERIFY2(ecart >= espace, qPrintable(QStringLiteral("%1 -> %2 : %3 px, une espace : %4 px")
                                                  .arg(gauche, droite)
                                                  .arg(ecart)
                                                  .arg(espace)));
        QVERIFY2(fin <= texte->geometry().right() + 1, gauche);
    }
}

void TestFenetrePrincipale::premiereReponseEnTheme_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<bool>("juste");

    QTest::newRow("la forme exacte") << "go" << true;
    QTest::newRow("en majuscules") << "GO" << true;
    QTest::newRow("une autre forme") << "goes" << false;
    QTest::newRow("Entrée tout de suite") << "" << false;
    QTest::newRow("une espace en tête") << " go" << false;
    QTest::newRow("hors Windows-1252") << QString::fromUtf8("g\u014D") << false;
}

// Theme mode: the translation is given on top, the infinitive asked first.
void TestFenetrePrincipale::premiereReponseEnTheme()
{
    QFETCH(QString, tape);
    QFETCH(bool, juste);
    SeanceKelvane s;
    DEMARRE(s);

    auto* traduction = s.c<QLineEdit>("champTraduction");
    QCOMPARE(traduction->text(), QStringLiteral("aller"));
    QVERIFY(traduction->isReadOnly());
    QCOMPARE(traduction->y(), 30);
    QCOMPARE(s.c("champInfinitif")->y(), 80);
    QCOMPARE(s.c("libelleInfinitif")->y(), 85);
    QCOMPARE(s.c("boutonValideInfinitif")->y(), 80);
    QCOMPARE(s.ChampsMontres(), QStringList({"champInfinitif", "champTraduction"}));
    QVERIFY(s.c("libelleInfinitif")->isVisible());
    QVERIFY(!s.c("boutonValideInfinitif")->isVisible());

    s.Repond("champInfinitif", tape);

    auto* infinitif = s.c<QLineEdit>("champInfinitif");
    QCOMPARE(infinitif->text(), QStringLiteral("go"));
    QVERIFY(infinitif->isReadOnly());
    QCOMPARE(s.CouleurTexte("champInfinitif"), juste ? Bleu : Rouge);
    QCOMPARE(s.c("imageRit")->isVisible(), juste);
    QCOMPARE(s.c("imagePleure")->isVisible(), !juste);
    s.VerifieBarre("1", juste ? "1" : "0", juste ? "20" : "0", juste ? Noir : Rouge);
    QVERIFY(!s.c("boutonValideInfinitif")->isVisible());
    QVERIFY(!s.c("libelleInfinitif")->isVisible());
    QVERIFY(s.c("libellePreterit")->isVisible());
    QCOMPARE(QApplication::focusWidget(), s.c("champPreterit"));
}

// Version mode: the infinitive is given, the three others asked down to the translation.
void TestFenetrePrincipale::verbeEnVersion()
{
    SeanceKelvane s;
    DEMARRE(s, {DrapeauAnglais(), ModeVersion(), OrdreParDefaut(), VerbeDeDepart(1)});
    QVERIFY(s.action("actionVersion")->isChecked() && !s.action("actionTheme")->isChecked());

    QCOMPARE(s.c<QLineEdit>("champInfinitif")->text(), QStringLiteral("begin"));
    QVERIFY(s.c<QLineEdit>("champInfinitif")->isReadOnly());
    const std::pair<const char*, int> hauts[] = {
        {"champInfinitif", 30}, {"champPreterit", 80}, {"champParticipe", 130}, {"champTraduction", 180}};
    for (const auto& [champ, haut] : hauts)
        QCOMPARE(s.c(champ)->y(), haut);
    QCOMPARE(s.c("libellePreterit")->y(), 85);

    // A character typed and erased leaves the validation button shown.
    auto* preterit = s.c<QLineEdit>("champPreterit");
    QTest::keyClick(preterit, Qt::Key_X);
    QTest::keyClick(preterit, Qt::Key_Backspace);
    QVERIFY(s.c("boutonValidePreterit")->isVisible());
    QVERIFY(preterit->text().isEmpty());
    QTest::keyClicks(preterit, QStringLiteral("BEGAN"));
    QTest::keyClick(preterit, Qt::Key_Return);
    QCOMPARE(preterit->text(), QStringLiteral("began"));
    QCOMPARE(s.CouleurTexte("champPreterit"), Bleu);

    // The second answer, wrong, validated with its button.
    auto* participe = s.c<QLineEdit>("champParticipe");
    QCOMPARE(QApplication::focusWidget(), participe);
    QTest::keyClicks(participe, QStringLiteral("begined"));
    QTest::mouseClick(s.c("boutonValideParticipe"), Qt::LeftButton);
    QCOMPARE(participe->text(), QStringLiteral("begun"));
    QCOMPARE(s.CouleurTexte("champParticipe"), Rouge);
    s.VerifieBarre("2", "1", "10", Noir);

    // The face of the last answer stays while the next one is asked.
    QVERIFY(s.c("imagePleure")->isVisible());
    QVERIFY(s.c("libelleTraduction")->isVisible());
    s.Repond("champTraduction", QStringLiteral("commencer"));
    QVERIFY(s.c("imageRit")->isVisible() && !s.c("imagePleure")->isVisible());
    s.VerifieBarre("3", "2", "13", Noir);

    QVERIFY(s.c("boutonSuivant")->isVisible() && s.c("boutonArreter")->isVisible());
    QCOMPARE(QApplication::focusWidget(), s.c("boutonSuivant"));
    QCOMPARE(s.ChampsMontres(), QStringList({"champInfinitif", "champPreterit", "champParticipe", "champTraduction"}));
    QVERIFY(!s.c("boutonValideInfinitif")->isVisible());
    QVERIFY(!s.c("libelleInfinitif")->isVisible());

    // A validated field can be neither edited nor validated again.
    QTest::keyClicks(preterit, QStringLiteral("x"));
    QTest::keyClick(preterit, Qt::Key_Return);
    QCOMPARE(preterit->text(), QStringLiteral("began"));
    QVERIFY(!s.c("boutonValidePreterit")->isVisible());
    QCOMPARE(s.etat.reponses, 3);
}

void TestFenetrePrincipale::suivantRevientAuPremier_data()
{
    QTest::addColumn<QString>("comment");
    QTest::newRow("Entrée") << "Entrée";
    QTest::newRow("Espace") << "Espace";
    QTest::newRow("lettre S seule") << "S";
    QTest::newRow("Alt+S") << "Alt+S";
    QTest::newRow("clic") << "clic";
}

// The walk started at the last verb goes on with the first.
void TestFenetrePrincipale::suivantRevientAuPremier()
{
    QFETCH(QString, comment);
    SeanceKelvane s;
    DEMARRE(s, ChaineParDefaut(3));
    QCOMPARE(s.c<QLineEdit>("champTraduction")->text(), QString::fromUtf8("être"));
    RepondJuste(s, {"champInfinitif", "champPreterit", "champParticipe"}, {"be", "was", "been"});

    auto* suivant = s.c<QPushButton>("boutonSuivant");
    if (comment == "Entrée")
        QTest::keyClick(suivant, Qt::Key_Return);
    else if (comment == "Espace")
        QTest::keyClick(suivant, Qt::Key_Space);
    else if (comment == "S")
        QTest::keyClick(suivant, Qt::Key_S);
    else if (comment == "Alt+S")
        QTest::keyClick(s.fenetre.get(), Qt::Key_S, Qt::AltModifier);
    else
        QTest::mouseClick(suivant, Qt::LeftButton);

    ATTEND_COMPARE(s.etat.indiceVerbe, std::optional<std::size_t>(0));
    QCOMPARE(s.c<QLineEdit>("champTraduction")->text(), QStringLiteral("aller"));
    QCOMPARE(s.CouleurTexte("champInfinitif"), Bleu);
    QVERIFY(s.c<QLineEdit>("champInfinitif")->text().isEmpty());
    QVERIFY(!s.c<QLineEdit>("champInfinitif")->isReadOnly());
    QCOMPARE(s.ChampsMontres(), QStringList({"champInfinitif", "champTraduction"}));
    QVERIFY(!suivant->isVisible() && !s.c("boutonArreter")->isVisible());
    QVERIFY(!s.c("imageRit")->isVisible() && !s.c("imagePleure")->isVisible());
    s.VerifieBarre("3", "3", "20", Noir);
    QCOMPARE(QApplication::focusWidget(), s.c("champInfinitif"));

    // Hidden, "&Suivant" no longer answers its access letter.
    QTest::keyClick(s.fenetre.get(), Qt::Key_S, Qt::AltModifier);
    QTest::qWait(300);
    QCOMPARE(s.etat.indiceVerbe, std::optional<std::size_t>(0));
}

// A draw of two verbs: the score is reset before the count is asked, the two verbs differ,
// and "&Suivant" after the second leaves the window empty.
void TestFenetrePrincipale::tirageJusquAuBout()
{
    SeanceKelvane s;
    QString nbReponsesDerriere;
    DEMARRE(s, {DrapeauAnglais(), ModeParDefaut(), OrdreAleatoire(),
                NombreATirer(2, [&] {
                    nbReponsesDerriere = s.c<QLabel>("libelleNombreReponses")->text();
                })});
    QCOMPARE(nbReponsesDerriere, QStringLiteral("0"));
    QVERIFY(s.action("actionTirageAuSort")->isChecked() && !s.action("actionAlphabetique")->isChecked());

    QList<std::size_t> demandes;
    for (int verbe = 0; verbe < 2; ++verbe) {
        QVERIFY(s.etat.indiceVerbe && *s.etat.indiceVerbe < 3);
        demandes << *s.etat.indiceVerbe;
        for (const char* champ : {"champInfinitif", "champPreterit", "champParticipe"})
            s.Repond(champ, QStringLiteral("?"));
        QTest::keyClick(s.c("boutonSuivant"), Qt::Key_Return);
    }
    QVERIFY(demandes[0] != demandes[1]);
    QVERIFY(s.ChampsMontres().isEmpty());
    QVERIFY(!s.c("boutonSuivant")->isVisible() && !s.c("boutonArreter")->isVisible());
    QVERIFY(!s.c("imageRit")->isVisible() && !s.c("imagePleure")->isVisible());
    s.VerifieBarre("6", "0", "0", Rouge);
}

void TestFenetrePrincipale::arreter_data()
{
    QTest::addColumn<QString>("comment");
    QTest::newRow("clic") << "clic";
    QTest::newRow("Alt+A") << "Alt+A";
    QTest::newRow("lettre A seule sur Suivant") << "A";
}

// "&Arrêter" empties the window and keeps the counts; Alt+A presses it, not the "&Aide" menu.
void TestFenetrePrincipale::arreter()
{
    QFETCH(QString, comment);
    SeanceKelvane s;
    DEMARRE(s);
    RepondJuste(s, {"champInfinitif", "champPreterit", "champParticipe"}, {"go", "went", "gone"});

    auto* arreter = s.c<QPushButton>("boutonArreter");
    QCOMPARE(arreter->focusPolicy(), Qt::NoFocus);
    if (comment == "clic")
        QTest::mouseClick(arreter, Qt::LeftButton);
    else if (comment == "Alt+A")
        QTest::keyClick(s.fenetre.get(), Qt::Key_A, Qt::AltModifier);
    else
        QTest::keyClick(s.c("boutonSuivant"), Qt::Key_A);

    QVERIFY(!QApplication::activePopupWidget());
    ATTEND_VERIFIE(s.ChampsMontres().isEmpty());
    QVERIFY(!arreter->isVisible() && !s.c("boutonSuivant")->isVisible());
    s.VerifieBarre("3", "3", "20", Noir);
    QCOMPARE(s.etat.indiceVerbe, std::optional<std::size_t>(0));
}

void TestFenetrePrincipale::altAOuvreAideQuandArreterEstCache()
{
    SeanceKelvane s;
    DEMARRE(s);
    QTest::keyClick(s.fenetre.get(), Qt::Key_A, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("menuAide"));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTest::keyClick(s.fenetre->menuBar(), Qt::Key_Escape);
    QCOMPARE(s.ChampsMontres(), QStringList({"champInfinitif", "champTraduction"}));
}

void TestFenetrePrincipale::coches_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("item");
    QTest::addColumn<QList<Etape>>("dialogues");
    QTest::addColumn<bool>("theme");
    QTest::addColumn<bool>("aleatoire");

    QTest::newRow("Version") << int(Qt::Key_O) << int(Qt::Key_V)
                             << QList<Etape>{OrdreParDefaut(), VerbeDeDepart()} << false << false;
    QTest::newRow("Thème déjà coché") << int(Qt::Key_O) << int(Qt::Key_T)
                                      << QList<Etape>{OrdreParDefaut(), VerbeDeDepart()} << true
                                      << false;
    QTest::newRow("Thème, ordre aléatoire") << int(Qt::Key_O) << int(Qt::Key_T)
                                            << QList<Etape>{OrdreAleatoire(), NombreATirer(1)}
                                            << true << true;
    QTest::newRow("Tirage au sort") << int(Qt::Key_O) << int(Qt::Key_S)
                                    << QList<Etape>{NombreATirer(3)} << true << true;
    QTest::newRow("Alphabétique déjà coché") << int(Qt::Key_O) << int(Qt::Key_A)
                                             << QList<Etape>{VerbeDeDepart(2)} << true << false;
    QTest::newRow("Langue, Version, aléatoire")
        << int(Qt::Key_F) << int(Qt::Key_L)
        << QList<Etape>{DrapeauAnglais(), ModeVersion(), OrdreAleatoire(), NombreATirer(2)}
        << false << true;
    QTest::newRow("Note : RAZ") << int(Qt::Key_F) << int(Qt::Key_Z) << QList<Etape>{} << true
                                << false;
}

// After every command exactly one item of each pair is checked, the one the flags say.
void TestFenetrePrincipale::coches()
{
    QFETCH(int, menu);
    QFETCH(int, item);
    QFETCH(QList<Etape>, dialogues);
    QFETCH(bool, theme);
    QFETCH(bool, aleatoire);
    SeanceKelvane s;
    DEMARRE(s);

    ReponsesEnSuite reponses(dialogues);
    s.Commande(Qt::Key(menu), Qt::Key(item));
    VERIFIE_REPONSES(reponses);

    QCOMPARE(s.etat.mode == ModeExercice::Theme, theme);
    QCOMPARE(s.etat.ordre == OrdreExercice::Aleatoire, aleatoire);
    QCOMPARE(s.action("actionTheme")->isChecked(), theme);
    QCOMPARE(s.action("actionVersion")->isChecked(), !theme);
    QCOMPARE(s.action("actionAlphabetique")->isChecked(), !aleatoire);
    QCOMPARE(s.action("actionTirageAuSort")->isChecked(), aleatoire);
    QVERIFY(s.etat.indiceVerbe);
    // The field that has the focus once the window is active again (no window manager here).
    QCOMPARE(s.fenetre->focusWidget(), s.c(theme ? "champInfinitif" : "champPreterit"));
}

// The reset keeps the fields; the next answer counts as the first.
void TestFenetrePrincipale::noteRAZAuMilieuDuVerbe()
{
    SeanceKelvane s;
    DEMARRE(s);
    s.Repond("champInfinitif", QStringLiteral("went"));
    s.VerifieBarre("1", "0", "0", Rouge);

    s.Commande(Qt::Key_F, Qt::Key_Z);
    s.VerifieBarre("0", "0", "20", Noir);
    QCOMPARE(s.c<QLineEdit>("champInfinitif")->text(), QStringLiteral("go"));
    QCOMPARE(s.CouleurTexte("champInfinitif"), Rouge);
    QVERIFY(s.c("imagePleure")->isVisible());

    s.Repond("champPreterit", QStringLiteral("went"));
    s.VerifieBarre("1", "1", "20", Noir);
}

void TestFenetrePrincipale::verdictAnnonce_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("visage");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("reponseTapee"); // the answered field's tooltip and description
    QTest::newRow("juste") << "GO" << "imageRit" << "Réponse juste : go." << "";
    QTest::newRow("fausse") << "went" << "imagePleure" << "Réponse fausse : go. Votre réponse : went."
                            << "Votre réponse : went";
    QTest::newRow("vide") << "" << "imagePleure" << "Réponse fausse : go. Votre réponse : (rien)."
                          << "Votre réponse : (rien)";
}

// What a screen reader is given to speak. It speaks the control that takes the focus: its
// description (or, where Qt announces, an announcement) says the verdict of the answer just
// given and the form the verb is shown by.
// The face that appears is named by the verdict too. A wrong answer keeps what was typed in the
// field's tooltip and description.
void TestFenetrePrincipale::verdictAnnonce()
{
    QFETCH(QString, tape);
    QFETCH(QString, visage);
    QFETCH(QString, verdict);
    QFETCH(QString, reponseTapee);
    SeanceKelvane s;
    DEMARRE(s);
    QCOMPARE(s.c("champInfinitif")->accessibleDescription(), DitAvecLeFocus("Traduction : aller."));

    s.Repond("champInfinitif", tape);

    const QLineEdit& champ = *s.c<QLineEdit>("champInfinitif");
    QCOMPARE(champ.text(), QStringLiteral("go"));
    QCOMPARE(champ.toolTip(), reponseTapee);
    QCOMPARE(champ.accessibleDescription(), reponseTapee);
    QCOMPARE(QApplication::focusWidget(), s.c("champPreterit"));
    QCOMPARE(s.c("champPreterit")->accessibleDescription(), DitAvecLeFocus(verdict + " Traduction : aller."));

    QVERIFY(s.c(qPrintable(visage))->isVisible());
    QCOMPARE(NomAccessible(s.c(qPrintable(visage))), verdict);

    // The last answer's verdict goes to "&Suivant", and not on to the next verb.
    s.Repond("champPreterit", QStringLiteral("went"));
    s.Repond("champParticipe", QStringLiteral("gone"));
    QCOMPARE(s.c("boutonSuivant")->accessibleDescription(),
             DitAvecLeFocus("Réponse juste : gone. Traduction : aller."));
    QCOMPARE(s.c("champPreterit")->accessibleDescription(), QString());
    QTest::keyClick(s.c("boutonSuivant"), Qt::Key_Return);
    QCOMPARE(s.c("champInfinitif")->accessibleDescription(), DitAvecLeFocus("Traduction : commencer."));
}

// Tab goes through the shown fields and "&Suivant", never through the picture buttons.
void TestFenetrePrincipale::ordreDuClavier()
{
    SeanceKelvane s;
    DEMARRE(s);
    RepondJuste(s, {"champInfinitif", "champPreterit", "champParticipe"}, {"go", "went", "gone"});
    QStringList parcours;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        parcours << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(parcours, QStringList({"champInfinitif", "champPreterit", "champParticipe", "champTraduction",
                                    "boutonSuivant"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("champTraduction"));
}

// A file saved by a Linux editor, with a tick the code page lacks: its accents read as written,
// so "être" is right, "was / were" accepts "were", and the box names the line of the tick.
void TestFenetrePrincipale::fichierUtf8DUnEditeurLinux()
{
    SeanceKelvane s(QStringLiteral("be*was / were*been*être\ngo*went*gone*aller ✓\n").toUtf8());
    {
        ReponsesEnSuite reponses({BoiteInformation(
            QStringLiteral("Ligne où un caractère inconnu de Windows-1252 a été remplacé par « ? » "
                           "dans le fichier %1 : 2.")
                .arg(s.dossier.chemin(QStringLiteral("anglais.txt"))))});
        s.fenetre = std::make_unique<FenetrePrincipale>(s.etat, s.scores);
        VERIFIE_REPONSES(reponses);
    }
    ReponsesEnSuite reponses({DrapeauAnglais(), ModeVersion(), OrdreParDefaut(), VerbeDeDepart(1)});
    s.fenetre->PrepareAffichage();
    VERIFIE_REPONSES(reponses);
    s.fenetre->show();
    QVERIFY(QTest::qWaitForWindowActive(s.fenetre.get()));

    s.Repond("champPreterit", QStringLiteral("were"));
    QCOMPARE(s.CouleurTexte("champPreterit"), QColor(Qt::blue));
    s.Repond("champParticipe", QStringLiteral("been"));
    s.Repond("champTraduction", QStringLiteral("être"));
    QCOMPARE(s.c<QLineEdit>("champTraduction")->text(), QStringLiteral("être"));
    s.VerifieBarre("3", "3", "20", Qt::black);
}

// One information box per load tells what was left out: at creation for the English file,
// after the language dialog for the German one.
void TestFenetrePrincipale::remarquesDesFichiersDeVerbes()
{
    SeanceKelvane s(VerbesAnglais + "hors format\r\n");
    QByteArray allemand;
    for (int i = 1; i <= 202; ++i)
        allemand += "sein*war*gewesen*\xEAtre " + QByteArray::number(i) + "\r\n";
    s.dossier.ecris(QStringLiteral("allemand.txt"), allemand);

    {
        ReponsesEnSuite reponses({BoiteInformation(
            QStringLiteral("Ligne hors format ignorée dans le fichier %1 : 4.")
                .arg(s.dossier.chemin(QStringLiteral("anglais.txt"))))});
        s.fenetre = std::make_unique<FenetrePrincipale>(s.etat, s.scores);
        VERIFIE_REPONSES(reponses);
    }
    s.fenetre->show();
    QVERIFY(QTest::qWaitForWindowActive(s.fenetre.get()));

    ReponsesEnSuite reponses(
        {DrapeauAllemand(),
         BoiteInformation(QStringLiteral("Le fichier %1 contient plus de 200 verbes : "
                                         "2 lignes de verbes ont été ignorées.")
                              .arg(s.dossier.chemin(QStringLiteral("allemand.txt")))),
         ModeParDefaut(), OrdreParDefaut(), VerbeDeDepart()});
    s.Commande(Qt::Key_F, Qt::Key_L);
    VERIFIE_REPONSES(reponses);
    QCOMPARE(NbVerbes(s.etat), 200);
    QVERIFY(s.c("drapeauAllemand")->isVisible() && !s.c("drapeauAnglais")->isVisible());
    QCOMPARE(s.c<QLineEdit>("champTraduction")->text(), QString::fromUtf8("être 1"));
}

// The English file is read at creation and again after the language dialog: its remarks are
// shown once, and again only once the file has changed.
void TestFenetrePrincipale::remarquesUneFoisParFichier()
{
    SeanceKelvane s(VerbesAnglais + "hors format\r\n");
    const QString anglais = s.dossier.chemin(QStringLiteral("anglais.txt"));
    {
        ReponsesEnSuite reponses(
            {BoiteInformation(QStringLiteral("Ligne hors format ignorée dans le fichier %1 : 4.")
                                  .arg(anglais))});
        s.fenetre = std::make_unique<FenetrePrincipale>(s.etat, s.scores);
        VERIFIE_REPONSES(reponses);
    }
    {
        ReponsesEnSuite reponses(ChaineParDefaut());
        s.fenetre->PrepareAffichage();
        VERIFIE_REPONSES(reponses);
    }
    s.fenetre->show();
    QVERIFY(QTest::qWaitForWindowActive(s.fenetre.get()));
    {
        ReponsesEnSuite reponses(ChaineParDefaut());
        s.Commande(Qt::Key_F, Qt::Key_L);
        VERIFIE_REPONSES(reponses);
    }

    s.dossier.ecris(QStringLiteral("anglais.txt"), VerbesAnglais + "hors format\r\nencore\r\n");
    ReponsesEnSuite reponses(
        {DrapeauAnglais(),
         BoiteInformation(QStringLiteral("Lignes hors format ignorées dans le fichier %1 : 4, 5.")
                              .arg(anglais)),
         ModeParDefaut(), OrdreParDefaut(), VerbeDeDepart()});
    s.Commande(Qt::Key_F, Qt::Key_L);
    VERIFIE_REPONSES(reponses);
}

// A verb file that opens but cannot be read goes to the error box and abandons the rest of
// the handler: at creation the window is still made, and from the menu the chain stops there
// without ending the program. The process's own memory, read from its start, is such a file.
void TestFenetrePrincipale::erreurDeLecture()
{
#ifdef _WIN32
    QSKIP("Windows has no such file to hand: a region locked by another handle would be one, "
          "but Wine does not refuse its reads");
#endif
    const QString illisible = QStringLiteral("/proc/self/mem");
    {
        RepertoireDeTest dossier;
        QVERIFY(QFile::link(illisible, dossier.chemin(QStringLiteral("anglais.txt"))));
        EtatExercice etat;
        FenetresScores scores;
        ReponsesEnSuite reponses({{QStringLiteral("Kelvane"), Entree}});
        FenetrePrincipale fenetre(etat, scores);
        VERIFIE_REPONSES(reponses);
        QCOMPARE(NbVerbes(etat), 0);
        fenetre.show();
        QCOMPARE(Controle<QLabel>(&fenetre, "libelleNote")->text(), QStringLiteral("20"));
    }

    SeanceKelvane s;
    QVERIFY(QFile::link(illisible, s.dossier.chemin(QStringLiteral("allemand.txt"))));
    const QString erreur =
        QStringLiteral("Erreur d'entrée/sortie sur le fichier %1 : erreur matérielle de lecture ou d'écriture")
            .arg(s.dossier.chemin(QStringLiteral("allemand.txt")));
    DEMARRE(s);
    s.Repond("champInfinitif", QStringLiteral("go"));

    TemoinFenetres temoin("FenetrePrincipale", {"Choix de la langue", "Kelvane"});
    ReponsesEnSuite reponses({DrapeauAllemand(), {QStringLiteral("Kelvane"), [erreur](QWidget* f) {
                                                      auto* boite = qobject_cast<QMessageBox*>(f);
                                                      QVERIFY(boite);
                                                      QCOMPARE(boite->icon(), QMessageBox::Critical);
                                                      QCOMPARE(boite->text(), erreur);
                                                      Entree(f);
                                                  }}});
    s.Commande(Qt::Key_F, Qt::Key_L);
    VERIFIE_REPONSES(reponses);
    QCOMPARE(temoin.montrees(), temoin.attendues());
    QVERIFY(!TerminaisonDemandee());
    QCOMPARE(NbVerbes(s.etat), 3);
    QVERIFY(s.ChampsMontres().isEmpty());
    s.VerifieBarre("1", "1", "20", Noir);
}

void TestFenetrePrincipale::sansVerbeRienNeChange_data()
{
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<int>("touche");

    for (const char* chemin : {"Arrêter en Thème", "fin d'un tirage en Version",
                               "fin d'un tirage en Thème"}) {
        const std::pair<const char*, Qt::Key> touches[] = {
            {"Entrée", Qt::Key_Return}, {"lettre", Qt::Key_A}, {"Échap", Qt::Key_Escape}};
        for (const auto& [nom, touche] : touches)
            QTest::addRow("%s, %s", chemin, nom) << QString::fromUtf8(chemin) << int(touche);
    }
}

// Once the window is empty, whatever had the focus before, no key reaches an answer field:
// nothing is counted, no face, field or button appears, and no other window opens.
void TestFenetrePrincipale::sansVerbeRienNeChange()
{
    QFETCH(QString, chemin);
    QFETCH(int, touche);
    SeanceKelvane s;
    const bool version = chemin.contains(u"Version");
    if (chemin.startsWith(u"Arr"))
        DEMARRE(s);
    else
        DEMARRE(s, {DrapeauAnglais(), version ? ModeVersion() : ModeParDefaut(),
                    OrdreAleatoire(), NombreATirer(1)});
    const std::array<const char*, 3> demandes =
        version ? std::array{"champPreterit", "champParticipe", "champTraduction"}
                : std::array{"champInfinitif", "champPreterit", "champParticipe"};
    for (const char* champ : demandes)
        s.Repond(champ, QStringLiteral("?"));

    if (chemin.startsWith(u"Arr")) {
        // The focus left on the given field, the last of the keyboard order before "&Suivant".
        QTest::keyClick(s.c("boutonSuivant"), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), s.c("champTraduction"));
        QTest::mouseClick(s.c("boutonArreter"), Qt::LeftButton);
    } else {
        QTest::keyClick(s.c("boutonSuivant"), Qt::Key_Return);
    }
    QVERIFY(ControlesMontres(s).isEmpty());
    const QList<QWidget*> fenetres = FenetresMontrees();

    TapeAuFocus(s, Qt::Key(touche));
    TapeAuFocus(s, Qt::Key_Return);
    QTest::qWait(50);

    QCOMPARE(ControlesMontres(s), QStringList());
    QCOMPARE(s.etat.reponses, 3);
    s.VerifieBarre("3", "0", "0", Rouge);
    QCOMPARE(FenetresMontrees(), fenetres);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(!focus || focus->isVisible(), "the focus stays on a hidden control");
}

void TestFenetrePrincipale::frappeRapideApresSuivant_data()
{
    QTest::addColumn<bool>("pause");
    // Typed faster than the press acts, the keys after the S wait for the next verb.
    QTest::newRow("tout d'un trait") << false;
    // Once the press has acted, they go to the next verb's first field directly.
    QTest::newRow("après la pression") << true;
}

// S on "&Suivant", then "ate" and Enter: the A does not press "&Arrêter" while the press of
// "&Suivant" is pending, nothing lands in a hidden field, and the answer is the next verb's.
void TestFenetrePrincipale::frappeRapideApresSuivant()
{
    QFETCH(bool, pause);
    SeanceKelvane s;
    DEMARRE(s);
    RepondJuste(s, {"champInfinitif", "champPreterit", "champParticipe"}, {"go", "went", "gone"});
    const QList<QWidget*> fenetres = FenetresMontrees();

    TapeAuFocus(s, Qt::Key_S);
    TapeAuFocus(s, Qt::Key_A);
    if (pause)
        QTest::qWait(300);
    for (Qt::Key touche : {Qt::Key_T, Qt::Key_E, Qt::Key_Return})
        TapeAuFocus(s, touche);
    ATTEND_COMPARE(s.etat.reponses, 4);

    QCOMPARE(s.etat.indiceVerbe, std::optional<std::size_t>(1));
    QCOMPARE(s.ChampsMontres(), QStringList({"champInfinitif", "champPreterit", "champTraduction"}));
    QCOMPARE(s.c<QLineEdit>("champTraduction")->text(), QStringLiteral("commencer"));
    QCOMPARE(s.c<QLineEdit>("champInfinitif")->toolTip(), QStringLiteral("Votre réponse : ate"));
    QVERIFY(s.c("imagePleure")->isVisible());
    QVERIFY(!s.c("imageRit")->isVisible());
    QVERIFY(!s.c("boutonSuivant")->isVisible() && !s.c("boutonArreter")->isVisible());
    QCOMPARE(FenetresMontrees(), fenetres);
    QCOMPARE(QApplication::focusWidget(), s.c("champPreterit"));
}

QTEST_MAIN(TestFenetrePrincipale)
#include "tst_fenetre_principale.moc"
