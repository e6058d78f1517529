// The main window driven by a few thousand random steps of what a learner can do there: keys
// typed into whatever has the focus, right answers, Tab, Escape, clicks on the shown buttons,
// access letters, some with the next verb's answers typed at once behind them, pauses, and menu
// commands whose dialogs are answered at random, sometimes with a second command at once over
// them, the score commands and the close included. A close ends that program run: the next steps go on in a
// freshly started main window, as at a new start in the same folder. After each step the
// invariants of the window and of the score file are checked, the counts against the walk's
// own tally of the answers validated, the check marks against the drill state. The steps follow from the seed alone: events are only
// processed in the pauses and the commands, so a pending button press lands at the same step on
// every run. A few fixed seeds make every run walk the same paths, and one fresh seed, printed,
// a new one each time. KELVANE_GRAINE=<n> replays a run alone; a failure names its seed and step.

#include "support/Scores.h"
#include "support/SeanceKelvane.h"

#include "core/motdepasse/MotDePasse.h"
#include "ui/TexteQt.h"

#include <QComboBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <random>

namespace {

constexpr int NombreDePas = 500; // per seed

// Seeds whose walks each save a score a few times and erase one at least.
constexpr std::uint32_t GrainesFixes[] = {24, 30, 2024};
// Longer than the pressed look of an access letter, so that a pending press lands.
constexpr int PauseMs = 120;

const QByteArray VerbesAllemands = QByteArrayLiteral(
    "sein*war*gewesen*\xEAtre\r\n"
    "gehen*ging*gegangen*aller\r\n");

// The password of the run's password file, as typed, then as stored in Windows-1252.
const QString MotDePasseDuDossier = QString::fromUtf8("sésame");
const QByteArray FichierMotDePasse = QByteArrayLiteral("s\xE9same\r\n");
const QString MauvaisMotDePasse = QString::fromUtf8("Sésame");

// Names a learner types: short ones, accented ones, and longer ones that are stored cut to 12.
const QString NomsTapes[] = {QStringLiteral("Paul"), QString::fromUtf8("Zoé"),
                             QString::fromUtf8("Marie-Hélène Dubois"), QStringLiteral("Jo"),
                             QStringLiteral("Alexandre Martin")};

const QString NomScores = QString::fromLatin1(NomFichierScores);
const QString PasDeScores = QStringLiteral("Il n'y a pas de scores enregistrés");

// A record as the checks compare it: the name and the three counts.
struct ScoreAttendu {
    QString nom;
    int reponses, bonnes, note;

    bool Decrit(const OctetsScore& octets) const
    {
        const Score score = DecodeScore(octets);
        return VersQt(score.nom) == nom && score.reponses == reponses && score.reponsesJustes == bonnes
            && score.note == note;
    }
};

qsizetype NombreDe(const std::vector<OctetsScore>& scores, const auto& critere)
{
    return std::count_if(scores.begin(), scores.end(), critere);
}

const char* const NomsChamps[] = {"champInfinitif", "champPreterit", "champParticipe", "champTraduction"};
std::string Verbe::* const FormesChamps[] = {&Verbe::infinitif, &Verbe::preterit,
                                               &Verbe::participe, &Verbe::traduction};

// The walk's own judgement of an answer: one of the forms the field lists (separated by "/",
// blanks around them not counted), whatever the case.
bool Juste(const QString& tapee, const QString& attendu)
{
    const QStringList formes = attendu.split(QLatin1Char('/'));
    return std::any_of(formes.begin(), formes.end(), [&](const QString& forme) {
        const QString sansBlancs = formes.size() > 1 ? forme.trimmed() : forme;
        return QString::compare(tapee, sansBlancs, Qt::CaseInsensitive) == 0;
    });
}

// The mark the counts give: 20 x right / answers, an exact half to the even integer.
int NoteDes(int reponses, int bonnes)
{
    if (reponses == 0)
        return 20;
    const int quotient = 20 * bonnes / reponses;
    const int reste2 = 2 * (20 * bonnes % reponses);
    if (reste2 > reponses || (reste2 == reponses && quotient % 2 == 1))
        return quotient + 1;
    return quotient;
}

class Marche : public QObject {
public:
    Marche(SeanceKelvane& s, std::uint32_t graine)
        : s_(s), graine_(graine), hasard_(graine)
    {
        qApp->installEventFilter(this);
    }
    ~Marche() override { qApp->removeEventFilter(this); }

    // A program start: a fresh main window given the score windows, its setup chain answered
    // at random, then shown and active.
    void Demarre()
    {
        s_.fenetre.reset();
        s_.etat = EtatExercice{};
        RemetLesComptesAZero();
        s_.fenetre = std::make_unique<FenetrePrincipale>(s_.etat, s_.scores);
        s_.fenetre->PrepareAffichage();
        s_.fenetre->show();
        QVERIFY(QTest::qWaitForWindowActive(s_.fenetre.get()));
    }

    // Runs the steps; stops at the first broken invariant.
    void Parcourt()
    {
        for (pas_ = 1; pas_ <= NombreDePas; ++pas_) {
            dialogues_.clear();
            scoresAvant_ = ScoresDe(s_.dossier.lis(NomScores));
            enregistre_.reset();
            efface_.reset();
            FaitUnPas();
            QuitteLesMenus();
            TermineLaPressionAuBesoin();
            VerifieInvariants();
            if (QTest::currentTestFailed())
                return;
        }
    }

protected:
    // Every modal window that opens is answered at random once it has the keyboard.
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        // An answer validated, as it stands when its field closes, before the verdict shows in
        // it. A field emptied for the next verb is hidden first.
        if (auto* champ = qobject_cast<QLineEdit*>(objet); champ && evenement->type() == QEvent::ReadOnlyChange
            && champ->isReadOnly() && !champ->isHidden() && champ->window() == s_.fenetre.get()) {
            textesValides_ << champ->text();
            CompteLaReponse(Juste(champ->text(), FormeAttendue(*champ)));
        }
        auto* fenetre = qobject_cast<QWidget*>(objet);
        if (evenement->type() == QEvent::Show && fenetre && fenetre->isWindow()
            && fenetre->windowModality() != Qt::NonModal) {
            QTimer::singleShot(0, fenetre, [this, f = QPointer<QWidget>(fenetre)] {
                if (f && AttendLeClavier(f))
                    RepondAuDialogue(f);
            });
        }
        return false;
    }

private:
    int Tire(int nombre) { return std::uniform_int_distribution<int>(0, nombre - 1)(hasard_); }

    QWidget* Clavier() const
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : s_.fenetre.get();
    }

    void RemetLesComptesAZero()
    {
        validees_ = 0;
        justes_ = 0;
    }

    void CompteLaReponse(bool juste)
    {
        ++validees_;
        if (juste)
            ++justes_;
    }

    // The form the open field asks for, as the verb file gives it.
    QString FormeAttendue(const QLineEdit& champ) const
    {
        const auto indice = std::find(std::begin(NomsChamps), std::end(NomsChamps),
                                      champ.objectName().toStdString())
                          - std::begin(NomsChamps);
        return VersQt(VerbeDemande(s_.etat).*FormesChamps[indice]);
    }

    QLineEdit* ChampOuvert() const
    {
        for (const char* nom : NomsChamps) {
            auto* champ = s_.c<QLineEdit>(nom);
            if (!champ->isHidden() && !champ->isReadOnly())
                return champ;
        }
        return nullptr;
    }

    void Touche(Qt::Key touche, const QString& texte = {}, Qt::KeyboardModifiers mod = {})
    {
        QTest::sendKeyEvent(QTest::Click, Clavier(), touche, texte, mod);
    }

    void FaitUnPas()
    {
        static const QString Lettres = QString::fromUtf8("abegiostwxé ");
        const int tirage = Tire(100);
        if (tirage < 3) {
            // A German letter from the keyboard, in whatever language is drilled.
            static const Qt::Key Touches[] = {Qt::Key_A, Qt::Key_O, Qt::Key_U, Qt::Key_S};
            const Qt::Key touche = Touches[Tire(int(std::size(Touches)))];
            const bool majuscule = Tire(2) == 0;
            Decrit(QStringLiteral("Ctrl+%1%2")
                       .arg(majuscule ? QStringLiteral("Maj+") : QString())
                       .arg(QKeySequence(touche).toString()));
            Touche(touche, {}, majuscule ? Qt::ControlModifier | Qt::ShiftModifier
                                         : Qt::ControlModifier);
        } else if (tirage < 30) {
            const QChar lettre = Lettres[Tire(int(Lettres.size()))];
            Decrit(QStringLiteral("lettre « %1 »").arg(lettre));
            Touche(Qt::Key_unknown, QString(lettre));
        } else if (tirage < 45) {
            // Two Enters struck together on "&Suivant": the second one counts nothing.
            const bool deux = Clavier() == s_.c("boutonSuivant") && Tire(2) == 0;
            Decrit(deux ? QStringLiteral("Entrée deux fois") : QStringLiteral("Entrée"));
            Touche(Qt::Key_Return);
            if (deux)
                Touche(Qt::Key_Return);
        } else if (tirage < 55) {
            TapeLaBonneReponse();
        } else if (tirage < 62) {
            const bool arriere = Tire(2) == 0;
            Decrit(arriere ? QStringLiteral("Maj+Tab") : QStringLiteral("Tab"));
            Touche(arriere ? Qt::Key_Backtab : Qt::Key_Tab);
        } else if (tirage < 66) {
            Decrit(QStringLiteral("Échap"));
            Touche(Qt::Key_Escape);
        } else if (tirage < 69) {
            Decrit(QStringLiteral("Retour arrière"));
            Touche(Qt::Key_Backspace);
        } else if (tirage < 83) {
            CliqueUnBoutonMontre();
        } else if (tirage < 87) {
            CliqueUnChampMontre();
        } else if (tirage < 93) {
            if (Clavier() == s_.c("boutonSuivant") && !PressionEnAttente() && Tire(3) == 0) {
                TapeDerriereSuivant();
                return;
            }
            TapeUneLettreDAcces();
            // A menu command typed together with the letter calls its press off.
            if (Tire(3) == 0)
                LanceUneCommande(true);
        } else if (tirage < 94) {
            Decrit(QStringLiteral("pause"));
            QTest::qWait(PauseMs);
        } else if (tirage < 97) {
            Decrit(QStringLiteral("Espace"));
            Touche(Qt::Key_Space, QStringLiteral(" "));
        } else {
            LanceUneCommande();
        }
    }

    void TapeLaBonneReponse()
    {
        QLineEdit* champ = ChampOuvert();
        if (!champ || !s_.etat.indiceVerbe) {
            Decrit(QStringLiteral("Entrée (aucun champ ouvert)"));
            Touche(Qt::Key_Return);
            return;
        }
        const QString reponse = FormeAttendue(*champ);
        Decrit(QStringLiteral("la bonne réponse « %1 » dans %2").arg(reponse, champ->objectName()));
        champ->setFocus();
        for (QChar caractere : reponse)
            Touche(Qt::Key_unknown, QString(caractere));
        Touche(Qt::Key_Return);
    }

    template <typename Bouton>
    void AjouteSiMontre(QList<QWidget*>& boutons, const char* nom) const
    {
        if (auto* bouton = s_.c<Bouton>(nom); bouton->isVisible())
            boutons << bouton;
    }

    void CliqueUnBoutonMontre()
    {
        QList<QWidget*> boutons;
        for (const char* nom : {"boutonValideInfinitif", "boutonValidePreterit", "boutonValideParticipe", "boutonValideTraduction"})
            AjouteSiMontre<QToolButton>(boutons, nom);
        AjouteSiMontre<QPushButton>(boutons, "boutonSuivant");
        AjouteSiMontre<QPushButton>(boutons, "boutonArreter");
        const QList<QToolButton*> lettres =
            s_.c("cadreLettresAllemandes")->findChildren<QToolButton*>();
        for (QToolButton* lettre : lettres)
            if (lettre->isVisible())
                boutons << lettre;
        if (boutons.isEmpty()) {
            Decrit(QStringLiteral("clic sans bouton montré"));
            return;
        }
        QWidget* bouton = boutons[Tire(int(boutons.size()))];
        Decrit(QStringLiteral("clic sur ") + bouton->objectName());
        QWidget* focus = QApplication::focusWidget();
        QTest::mouseClick(bouton, Qt::LeftButton);
        // A German letter types into the field being answered and leaves it the focus.
        if (lettres.contains(bouton) && QApplication::focusWidget() != focus)
            inattendus_ << QStringLiteral("le focus pris par ") + bouton->objectName();
    }

    void CliqueUnChampMontre()
    {
        QList<QWidget*> champs;
        for (const char* nom : NomsChamps)
            if (s_.c(nom)->isVisible())
                champs << s_.c(nom);
        if (champs.isEmpty()) {
            Decrit(QStringLiteral("clic dans la fenêtre vide"));
            QTest::mouseClick(s_.fenetre->centralWidget(), Qt::LeftButton);
            return;
        }
        QWidget* champ = champs[Tire(int(champs.size()))];
        Decrit(QStringLiteral("clic dans ") + champ->objectName());
        QTest::mouseClick(champ, Qt::LeftButton);
    }

    // "&Suivant" pressed by its letter, and answers to the next verb typed at once behind it,
    // faster than the press is shown (no event is processed meanwhile). Once it has acted,
    // they have reached the next verb's fields in their order.
    void TapeDerriereSuivant()
    {
        static const QString Lettres = QString::fromUtf8("begiotwxé"); // no access letter
        const bool alt = Tire(2) == 0;
        QStringList reponses;
        for (int n = 1 + Tire(3); n > 0; --n) {
            QString reponse;
            for (int k = 1 + Tire(5); k > 0; --k)
                reponse += Lettres[Tire(int(Lettres.size()))];
            reponses << reponse;
        }
        Decrit(QStringLiteral("%1 puis « %2 » d'un trait")
                   .arg(alt ? QStringLiteral("Alt+S") : QStringLiteral("s"), reponses.join(u'|')));
        textesValides_.clear();
        QSignalSpy clics(s_.c<QPushButton>("boutonSuivant"), &QPushButton::clicked);
        QTest::keyClick(s_.c("boutonSuivant"), Qt::Key_S, alt ? Qt::AltModifier : Qt::NoModifier);
        for (const QString& reponse : reponses) {
            for (QChar caractere : reponse)
                Touche(Qt::Key_unknown, QString(caractere));
            Touche(Qt::Key_Return);
        }
        // The button may look released before it acts: a change of active window releases it.
        if (!QTest::qWaitFor([&clics] { return clics.count() > 0; }))
            inattendus_ << QStringLiteral("la pression de « Suivant » n'aboutit pas");
        // At the end of a draw no verb follows, and no field takes them.
        const QStringList attendues = s_.etat.indiceVerbe ? reponses : QStringList();
        if (textesValides_ != attendues)
            inattendus_ << QStringLiteral("réponses validées : « %1 »").arg(textesValides_.join(u'|'));
    }

    void TapeUneLettreDAcces()
    {
        const bool s = Tire(2) == 0;
        Decrit(s ? QStringLiteral("Alt+S") : QStringLiteral("Alt+A"));
        QTest::keyClick(s_.fenetre.get(), s ? Qt::Key_S : Qt::Key_A, Qt::AltModifier);
    }

    // A menu opened by a step (Alt+A while "&Arrêter" is hidden, a letter on the menu bar) is
    // left with Escape, and the window made active again as a window manager would.
    void QuitteLesMenus()
    {
        bool menu = false;
        while (QWidget* ouvert = QApplication::activePopupWidget()) {
            QTest::keyClick(ouvert, Qt::Key_Escape);
            menu = true;
        }
        if (QApplication::focusWidget() == s_.fenetre->menuBar()) {
            QTest::keyClick(s_.fenetre->menuBar(), Qt::Key_Escape);
            menu = true;
        }
        if (menu) {
            s_.fenetre->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(s_.fenetre.get()));
        }
    }

    // A menu command, or the close box (nullptr among the actions).
    const char* UneCommande(bool modeOuOrdre = false)
    {
        static const char* const Actions[] = {
            "actionLangue",      "actionRemiseAZeroNote",   "actionTheme",    "actionVersion",        "actionAlphabetique",
            "actionTirageAuSort", "actionUtilisation", "actionCopyright", "actionAPropos",     "actionConsulterScores",
            "actionEffacerScores", "actionQuitter",   "actionRevoirErreurs", nullptr};
        static const char* const ModesEtOrdres[] = {"actionTheme", "actionVersion", "actionAlphabetique",
                                                    "actionTirageAuSort"};
        if (modeOuOrdre)
            return ModesEtOrdres[Tire(int(std::size(ModesEtOrdres)))];
        return Actions[Tire(int(std::size(Actions)))];
    }

    // A command, mostly once a pending press has landed; `aussitot`, at once.
    void LanceUneCommande(bool aussitot = false)
    {
        const char* nom = UneCommande();
        Decrit(nom ? QStringLiteral("commande ") + QString::fromLatin1(nom)
                   : QStringLiteral("case de fermeture"));
        if (!aussitot && PressionEnAttente())
            QTest::qWait(PauseMs);
        // The reset, and the review when there is something to review, start the counts again.
        if (nom && (QByteArrayView(nom) == "actionRemiseAZeroNote"
                    || (QByteArrayView(nom) == "actionRevoirErreurs" && s_.action(nom)->isEnabled())))
            RemetLesComptesAZero();
        // The counts a save at close must store.
        compteurs_ = {validees_, justes_, NoteDes(validees_, justes_)};
        if (nom)
            s_.action(nom)->trigger();
        else
            s_.fenetre->close();
        const bool fermeture = !nom || QByteArrayView(nom) == "actionQuitter";
        // Nothing here makes a save fail, so every close goes through, saved or not.
        if (fermeture != s_.fenetre->isHidden())
            inattendus_ << (fermeture ? QStringLiteral("fermeture refusée")
                                      : QStringLiteral("fenêtre fermée sans fermeture"));
        if (s_.fenetre->isHidden()) {
            action_ += QStringLiteral(" (fenêtre fermée, nouveau démarrage)");
            Demarre();
            return;
        }
        s_.fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s_.fenetre.get()));
    }

    void RepondAuDialogue(QWidget* f)
    {
        const QString titre = f->windowTitle();
        dialogues_ << titre;
        // Before the first showing, the setup chain opens its dialogs over no window.
        if (s_.fenetre->isVisible()) {
            if (PressionEnAttente())
                inattendus_ << QStringLiteral("une pression en attente derrière « %1 »").arg(titre);
            if (Tire(8) == 0)
                CommandePendant(titre);
        }
        if (titre == u"Choix de la langue") {
            Clique(f, Tire(3) == 0 ? "drapeauAllemand" : "drapeauAnglais");
        } else if (titre == u"Thème - Version") {
            Clique(f, Tire(2) == 0 ? "choixTheme" : "choixVersion");
            Entree(f);
        } else if (titre == u"Tirage") {
            Clique(f, Tire(2) == 0 ? "choixAlphabetique" : "choixAleatoire");
            Entree(f);
        } else if (titre == u"Ordre alphabétique") {
            if (Tire(5) == 0) {
                f->close(); // its close box: the start verb stays as it was
                return;
            }
            for (int ligne = Tire(4); ligne > 0; --ligne)
                QTest::keyClick(CibleClavier(f), Qt::Key_Down);
            Entree(f);
        } else if (titre == u"Tirage aléatoire") {
            RemetLesComptesAZero(); // the draw reset the counts before it asked for their number
            QWidget* champ = CibleClavier(f);
            QTest::keyClick(champ, Qt::Key_End);
            QTest::keyClick(champ, Qt::Key_Backspace);
            QTest::keyClicks(champ, QString::number(1 + Tire(4)));
            Entree(f);
        } else if (titre == u"Score") {
            if (Tire(2) == 0)
                Clique(f, "boutonOk");
            else
                f->close();
        } else if (titre == u"Avertissement" && TexteDeBoite(f) == PasDeScores) {
            if (s_.dossier.existe(NomScores))
                inattendus_ << QStringLiteral("« %1 » avec un fichier des scores").arg(PasDeScores);
            Entree(f);
        } else if (titre == u"Mot de passe") {
            DonneLeMotDePasse(f);
        } else if (titre == u"Scores : effacer") {
            ChoisitLeNomAEffacer(f);
        } else if (titre == u"Confirmation") {
            ConfirmeLEffacement(f);
        } else if (titre == u"Scores : enregistrer") {
            DonneLeNomAEnregistrer(f);
        } else {
            if (titre != u"Kelvane : utilisation" && titre != u"Copyright" && titre != u"A propos")
                inattendus_ << titre;
            f->close();
        }
    }

    // A menu command reaching the main window while a dialog is open starts nothing: no other
    // dialog, no close. (Qt itself keeps the close box of a window under a dialog from acting.)
    // Half of them are the mode and order commands, typed in pairs by a hurried pupil.
    void CommandePendant(const QString& titre)
    {
        const bool modeOuOrdre = Tire(2) == 0;
        const char* nom = nullptr;
        while (!nom)
            nom = UneCommande(modeOuOrdre);
        const qsizetype avant = dialogues_.size();
        s_.action(nom)->trigger();
        if (dialogues_.size() != avant || s_.fenetre->isHidden())
            inattendus_ << QStringLiteral("%1 pendant « %2 »").arg(QString::fromLatin1(nom), titre);
    }

    static QString TexteDeBoite(QWidget* f)
    {
        auto* boite = qobject_cast<QMessageBox*>(f);
        return boite ? boite->text() : QString();
    }

    // Annuler or Escape, at random.
    void Annule(QWidget* f, const char* annuler)
    {
        if (Tire(2) == 0)
            Clique(f, annuler);
        else
            QTest::keyClick(CibleClavier(f), Qt::Key_Escape);
    }

    void DonneLeMotDePasse(QWidget* f)
    {
        const int choix = Tire(4);
        accesDonne_ = choix < 2;
        if (choix == 3) {
            Annule(f, "boutonAnnuler");
            return;
        }
        Tape(CibleClavier(f), choix == 2 ? MauvaisMotDePasse : MotDePasseDuDossier);
        Entree(f);
    }

    // A stored name picked with the arrow keys when `stocke` and the list has one, otherwise a
    // name typed; the field's text after it.
    QString DonneUnNom(QWidget* f, bool stocke)
    {
        auto* liste = Controle<QComboBox>(f, "champNom");
        if (stocke && liste->count() > 0) {
            for (int ligne = 1 + Tire(int(liste->count())); ligne > 0; --ligne)
                QTest::keyClick(CibleClavier(f), Qt::Key_Down);
        } else {
            Tape(CibleClavier(f), NomsTapes[Tire(int(std::size(NomsTapes)))]);
        }
        return liste->currentText();
    }

    void ChoisitLeNomAEffacer(QWidget* f)
    {
        if (!accesDonne_)
            inattendus_ << QStringLiteral("les noms à effacer sans le bon mot de passe");
        if (Tire(3) == 0) {
            Annule(f, "boutonAnnuler");
            return;
        }
        // Mostly a stored name, so that records do get erased.
        nomAEffacer_ = DonneUnNom(f, Tire(4) != 0);
        Entree(f);
    }

    void ConfirmeLEffacement(QWidget* f)
    {
        if (!TexteDeBoite(f).contains(nomAEffacer_))
            inattendus_ << QStringLiteral("confirmation sans le nom « %1 »").arg(nomAEffacer_);
        if (Tire(2) == 0) {
            QTest::keyClick(CibleClavier(f), Qt::Key_Escape); // "Non"
            return;
        }
        efface_ = nomAEffacer_;
        Entree(f); // "Oui", the default button
    }

    void DonneLeNomAEnregistrer(QWidget* f)
    {
        if (Tire(3) == 0) {
            Annule(f, "boutonAnnuler");
            return;
        }
        const QString nom = DonneUnNom(f, Tire(2) == 0);
        enregistre_ = ScoreAttendu{nom.left(int(LongueurNomScore)), compteurs_.reponses,
                                   compteurs_.bonnes, compteurs_.note};
        Entree(f);
    }

    // A pending press lands a few steps after its letter, in a pause; until then the keys
    // typed meet it.
    void TermineLaPressionAuBesoin()
    {
        if (!PressionEnAttente()) {
            pasAvantPause_ = -1;
            return;
        }
        if (pasAvantPause_ < 0)
            pasAvantPause_ = Tire(4);
        if (pasAvantPause_-- == 0)
            QTest::qWait(PauseMs);
    }

    bool PressionEnAttente() const
    {
        return s_.c<QPushButton>("boutonSuivant")->isDown() || s_.c<QPushButton>("boutonArreter")->isDown();
    }

    void Decrit(const QString& action)
    {
        if (!action_.isEmpty())
            precedents_ << action_;
        if (precedents_.size() > 4)
            precedents_.removeFirst();
        action_ = action;
    }

    QString Contexte() const
    {
        return QStringLiteral("graine %1, pas %2 (%3 ; dialogues : %4 ; avant : %5)")
            .arg(graine_)
            .arg(pas_)
            .arg(action_, dialogues_.join(QStringLiteral(", ")),
                 precedents_.join(QStringLiteral(", ")));
    }

#define INVARIANT(condition) QVERIFY2(condition, qPrintable(Contexte() + " : " #condition))

    void VerifieInvariants()
    {
        const EtatExercice& etat = s_.etat;
        const int note = NoteDes(validees_, justes_);
        INVARIANT(etat.reponses == validees_);
        INVARIANT(etat.reponsesJustes == justes_);
        INVARIANT(etat.note == note);
        // The status bar is blank before the first answer of a start.
        const QString reponses = s_.c<QLabel>("libelleNombreReponses")->text();
        const QString bonnes = s_.c<QLabel>("libelleBonnesReponses")->text();
        INVARIANT(reponses == QString::number(validees_) || (reponses.isEmpty() && validees_ == 0));
        INVARIANT(bonnes == QString::number(justes_) || (bonnes.isEmpty() && validees_ == 0));
        INVARIANT(s_.c<QLabel>("libelleNote")->text() == QString::number(note));

        QWidgetList fenetres;
        for (QWidget* fenetre : QApplication::topLevelWidgets())
            if (fenetre->isVisible())
                fenetres << fenetre;
        for (QWidget* fenetre : fenetres)
            if (fenetre != s_.fenetre.get())
                action_ += QStringLiteral(", fenêtre en trop : %1 « %2 »")
                               .arg(QString::fromLatin1(fenetre->metaObject()->className()),
                                    fenetre->windowTitle());
        INVARIANT(fenetres == QWidgetList{s_.fenetre.get()});
        if (!inattendus_.isEmpty())
            action_ += QStringLiteral(", inattendu : ") + inattendus_.join(QStringLiteral(", "));
        INVARIANT(inattendus_.isEmpty());

        int editables = 0;
        for (const char* nom : NomsChamps) {
            auto* champ = s_.c<QLineEdit>(nom);
            if (!champ->isReadOnly()) {
                ++editables;
                INVARIANT(!champ->isHidden());
            }
        }
        INVARIANT(editables <= 1);
        // Exactly one item of each pair of the "&Options" menu is checked, the one of the state.
        const bool theme = etat.mode == ModeExercice::Theme;
        const bool aleatoire = etat.ordre == OrdreExercice::Aleatoire;
        INVARIANT(s_.action("actionTheme")->isChecked() == theme);
        INVARIANT(s_.action("actionVersion")->isChecked() == !theme);
        INVARIANT(s_.action("actionAlphabetique")->isChecked() == !aleatoire);
        INVARIANT(s_.action("actionTirageAuSort")->isChecked() == aleatoire);
        const QWidget* focus = s_.fenetre->focusWidget();
        INVARIANT(!focus || focus->isVisible());
        VerifieLeFichierDesScores();
    }

    void VerifieLeFichierDesScores()
    {
        const QByteArray fichier = s_.dossier.lis(NomScores);
        INVARIANT(fichier.size() % qsizetype(TailleScore) == 0);
        INVARIANT(fichier.size() / qsizetype(TailleScore) <= qsizetype(MaxScores));
        const std::vector<OctetsScore> scores = ScoresDe(fichier);
        INVARIANT(std::is_sorted(scores.begin(), scores.end(),
                                 [](const OctetsScore& a, const OctetsScore& b) {
                                     return NoteDe(a) > NoteDe(b);
                                 }));
        INVARIANT(!s_.dossier.existe(QString::fromLatin1(NomFichierTemporaire)));
        const std::vector<OctetsScore>& avant = scoresAvant_;
        if (enregistre_) {
            const auto leScore = [this](const OctetsScore& o) { return enregistre_->Decrit(o); };
            INVARIANT(scores.size() == avant.size() + 1);
            INVARIANT(NombreDe(scores, leScore) == NombreDe(avant, leScore) + 1);
        } else if (efface_) {
            const auto duNom = [this](const OctetsScore& o) { return VersQt(NomDe(o)) == *efface_; };
            INVARIANT(NombreDe(scores, duNom) == 0);
            INVARIANT(qsizetype(scores.size()) == qsizetype(avant.size()) - NombreDe(avant, duNom));
        } else {
            INVARIANT(scores == avant);
        }
    }

#undef INVARIANT

    SeanceKelvane& s_;
    const std::uint32_t graine_;
    std::mt19937 hasard_;
    int pas_ = 0;
    int validees_ = 0; // answers validated in shown fields since the last reset
    int justes_ = 0;   // those of them the walk judged right
    QStringList textesValides_; // the answers validated since the walk last looked
    int pasAvantPause_ = -1;
    QString action_;
    QStringList precedents_; // the last few steps before this one
    QStringList dialogues_; // of the current step
    QStringList inattendus_;
    std::vector<OctetsScore> scoresAvant_; // the score file before the current step
    struct {
        int reponses = 0, bonnes = 0, note = 0;
    } compteurs_; // at the current command
    bool accesDonne_ = false; // by the last password typed
    QString nomAEffacer_;     // in the last erasure's name dialog
    std::optional<ScoreAttendu> enregistre_; // saved by the current step
    std::optional<QString> efface_;          // confirmed for erasure by the current step
};

} // namespace

class TestFenetreAleatoire : public QObject {
    Q_OBJECT

private slots:
    void marcheAuHasard_data();
    void marcheAuHasard();
};

void TestFenetreAleatoire::marcheAuHasard_data()
{
    QTest::addColumn<std::uint32_t>("graine");
    bool donnee = false;
    const std::uint32_t rejouee = qEnvironmentVariable("KELVANE_GRAINE").toUInt(&donnee);
    if (donnee) {
        QTest::addRow("graine %u", rejouee) << rejouee;
        return;
    }
    for (const std::uint32_t graine : GrainesFixes)
        QTest::addRow("graine %u", graine) << graine;
    const std::uint32_t fraiche = QRandomGenerator::system()->generate();
    qInfo("Graine fraîche de cette exécution : %u (KELVANE_GRAINE=%u la rejoue)", fraiche, fraiche);
    QTest::addRow("graine fraîche %u", fraiche) << fraiche;
}

void TestFenetreAleatoire::marcheAuHasard()
{
    QFETCH(std::uint32_t, graine);
    SeanceKelvane s;
    s.dossier.ecris(QStringLiteral("allemand.txt"), VerbesAllemands);
    s.dossier.ecris(QString::fromLatin1(NomFichierMotDePasse), FichierMotDePasse);
    s.scores.motDePasse.Initialise();
    // The walk starts the program again after each close: the last window closed ends nothing.
    qApp->setQuitOnLastWindowClosed(false);
    Marche marche(s, graine);
    marche.Demarre();
    if (QTest::currentTestFailed())
        return;
    marche.Parcourt();
}

QTEST_MAIN(TestFenetreAleatoire)
#include "tst_fenetre_aleatoire.moc"
