#include "dialogs/BoiteCopyright.h"

#include "ui_BoiteCopyright.h"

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

BoiteCopyright::BoiteCopyright(QWidget* parent)
    : DialogueKelvane(Placement::OuLUtilisateurLaLaisse, Echap::Annule, parent),
      ouvreLien(OuvreAvecLeBureau), ui(std::make_unique<Ui::BoiteCopyright>())
{
    ui->setupUi(this);
    DessineSvgALaDensite(*ui->imageLogo, QStringLiteral(":/kelvane.svg"));
    connect(ui->boutonOk, &QPushButton::clicked, this, Gere(this, &BoiteCopyright::FermeLaBoite));
    connect(ui->boutonEcrireAAuteur, &QToolButton::clicked, this,
            Gere(this, &BoiteCopyright::EcritAAuteur));
}

BoiteCopyright::~BoiteCopyright() = default;

void BoiteCopyright::FermeLaBoite()
{
    accept();
}

void BoiteCopyright::EcritAAuteur()
{
    ouvreLien(LienVersAuteur());
}
