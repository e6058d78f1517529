#pragma once

#include <exception>
#include <stdexcept>
#include <string>

// An error of the program's own, whose text (UTF-8) is a French sentence ready to be shown to
// the user as it stands.
class ErreurExpliquee : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An input/output error on one of the program's files. Its text names the file and gives the
// system's reason.
class ErreurES : public ErreurExpliquee {
public:
    ErreurES(const std::string& chemin, int numeroErreur);
    ErreurES(const std::string& chemin, const std::string& raison);

    // The reason alone, for telling the same failure under another name.
    const std::string& Raison() const { return raison_; }

private:
    std::string raison_;
};

// What the user is told of an error that ended an operation: an ErreurExpliquee's own text; for
// memory exhaustion, a French sentence saying so; for any other exception, whose text is the
// library's own and English, a French sentence that the operation was abandoned.
std::string TexteErreur(const std::exception& erreur);

// French wording of an errno value, for the errors the program's files can meet.
std::string RaisonSysteme(int numeroErreur);
