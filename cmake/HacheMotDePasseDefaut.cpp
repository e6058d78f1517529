// Run once when the program is built: writes the header that holds the hash of the default
// password, so that a new password file is written hashed without the program hashing anything
// at start-up. The default password is public, so its hash may be made once for every copy.
// Usage: kelvane-hache-defaut MOT_DE_PASSE SORTIE.h
#include "core/motdepasse/HachageMotDePasse.h"

#include <cstdio>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: kelvane-hache-defaut MOT_DE_PASSE SORTIE.h\n", stderr);
        return 2;
    }
    std::ofstream sortie(argv[2], std::ios::binary | std::ios::trunc);
    // The text form of the hash holds only letters, digits and "$,=+/": nothing to escape.
    sortie << "#pragma once\n\n"
              "// Generated when the program is built: the default password's hash, written into a\n"
              "// new password file.\n"
              "inline constexpr const char* HachageMotDePasseDefaut = \""
           << HacheMotDePasse(argv[1]) << "\";\n";
    sortie.close();
    if (!sortie) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
