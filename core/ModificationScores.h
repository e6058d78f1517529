#pragma once

#include "core/LectureScores.h"
#include "core/VerrouScores.h"

#include <optional>
#include <vector>

// One change of the score file (a save, an erasure) as a single step for every instance that
// shares the folder: the lock is taken before the file is opened and read, and held until the
// new records are in place, so no instance ever reads records another one is replacing.
class ModificationScores {
public:
    // Takes the lock, waiting as `politique` says, then opens the score file for reading and
    // writing and reads its whole records. A missing file is no error (it has no records); a
    // symbolic link, a file that cannot be opened for writing, or a read error throws ErreurES
    // with nothing changed.
    ModificationScores(SystemeFichiers& systeme, const PolitiqueAttente& politique);

    bool FichierPresent() const { return scores_.has_value(); }
    const std::vector<OctetsScore>& Anciens() const { return anciens_; }

    // Puts `nouveaux` in place of the score file (created when missing, keeping its mode when
    // present). The new file is written beside it and renamed over it, so that it is always
    // the old file or the new one, whole. A folder that accepts no new file but holds a writable
    // score file (a teacher's way to stop pupils adding files) gets the file rewritten in place
    // and flushed: there, a crash during the write can leave it half written. Throws ErreurES,
    // or ErreurRenommage when only the rename failed; the score file is then as it was.
    void Remplace(const std::vector<OctetsScore>& nouveaux);

private:
    void EcritEnPlace(const std::vector<OctetsScore>& nouveaux);

    SystemeFichiers& systeme_;
    int raisonSansVerrou_ = 0;
    Descripteur verrou_; // declared before scores_: the lock is taken first
    std::optional<FichierScores> scores_;
    std::vector<OctetsScore> anciens_;
};
