#pragma once

#include <QString>

struct RemarquesLecture;

// What the learner is told about a verb file's lines that were not loaded: the verb lines
// beyond the capacity of the tables and the lines outside the format. Empty when every line
// was loaded. chemin is the file's full path as shown to the learner.
QString TexteRemarques(const QString& chemin, const RemarquesLecture& remarques);
