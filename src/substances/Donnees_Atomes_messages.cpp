// The message of the formula editors about an unknown element symbol.
#include "platform/dialogues.h"
#include "substances/Donnees_Atomes.h"

// Turns the findings of a molar mass calculation into message boxes, one per unknown symbol and
// one for unpaired brackets; valid input shows nothing.
void Symbole_Inconnu(const QString& texte) {
    if (Symbole_Connu(texte)) return;
    MsgBox(QStringLiteral("Le symbole '") + texte + QStringLiteral("' n'est pas le symbole d'un atome connu.\r\n") +
               QStringLiteral("Veuillez vérifier votre saisie."),
           vbOKOnly + vbInformation, QStringLiteral("Symbole d'atome inconnu"));
}

void Signaler_Symboles_Inconnus(const ResultatMasseMolaire& resultat) {
    // Symbole_Inconnu tests each entry again, so a known one stays silent, while an unknown symbol
    // listed twice gives two boxes.
    for (const QString& s : resultat.symbolesInconnus) Symbole_Inconnu(s);
}

void Signaler_Crochets(const ResultatMasseMolaire& resultat) {
    if (resultat.crochetsEquilibres) return;
    MsgBox(QStringLiteral("Les parenthèses ou les crochets de la formule ne vont pas par paires : "
                          "aucune masse molaire n'est calculée.\r\nVeuillez vérifier votre saisie."),
           vbOKOnly + vbExclamation, QStringLiteral("Formule chimique"));
}
