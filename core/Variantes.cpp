#include "core/Variantes.h"

#include "core/Verbe.h"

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
    std::string_view garde = champ.substr(0, LongueurChamp);
    const std::size_t derniereBarre = garde.rfind(SeparateurVariantes);
    if (derniereBarre == std::string_view::npos)
        return std::string(garde);
    formeIgnoree = true;
    // The form after the last kept slash is whole only when the limit falls on a slash.
    if (champ[LongueurChamp] != SeparateurVariantes)
        garde = garde.substr(0, derniereBarre);
    // The spaces left at the end stood next to a slash that is gone: no part of a form.
    garde = SansEspacesDerriere(garde);
    // A lone slash keeps a field that lost all its forms from accepting a blank answer.
    if (AucuneForme(garde))
        return std::string(1, SeparateurVariantes);
    return std::string(garde);
}
