#pragma once

#include <QString>

#include <optional>
#include <string>

// The one pair of conversions between the program's Windows-1252 text and the widgets.
QString VersQt(const std::string& texte1252);

// Nothing when the text holds a character that Windows-1252 cannot hold: such text must
// never silently become bytes that could match or be stored.
std::optional<std::string> DepuisQt(const QString& texte);
