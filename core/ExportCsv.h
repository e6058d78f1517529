#pragma once

#include "core/Score.h"
#include "core/SystemeFichiers.h"

#include <string>
#include <vector>

// The score records as a CSV file for a spreadsheet with French settings: UTF-8 with a byte
// order mark (so that accents are read right), ";" between fields, CR LF after each line, a
// header line, then one line per record in file order: rank, name, date as dd/mm/yyyy,
// language, answers, right answers, mark. A field holding ";", a quote or a line break is put
// in quotes, its quotes doubled; a date that is no date gives an empty field.
std::string ScoresEnCsv(const std::vector<OctetsScore>& scores);

// Writes the score file of the current directory, as CSV, into the file at `destination`
// (created, or replaced). Throws ErreurES when the score file is missing or unreadable, or
// when the destination cannot be written.
void ExporteScoresCsv(const std::string& destination, SystemeFichiers& systeme = SystemePosix());
