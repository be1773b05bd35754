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
// A write of the settings file that the program makes on its own way (the recent files at a
// save, an open or the recycle bin; the data sheet's publishing options and the editor's
// appearance; the default print models written back): `quoi` names what is not kept when the
// file refuses it ("La liste des fichiers récents n'a pas pu être mise à jour"). A refusal is told once per cause while the program
// runs, the same thing refused for the same reason staying silent; a write of it that goes
// through again ends the silence. False when nothing could be written.
bool Enregistrer_Reglages_Une_Fois(const std::vector<Reglage>& reglages, const QString& quoi);
// Forgets the refusals told (a new start of the program).
void Oublier_Refus_Dits();
// At start-up: a settings file that stands there but cannot be read (a folder in its place, an
// entry that is no plain file, a file the user may not read) leaves every setting at its
// default; this tells it once, naming the file and why, and that the defaults are in use.
// Nothing is written over it (the settings layer never rewrites a file it cannot read). The
// refusals of the writes made on the program's own way (Enregistrer_Reglages_Une_Fois) for
// that same cause then stay silent, the cause being told; a write that goes through ends this.
void Signaler_Reglages_Illisibles();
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
