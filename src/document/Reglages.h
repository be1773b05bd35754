#pragma once
// The writes of the user's settings file that a user makes (preferences, toolbar): told when
// refused, never lost in silence.

#include <QString>
#include <vector>

// One value of the user's settings file Fichier_INI.
struct Reglage {
    QString section, cle, valeur;
};

// Writes the values into the settings file in one atomic write. When the file cannot be
// written nothing is written and the user is told once: "Le réglage n'a pas pu être
// enregistré : " & the reason (the platform's French reason of the file failure); false then.
bool Enregistrer_Reglages(const std::vector<Reglage>& reglages);
// The same write without a message, for a caller that tells the refusal its own way (the
// shut-down names what is lost): false, and `raison` set, when nothing could be written.
bool Ecrire_Reglages(const std::vector<Reglage>& reglages, QString& raison);

// Writes the built-in fonts of the twelve text zones into the settings file and then into the
// shared font arrays; a refused write is told (Enregistrer_Reglages) and the arrays stay as
// they were (false).
bool Reset_Polices();
