#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The password as the password file stores it: an Argon2id hash in libsodium's text form
// ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), salted and slow to try, so that the pupils who
// may read the file of a class folder do not learn the teacher's password.

// The cost of one hash and of each check: 2 passes over 64 MiB (libsodium's interactive limits),
// about 0.1 s on a school computer. Dearer settings take 256 MiB or more at every check, more
// than a program of this size should ask for once a click.
inline constexpr unsigned long long PassesHachage = 2;
inline constexpr std::size_t MemoireHachage = std::size_t{64} << 20;

// True when the password file's first line holds a hash rather than a password in the clear.
bool EstUnHachage(std::string_view premiereLigne);

// A new hash of `motDePasse`, with a fresh random salt. Throws std::bad_alloc when the memory
// it needs cannot be had.
std::string HacheMotDePasse(std::string_view motDePasse);

// True when `motDePasse` is the one `hachage` was made from. A malformed hash matches nothing.
// Throws std::bad_alloc when the memory the check needs cannot be had: a right password must not
// then be taken for a wrong one.
bool VerifieHachage(std::string_view motDePasse, const std::string& hachage);
