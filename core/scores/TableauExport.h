#pragma once

#include <array>
#include <string>
#include <string_view>

// What the CSV and the OpenDocument exports share: the column titles, and the text of a
// name or language as a spreadsheet is to show it.

inline constexpr std::array<std::string_view, 7> TitresColonnes = {
    "Rang", "Nom", "Date", "Langue", "Réponses", "Réponses justes", "Note",
};

// Windows-1252 text of a record as UTF-8. A control character (NUL, ESC, DEL, and the bytes
// 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the code page leaves undefined) can be shown by no
// spreadsheet and is no character XML can hold: it becomes U+FFFD, the replacement
// character, so that the cell shows something is there. Tab, line feed and carriage return
// stay: each export has its own way of holding them.
std::string TexteDeCellule(std::string_view texte1252);
