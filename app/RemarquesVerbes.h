#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <string>

struct RemarquesLecture;

// What the learner is told about a verb file's lines that were not loaded as written: the verb
// lines beyond the capacity of the tables, the lines outside the format, the verbs where "?"
// replaced a character and those that lost a variant to the field limit, and the line where the
// size bound cut the reading. Empty when every line was loaded as written. chemin is the file's full path as shown to the learner.
QString TexteRemarques(const QString& chemin, const RemarquesLecture& remarques);

// The verb files read during the run, each with the fingerprint of its last reading. The same
// file is read at creation and again after the language dialog; its remarks are told once,
// and again only when its bytes have changed since.
class LecturesVerbes {
public:
    // Records this reading; true when the file was not read before with these bytes.
    bool EstNouvelle(const std::string& chemin, std::uint64_t empreinte);

private:
    std::map<std::string, std::uint64_t> empreintes_;
};
