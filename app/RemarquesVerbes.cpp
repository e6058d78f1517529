/*
 * Turns what the loader noted about a verb file into French sentences, one for each kind of
 * remark, joined by line ends. TexteRemarques keeps no state: it takes the counts and line numbers
 * it is given and returns an empty text when none applies. LecturesVerbes holds the only memory,
 * the last fingerprint for each path; the window asks EstNouvelle first and builds the text only
 * when it answers true.
 */
#include "app/RemarquesVerbes.h"

#include "core/verbes/ChargeVerbes.h"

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
QString NumerosDeLignes(const LignesSignalees& lignes)
{
    QStringList numeros;
    for (int numero : lignes.premieres)
        numeros << QString::number(numero);
    QString texte = numeros.join(QStringLiteral(", "));
    // The loader's total can exceed the numbers it kept: 7 lines with 3 kept leaves 4 others. At 0
    // nothing is appended.
    const int autres = lignes.nombre - static_cast<int>(numeros.size());
    if (autres == 1)
        texte += QStringLiteral(" (et 1 autre)");
    else if (autres > 1)
        texte += QStringLiteral(" (et %1 autres)").arg(autres);
    return texte;
}

// What a remark says of one line, and of several.
struct Sujet {
    QString uneLigne;
    QString plusieursLignes;
};

const Sujet HorsFormat{QStringLiteral("Ligne hors format ignorée"),
                       QStringLiteral("Lignes hors format ignorées")};
const Sujet CaracteresRemplaces{
    QStringLiteral("Ligne où un caractère inconnu de Windows-1252 a été remplacé par « ? »"),
    QStringLiteral("Lignes où des caractères inconnus de Windows-1252 ont été remplacés par « ? »")};
const Sujet FormesIgnorees{
    QStringLiteral("Ligne où une forme au-delà des %1 caractères du champ a été ignorée").arg(LongueurChamp),
    QStringLiteral("Lignes où des formes au-delà des %1 caractères du champ ont été ignorées").arg(LongueurChamp)};

// The file is named in the first sentence of the remarks only.
QString Phrase(const Sujet& sujet, const QString& chemin, const LignesSignalees& lignes,
               bool fichierDejaNomme)
{
    const QString debut = lignes.nombre == 1 ? sujet.uneLigne : sujet.plusieursLignes;
    const QString ou = fichierDejaNomme ? QString() : QStringLiteral(" dans le fichier ") + chemin;
    return debut + ou + QStringLiteral(" : ") + NumerosDeLignes(lignes) + QStringLiteral(".");
}

} // namespace

bool LecturesVerbes::EstNouvelle(const std::string& chemin, std::uint64_t empreinte)
{
    // try_emplace leaves the entry of a known path untouched, so the old fingerprint is still
    // there to compare below.
    const auto [place, inseree] = empreintes_.try_emplace(chemin, empreinte);
    if (inseree)
        return true;
    // Stores the new fingerprint and compares the old one in one step. Only the last reading
    // counts: contents A, then B, then A again are new all three times.
    return std::exchange(place->second, empreinte) != empreinte;
}

QString TexteRemarques(const QString& chemin, const RemarquesLecture& remarques)
{
    QStringList phrases;
    if (remarques.lignesIgnorees > 0)
        phrases << LignesEnTrop(chemin, remarques.lignesIgnorees);
    const std::pair<const Sujet&, const LignesSignalees&> signalements[] = {
        {HorsFormat, remarques.horsFormat},
        {CaracteresRemplaces, remarques.caracteresRemplaces},
        {FormesIgnorees, remarques.formesIgnorees},
    };
    // The order of the table is the order of the sentences. The file is named as long as no
    // sentence precedes, so a capacity remark already spares the others from naming it.
    for (const auto& [sujet, lignes] : signalements)
        if (lignes.nombre > 0)
            phrases << Phrase(sujet, chemin, lignes, !phrases.isEmpty());
    // Zero means the reading was not cut. The shift turns bytes into whole units of 1,048,576,
    // rounding down.
    if (remarques.ligneCoupee > 0)
        phrases << QStringLiteral("Le fichier %1 dépasse %2 Mo : la suite n'a pas été lue, "
                                  "à partir de la ligne %3.")
                       .arg(chemin)
                       .arg(TailleLueMaxVerbes >> 20)
                       .arg(remarques.ligneCoupee);
    return phrases.join(QStringLiteral("\n"));
}
