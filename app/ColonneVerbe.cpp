#include "app/ColonneVerbe.h"

#include "ui/Lisibilite.h"
#include "ui/TexteQt.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace {

const QColor CouleurJuste = Qt::blue;
const QColor CouleurFausse = Qt::red;

QString ReponseTapee(const QString& tapee)
{
    return QStringLiteral("Votre réponse : ") + (tapee.isEmpty() ? QStringLiteral("(rien)") : tapee);
}

} // namespace

// The form lays the column out as Version mode shows it: the given field in the first row, the
// asked ones in the rows below, in the order asked. Its rows serve both modes.
ColonneVerbe::ColonneVerbe(const std::array<ChampVerbe, NombreChamps>& champs)
    : champs_(champs), roles_(&RolesDuMode(ModeExercice::Version))
{
    rangees_.front() = champs_[roles_->donne].edition->y();
    for (std::size_t k = 0; k < roles_->demandes.size(); ++k)
        rangees_[k + 1] = champs_[roles_->demandes[k]].edition->y();
    for (const ChampVerbe& champ : champs_)
        RendLisible(*champ.libelle, QPalette::WindowText);
}

const ColonneVerbe::Roles& ColonneVerbe::RolesDuMode(ModeExercice mode)
{
    static constexpr Roles Theme{Traduction, {Infinitif, Preterit, Participe}};
    static constexpr Roles Version{Infinitif, {Preterit, Participe, Traduction}};
    return mode == ModeExercice::Theme ? Theme : Version;
}

// Each mode puts its given field in the first row and the fields it asks in the rows below, in
// the order asked: Theme mode puts the translation on top and the three foreign forms a row
// lower.
void ColonneVerbe::Vide(ModeExercice mode)
{
    roles_ = &RolesDuMode(mode);
    PlaceChamp(champs_[roles_->donne], rangees_.front());
    for (std::size_t k = 0; k < roles_->demandes.size(); ++k)
        PlaceChamp(champs_[roles_->demandes[k]], rangees_[k + 1]);
    for (const ChampVerbe& champ : champs_) {
        champ.edition->hide();
        // Only the field being asked is editable: a hidden field takes no answer.
        champ.edition->setReadOnly(true);
        champ.edition->clear();
        MontreReponseTapee(*champ.edition, std::nullopt);
        champ.libelle->hide();
        champ.validation->hide();
        ColoreLisible(*champ.edition, QPalette::Text, CouleurJuste);
    }
}

// The field's label and validation button keep the places the form gives them beside it.
void ColonneVerbe::PlaceChamp(const ChampVerbe& champ, int haut)
{
    const int decalage = haut - champ.edition->y();
    const auto deplace = [decalage](QWidget& controle) {
        controle.move(controle.x(), controle.y() + decalage);
    };
    deplace(*champ.edition);
    deplace(*champ.libelle);
    deplace(*champ.validation);
}

void ColonneVerbe::MontreDonne(const Verbe& verbe)
{
    const ChampVerbe& donne = champs_[roles_->donne];
    donne.edition->setText(VersQt(verbe.*donne.forme));
    donne.edition->show();
}

void ColonneVerbe::Ouvre(IndiceChamp indice)
{
    const ChampVerbe& champ = champs_[indice];
    champ.edition->setReadOnly(false);
    champ.edition->show();
    champ.libelle->show();
}

void ColonneVerbe::Ferme(IndiceChamp indice)
{
    const ChampVerbe& champ = champs_[indice];
    champ.validation->hide();
    champ.libelle->hide();
    champ.edition->setReadOnly(true);
}

void ColonneVerbe::MontreVerdict(IndiceChamp indice, bool juste, const QString& attendu,
                                 const QString& tapee)
{
    QLineEdit& edition = *champs_[indice].edition;
    ColoreLisible(edition, QPalette::Text, juste ? CouleurJuste : CouleurFausse);
    edition.setText(attendu);
    MontreReponseTapee(edition, juste ? std::nullopt : std::optional(tapee));
}

// The tooltip and accessible description of an answered field: what was typed, for a wrong
// answer; nothing otherwise. The field shows the stored form; a wrong answer keeps what the
// pupil typed within reach, so that "brang" can be set beside "brought".
void ColonneVerbe::MontreReponseTapee(QLineEdit& edition, const std::optional<QString>& tapee)
{
    const QString texte = tapee ? ReponseTapee(*tapee) : QString();
    edition.setToolTip(texte);
    edition.setAccessibleDescription(texte);
}

std::optional<IndiceChamp> ColonneVerbe::IndiceDe(const QObject* edition) const
{
    const auto champ = std::find_if(champs_.begin(), champs_.end(),
                                    [edition](const ChampVerbe& c) { return c.edition == edition; });
    if (champ == champs_.end())
        return std::nullopt;
    return IndiceChamp(champ - champs_.begin());
}

bool ColonneVerbe::EstOuvert(IndiceChamp indice) const
{
    const QLineEdit& edition = *champs_[indice].edition;
    return !edition.isHidden() && !edition.isReadOnly();
}

std::optional<IndiceChamp> ColonneVerbe::ChampOuvert() const
{
    for (int indice = Infinitif; indice < NombreChamps; ++indice)
        if (EstOuvert(IndiceChamp(indice)))
            return IndiceChamp(indice);
    return std::nullopt;
}

std::optional<IndiceChamp> ColonneVerbe::DemandeApres(IndiceChamp indice) const
{
    const auto& demandes = roles_->demandes;
    const auto place = std::find(demandes.begin(), demandes.end(), indice);
    if (place == demandes.end() || std::next(place) == demandes.end())
        return std::nullopt;
    return *std::next(place);
}

QString ColonneVerbe::FormeDonnee() const
{
    const ChampVerbe& donne = champs_[roles_->donne];
    return QStringLiteral("%1 : %2.").arg(donne.nomForme, donne.edition->text());
}

QString ColonneVerbe::Verdict(bool juste, const QString& attendu, const QString& tapee)
{
    if (juste)
        return QStringLiteral("Réponse juste : %1.").arg(attendu);
    return QStringLiteral("Réponse fausse : %1. %2.").arg(attendu, ReponseTapee(tapee));
}
