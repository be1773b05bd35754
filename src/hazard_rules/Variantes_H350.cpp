#include "hazard_rules/Variantes_H350.h"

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

void Preciser_H350_H360_H361(EtiquetteClasses& e, int liste) {
    if (liste != 8) return;
    const QString intro = QStringLiteral("\r\nPréciser si la substance ");
    if (e.itemCoche(8, 20) && Suffixes_H350_H360_H361[0].isEmpty() && !H350_Sans_Variante) {
        Reponse_Etat_Physique = e.questionEtatPhysique(
            QStringLiteral("Mention de danger H350 :") + intro + QStringLiteral("peut provoquer un cancer par inhalation :"),
            Options_H350());
        // The fifth character: "i" for H350i, a blank for plain H350.
        Suffixes_H350_H360_H361[0] = Reponse_Etat_Physique.mid(4, 1).trimmed();
        H350_Sans_Variante = Suffixes_H350_H360_H361[0].isEmpty();
    }
    if (e.itemCoche(8, 22) && Suffixes_H350_H360_H361[1].isEmpty()) {
        Reponse_Etat_Physique = e.questionEtatPhysique(
            QStringLiteral("Mention de danger H360 :") + intro + QStringLiteral("peut nuire à la fertilité ou au foetus :"),
            Options_H360());
        Suffixes_H350_H360_H361[1] = Reponse_Etat_Physique.mid(4, 2).trimmed();
    }
    if (e.itemCoche(8, 23) && Suffixes_H350_H360_H361[2].isEmpty()) {
        Reponse_Etat_Physique = e.questionEtatPhysique(
            QStringLiteral("Mention de danger H361 :") + intro +
                QStringLiteral("est susceptible de nuire à la fertilité ou au foetus :"),
            Options_H361());
        Suffixes_H350_H360_H361[2] = Reponse_Etat_Physique.mid(4, 2).trimmed();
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
