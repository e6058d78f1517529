#include "dialogs/BoiteAPropos.h"

#include "ui_BoiteAPropos.h"

#include "ui/GereErreurs.h"
#include "ui/Lisibilite.h"
#include "ui/LocaleFrancaise.h"

#include <QTimer>

#include <algorithm>
#include <array>

namespace {

EtatMemoire MemoireDuSysteme()
{
    return LitEtatMemoire();
}

// The first tick comes 100 ms after the window's creation and enters the face's cycle at its
// second step, so the figures replace the design captions at once.
constexpr int IntervalleDeDepart = 100;

// In percent of the normal width. Twelve digits of free virtual memory (a 64-bit address space)
// reach the panel's edge in the designed font; this width of the same family keeps a margin.
constexpr int LargeurDesFigures = 95;

} // namespace

BoiteAPropos::BoiteAPropos(QWidget* parent)
    : DialogueKelvane(Placement::OuLUtilisateurLaLaisse, Echap::Annule, parent),
      litMemoire(MemoireDuSysteme),
      ui(std::make_unique<Ui::BoiteAPropos>()),
      minuterieVisage_(new QTimer(this))
{
    ui->setupUi(this);
    for (QLabel* figure : {ui->libelleMemoirePhysique, ui->libelleMemoirePhysiqueDisponible, ui->libelleMemoireUtilisee, ui->libelleMemoireVirtuelle, ui->libelleMemoireVirtuelleDisponible}) {
        QFont police = figure->font();
        police.setStretch(LargeurDesFigures);
        figure->setFont(police);
    }
    // The grey background and the label colours are the design's own; the button's face is
    // the desktop's.
    for (QLabel* libelle : findChildren<QLabel*>())
        RendLisible(*libelle, QPalette::WindowText);
    RendLisible(*ui->boutonOk, QPalette::ButtonText);
    connect(ui->boutonOk, &QPushButton::clicked, this, &QDialog::accept);
    minuterieVisage_->setObjectName(QStringLiteral("minuterieVisage"));
    minuterieVisage_->setInterval(IntervalleDeDepart);
    connect(minuterieVisage_, &QTimer::timeout, this, Gere(this, &BoiteAPropos::ActualiseAuTic));
    minuterieVisage_->start();
}

BoiteAPropos::~BoiteAPropos() = default;

void BoiteAPropos::ActualiseAuTic()
{
    AfficheMemoire();
    AnimeVisage();
}

void BoiteAPropos::AfficheMemoire()
{
    // The French separator, the narrow no-break space, is a character Windows-1252 cannot
    // hold, so the texts stay in UTF-16 from the locale to the labels.
    const auto textes =
        FormateMemoire(litMemoire(), LocaleFrancaise().groupSeparator().toStdU16String());
    ui->libelleMemoirePhysique->setText(QString::fromStdU16String(textes.physique));
    ui->libelleMemoirePhysiqueDisponible->setText(QString::fromStdU16String(textes.physiqueDisponible));
    ui->libelleMemoireUtilisee->setText(QString::fromStdU16String(textes.charge));
    ui->libelleMemoireVirtuelle->setText(QString::fromStdU16String(textes.virtuelle));
    ui->libelleMemoireVirtuelleDisponible->setText(QString::fromStdU16String(textes.virtuelleDisponible));
}

void BoiteAPropos::AnimeVisage()
{
    struct Etape {
        int intervalle;
        int nouvelIntervalle;
        QLabel* cachee;
        QLabel* montree;
    };
    // The state is the timer's interval: the face looks at the learner for 2 s, then winks:
    // eye half shut for 100 ms, shut for 150 ms, half shut for 110 ms. imageVisageMiClos (half shut) lies
    // over imageVisageClos (shut), which lies over imageVisageOuvert (open).
    const std::array cycle{
        Etape{2000, 100, ui->imageVisageOuvert, ui->imageVisageMiClos},
        Etape{100, 150, ui->imageVisageMiClos, ui->imageVisageClos},
        Etape{150, 110, ui->imageVisageClos, ui->imageVisageMiClos},
        Etape{110, 2000, ui->imageVisageMiClos, ui->imageVisageOuvert},
    };
    const auto etape = std::find_if(cycle.begin(), cycle.end(), [this](const Etape& e) {
        return e.intervalle == minuterieVisage_->interval();
    });
    if (etape == cycle.end())
        return;
    etape->cachee->hide();
    etape->montree->show();
    // Setting the interval of a running timer restarts its count from now.
    minuterieVisage_->setInterval(etape->nouvelIntervalle);
}
