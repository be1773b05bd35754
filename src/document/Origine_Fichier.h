#pragma once
// The label file each label picture ("BMP" folder) and each published data sheet ("FDS"
// folder) was last written for. Both folders are the storage folder's, so two labels of the
// same name in two folders share one picture and one sheet; the record lets the second label
// ask before it writes over the first's. The record is the file "Kordavin_Etiquettes.ini" in
// the folder of the picture or sheet: section "Etiquettes", one key per file name (percent-
// encoded), the label file's absolute path as value.

#include <QString>

inline const QString kFichierOrigines = QStringLiteral("Kordavin_Etiquettes.ini");

// The label file `fichier` was last written for; "" when none is recorded (a file written by an
// earlier version, or put there by hand).
QString Etiquette_Du_Fichier(const QString& fichier);
// True when `fichier` exists and was written for another label file that still exists: the
// save or the recycle bin of `etiquette` leaves it alone unless the user says otherwise.
bool Fichier_D_Une_Autre_Etiquette(const QString& fichier, const QString& etiquette);
// Whether `fichier` may be written for the label file `etiquette`. No question when it does not
// exist, has no record, was written for that same label, or for a label file that no longer
// exists or is `quittee` (the label file a Save As deletes with this save). Otherwise asks
// « Le fichier X a été écrit pour l'étiquette Y. Voulez-vous le remplacer ? » (No by default):
// "Non" (false) means the caller writes nothing and says so.
bool Remplacement_Fichier_Accepte(const QString& fichier, const QString& etiquette, const QString& titre,
                                  const QString& quittee = QString());
// Records that `fichier` was just written for `etiquette`. False when the record could not be
// written; the file then stands as one of an earlier version (replaced without a question).
[[nodiscard]] bool Noter_Etiquette_Du_Fichier(const QString& fichier, const QString& etiquette);
// The record file of `fichier` (its folder's kFichierOrigines) and the key that names `fichier`
// there, for the other records kept about it beside the label's.
QString Fichier_Origines(const QString& fichier);
QString Cle_Origine(const QString& fichier);
// The words that tell the user a record of `fichier` not written: the record's file, and that
// another label of the same name may then replace `fichier` without a question. Told once per
// record file: "" when already told since the program started or that record was last written.
QString Echec_Note_Etiquette(const QString& fichier);
// Forgets the records told (at the program's start).
void Oublier_Notes_Dites();
