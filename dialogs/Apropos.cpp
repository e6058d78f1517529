#include "dialogs/Apropos.h"

#include "ui_Apropos.h"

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

TFApropos::TFApropos(QWidget* parent)
    : DialogueKelvane(Placement::OuLUtilisateurLaLaisse, Echap::Annule, parent),
      LitMemoire(MemoireDuSysteme),
      ui(std::make_unique<Ui::TFApropos>()),
      Timer1(new QTimer(this))
{
    ui->setupUi(this);
    for (QLabel* figure : {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5}) {
        QFont police = figure->font();
        police.setStretch(LargeurDesFigures);
        figure->setFont(police);
    }
    // The grey background and the label colours are the design's own; the button's face is
    // the desktop's.
    for (QLabel* libelle : findChildren<QLabel*>())
        RendLisible(*libelle, QPalette::WindowText);
    RendLisible(*ui->OKButton, QPalette::ButtonText);
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(IntervalleDeDepart);
    connect(Timer1, &QTimer::timeout, this, Gere(this, &TFApropos::Timer1Timer));
    Timer1->start();
}

TFApropos::~TFApropos() = default;

void TFApropos::Timer1Timer()
{
    AfficheMemoire();
    AnimeVisage();
}

void TFApropos::AfficheMemoire()
{
    // The French separator, the narrow no-break space, is a character Windows-1252 cannot
    // hold, so the texts stay in UTF-16 from the locale to the labels.
    const auto textes =
        FormateMemoire(LitMemoire(), LocaleFrancaise().groupSeparator().toStdU16String());
    ui->Label1->setText(QString::fromStdU16String(textes.Physique));
    ui->Label2->setText(QString::fromStdU16String(textes.PhysiqueDisponible));
    ui->Label3->setText(QString::fromStdU16String(textes.Charge));
    ui->Label4->setText(QString::fromStdU16String(textes.Virtuelle));
    ui->Label5->setText(QString::fromStdU16String(textes.VirtuelleDisponible));
}

void TFApropos::AnimeVisage()
{
    struct Etape {
        int intervalle;
        int nouvelIntervalle;
        QLabel* cachee;
        QLabel* montree;
    };
    // The state is the timer's interval: the face looks at the learner for 2 s, then winks:
    // eye half shut for 100 ms, shut for 150 ms, half shut for 110 ms. Image2 (half shut) lies
    // over Image3 (shut), which lies over Image1 (open).
    const std::array cycle{
        Etape{2000, 100, ui->Image1, ui->Image2},
        Etape{100, 150, ui->Image2, ui->Image3},
        Etape{150, 110, ui->Image3, ui->Image2},
        Etape{110, 2000, ui->Image2, ui->Image1},
    };
    const auto etape = std::find_if(cycle.begin(), cycle.end(), [this](const Etape& e) {
        return e.intervalle == Timer1->interval();
    });
    if (etape == cycle.end())
        return;
    etape->cachee->hide();
    etape->montree->show();
    // Setting the interval of a running timer restarts its count from now.
    Timer1->setInterval(etape->nouvelIntervalle);
}
