#include "core/verbes/Variantes.h"

#include "core/verbes/Verbe.h"

#include <algorithm>

namespace {

constexpr char Espace = ' ';

std::string_view SansEspacesDevant(std::string_view texte)
{
    return texte.substr(std::min(texte.find_first_not_of(Espace), texte.size()));
}

std::string_view SansEspacesDerriere(std::string_view texte)
{
    const std::size_t dernier = texte.find_last_not_of(Espace);
    return texte.substr(0, dernier == std::string_view::npos ? 0 : dernier + 1);
}

bool AucuneForme(std::string_view champ)
{
    const std::vector<std::string_view> formes = Variantes(champ);
    return std::all_of(formes.begin(), formes.end(), [](std::string_view f) { return f.empty(); });
}

} // namespace

bool ListeDesVariantes(std::string_view champ)
{
    return champ.find(SeparateurVariantes) != std::string_view::npos;
}

std::vector<std::string_view> Variantes(std::string_view champ)
{
    std::vector<std::string_view> formes;
    for (std::size_t debut = 0;;) {
        const std::size_t fin = std::min(champ.find(SeparateurVariantes, debut), champ.size());
        std::string_view forme = champ.substr(debut, fin - debut);
        if (debut > 0)
            forme = SansEspacesDevant(forme);
        if (fin < champ.size())
            forme = SansEspacesDerriere(forme);
        formes.push_back(forme);
        if (fin == champ.size())
            return formes;
        debut = fin + 1;
    }
}

std::string ChampBorne(std::string_view champ, bool& formeIgnoree)
{
    if (champ.size() <= LongueurChamp)
        return std::string(champ);
    const std::string_view garde = champ.substr(0, LongueurChamp);
    // Where the kept forms end: at the last kept slash, or at the limit when it falls on a slash
    // and the form before it is whole.
    std::size_t finFormes = garde.rfind(SeparateurVariantes);
    if (champ[LongueurChamp] == SeparateurVariantes)
        finFormes = LongueurChamp;
    if (finFormes == std::string_view::npos) {
        // No slash within the limit: the first form is still whole when only the spaces before
        // its slash go past the limit.
        finFormes = champ.find(SeparateurVariantes);
        if (finFormes == std::string_view::npos
            || SansEspacesDerriere(champ.substr(0, finFormes)).size() > LongueurChamp)
            return std::string(garde);
    }
    formeIgnoree = true;
    // The spaces left at the end stood next to a slash that is gone: no part of a form.
    const std::string_view formes = SansEspacesDerriere(champ.substr(0, finFormes));
    // A lone slash keeps a field that lost all its forms from accepting a blank answer.
    if (AucuneForme(formes))
        return std::string(1, SeparateurVariantes);
    return std::string(formes);
}
