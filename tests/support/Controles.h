#pragma once

#include "support/DialoguesScriptes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

// ---- What a person does in a window ----

// The control of the given object name and class. A window without it cannot be driven any
// further: the test program stops there, naming the control and the window.
template <typename Classe = QWidget>
Classe* Controle(const QObject* fenetre, const char* nom)
{
    auto* controle = fenetre->findChild<Classe*>(QString::fromLatin1(nom));
    if (!controle) {
        const auto* widget = qobject_cast<const QWidget*>(fenetre);
        qFatal("no %s named %s in \"%s\"", Classe::staticMetaObject.className(), nom,
               widget ? qPrintable(widget->windowTitle()) : qPrintable(fenetre->objectName()));
    }
    return controle;
}

// Clicks the named button of a window.
inline void Clique(const QWidget* fenetre, const char* nomBouton)
{
    QTest::mouseClick(Controle<QAbstractButton>(fenetre, nomBouton), Qt::LeftButton);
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

// What has the keyboard in a window: its focus widget, or the window itself without one.
inline QWidget* CibleClavier(QWidget* fenetre)
{
    QWidget* focus = fenetre->focusWidget();
    return focus ? focus : fenetre;
}

inline void Entree(QWidget* fenetre)
{
    QTest::keyClick(CibleClavier(fenetre), Qt::Key_Return);
}

// The close box of a top-level window, as the window manager uses it: a spontaneous close
// event to its native window (sendEvent() would make it the program's own).
inline void CaseDeFermeture(QWidget* fenetre)
{
    QCloseEvent fermeture;
    QSpontaneKeyEvent::setSpontaneous(&fermeture);
    qApp->notify(fenetre->windowHandle(), &fermeture);
}

// The ways out of a dialog other than OK, as the rows of a test table: a test's _data() calls
// FermeturesSansOk_data(), the test itself FermeSansOk().
enum class FermetureSansOk { Echap, Annuler, CaseDeFermeture };
Q_DECLARE_METATYPE(FermetureSansOk)

inline void FermeturesSansOk_data()
{
    QTest::addColumn<FermetureSansOk>("fermeture");
    QTest::newRow("Échap") << FermetureSansOk::Echap;
    QTest::newRow("Annuler") << FermetureSansOk::Annuler;
    QTest::newRow("case de fermeture") << FermetureSansOk::CaseDeFermeture;
}

// Escape in the dialog's field, a click on its cancel button, or its close box.
inline void FermeSansOk(QWidget* fenetre, QWidget* champ, const char* boutonAnnuler,
                        FermetureSansOk fermeture)
{
    if (fermeture == FermetureSansOk::Echap)
        QTest::keyClick(champ, Qt::Key_Escape);
    else if (fermeture == FermetureSansOk::Annuler)
        Clique(fenetre, boutonAnnuler);
    else
        fenetre->close();
}

// ---- Message boxes ----

// Answers a message box with the button of the given text, or with Enter, its default button,
// without one.
inline void RepondA(QMessageBox& boite, const QString& bouton)
{
    if (bouton.isEmpty()) {
        Entree(&boite);
        return;
    }
    for (QAbstractButton* b : boite.buttons())
        if (b->text() == bouton) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no button %1 in the box").arg(bouton)));
}

// A message box with the given caption: its text is noted in `texteVu` (when given), then it is
// answered as RepondA does.
inline Etape BoiteNotee(const QString& titre, QString* texteVu, const QString& bouton = {})
{
    return {titre, [texteVu, bouton](QWidget* fenetre) {
                auto* boite = qobject_cast<QMessageBox*>(fenetre);
                QVERIFY2(boite, "a message box");
                if (texteVu)
                    *texteVu = boite->text();
                RepondA(*boite, bouton);
            }};
}

// The same box with its text checked.
inline Etape Boite(const QString& titre, const QString& texteAttendu, const QString& bouton = {})
{
    return {titre, [texteAttendu, bouton](QWidget* fenetre) {
                auto* boite = qobject_cast<QMessageBox*>(fenetre);
                QVERIFY2(boite, "a message box");
                QCOMPARE(boite->text(), texteAttendu);
                RepondA(*boite, bouton);
            }};
}

// The information box the program shows about a verb file, dismissed with Enter.
inline Etape BoiteInformation(const QString& texteAttendu)
{
    return Boite(QStringLiteral("Information"), texteAttendu);
}
