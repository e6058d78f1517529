#pragma once

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

// The program's message boxes. The kind gives the caption and the icon; the texts are French.
enum class TypeMessage { Information, Avertissement, Confirmation, Erreur };

// A box with the one button "OK", which Enter and Escape both answer.
void AfficheMessage(TypeMessage type, const QString& texte, QWidget* parent = nullptr);

// A confirmation box with "&Oui" (the default, Enter) and "&Non" (Escape); true for "&Oui".
bool Confirme(const QString& texte, QWidget* parent = nullptr);

// The box of Confirme, not yet shown, for a question answered while the program goes on; its
// default button is "&Oui".
std::unique_ptr<QMessageBox> BoiteConfirmation(const QString& texte, QWidget* parent = nullptr);

// The error box of an unexpected error inside a handler: caption "Kelvane", error icon,
// the error's text and one "OK" button.
void AfficheErreur(const QString& texte, QWidget* parent = nullptr);
