#pragma once

#include "core/fichiers/ErreurES.h"
#include "core/scores/FichierScores.h"
#include "core/fichiers/SystemeFichiers.h"

#include <string>
#include <string_view>

// The working folder holds no score file: there is nothing to export.
class AucunScoreEnregistre : public ErreurExpliquee {
public:
    using ErreurExpliquee::ErreurExpliquee;
};

// The destination that stands for the program's standard output.
inline constexpr std::string_view SortieStandard = "-";

enum class FormatExport { Csv, OpenDocument };

// The format a destination's name asks for: an OpenDocument spreadsheet for a name ending in
// ".ods" (in any case), CSV for any other.
FormatExport FormatDe(const std::string& destination);

// Writes the score file of the current directory into the file at `destination`, in the
// format its name asks for. A regular file named by its path is replaced as a whole: the export
// goes to a temporary file beside it, renamed over it once complete, so that a failure leaves
// the old file as it was; a folder that refuses the temporary or its rename refuses the export.
// "-", /dev/stdout and the other names of an open descriptor are written to that descriptor, from
// where it stands; a pipe, a terminal or a device named by its path is written as a stream, and
// a named pipe that no program reads is an error, not a wait. No file of the working folder that
// the program uses is ever the destination, whatever name leads to it. The score file is read
// after waiting for a change under way, as `politique` says. Every error names the destination.
// Returns the warning to give with the export when records were left out (TexteAvis), empty
// when none was. Throws AucunScoreEnregistre when there is no score file, ErreurES when the
// score file cannot be read or the destination cannot be written, AttenteAbandonnee as LitScores.
std::string ExporteScores(const std::string& destination, SystemeFichiers& systeme = SystemePosix(),
                          const PolitiqueAttente& politique = {});
