#include "ui/TexteQt.h"

#include "core/texte/Texte1252.h"

QString VersQt(const std::string& texte1252)
{
    return QString::fromStdU16String(VersUnicode(texte1252));
}

std::optional<std::string> DepuisQt(const QString& texte)
{
    return DepuisUnicode(texte.toStdU16String());
}
