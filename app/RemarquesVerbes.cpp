#include "app/RemarquesVerbes.h"

#include "core/ChargeVerbes.h"

#include <QStringList>

#include <utility>

namespace {

QString LignesEnTrop(const QString& chemin, int nombre)
{
    const QString ignorees = nombre == 1
        ? QStringLiteral("1 ligne de verbe a été ignorée.")
        : QStringLiteral("%1 lignes de verbes ont été ignorées.").arg(nombre);
    return QStringLiteral("Le fichier %1 contient plus de %2 verbes : %3")
        .arg(chemin)
        .arg(CapaciteVerbes)
        .arg(ignorees);
}

// "3, 7, 12 (et 4 autres)": the numbers the loader kept, then how many more there were.
QString NumerosDeLignes(const RemarquesLecture& remarques)
{
    QStringList numeros;
    for (int numero : remarques.premieresLignesMalFormees)
        numeros << QString::number(numero);
    QString texte = numeros.join(QStringLiteral(", "));
    const int autres = remarques.nbLignesMalFormees - static_cast<int>(numeros.size());
    if (autres == 1)
        texte += QStringLiteral(" (et 1 autre)");
    else if (autres > 1)
        texte += QStringLiteral(" (et %1 autres)").arg(autres);
    return texte;
}

QString LignesHorsFormat(const QString& chemin, const RemarquesLecture& remarques,
                         bool fichierDejaNomme)
{
    const QString debut = remarques.nbLignesMalFormees == 1
        ? QStringLiteral("Ligne hors format ignorée")
        : QStringLiteral("Lignes hors format ignorées");
    const QString ou = fichierDejaNomme ? QString() : QStringLiteral(" dans le fichier ") + chemin;
    return debut + ou + QStringLiteral(" : ") + NumerosDeLignes(remarques) + QStringLiteral(".");
}

} // namespace

bool LecturesVerbes::EstNouvelle(const std::string& chemin, std::uint64_t empreinte)
{
    const auto [place, inseree] = empreintes_.try_emplace(chemin, empreinte);
    if (inseree)
        return true;
    return std::exchange(place->second, empreinte) != empreinte;
}

QString TexteRemarques(const QString& chemin, const RemarquesLecture& remarques)
{
    QStringList phrases;
    if (remarques.lignesIgnorees > 0)
        phrases << LignesEnTrop(chemin, remarques.lignesIgnorees);
    if (remarques.nbLignesMalFormees > 0)
        phrases << LignesHorsFormat(chemin, remarques, !phrases.isEmpty());
    if (remarques.suiteNonLue)
        phrases << QStringLiteral("Le fichier %1 dépasse %2 Mo : la suite n'a pas été lue.")
                       .arg(chemin)
                       .arg(TailleLueMaxVerbes >> 20);
    return phrases.join(QStringLiteral("\n"));
}
