#include "dialogs/UKv_Aide.h"

#include "ui_UKv_Aide.h"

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

TFKv_Aide::TFKv_Aide(QWidget* parent)
    : DialogueKelvane(Placement::OuLUtilisateurLaLaisse, Echap::Annule, parent),
      ui(std::make_unique<Ui::TFKv_Aide>())
{
    ui->setupUi(this);
    ui->Memo1->setPlainText(TexteAide());
    ui->Memo1->moveCursor(QTextCursor::Start);
    ui->Memo1->setFocus();
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TFKv_Aide::~TFKv_Aide() = default;
