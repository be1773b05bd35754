#include "hazard_rules/Variantes_H350.h"

#include "document/modINI.h"
#include "hazard_rules/Arbre_Classes.h"

std::array<QString, 3> Suffixes_H350_H360_H361;
bool H350_Sans_Variante = false;
QString Reponse_Etat_Physique;

QStringList Options_H350() {
    return {QStringLiteral("H350i : Peut provoquer le cancer par inhalation"),
            QStringLiteral("H350 : Ne peut pas provoquer le cancer par inhalation")};
}

QStringList Options_H360() {
    return {QStringLiteral("H360F  : Peut nuire à la fertilité"),
            QStringLiteral("H360D  : Peut nuire au foetus"),
            QStringLiteral("H360FD : Peut nuire à la fertilité. Peut nuire au foetus"),
            QStringLiteral("H360Fd : Peut nuire à la fertilité. Susceptible de nuire au foetus"),
            QStringLiteral("H360Df : Peut nuire au foetus. Susceptible de nuire à la fertilité")};
}

QStringList Options_H361() {
    return {QStringLiteral("H361f  : Susceptible de nuire à la fertilité"),
            QStringLiteral("H361d  : Susceptible de nuire au foetus"),
            QStringLiteral("H361fd : Susceptible de nuire à la fertilité. Susceptible de nuire au foetus")};
}

namespace {
// Asks one variant question; the letters of the chosen option (from the fifth character, up to
// the blank or colon), or "" when the answer is none of the options.
QString Demander_Variante(EtiquetteClasses& e, const QString& question, const QStringList& options) {
    Reponse_Etat_Physique = e.questionEtatPhysique(question, options);
    if (!options.contains(Reponse_Etat_Physique)) return QString();
    return Reponse_Etat_Physique.mid(4).section(u':', 0, 0).trimmed();
}
}  // namespace

void Preciser_H350_H360_H361(EtiquetteClasses& e, int liste) {
    if (liste != 8) return;
    const QString intro = QStringLiteral("\r\nPréciser si la substance ");
    if (e.itemCoche(8, 20) && Suffixes_H350_H360_H361[0].isEmpty() && !H350_Sans_Variante) {
        const QStringList options = Options_H350();
        Suffixes_H350_H360_H361[0] = Demander_Variante(
            e, QStringLiteral("Mention de danger H350 :") + intro + QStringLiteral("peut provoquer un cancer par inhalation :"),
            options);
        // Plain H350 is an answer too: it is not asked again while H350 stays ticked.
        H350_Sans_Variante = Reponse_Etat_Physique == options.value(1);
    }
    if (e.itemCoche(8, 22) && Suffixes_H350_H360_H361[1].isEmpty()) {
        Suffixes_H350_H360_H361[1] = Demander_Variante(
            e, QStringLiteral("Mention de danger H360 :") + intro + QStringLiteral("peut nuire à la fertilité ou au foetus :"),
            Options_H360());
    }
    if (e.itemCoche(8, 23) && Suffixes_H350_H360_H361[2].isEmpty()) {
        Suffixes_H350_H360_H361[2] = Demander_Variante(
            e,
            QStringLiteral("Mention de danger H361 :") + intro +
                QStringLiteral("est susceptible de nuire à la fertilité ou au foetus :"),
            Options_H361());
    }
}

void Oublier_Variante(int item) {
    if (item == 20) {
        Suffixes_H350_H360_H361[0].clear();
        H350_Sans_Variante = false;
    } else if (item == 22) {
        Suffixes_H350_H360_H361[1].clear();
    } else if (item == 23) {
        Suffixes_H350_H360_H361[2].clear();
    }
}

void Reinitialiser_Variantes() {
    for (QString& s : Suffixes_H350_H360_H361) s.clear();
    H350_Sans_Variante = false;
    Reponse_Etat_Physique.clear();
}

namespace {
const QString kSection = QStringLiteral("DangerConseil");
QString Cle_Suffixe(int i) { return QStringLiteral("Danger SGH additionnel ") + QString::number(i); }
const QString kCleSansVariante = QStringLiteral("Danger SGH additionnel sans variante");
}  // namespace

bool Ecrire_Variantes(const QString& document) {
    bool ok = true;
    for (int i = 0; i < 3; ++i) ok = EcrireINI(document, kSection, Cle_Suffixe(i), Suffixes_H350_H360_H361[size_t(i)]) && ok;
    if (H350_Sans_Variante) ok = EcrireINI(document, kSection, kCleSansVariante, QStringLiteral("1")) && ok;
    else ok = SupprimerCleINI(document, kSection, kCleSansVariante) && ok;
    return ok;
}

namespace {
// The letters an answer to the variant question i can give ("i" for H350, "F", "D", "FD",
// "Fd", "Df" for H360, "f", "d", "fd" for H361).
bool Suffixe_Possible(int i, const QString& suffixe) {
    const QStringList options = i == 0 ? Options_H350() : i == 1 ? Options_H360() : Options_H361();
    for (const QString& o : options)
        if (!suffixe.isEmpty() && o.mid(4).section(u':', 0, 0).trimmed() == suffixe) return true;
    return false;
}
}  // namespace

void Lire_Variantes(const QString& document) {
    // A suffix is printed after the statement code: letters that no answer gives (a damaged or
    // edited file) would make up a statement, so they count as no answer.
    for (int i = 0; i < 3; ++i) {
        const QString s = LireINI(document, kSection, Cle_Suffixe(i)).trimmed();
        Suffixes_H350_H360_H361[size_t(i)] = Suffixe_Possible(i, s) ? s : QString();
    }
    H350_Sans_Variante = Suffixes_H350_H360_H361[0].isEmpty() &&
                         LireINI(document, kSection, kCleSansVariante) == QStringLiteral("1");
}
