#pragma once

#include "core/scores/Score.h"

#include <string>
#include <vector>

// The score records as a CSV file for a spreadsheet with French settings: UTF-8 with a byte
// order mark (so that accents are read right), ";" between fields, CR LF after each line, a
// header line, then one line per record in file order: rank, name, date as dd/mm/yyyy,
// language, answers, right answers, mark. A date that is no date gives an empty field.
// A text that a spreadsheet would take for a formula (it starts with "=", "+", "-", "@", a tab
// or a carriage return, after any spaces) gets a leading apostrophe, which shows it is text; a field holding
// ";", a quote or a line break is put in quotes, its quotes doubled. A CSV cannot say that a
// field is text: a spreadsheet still reads a name such as "0012" as a number, which the
// OpenDocument export avoids.
std::string ScoresEnCsv(const std::vector<OctetsScore>& scores);
