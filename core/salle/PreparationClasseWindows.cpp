#include "core/salle/PreparationClasse.h"

// Windows has no POSIX group nor mode to give the class's files: its access lists play their
// part, and a teacher or the school's administrator sets them on the share (see the README).
RapportClasse PrepareClasse(const std::string& dossier, const std::string&, const std::string&,
                            SystemeFichiers&)
{
    return {{}, {"sous Windows, le dossier « " + dossier + " » se prépare par ses droits d'accès "
                 "(Modifier pour la classe sur KELVANE.SCO, son verrou et son journal, Lecture sur "
                 "le fichier du mot de passe) : voir la section Windows du README."}};
}
