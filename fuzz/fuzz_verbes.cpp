// The verb file loader on any bytes: the file is written as anglais.txt and loaded by
// ChargeVerbes, which decides the encoding itself, its reads cut into pieces by the file layer.
// The tables must hold what a plain reading of the format gives, whatever the encoding, and the
// parser and the UTF-8 decoder must give the same result whether the bytes come whole or in
// pieces.

#include "Commun.h"

#include "core/ChargeVerbes.h"
#include "core/Texte1252.h"
#include "core/Utf8.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

bool MemeVerbe(const TVerbe& a, const TVerbe& b)
{
    return a.Infinitif == b.Infinitif && a.Preterit == b.Preterit && a.Participe == b.Participe
           && a.Traduction == b.Traduction;
}

bool MemesVerbes(const std::vector<TVerbe>& a, const std::vector<TVerbe>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), MemeVerbe);
}

bool MemeLecture(const LectureVerbes& a, const LectureVerbes& b)
{
    return MemesVerbes(a.verbes, b.verbes) && a.remarques.lignesIgnorees == b.remarques.lignesIgnorees
           && a.remarques.horsFormat.nombre == b.remarques.horsFormat.nombre
           && a.remarques.horsFormat.premieres == b.remarques.horsFormat.premieres;
}

// The format read naively, line by line over the whole text: the oracle of the parser.
std::vector<TVerbe> LectureDeReference(std::string_view texte)
{
    texte = texte.substr(0, texte.find('\x1A'));
    std::vector<TVerbe> verbes;
    std::size_t debut = 0;
    while (debut <= texte.size() && verbes.size() < static_cast<std::size_t>(CapaciteVerbes)) {
        const std::size_t fin = std::min(texte.find_first_of("\r\n", debut), texte.size());
        const std::string_view ligne = texte.substr(debut, fin - debut);
        debut = fin + 1;
        if (fin < texte.size() && texte[fin] == '\r' && debut < texte.size() && texte[debut] == '\n')
            ++debut;
        if (ligne.size() < 2)
            continue;
        const std::size_t p1 = ligne.find('*');
        const std::size_t p2 = p1 < 255 ? ligne.find('*', p1 + 1) : ligne.npos;
        const std::size_t p3 = p2 < 255 ? ligne.find('*', p2 + 1) : ligne.npos;
        if (p3 >= 255)
            continue;
        const auto champ = [&](std::size_t de, std::size_t a) {
            return std::string(ligne.substr(de, std::min<std::size_t>(a - de, LongueurChamp)));
        };
        verbes.push_back({champ(0, p1), champ(p1 + 1, p2), champ(p2 + 1, p3),
                          champ(p3 + 1, ligne.size())});
    }
    return verbes;
}

LectureVerbes AnalyseEnMorceaux(std::string_view octets)
{
    Decoupage decoupage(octets);
    AnalyseurVerbes analyseur;
    while (!octets.empty()) {
        const std::size_t taille = decoupage.Suivante(octets.size());
        analyseur.Ajoute(octets.substr(0, taille));
        octets.remove_prefix(taille);
    }
    return analyseur.Termine();
}

std::string DecodeEnMorceaux(std::string_view octets, bool enMorceaux)
{
    Decoupage decoupage(octets);
    DecodeurUtf8 decodeur;
    std::string texte;
    while (!octets.empty()) {
        const std::size_t taille = enMorceaux ? decoupage.Suivante(octets.size()) : octets.size();
        decodeur.Ajoute(octets.substr(0, taille), texte);
        octets.remove_prefix(taille);
    }
    decodeur.Termine(texte);
    return texte;
}

bool EstUtf8(std::string_view octets)
{
    DetecteurUtf8 detecteur;
    detecteur.Ajoute(octets);
    return detecteur.EstUtf8();
}

void VerifieTables(const EtatExercice& etat, const std::vector<TVerbe>& attendus)
{
    Exige(etat.NbVerbes == static_cast<std::int32_t>(attendus.size()), "NbVerbes de la lecture");
    for (std::size_t i = 0; i < attendus.size(); ++i)
        Exige(MemeVerbe(etat.ListeVersion[i + 1], attendus[i]), "ListeVersion dans l'ordre du fichier");
    // ListeTheme holds the same verbs in another order.
    const auto cle = [](const TVerbe& v) {
        return v.Infinitif + '\0' + v.Preterit + '\0' + v.Participe + '\0' + v.Traduction;
    };
    std::vector<std::string> version, theme;
    for (std::size_t i = 1; i <= attendus.size(); ++i) {
        version.push_back(cle(etat.ListeVersion[i]));
        theme.push_back(cle(etat.ListeTheme[i]));
    }
    std::sort(version.begin(), version.end());
    std::sort(theme.begin(), theme.end());
    Exige(version == theme, "ListeTheme, les mêmes verbes que ListeVersion");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const DansRepertoireDeTravail ici;
    const std::string_view octets = Octets(donnees, taille);

    const LectureVerbes lecture = AnalyseVerbes(octets);
    Exige(MemesVerbes(lecture.verbes, LectureDeReference(octets)), "les verbes du format");
    Exige(lecture.remarques.horsFormat.premieres.size() <= MaxLignesSignalees,
          "au plus dix numéros de lignes hors format");
    Exige(MemeLecture(lecture, AnalyseEnMorceaux(octets)), "la même lecture en morceaux");

    const bool utf8 = EstUtf8(octets);
    const std::string decode = DecodeEnMorceaux(octets, false);
    Exige(decode == DecodeEnMorceaux(octets, true), "le même décodage en morceaux");
    if (utf8 && !octets.starts_with("\xEF\xBB\xBF") && octets.find('\x1A') == octets.npos)
        Exige(VersUtf8(decode) == octets, "l'UTF-8 reconnu est rendu sans perte");

    const auto etat = std::make_unique<EtatExercice>();
    EcritFichier("anglais.txt", octets);
    SystemeMorcele morcele(octets);
    const RapportChargement rapport = ChargeVerbes(*etat, "anglais", morcele);
    Exige(rapport.ouvert, "fichier ordinaire ouvert");
    const LectureVerbes attendue = utf8 ? AnalyseVerbes(decode) : lecture;
    VerifieTables(*etat, attendue.verbes);
    Exige(rapport.remarques.horsFormat.nombre == attendue.remarques.horsFormat.nombre
              && rapport.remarques.lignesIgnorees == attendue.remarques.lignesIgnorees,
          "les remarques de la lecture");
    return 0;
}
