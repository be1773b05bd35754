/*
 * Registers font files from fixed system folders with Qt and adds fallback families, once per
 * process; the QGuiApplication must already exist.
 */
#include "platform/polices.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

int Charger_Polices_Application() {
    // -1 means not run yet; 0 is a finished run that loaded nothing, which is not tried again.
    static int charges = -1;
    if (charges >= 0) return charges;
    charges = 0;
    const QStringList dossiers = {QStringLiteral("/usr/share/wine/fonts"), QStringLiteral("/usr/share/fonts/truetype/wine")};
    const QStringList fichiers = {QStringLiteral("tahoma.ttf"), QStringLiteral("tahomabd.ttf"),
                                  QStringLiteral("ms_sans_serif.ttf"),
                                  QStringLiteral("wingding.ttf"), QStringLiteral("symbol.ttf"),
                                  QStringLiteral("marlett.ttf")};
    for (const QString& d : dossiers) {
        const QDir dir(d);
        if (!dir.exists()) continue;
        // addApplicationFont gives -1 on failure, so such a file is not counted; one loaded from
        // both folders counts twice.
        for (const QString& f : fichiers)
            if (dir.exists(f) && QFontDatabase::addApplicationFont(dir.filePath(f)) >= 0) ++charges;
    }
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    // A substitute serves only when the named family is missing, so a loaded Tahoma still wins.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")});
    return charges;
}
