#pragma once

#include <exception>
#include <stdexcept>
#include <string>

// An input/output error on one of the program's files. Its text (UTF-8) is French, names the
// file and gives the system's reason, ready to be shown to the user as it stands.
class ErreurES : public std::runtime_error {
public:
    ErreurES(const std::string& chemin, int numeroErreur);
    ErreurES(const std::string& chemin, const std::string& raison);
};

// What the user is told of an error that ended an operation: an ErreurES's own text; for
// memory exhaustion, a French sentence saying so; for any other exception, whose text is the
// library's own and English, a French sentence that the operation was abandoned.
std::string TexteErreur(const std::exception& erreur);

// French wording of an errno value, for the errors the program's files can meet.
std::string RaisonSysteme(int numeroErreur);
