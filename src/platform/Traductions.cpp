#include "platform/Traductions.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool Charger_Traductions_Qt() {
    static int charge = -1;
    if (charge >= 0) return charge == 1;
    auto* traducteur = new QTranslator(QCoreApplication::instance());
    charge = traducteur->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                     QCoreApplication::installTranslator(traducteur)
                 ? 1
                 : 0;
    if (charge == 0) delete traducteur;
    return charge == 1;
}
