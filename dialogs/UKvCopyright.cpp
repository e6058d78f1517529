#include "dialogs/UKvCopyright.h"

#include "ui_UKvCopyright.h"

#include "Reglages.h"
#include "ui/GereErreurs.h"
#include "ui/ImageSvg.h"

#include <QDesktopServices>
#include <QUrl>
#include <QUrlQuery>

namespace {

// "mailto:" + the author's address + "?subject=Kelvane". The address goes in as a decoded
// path, so that any "?", "#" or "%" it held would be escaped rather than add fields to the
// link.
QUrl LienVersAuteur()
{
    QUrl lien;
    lien.setScheme(QStringLiteral("mailto"));
    lien.setPath(QString::fromUtf8(AdresseAuteur), QUrl::DecodedMode);
    QUrlQuery sujet;
    sujet.addQueryItem(QStringLiteral("subject"), QStringLiteral("Kelvane"));
    lien.setQuery(sujet);
    return lien;
}

void OuvreAvecLeBureau(const QUrl& lien)
{
    QDesktopServices::openUrl(lien);
}

} // namespace

TFKvCopyright::TFKvCopyright(QWidget* parent)
    : DialogueKelvane(Placement::OuLUtilisateurLaLaisse, Echap::Annule, parent),
      OuvreLien(OuvreAvecLeBureau), ui(std::make_unique<Ui::TFKvCopyright>())
{
    ui->setupUi(this);
    DessineSvgALaDensite(*ui->Image1, QStringLiteral(":/kelvane.svg"));
    connect(ui->BitBtn1, &QPushButton::clicked, this, Gere(this, &TFKvCopyright::BitBtn1Click));
    connect(ui->SpeedButton1, &QToolButton::clicked, this,
            Gere(this, &TFKvCopyright::SpeedButton1Click));
}

TFKvCopyright::~TFKvCopyright() = default;

void TFKvCopyright::BitBtn1Click()
{
    accept();
}

void TFKvCopyright::SpeedButton1Click()
{
    OuvreLien(LienVersAuteur());
}
