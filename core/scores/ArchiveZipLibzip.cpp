/*
 * Builds the container in a growable memory buffer that libzip treats as its file. ArchiveZip
 * opens an archive on that buffer, adds the members, closes the archive, which is when the bytes
 * are written, then reads them back with OctetsDe. The buffer is reference counted and must
 * outlive the archive; a failure at any step throws through EchecZip while the two owning pointers
 * free what is held.
 */
#include "core/scores/ArchiveZip.h"

// The zip container made by libzip.

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace {

[[noreturn]] void EchecZip(zip_error_t* erreur)
{
    // The message is copied here, before unwinding frees the archive or source that owns the
    // error.
    throw std::runtime_error(std::string("impossible d'assembler le classeur OpenDocument : ")
                             + zip_error_strerror(erreur));
}

struct LibereSource {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, LibereSource>;

struct AbandonneArchive {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, AbandonneArchive>;

// Adds a member; the text must outlive the archive's close, which reads it.
zip_int64_t AjouteMembre(zip_t* archive, const char* nom, std::string_view texte)
{
    zip_source_t* source = zip_source_buffer(archive, texte.data(), texte.size(), 0);
    if (!source)
        EchecZip(zip_get_error(archive));
    const zip_int64_t indice = zip_file_add(archive, nom, source, ZIP_FL_ENC_UTF_8);
    if (indice < 0) {
        // libzip takes the source over only when the add succeeds, so after a failure it is still
        // ours to free.
        zip_source_free(source);
        EchecZip(zip_get_error(archive));
    }
    return indice;
}

std::string OctetsDe(zip_source_t* source)
{
    zip_stat_t etat;
    if (zip_source_stat(source, &etat) != 0 || zip_source_open(source) != 0)
        EchecZip(zip_source_error(source));
    std::string octets(static_cast<std::size_t>(etat.size), '\0');
    const zip_int64_t lus = zip_source_read(source, octets.data(), octets.size());
    zip_source_close(source);
    // A short read counts as a failure, as the container would be truncated.
    if (lus < 0 || static_cast<zip_uint64_t>(lus) != etat.size)
        EchecZip(zip_source_error(source));
    return octets;
}

} // namespace

std::string ArchiveZip(const std::vector<MembreZip>& membres)
{
    zip_error_t erreur;
    zip_error_init(&erreur);
    const Source tampon(zip_source_buffer_create(nullptr, 0, 0, &erreur));
    if (!tampon)
        EchecZip(&erreur);
    zip_source_keep(tampon.get()); // the archive releases it when it closes; its bytes are read after
    Archive archive(zip_open_from_source(tampon.get(), ZIP_TRUNCATE, &erreur));
    if (!archive) {
        // The open failed and took nothing, so the extra reference is given back here; `tampon`
        // drops its own.
        zip_source_free(tampon.get());
        EchecZip(&erreur);
    }
    for (const MembreZip& membre : membres) {
        const zip_int64_t indice = AjouteMembre(archive.get(), membre.nom, membre.texte);
        const auto place = static_cast<zip_uint64_t>(indice);
        if (!membre.comprime && zip_set_file_compression(archive.get(), place, ZIP_CM_STORE, 0) != 0)
            EchecZip(zip_get_error(archive.get()));
    }
    if (zip_close(archive.get()) != 0)
        EchecZip(zip_get_error(archive.get()));
    // A successful zip_close has already freed the handle, and discarding it again would be a
    // double free; a failed one leaves it to the deleter.
    archive.release(); // closed: nothing left to discard
    return OctetsDe(tampon.get());
}
