#pragma once

#include "core/fichiers/SystemeFichiers.h"

#include <cstdint>
#include <string>
#include <string_view>

// The memory figures of the about box, read from the Linux /proc files. Every quantity is an
// unsigned 64-bit count of bytes, so machines beyond 4 GiB show their true figures.
struct EtatMemoire {
    std::uint64_t physiqueTotale = 0;      // physical memory
    std::uint64_t physiqueDisponible = 0;  // physical memory that can be had now
    std::uint32_t charge = 0;              // share of physical memory in use, 0 to 100 (%)
    std::uint64_t virtuelleTotale = 0;     // user part of this process's address space
    std::uint64_t virtuelleDisponible = 0; // what of that part no mapping holds
};

// Size of the user part of a process's address space on this architecture.
// x86-64 with four-level page tables gives user space the addresses below 2^47 less the guard
// page at the top (the kernel's TASK_SIZE, 0x7ffffffff000); with five-level page tables the
// kernel still places nothing above that line unless a program asks for it, and this one does
// not. AArch64 kernels built for 48-bit virtual addresses (Debian's) give user space 2^48 bytes.
// Elsewhere, the largest span a pointer can address.
std::uint64_t TailleEspaceUtilisateur();

// Physical memory comes from a meminfo file: MemTotal and MemAvailable, in kB. A missing file
// or field gives 0, and the load is 0 unless both fields were read.
// The address space comes from a maps file: what its mappings hold below the top of user space
// is in use (mappings above it, like x86-64's [vsyscall] page, belong to the kernel). A missing
// file counts as nothing mapped.
// Nothing here fails: the about box shows what could be read.
EtatMemoire LitEtatMemoire(const std::string& cheminMeminfo = "/proc/meminfo",
                           const std::string& cheminMaps = "/proc/self/maps",
                           std::uint64_t tailleEspace = TailleEspaceUtilisateur(),
                           SystemeFichiers& systeme = SystemePosix());

// The five texts of the about box, in UTF-16 because the locale's thousands separator may be a
// character Windows-1252 cannot hold (the narrow no-break space U+202F of French).
struct TextesMemoire {
    std::u16string physique;            // "Mémoire physique : 3 072 Mo"
    std::u16string physiqueDisponible;  // "Mémoire physique disponible : 523 272 Ko"
    std::u16string charge;              // "Mémoire utilisée : 37 %"
    std::u16string virtuelle;           // "Mémoire virtuelle : 134 217 728 Mo"
    std::u16string virtuelleDisponible; // "Mémoire virtuelle disponible : ... Ko"
};

// Mebibytes and kibibytes are divided in floating point, rounded to a whole number and grouped
// by threes with the given separator.
TextesMemoire FormateMemoire(const EtatMemoire& etat, std::u16string_view separateurMilliers);
