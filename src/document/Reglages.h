#pragma once
// The writes of the user's settings file that a user makes (preferences, toolbar): told when
// refused, never lost in silence.

#include <QString>
#include <vector>

// One value of the user's settings file Fichier_INI.
struct Reglage {
    QString section, cle, valeur;
};

// What a refused write leaves: a setting of the program that stays as stored (the caller
// keeps the stored value in force), or a default for the next start that the label being
// edited has already taken (the caller applies the change whatever the write gives).
enum class Portee_Reglage { Reglage_Stocke, Defaut_Demarrage };

// Writes the values into the settings file in one atomic write. When the file cannot be
// written nothing is written and the user is told once: "Le réglage n'a pas pu être
// enregistré : " & the reason (the platform's French reason of the file failure), then what
// holds now (the stored setting, or the change for this session only); false then.
bool Enregistrer_Reglages(const std::vector<Reglage>& reglages, Portee_Reglage portee = Portee_Reglage::Reglage_Stocke);
// The message of a refused write of the settings file, as Enregistrer_Reglages tells it.
void Dire_Reglage_Refuse(const QString& raison, Portee_Reglage portee = Portee_Reglage::Reglage_Stocke);
// The same write without a message, for a caller that tells the refusal its own way (the
// shut-down names what is lost): false, and `raison` set, when nothing could be written.
bool Ecrire_Reglages(const std::vector<Reglage>& reglages, QString& raison);

// A default for the next start that the label being edited takes at once (the system, the name
// of the EC number, the size of the signal word, the data sheet's head pictograms, the titles
// of the components header, the barcode preferences): written when the settings file allows
// it, a refusal told once and the change kept for this session only. A settings file never
// decides what the label may do.
void Retenir_Defaut_Demarrage(const std::vector<Reglage>& reglages);

// Writes the built-in fonts of the twelve text zones into the settings file and into the
// shared font arrays; a refused write is told once (the fonts are then the label's for this
// session only, not kept for the next start: false).
bool Reset_Polices();
