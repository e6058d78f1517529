/*
 * Turns the requests and answers exchanged with the keeper into bytes and back. The writers chain
 * calls to AjouteChamp; the readers take the same fields in the same order through one
 * LecteurChamps, so an order changed on one side must change on the other. The two name tables
 * serve both directions. Reading is strict: a missing, oversized or badly framed field, or bytes
 * after the last one, yields no value at all rather than a partial one.
 */
#include "core/salle/RequeteRegistre.h"

#include "core/motdepasse/MotDePasse.h"

#include <array>
#include <charconv>
#include <utility>

namespace {

// First field of a request, checked before the operation is read; an answer carries no version.
constexpr std::string_view Version = "kelvane-registre/1";

// These words travel in the bytes, so both ends must agree on them, and each must fit the 16 bytes
// LitRequete allows for an operation.
constexpr std::array<std::pair<OperationRegistre, std::string_view>, 3> NomsOperations = {{
    {OperationRegistre::Enregistre, "enregistre"},
    {OperationRegistre::Efface, "efface"},
    {OperationRegistre::Verifie, "verifie"},
}};

// LitReponse allows 32 bytes for these; the longest, "mot-de-passe-refuse", takes 19.
constexpr std::array<std::pair<StatutRegistre, std::string_view>, 4> NomsStatuts = {{
    {StatutRegistre::Fait, "fait"},
    {StatutRegistre::MotDePasseRefuse, "mot-de-passe-refuse"},
    {StatutRegistre::Occupe, "occupe"},
    {StatutRegistre::Refuse, "refuse"},
}};

template <typename Valeur, std::size_t N>
std::string_view NomDe(const std::array<std::pair<Valeur, std::string_view>, N>& noms, Valeur valeur)
{
    for (const auto& [candidat, nom] : noms)
        if (candidat == valeur)
            return nom;
    // A value absent from the table is written as an empty field, which ValeurDe then matches to
    // nothing on the reading side.
    return {};
}

template <typename Valeur, std::size_t N>
std::optional<Valeur> ValeurDe(const std::array<std::pair<Valeur, std::string_view>, N>& noms,
                               std::string_view nom)
{
    for (const auto& [valeur, candidat] : noms)
        if (candidat == nom)
            return valeur;
    return std::nullopt;
}

void AjouteChamp(std::string& octets, std::string_view champ)
{
    // The length counts bytes and leaves out the framing: "efface" becomes "6:efface,", an empty
    // field "0:,".
    octets += std::to_string(champ.size());
    octets += ':';
    octets += champ;
    octets += ',';
}

// Reads the fields one by one from the front of the bytes.
class LecteurChamps {
public:
    explicit LecteurChamps(std::string_view octets) : reste_(octets) {}

    // The next field, at most `tailleMax` bytes; nothing when it is missing, longer or badly
    // framed.
    std::optional<std::string_view> Suivant(std::size_t tailleMax)
    {
        const std::size_t deuxPoints = reste_.find(':');
        // Six digits say any length this format allows; more would only be padding.
        if (deuxPoints == std::string_view::npos || deuxPoints == 0 || deuxPoints > 6)
            return std::nullopt;
        std::size_t taille = 0;
        const auto [fin, erreur] = std::from_chars(reste_.data(), reste_.data() + deuxPoints, taille);
        // With "6:efface," the colon is at 1, so 9 - 1 - 1 = 7 bytes follow it: the 6 announced
        // and the comma, found at index 8. The size test must stay before that access, or a
        // truncated field would be read past its end.
        if (erreur != std::errc{} || fin != reste_.data() + deuxPoints || taille > tailleMax
            || reste_.size() - deuxPoints - 1 < taille + 1 || reste_[deuxPoints + 1 + taille] != ',')
            return std::nullopt;
        const std::string_view champ = reste_.substr(deuxPoints + 1, taille);
        // Reached on success alone: a refused field leaves the reader where it was.
        reste_.remove_prefix(deuxPoints + 2 + taille);
        return champ;
    }

    std::optional<std::int32_t> Entier()
    {
        // Eleven bytes hold the longest 32-bit value, "-2147483648"; an overflow, a leading "+" or
        // trailing characters are refused below.
        const std::optional<std::string_view> champ = Suivant(11);
        std::int32_t valeur = 0;
        if (!champ || champ->empty())
            return std::nullopt;
        const auto [fin, erreur] = std::from_chars(champ->data(), champ->data() + champ->size(), valeur);
        if (erreur != std::errc{} || fin != champ->data() + champ->size())
            return std::nullopt;
        return valeur;
    }

    bool Fini() const { return reste_.empty(); }

private:
    // A view, not a copy: the bytes must outlive the reader and the fields it hands out.
    std::string_view reste_;
};

std::optional<Score> LitScore(LecteurChamps& champs)
{
    // The reads follow the order EcritRequete writes. After a failed one the next may pick up the
    // wrong field, which does no harm since the single test below then drops them all.
    const std::optional<std::string_view> nom = champs.Suivant(LongueurNomScore);
    const std::optional<std::int32_t> jour = champs.Entier();
    const std::optional<std::string_view> langue = champs.Suivant(3);
    const std::optional<std::int32_t> total = champs.Entier();
    const std::optional<std::int32_t> justes = champs.Entier();
    const std::optional<std::int32_t> note = champs.Entier();
    if (!nom || !jour || !langue || !total || !justes || !note)
        return std::nullopt;
    Score score{std::string(*nom), static_cast<double>(*jour), std::string(*langue), *total, *justes, *note};
    // Right answers of at least 0 and no more than the answers also rule out a negative number of
    // answers.
    if ((score.langue != "Ang" && score.langue != "All") || !JourStocke(score.date) || score.reponsesJustes < 0
        || score.reponsesJustes > score.reponses || score.note < 0 || score.note > 20)
        return std::nullopt;
    return score;
}

} // namespace

std::string EcritRequete(const RequeteRegistre& requete)
{
    std::string octets;
    AjouteChamp(octets, Version);
    AjouteChamp(octets, NomDe(NomsOperations, requete.operation));
    switch (requete.operation) {
    case OperationRegistre::Enregistre: {
        const Score& score = requete.score;
        // Cut to the length LitScore accepts, since a longer name would have the whole request
        // refused.
        AjouteChamp(octets, score.nom.substr(0, LongueurNomScore));
        AjouteChamp(octets, std::to_string(JourStocke(score.date).value_or(0)));
        AjouteChamp(octets, score.langue);
        for (const std::int32_t nombre : {score.reponses, score.reponsesJustes, score.note})
            AjouteChamp(octets, std::to_string(nombre));
        break;
    }
    case OperationRegistre::Efface:
        // Neither is cut, unlike a record's name: a shortened name or password would be a
        // different one. LitRequete refuses those over its bounds.
        AjouteChamp(octets, requete.nom);
        AjouteChamp(octets, requete.motDePasse);
        break;
    case OperationRegistre::Verifie:
        AjouteChamp(octets, requete.motDePasse);
        break;
    }
    return octets;
}

std::optional<RequeteRegistre> LitRequete(std::string_view octets, std::string& raison)
{
    // Set first so that the bare returns below carry it. It stays set on success too, so it has a
    // meaning only when nothing is returned.
    raison = "la demande faite au gardien du tableau est mal formée";
    if (octets.size() > TailleMaxRequete) {
        raison = "la demande faite au gardien du tableau dépasse " + std::to_string(TailleMaxRequete) + " octets";
        return std::nullopt;
    }
    LecteurChamps champs(octets);
    // A missing field compares unequal to Version, so this one test covers both cases.
    if (champs.Suivant(Version.size()) != Version) {
        raison = "la demande faite au gardien du tableau n'est pas de sa version";
        return std::nullopt;
    }
    const std::optional<std::string_view> nomOperation = champs.Suivant(16);
    const std::optional<OperationRegistre> operation =
        nomOperation ? ValeurDe(NomsOperations, *nomOperation) : std::nullopt;
    if (!operation)
        return std::nullopt;
    RequeteRegistre requete;
    requete.operation = *operation;
    if (*operation == OperationRegistre::Enregistre) {
        std::optional<Score> score = LitScore(champs);
        if (!score) {
            raison = "le score à enregistrer n'est pas celui d'un exercice";
            return std::nullopt;
        }
        requete.score = std::move(*score);
    } else {
        if (*operation == OperationRegistre::Efface) {
            const std::optional<std::string_view> nom = champs.Suivant(LongueurMaxNomEfface);
            if (!nom)
                return std::nullopt;
            requete.nom = *nom;
        }
        const std::optional<std::string_view> motDePasse = champs.Suivant(LongueurMaxMotDePasse);
        if (!motDePasse)
            return std::nullopt;
        requete.motDePasse = *motDePasse;
    }
    if (!champs.Fini())
        return std::nullopt;
    return requete;
}

std::string EcritReponse(const ReponseRegistre& reponse)
{
    std::string octets;
    AjouteChamp(octets, NomDe(NomsStatuts, reponse.statut));
    // Half the bound leaves room for the rest: at most 2048 + 6 bytes here and 23 for the longest
    // status, well under 4096. LitReponse applies the same limit.
    AjouteChamp(octets, reponse.raison.substr(0, TailleMaxReponse / 2));
    return octets;
}

std::optional<ReponseRegistre> LitReponse(std::string_view octets)
{
    LecteurChamps champs(octets);
    const std::optional<std::string_view> nomStatut = champs.Suivant(32);
    const std::optional<std::string_view> raison = champs.Suivant(TailleMaxReponse / 2);
    const std::optional<StatutRegistre> statut = nomStatut ? ValeurDe(NomsStatuts, *nomStatut) : std::nullopt;
    if (!statut || !raison || !champs.Fini())
        return std::nullopt;
    return ReponseRegistre{*statut, std::string(*raison)};
}
