#include "core/HachageMotDePasse.h"

#include <sodium.h>

#include <array>
#include <new>

namespace {

// libsodium needs its one set-up call before its first use; it is made here, on the first hash
// or check, so that a start-up that never checks a password does not pay for it.
void PrepareSodium()
{
    if (sodium_init() < 0)
        throw std::bad_alloc();
}

// libsodium takes no null pointer, which an empty view may hold.
const char* Octets(std::string_view texte)
{
    return texte.empty() ? "" : texte.data();
}

} // namespace

bool EstUnHachage(std::string_view premiereLigne)
{
    return premiereLigne.starts_with(crypto_pwhash_argon2id_STRPREFIX);
}

std::string HacheMotDePasse(std::string_view motDePasse)
{
    PrepareSodium();
    std::array<char, crypto_pwhash_argon2id_STRBYTES> hachage{};
    // The only way it fails with valid limits is that the memory cannot be had.
    if (crypto_pwhash_argon2id_str(hachage.data(), Octets(motDePasse), motDePasse.size(),
                                   PassesHachage, MemoireHachage)
        != 0)
        throw std::bad_alloc();
    return hachage.data();
}

bool VerifieHachage(std::string_view motDePasse, const std::string& hachage)
{
    PrepareSodium();
    return crypto_pwhash_argon2id_str_verify(hachage.c_str(), Octets(motDePasse), motDePasse.size()) == 0;
}
