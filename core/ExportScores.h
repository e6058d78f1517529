#pragma once

#include "core/ErreurES.h"
#include "core/SystemeFichiers.h"

#include <string>

// The working folder holds no score file: there is nothing to export.
class AucunScoreEnregistre : public ErreurExpliquee {
public:
    using ErreurExpliquee::ErreurExpliquee;
};

enum class FormatExport { Csv, OpenDocument };

// The format a destination's name asks for: an OpenDocument spreadsheet for a name ending in
// ".ods" (in any case), CSV for any other.
FormatExport FormatDe(const std::string& destination);

// Writes the score file of the current directory into the file at `destination`, in the
// format its name asks for. A file there is replaced as a whole: the export goes to a temporary
// file beside it, renamed over it once complete, so that a failure leaves the old file as it
// was; where its folder refuses new files, the file is rewritten in place. A pipe or a device
// is written straight, and a named pipe that no program reads is an error, not a wait. The
// score file itself is never the destination, whatever name leads to it.
// Returns the warning to give with the export when records were left out (TexteAvis), empty
// when none was. Throws AucunScoreEnregistre when there is no score file, ErreurES when the
// score file cannot be read or the destination cannot be written.
std::string ExporteScores(const std::string& destination, SystemeFichiers& systeme = SystemePosix());
