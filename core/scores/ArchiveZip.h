#pragma once

#include <string>
#include <string_view>
#include <vector>

// A zip container assembled in memory (the OpenDocument export then writes its bytes like any
// other file): made by libzip where it is built with it, by zlib alone else (a Windows build).

struct MembreZip {
    const char* nom;        // UTF-8, "/" between folders
    std::string_view texte; // must outlive the call
    bool comprime;          // deflated, or stored as it is
};

// The container's bytes, its members in the order given. Throws std::runtime_error when the
// library fails.
std::string ArchiveZip(const std::vector<MembreZip>& membres);
