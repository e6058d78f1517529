#include "ui/Messages.h"

#include "ui/FocusVisible.h"
#include "ui/Modal.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

struct Apparence {
    QString titre;
    QMessageBox::Icon icone;
};

Apparence ApparenceDe(TypeMessage type)
{
    switch (type) {
    case TypeMessage::Information: return {QStringLiteral("Information"), QMessageBox::Information};
    case TypeMessage::Avertissement: return {QStringLiteral("Avertissement"), QMessageBox::Warning};
    case TypeMessage::Confirmation: return {QStringLiteral("Confirmation"), QMessageBox::Question};
    case TypeMessage::Erreur: return {QStringLiteral("Erreur"), QMessageBox::Critical};
    }
    return {};
}

void MontreBoiteOK(const QString& titre, QMessageBox::Icon icone, const QString& texte,
                   QWidget* parent)
{
    QMessageBox boite(icone, titre, texte, QMessageBox::NoButton, parent);
    MontreToujoursLeFocus(boite);
    QPushButton* ok = boite.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    boite.setDefaultButton(ok);
    boite.setEscapeButton(ok);
    MontreModal(boite);
}

} // namespace

void AfficheMessage(TypeMessage type, const QString& texte, QWidget* parent)
{
    const Apparence apparence = ApparenceDe(type);
    MontreBoiteOK(apparence.titre, apparence.icone, texte, parent);
}

bool Confirme(const QString& texte, QWidget* parent)
{
    const std::unique_ptr<QMessageBox> boite = BoiteConfirmation(texte, parent);
    MontreModal(*boite);
    return boite->clickedButton() == boite->defaultButton();
}

std::unique_ptr<QMessageBox> BoiteConfirmation(const QString& texte, QWidget* parent)
{
    const Apparence apparence = ApparenceDe(TypeMessage::Confirmation);
    auto boite = std::make_unique<QMessageBox>(apparence.icone, apparence.titre, texte,
                                               QMessageBox::NoButton, parent);
    MontreToujoursLeFocus(*boite);
    QPushButton* oui = boite->addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton* non = boite->addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    boite->setDefaultButton(oui);
    boite->setEscapeButton(non);
    return boite;
}

void AfficheErreur(const QString& texte, QWidget* parent)
{
    MontreBoiteOK(QStringLiteral("Kelvane"), QMessageBox::Critical, texte, parent);
}
