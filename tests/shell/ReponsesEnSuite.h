#pragma once

#include "Modal.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>

// One modal window expected next, recognised by its caption, and what the learner does in it.
struct Etape {
    QString titre;
    std::function<void(QWidget*)> action;
};
Q_DECLARE_METATYPE(Etape)

// Answers the modal windows that open one after another, one step each, in order. The next
// step is armed before the current one acts, so a window opened from inside the action is
// answered too. A window with another caption than expected is closed and recorded.
class ReponsesEnSuite {
public:
    explicit ReponsesEnSuite(QList<Etape> etapes) : etat_(std::make_shared<Etat>())
    {
        etat_->etapes = std::move(etapes);
        Arme(etat_);
    }

    // The captions of the modal windows answered so far.
    QStringList titresVus() const { return etat_->titresVus; }

    QStringList titresAttendus() const
    {
        QStringList titres;
        for (const Etape& etape : etat_->etapes)
            titres << etape.titre;
        return titres;
    }

private:
    struct Etat {
        QList<Etape> etapes;
        qsizetype faites = 0;
        QStringList titresVus;
    };

    static void Arme(const std::shared_ptr<Etat>& etat)
    {
        if (etat->faites >= etat->etapes.size())
            return;
        QuandModal([etat](QWidget* fenetre) {
            const Etape etape = etat->etapes[etat->faites++];
            Arme(etat);
            etat->titresVus << fenetre->windowTitle();
            if (fenetre->windowTitle() != etape.titre) {
                fenetre->close();
                return;
            }
            etape.action(fenetre);
        });
    }

    std::shared_ptr<Etat> etat_;
};

// Every expected window was answered, and no other.
#define VERIFIE_REPONSES(reponses) QCOMPARE((reponses).titresVus(), (reponses).titresAttendus())

// ---- What the learner does in the dialogs ----

inline QWidget* ControleNomme(QWidget* fenetre, const char* nom)
{
    auto* controle = fenetre->findChild<QWidget*>(QString::fromLatin1(nom));
    if (!controle)
        qWarning("no control named %s in %s", nom, qPrintable(fenetre->windowTitle()));
    return controle;
}

inline void Clique(QWidget* fenetre, const char* nom)
{
    if (QWidget* controle = ControleNomme(fenetre, nom))
        QTest::mouseClick(controle, Qt::LeftButton);
}

inline QWidget* CibleClavier(QWidget* fenetre)
{
    QWidget* focus = fenetre->focusWidget();
    return focus ? focus : fenetre;
}

inline void Entree(QWidget* fenetre)
{
    QTest::keyClick(CibleClavier(fenetre), Qt::Key_Return);
}

inline Etape DrapeauAnglais()
{
    return {QStringLiteral("Choix de la langue"), [](QWidget* f) { Clique(f, "IAnglais"); }};
}

inline Etape DrapeauAllemand()
{
    return {QStringLiteral("Choix de la langue"), [](QWidget* f) { Clique(f, "IAllemand"); }};
}

inline Etape ModeParDefaut()
{
    return {QStringLiteral("Thème - Version"), Entree};
}

inline Etape ModeVersion()
{
    return {QStringLiteral("Thème - Version"), [](QWidget* f) {
                Clique(f, "RBVersion");
                Entree(f);
            }};
}

inline Etape OrdreParDefaut()
{
    return {QStringLiteral("Tirage"), Entree};
}

inline Etape OrdreAleatoire()
{
    return {QStringLiteral("Tirage"), [](QWidget* f) {
                Clique(f, "RBAleatoire");
                Entree(f);
            }};
}

// The walk starts at line `ligne` (from 1) of the start-verb list, chosen with the arrow keys.
inline Etape VerbeDeDepart(int ligne = 1)
{
    return {QStringLiteral("Ordre alphabétique"), [ligne](QWidget* f) {
                for (int i = 1; i < ligne; ++i)
                    QTest::keyClick(CibleClavier(f), Qt::Key_Down);
                Entree(f);
            }};
}

// The draw count typed over the field's preset, then Enter; `avant` runs first, while the
// dialog is open, to look at the main window behind it.
inline Etape NombreATirer(int nombre, std::function<void()> avant = {})
{
    return {QStringLiteral("Tirage aléatoire"), [nombre, avant](QWidget* f) {
                if (avant)
                    avant();
                QWidget* champ = CibleClavier(f);
                QTest::keyClick(champ, Qt::Key_End);
                QTest::keyClick(champ, Qt::Key_Backspace); // the preset "1"
                QTest::keyClicks(champ, QString::number(nombre));
                Entree(f);
            }};
}

// An information box: its text is checked, then it is dismissed with Enter.
inline Etape BoiteInformation(const QString& texteAttendu)
{
    return {QStringLiteral("Information"), [texteAttendu](QWidget* f) {
                const auto* boite = qobject_cast<QMessageBox*>(f);
                QVERIFY(boite);
                QCOMPARE(boite->text(), texteAttendu);
                Entree(f);
            }};
}

// The chain of a first start-up in the default choices: English, Theme, alphabetical order,
// the walk from verb `ligne`.
inline QList<Etape> ChaineParDefaut(int ligne = 1)
{
    return {DrapeauAnglais(), ModeParDefaut(), OrdreParDefaut(), VerbeDeDepart(ligne)};
}
