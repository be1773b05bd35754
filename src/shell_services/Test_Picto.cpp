/*
 * Supplies the data and arithmetic of a pictogram quiz in two variants, chosen by the sgh flag. A
 * pictogram is known by its row number in one table, which the code, answer and letter lookups
 * share and which Tirer_Serie draws. Nothing is kept between calls, and the random generator
 * belongs to the caller.
 */
#include "shell_services/Test_Picto.h"

#include <QRandomGenerator>
#include <algorithm>

namespace {
struct Picto {
    const char* codeSGH;
    const char* reponseSGH;
    const char* codeCE;
    const char* reponseCE;
    const char* lettre;
};

// The row number is the pictogram's identity, so reordering changes what a drawn series means. The
// two halves of a row are separate lists and need not match; the last row exists for the CE list
// alone.
constexpr Picto kPictos[10] = {
    {"SGH1", "Explosif", "e", "Explosif", ""},
    {"SGH2", "Inflammable", "o", "Comburant", ""},
    {"SGH3", "Comburant", "f+", "Extrêment inflammable", "F+"},
    {"SGH4", "Gaz sous pression", "f", "Facilement inflammable", "F"},
    {"SGH5", "Corrosif", "t+", "Trés Toxique", "T+"},
    {"SGH6", "Toxicité aiguë", "t", "Toxique", "T"},
    {"SGH7", "Irritation/sensibilité", "xn", "Nocif", "Xn"},
    {"SGH8", "Toxicité spécifique", "c", "Corrosif", ""},
    {"SGH9", "Danger pour le milieu aquatique", "xi", "Irritant", "Xi"},
    {"", "", "n", "Dangereux pour l'environnement", ""},
};

// The bound depends on the variant: 9 is accepted for CE and refused for SGH.
bool valide(int k, bool sgh) { return k >= 0 && k < Nombre_Pictos_Quiz(sgh); }
}  // namespace

int Nombre_Pictos_Quiz(bool sgh) { return sgh ? 9 : 10; }

QString Code_Quiz(int k, bool sgh) {
    if (!valide(k, sgh)) return QString();
    return QString::fromUtf8(sgh ? kPictos[k].codeSGH : kPictos[k].codeCE);
}

QString Reponse_Quiz(int k, bool sgh) {
    if (!valide(k, sgh)) return QString();
    return QString::fromUtf8(sgh ? kPictos[k].reponseSGH : kPictos[k].reponseCE);
}

QString Lettre_Quiz(int k, bool sgh) {
    if (sgh || !valide(k, sgh)) return QString();
    return QString::fromUtf8(kPictos[k].lettre);
}

// The prompt takes position 0, so the answer to pictogram k stands at k + 1.
QStringList Liste_Reponses_Quiz(bool sgh) {
    QStringList l{QStringLiteral("(Sélectionnez votre réponse)")};
    for (int k = 0; k < Nombre_Pictos_Quiz(sgh); ++k) l << Reponse_Quiz(k, sgh);
    return l;
}

// Draws again on a duplicate until six different numbers are found. The loop can end because both
// lists hold more than six.
std::vector<int> Tirer_Serie(QRandomGenerator& hasard, bool sgh) {
    const int n = Nombre_Pictos_Quiz(sgh);
    std::vector<int> serie;
    while (serie.size() < 6) {
        const int k = int(hasard.bounded(n));
        if (std::find(serie.begin(), serie.end(), k) == serie.end()) serie.push_back(k);
    }
    return serie;
}

// A dash follows the last number too: 3, 0, 7 gives "3-0-7-".
QString Texte_Serie(const std::vector<int>& serie) {
    QString t;
    for (int k : serie) t += QString::number(k) + QLatin1Char('-');
    return t;
}

QString Texte_Note(int justes, int questions) {
    // Tenths of a point, cut: floor(200 * justes / questions), in 64-bit integers.
    const qint64 dixiemes = questions > 0 ? qint64(200) * std::max(justes, 0) / questions : 0;
    return QStringLiteral("Votre note : %1,%2 / 20").arg(dixiemes / 10).arg(dixiemes % 10);
}
