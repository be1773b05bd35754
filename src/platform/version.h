#pragma once
// The program's version as the windows show it. Captions and the splash screen: major "."
// minor, then "." revision when the revision is not 0 ("1.0", "1.2.3"). The about box gives
// all three numbers ("1.0.0"); the colour dialog's title the first two ("1.0").

#include <QString>

inline QString Version_Programme() {
    QString v = QStringLiteral("%1.%2").arg(KORDAVIN_VERSION_MAJOR).arg(KORDAVIN_VERSION_MINOR);
    if (KORDAVIN_VERSION_REVISION != 0) v += QStringLiteral(".%1").arg(KORDAVIN_VERSION_REVISION);
    return v;
}

// Major "." minor, whatever the revision.
inline QString Version_Majeure_Mineure() {
    return QStringLiteral("%1.%2").arg(KORDAVIN_VERSION_MAJOR).arg(KORDAVIN_VERSION_MINOR);
}

// Major "." minor "." revision, the revision always given.
inline QString Version_Complete() {
    return Version_Majeure_Mineure() + QStringLiteral(".%1").arg(KORDAVIN_VERSION_REVISION);
}
