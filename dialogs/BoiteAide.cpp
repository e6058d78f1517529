#include "dialogs/BoiteAide.h"

#include "ui_BoiteAide.h"

#include <QFile>
#include <QTextCursor>

namespace {

// The help text of the resources (UTF-8, one help line a line), without the final line end
// that would add an empty line to the field.
QString TexteAide()
{
    QFile fichier(QStringLiteral(":/aide.txt"));
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    QString texte = QString::fromUtf8(fichier.readAll());
    if (texte.endsWith(QLatin1Char('\n')))
        texte.chop(1);
    return texte;
}

} // namespace

BoiteAide::BoiteAide(QWidget* parent)
    : DialogueKelvane(Placement::OuLUtilisateurLaLaisse, Echap::Annule, parent),
      ui(std::make_unique<Ui::BoiteAide>())
{
    ui->setupUi(this);
    ui->texteAide->setPlainText(TexteAide());
    ui->texteAide->moveCursor(QTextCursor::Start);
    ui->texteAide->setFocus();
    connect(ui->boutonOk, &QPushButton::clicked, this, &QDialog::accept);
}

BoiteAide::~BoiteAide() = default;
