#pragma once

// The file layer speaks POSIX's names for open flags, lock types and error numbers on every
// system, so that its callers read the same everywhere. MinGW's C library lacks some of them:
// they get values of their own here, which only the Windows file layer gives meaning to.
#ifdef _WIN32

#include <cerrno>
#include <fcntl.h>

// Open flags, in bits MinGW's _O_* leave free.
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0x01000000
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0x02000000
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0x04000000
#endif
#ifndef O_DIRECTORY
#define O_DIRECTORY 0x08000000
#endif
#ifndef O_NOCTTY
#define O_NOCTTY 0x10000000
#endif

// Lock types of SystemeFichiers::Verrouille.
#ifndef F_RDLCK
#define F_RDLCK 0
#define F_WRLCK 1
#define F_UNLCK 2
#endif

// The sticky bit, never set on Windows.
#ifndef S_ISVTX
#define S_ISVTX 01000
#endif

// Error numbers the Windows file layer gives for a quota or a file server, above MinGW's.
#ifndef EDQUOT
#define EDQUOT 1001
#endif
#ifndef ESTALE
#define ESTALE 1002
#endif
#ifndef EHOSTDOWN
#define EHOSTDOWN 1003
#endif
#ifndef EREMOTEIO
#define EREMOTEIO 1004
#endif

#endif
