/*
 * Converts cell text to UTF-8 one byte at a time, so that control characters can be swapped for
 * U+FFFD.
 */
#include "core/scores/TableauExport.h"

#include "core/texte/Texte1252.h"
#include "core/texte/Utf8.h"

namespace {

constexpr std::string_view CaractereDeRemplacement = "\xEF\xBF\xBD"; // U+FFFD

bool EstCaractereDeControle(char16_t c)
{
    const bool blancGarde = c == u'\t' || c == u'\n' || c == u'\r';
    return (c < 0x20 && !blancGarde) || (c >= 0x7F && c <= 0x9F);
}

} // namespace

std::string TexteDeCellule(std::string_view texte1252)
{
    std::string utf8;
    for (std::size_t i = 0; i < texte1252.size(); ++i) {
        // The test takes the Unicode value, not the byte: 0x80 is U+20AC and stays, 0x81 is
        // replaced.
        if (EstCaractereDeControle(CaractereUnicode(static_cast<unsigned char>(texte1252[i]))))
            utf8 += CaractereDeRemplacement;
        else
            utf8 += VersUtf8(texte1252.substr(i, 1));
    }
    return utf8;
}
