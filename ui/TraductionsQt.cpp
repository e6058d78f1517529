#include "ui/TraductionsQt.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

void ChargeTraductionsQt(QApplication& application)
{
    auto* traduction = new QTranslator(&application);
    if (traduction->load(QStringLiteral("qtbase_fr"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(traduction);
    else
        delete traduction;
}
