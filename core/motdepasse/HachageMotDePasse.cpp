#include "core/motdepasse/HachageMotDePasse.h"

#include <sodium.h>

#include <array>
#include <cstdlib>
#include <new>
#include <optional>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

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

// The memory the check of a well-formed hash takes: its "m=" parameter, in KiB. Nothing for a
// malformed hash, which matches nothing whatever the memory.
std::optional<std::size_t> MemoireDuHachage(const std::string& hachage)
{
    if (crypto_pwhash_argon2id_str_needs_rehash(hachage.c_str(), PassesHachage, MemoireHachage) < 0)
        return std::nullopt;
    const std::size_t debut = hachage.find("$m=");
    if (debut == std::string::npos)
        return std::nullopt;
    return static_cast<std::size_t>(std::strtoull(hachage.c_str() + debut + 3, nullptr, 10)) * 1024;
}

// Whether a block of `taille` bytes can be mapped now, as libsodium maps the memory of a check.
bool MemoireDisponible(std::size_t taille)
{
#ifdef _WIN32
    void* zone = ::VirtualAlloc(nullptr, taille, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!zone)
        return false;
    ::VirtualFree(zone, 0, MEM_RELEASE);
    return true;
#else
    void* zone = ::mmap(nullptr, taille, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (zone == MAP_FAILED)
        return false;
    ::munmap(zone, taille);
    return true;
#endif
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
    if (crypto_pwhash_argon2id_str_verify(hachage.c_str(), Octets(motDePasse), motDePasse.size()) == 0)
        return true;
    // libsodium answers a wrong password and memory it could not have alike; the second is told
    // by asking for that memory again.
    if (const std::optional<std::size_t> memoire = MemoireDuHachage(hachage))
        if (!MemoireDisponible(*memoire))
            throw std::bad_alloc();
    return false;
}
