#pragma once

#include <string>
#include <string_view>
#include <vector>

// A verb field may list the forms it accepts, separated by "/" ("was/were"). Spaces next to a
// slash are no part of a form, so "was / were" lists "was" and "were"; a field without a slash
// is one form, exactly as written.

inline constexpr char SeparateurVariantes = '/';

bool ListeDesVariantes(std::string_view champ);

// The forms a field lists, in their order; an empty one stands for a stray slash.
std::vector<std::string_view> Variantes(std::string_view champ);

// The field as stored: at most LongueurChamp characters of `champ` (which holds the field's
// first characters, at least one more than the limit when the field is longer). A field whose
// kept part lists variants loses the one the limit cuts, and those beyond, rather than keep a
// cut form that would be judged right; `formeIgnoree` is then set. So does a field whose first
// slash lies past the limit while the form before it, without the spaces next to the slash,
// fits: that form is kept whole. A field whose first form alone is longer than the limit is cut
// as a single form always was.
std::string ChampBorne(std::string_view champ, bool& formeIgnoree);
