#pragma once
// The program's version as the windows show it. Captions and the splash screen: major "."
// minor, then "." revision when the revision is not 0 ("1.0", "1.2.3"). The about box gives
// all three numbers ("1.0.0"); the colour dialog's title the first two ("1.0"). Each text is
// made from the three numbers, the program's own unless others are given.

#include <QString>

struct NumerosVersion {
    int majeure = 0;
    int mineure = 0;
    int revision = 0;
};

inline constexpr NumerosVersion kVersionProgramme{KORDAVIN_VERSION_MAJOR, KORDAVIN_VERSION_MINOR, KORDAVIN_VERSION_REVISION};

// Major "." minor, whatever the revision.
inline QString Version_Majeure_Mineure(NumerosVersion v = kVersionProgramme) {
    return QStringLiteral("%1.%2").arg(v.majeure).arg(v.mineure);
}

inline QString Version_Programme(NumerosVersion v = kVersionProgramme) {
    QString texte = Version_Majeure_Mineure(v);
    if (v.revision != 0) texte += QStringLiteral(".%1").arg(v.revision);
    return texte;
}

// Major "." minor "." revision, the revision always given.
inline QString Version_Complete(NumerosVersion v = kVersionProgramme) {
    return Version_Majeure_Mineure(v) + QStringLiteral(".%1").arg(v.revision);
}

// The title of the colour dialog: major and minor only.
inline QString Titre_Choix_Couleur(NumerosVersion v = kVersionProgramme) {
    return QStringLiteral("Kordavin v.") + Version_Majeure_Mineure(v) + QStringLiteral(" - Choix de la couleur");
}
