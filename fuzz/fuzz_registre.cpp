// The keeper's request reader on any bytes a pupil may send it, and the program's reader of its
// answer: nothing over a bound is taken, every request taken is one a drill could make and reads
// back the same once written again, and every refusal says why.

#include "Commun.h"

#include "core/motdepasse/MotDePasse.h"
#include "core/salle/RequeteRegistre.h"

namespace {

bool Pareilles(const RequeteRegistre& a, const RequeteRegistre& b)
{
    const Score& x = a.score;
    const Score& y = b.score;
    return a.operation == b.operation && a.nom == b.nom && a.motDePasse == b.motDePasse && x.nom == y.nom
        && x.date == y.date && x.langue == y.langue && x.reponses == y.reponses && x.reponsesJustes == y.reponsesJustes
        && x.note == y.note;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::string_view octets = Octets(donnees, taille);
    std::string raison;
    const std::optional<RequeteRegistre> requete = LitRequete(octets, raison);
    if (!requete) {
        Exige(!raison.empty(), "un refus dit pourquoi");
    } else {
        Exige(octets.size() <= TailleMaxRequete, "rien au-delà de la borne");
        Exige(requete->nom.size() <= LongueurMaxNomEfface && requete->motDePasse.size() <= LongueurMaxMotDePasse,
              "nom et mot de passe bornés");
        if (requete->operation == OperationRegistre::Enregistre) {
            const Score& score = requete->score;
            Exige(score.nom.size() <= LongueurNomScore && (score.langue == "Ang" || score.langue == "All")
                      && JourStocke(score.date) && 0 <= score.reponsesJustes && score.reponsesJustes <= score.reponses
                      && 0 <= score.note && score.note <= 20,
                  "le score est celui d'un exercice");
        }
        std::string raisonRelue;
        const std::optional<RequeteRegistre> relue = LitRequete(EcritRequete(*requete), raisonRelue);
        Exige(relue && Pareilles(*relue, *requete), "la demande réécrite se relit pareille");
    }
    if (const std::optional<ReponseRegistre> reponse = LitReponse(octets)) {
        const std::optional<ReponseRegistre> relue = LitReponse(EcritReponse(*reponse));
        Exige(relue && relue->statut == reponse->statut && relue->raison == reponse->raison,
              "la réponse réécrite se relit pareille");
    }
    return 0;
}
