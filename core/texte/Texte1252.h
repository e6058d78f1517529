#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text of the program is Windows-1252, one byte a character, exactly as in its files.
// These functions are the only bridge to Unicode (used where a widget shows or takes text)
// and the locale upper-casing used to compare answers.

// Unicode character of a Windows-1252 byte. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control characters of the same value, so that
// every byte string survives the round trip.
char16_t CaractereUnicode(unsigned char octet);

// Windows-1252 byte of a Unicode character, or nothing when the code page cannot hold it.
std::optional<unsigned char> Octet1252(char16_t caractere);

std::u16string VersUnicode(std::string_view texte1252);

// Nothing when one character of the text cannot be held by Windows-1252.
std::optional<std::string> DepuisUnicode(std::u16string_view texte);

// Upper-casing of the Windows-1252 locale: a-z, the accented lower-case letters 0xE0-0xFE
// (except the division sign 0xF7), and š, œ, ž, ÿ become their capitals; ß, µ and every
// other byte stay as they are.
std::string EnMajuscules(std::string texte);
