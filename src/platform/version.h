#pragma once
// The program's version as every window shows it (captions, splash screen, colour dialog,
// about box): major "." minor, then "." revision when the revision is not 0 ("1.0", "1.2.3").

#include <QString>

inline QString Version_Programme() {
    QString v = QStringLiteral("%1.%2").arg(KORDAVIN_VERSION_MAJOR).arg(KORDAVIN_VERSION_MINOR);
    if (KORDAVIN_VERSION_REVISION != 0) v += QStringLiteral(".%1").arg(KORDAVIN_VERSION_REVISION);
    return v;
}
