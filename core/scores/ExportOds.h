#pragma once

#include "core/scores/Score.h"

#include <string>
#include <vector>

// The score records as an OpenDocument spreadsheet (the bytes of a .ods file): one sheet, a
// header row, then one row per record in file order, with typed cells, so that the
// spreadsheet takes every value as it is: rank, answers, right answers and mark as numbers,
// name and language as text (a name such as "0012" or "=A3" stays what it is), the date as a
// date shown dd/mm/yyyy (an empty cell when the record holds no date). The columns are wide
// enough for their titles and values.
std::string ScoresEnOds(const std::vector<OctetsScore>& scores);
