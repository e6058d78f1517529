#pragma once

// What the fuzz targets share. Every reader looks for its file in the current directory, so each
// target works in a private directory of its own; the readers are driven through the real system
// and through one that hands the bytes back in pieces of varying size, as a slow disk or a
// network file system may.

#include "core/fichiers/SystemeFichiers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>

// A promise of the reader that the input broke: the run stops and libFuzzer keeps the input.
inline void Exige(bool tenue, const char* promesse)
{
    if (tenue)
        return;
    std::fprintf(stderr, "Promesse non tenue : %s\n", promesse);
    std::abort();
}

// Runs one input in a private directory under TMPDIR (removed when the run ends normally), and
// goes back to where libFuzzer was, since it reads and writes its corpus by relative paths.
class DansRepertoireDeTravail {
public:
    DansRepertoireDeTravail() : ancien_(std::filesystem::current_path())
    {
        std::filesystem::current_path(Repertoire());
    }
    ~DansRepertoireDeTravail() { std::filesystem::current_path(ancien_); }
    DansRepertoireDeTravail(const DansRepertoireDeTravail&) = delete;
    DansRepertoireDeTravail& operator=(const DansRepertoireDeTravail&) = delete;

private:
    static const std::string& Repertoire()
    {
        static std::string repertoire;
        if (repertoire.empty()) {
            repertoire = (std::filesystem::temp_directory_path() / "kelvane-fuzz-XXXXXX").string();
            Exige(mkdtemp(repertoire.data()) != nullptr, "répertoire de travail créé");
            std::atexit([] {
                std::error_code ignoree;
                std::filesystem::remove_all(repertoire, ignoree);
            });
        }
        return repertoire;
    }

    std::filesystem::path ancien_;
};

inline std::string_view Octets(const std::uint8_t* donnees, std::size_t taille)
{
    return {reinterpret_cast<const char*>(donnees), taille};
}

inline void EcritFichier(const std::string& nom, std::string_view octets)
{
    std::ofstream fichier(nom, std::ios::binary | std::ios::trunc);
    fichier.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    Exige(static_cast<bool>(fichier.flush()), "fichier d'entrée écrit");
}

inline std::string LitFichier(const std::string& nom)
{
    std::ifstream fichier(nom, std::ios::binary);
    return {std::istreambuf_iterator<char>(fichier), std::istreambuf_iterator<char>()};
}

// Sizes of pieces, drawn from a generator seeded by the input, so that a run is reproducible.
class Decoupage {
public:
    explicit Decoupage(std::string_view graine) : generateur_(std::hash<std::string_view>{}(graine)) {}
    std::size_t Suivante(std::size_t plafond)
    {
        // Mostly tiny pieces, which cut every structure of the input somewhere, now and then big.
        const std::size_t taille = generateur_() % 8 == 0 ? 1 + generateur_() % 4096
                                                          : 1 + generateur_() % 41;
        return std::min(taille, plafond);
    }

private:
    std::minstd_rand generateur_;
};

// The real system, except that each read returns only a piece of what was asked and that
// flushing to disk is skipped (it would only slow the run). Counts the bytes read.
class SystemeMorcele : public SystemeFichiers {
public:
    explicit SystemeMorcele(std::string_view graine) : decoupage_(graine) {}

    ssize_t Lit(int descripteur, void* tampon, std::size_t taille) override
    {
        const ssize_t lus = SystemeFichiers::Lit(descripteur, tampon, decoupage_.Suivante(taille));
        if (lus > 0)
            octetsLus += static_cast<std::size_t>(lus);
        return lus;
    }
    int Synchronise(int) override { return 0; }

    std::size_t octetsLus = 0;

private:
    Decoupage decoupage_;
};
