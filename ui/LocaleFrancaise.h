#pragma once

#include <QLocale>

// The program speaks French whatever the machine's regional settings (many servers run under
// the C locale, which would give "21 Dec 2026" and "24,102"): every date and number it formats
// for the user goes through this locale.
inline QLocale LocaleFrancaise()
{
    return QLocale(QLocale::French, QLocale::France);
}
