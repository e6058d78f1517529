#pragma once

#include "Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QDialog>
#include <QMessageBox>

#include <functional>
#include <memory>

using ActionModale = std::function<void(QWidget*)>;

// Answers the next modal windows in turn, one action each, as they open one after another.
inline void EnchaineModaux(QList<ActionModale> actions)
{
    if (actions.isEmpty())
        return;
    ActionModale premiere = actions.takeFirst();
    QuandModal([premiere, suite = std::move(actions)](QWidget* fenetre) {
        premiere(fenetre);
        EnchaineModaux(suite);
    });
}

// Types text into a widget one character at a time, as a keyboard would, accents and
// characters of any script included.
inline void Tape(QWidget* champ, const QString& texte)
{
    for (char32_t caractere : texte.toUcs4()) {
        const QString un = QString::fromUcs4(&caractere, 1);
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, un);
        QApplication::sendEvent(champ, &appui);
        QKeyEvent relache(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, un);
        QApplication::sendEvent(champ, &relache);
    }
}

// Clicks the named button of a window.
inline void Clique(QWidget* fenetre, const char* nomBouton)
{
    auto* bouton = fenetre->findChild<QAbstractButton*>(QString::fromLatin1(nomBouton));
    QVERIFY2(bouton, nomBouton);
    QTest::mouseClick(bouton, Qt::LeftButton);
}

// Notes the text of a message box, then answers it with the button of the given text.
inline ActionModale RepondBoite(QString* texteVu, const QString& bouton = QStringLiteral("OK"))
{
    return [texteVu, bouton](QWidget* fenetre) {
        auto* boite = qobject_cast<QMessageBox*>(fenetre);
        QVERIFY2(boite, "a message box");
        if (texteVu)
            *texteVu = boite->windowTitle() + QStringLiteral(" | ") + boite->text();
        for (QAbstractButton* b : boite->buttons())
            if (b->text() == bouton)
                QTest::mouseClick(b, Qt::LeftButton);
    };
}

// Counts the showings of a window.
class CompteAffichages : public QObject {
public:
    explicit CompteAffichages(QWidget& fenetre) { fenetre.installEventFilter(this); }
    int nombre = 0;

protected:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Show)
            ++nombre;
        return false;
    }
};
