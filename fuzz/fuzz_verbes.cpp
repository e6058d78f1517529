// The verb file loader on any bytes: the file is written as anglais.txt and loaded by
// ChargeVerbes, which decides the encoding itself, its reads cut into pieces by the file layer.
// The tables must hold what a plain reading of the format gives, whatever the encoding; UTF-16
// must decode as a plain whole-text reading does; and the parser and the decoders must give
// the same result whether the bytes come whole or in pieces.

#include "Commun.h"

#include "core/verbes/ChargeVerbes.h"
#include "core/texte/Decodage.h"
#include "core/texte/Texte1252.h"
#include "core/verbes/Variantes.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

bool MemeVerbe(const Verbe& a, const Verbe& b)
{
    return a.infinitif == b.infinitif && a.preterit == b.preterit && a.participe == b.participe
           && a.traduction == b.traduction;
}

bool MemesVerbes(const std::vector<Verbe>& a, const std::vector<Verbe>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), MemeVerbe);
}

bool MemeLecture(const LectureVerbes& a, const LectureVerbes& b)
{
    return MemesVerbes(a.verbes, b.verbes) && a.remarques == b.remarques;
}

// The format read naively, line by line over the whole text: the oracle of the parser.
std::vector<Verbe> LectureDeReference(std::string_view texte)
{
    texte = texte.substr(0, texte.find('\x1A'));
    std::vector<Verbe> verbes;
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
        bool formeIgnoree = false;
        const auto champ = [&](std::size_t de, std::size_t a) {
            return ChampBorne(ligne.substr(de, a - de), formeIgnoree);
        };
        verbes.push_back({champ(0, p1), champ(p1 + 1, p2), champ(p2 + 1, p3),
                          champ(p3 + 1, ligne.size())});
    }
    return verbes;
}

// Pieces of text, fed to the parser as they come: whole, or cut by the seed.
template <typename Ajout>
void EnMorceaux(std::string_view octets, bool enMorceaux, Ajout ajoute)
{
    Decoupage decoupage(octets);
    while (!octets.empty()) {
        const std::size_t taille = enMorceaux ? decoupage.Suivante(octets.size()) : octets.size();
        ajoute(octets.substr(0, taille));
        octets.remove_prefix(taille);
    }
}

LectureVerbes AnalyseEnMorceaux(std::string_view octets)
{
    AnalyseurVerbes analyseur;
    EnMorceaux(octets, true, [&](std::string_view morceau) { analyseur.Ajoute(morceau); });
    return analyseur.Termine();
}

TexteDecode DecodeEnMorceaux(std::string_view octets, Codage codage, bool enMorceaux)
{
    DecodeurTexte decodeur(codage);
    TexteDecode texte;
    EnMorceaux(octets, enMorceaux, [&](std::string_view morceau) { decodeur.Ajoute(morceau, texte); });
    decodeur.Termine(texte);
    return texte;
}

// UTF-16 read naively over the whole text: the oracle of the decoder.
std::string Utf16DeReference(std::string_view octets, bool grandBoutiste)
{
    std::vector<char16_t> unites; // after the byte order mark
    for (std::size_t i = 2; i + 1 < octets.size(); i += 2) {
        const auto a = static_cast<unsigned char>(octets[i]);
        const auto b = static_cast<unsigned char>(octets[i + 1]);
        unites.push_back(static_cast<char16_t>(grandBoutiste ? a << 8 | b : b << 8 | a));
    }
    std::string texte;
    for (std::size_t i = 0; i < unites.size(); ++i) {
        const char16_t u = unites[i];
        const bool haut = u >= 0xD800 && u <= 0xDBFF;
        if (haut && i + 1 < unites.size() && unites[i + 1] >= 0xDC00 && unites[i + 1] <= 0xDFFF)
            ++i;
        const bool surrogat = u >= 0xD800 && u <= 0xDFFF;
        const auto octet = surrogat ? std::nullopt : Octet1252(u);
        texte += octet ? static_cast<char>(*octet) : '?';
    }
    if (octets.size() % 2 != 0)
        texte += '?';
    return texte;
}

Codage CodageDe(std::string_view octets, bool enMorceaux)
{
    DetecteurCodage detecteur;
    EnMorceaux(octets, enMorceaux, [&](std::string_view morceau) { detecteur.Ajoute(morceau); });
    return detecteur.Resultat();
}

LectureVerbes AnalyseDecode(const TexteDecode& texte)
{
    AnalyseurVerbes analyseur;
    analyseur.Ajoute(texte);
    return analyseur.Termine();
}

void VerifieTables(const EtatExercice& etat, const std::vector<Verbe>& attendus)
{
    Exige(NbVerbes(etat) == static_cast<std::int32_t>(attendus.size()), "NbVerbes de la lecture");
    for (std::size_t i = 0; i < attendus.size(); ++i)
        Exige(MemeVerbe(etat.verbesDuFichier[i], attendus[i]), "verbesDuFichier dans l'ordre du fichier");
    // verbesParTraduction holds the same verbs in another order.
    const auto cle = [](const Verbe& v) {
        return v.infinitif + '\0' + v.preterit + '\0' + v.participe + '\0' + v.traduction;
    };
    std::vector<std::string> version, theme;
    for (std::size_t i = 0; i < attendus.size(); ++i) {
        version.push_back(cle(etat.verbesDuFichier[i]));
        theme.push_back(cle(etat.verbesParTraduction[i]));
    }
    std::sort(version.begin(), version.end());
    std::sort(theme.begin(), theme.end());
    Exige(version == theme, "verbesParTraduction, les mêmes verbes que verbesDuFichier");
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

    const Codage codage = CodageDe(octets, false);
    Exige(codage == CodageDe(octets, true), "le même codage en morceaux");
    const TexteDecode decode = DecodeEnMorceaux(octets, codage, false);
    const TexteDecode decodeEnMorceaux = DecodeEnMorceaux(octets, codage, true);
    Exige(decode.texte == decodeEnMorceaux.texte && decode.remplacements == decodeEnMorceaux.remplacements,
          "le même décodage en morceaux");
    if (codage == Codage::Utf8 && !octets.starts_with("\xEF\xBB\xBF") && octets.find('\x1A') == octets.npos
        && decode.remplacements.empty())
        Exige(VersUtf8(decode.texte) == octets, "l'UTF-8 reconnu est rendu sans perte");
    if (codage == Codage::Utf16PetitBoutiste || codage == Codage::Utf16GrandBoutiste)
        Exige(decode.texte == Utf16DeReference(octets, codage == Codage::Utf16GrandBoutiste),
              "l'UTF-16 lu comme une lecture simple le lit");
    if (codage == Codage::Windows1252)
        Exige(decode.texte == octets && decode.remplacements.empty(), "Windows-1252 lu tel quel");
    for (std::size_t position : decode.remplacements)
        Exige(position < decode.texte.size() && decode.texte[position] == '?', "un remplacement est un ?");

    const auto etat = std::make_unique<EtatExercice>();
    EcritFichier("anglais.txt", octets);
    SystemeMorcele morcele(octets);
    const RapportChargement rapport = ChargeVerbes(*etat, LangueEtudiee::Anglais, morcele);
    Exige(rapport.ouvert, "fichier ordinaire ouvert");
    const LectureVerbes attendue = AnalyseDecode(decode);
    Exige(MemesVerbes(attendue.verbes, LectureDeReference(decode.texte)), "les verbes du texte décodé");
    VerifieTables(*etat, attendue.verbes);
    Exige(rapport.remarques == attendue.remarques, "les remarques de la lecture");
    return 0;
}
