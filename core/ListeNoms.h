#pragma once

#include "core/LectureScores.h"

#include <string>
#include <vector>

// Appends to `noms`, in file order, each name of the score file not already there (exact,
// case-sensitive comparison), reading the file to its end. On a read error it throws ErreurES,
// the names read so far being already appended.
void AjouteNomsDistincts(FichierScores& scores, std::vector<std::string>& noms);
