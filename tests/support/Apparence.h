#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <QtTest>

// The title bar of a dialog the user cannot resize: its caption, its designed size fixed, no
// minimise or maximise button, and the close box with the system menu only where
// `caseDeFermeture`.
inline void VerifieBarreDeTitre(const QWidget& fenetre, const QString& titre, QSize taille,
                                bool caseDeFermeture)
{
    QCOMPARE(fenetre.windowTitle(), titre);
    QCOMPARE(fenetre.size(), taille);
    QCOMPARE(fenetre.minimumSize(), fenetre.maximumSize());
    const Qt::WindowFlags drapeaux = fenetre.windowFlags();
    QCOMPARE(drapeaux & Qt::WindowMinMaxButtonsHint, Qt::WindowFlags());
    const Qt::WindowFlags fermeture = Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    QCOMPARE(drapeaux & fermeture, caseDeFermeture ? fermeture : Qt::WindowFlags());
}
