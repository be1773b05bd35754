#pragma once
// The label document as the main window reads and writes it, the new label, the fonts of the
// twelve text zones, the recent-file list, the saving question and the end of the program.
// Every procedure here works on the working document of the open label
// (document/DocumentEtiquette.h); only Save_Etiquette writes a label file.

#include <QString>

// Reads the label file Chemin_Stockage & Fichier_Etiquette into the main window: the file is
// copied into the working document, its older layouts are upgraded there, and every value
// goes into its control; absent keys take their defaults and values out of range too, so
// the label is always complete. Does nothing (true) for the untitled "Inconnu.sgh" or a
// missing file. A file that cannot be a label (unreadable, too large, not a label file) is
// refused with a message (false) and the label is left as the caller left it.
bool Open_Etiquette();
// True when the label last read by Open_Etiquette lacked some of its sections (a truncated or
// damaged file, told to the user): the callers leave its caption marked as changed.
bool Etiquette_Incomplete();
// Checks a file before the label is emptied to read it: a file that cannot be read or is no
// label file is told to the user (true) and the label being edited is kept.
bool Refuser_Fichier_Etiquette(const QString& chemin);
// Open_Etiquette, then the file first in the recent files; a file that cannot be read leaves
// an empty, untitled label. False in that case.
bool Ouvrir_Etiquette_Ou_Vider();
// Writes the label's values into the working document and copies it, atomically, over
// Chemin_Stockage & Fichier_Etiquette (an existing file of that name in other letter case, the
// label's own first, being that file: Nom_Etiquette_Dans_Dossier); then sets the caption
// without "*" and puts the file first in the recent files. The file keeps its own data sheet,
// or takes the one the label carries, as Decision_Fiche says (document/DocumentEtiquette.h);
// `precedent` is the previous document of a Save command that gives the label a new name
// (its sheet goes under the new name), "" for every other save. A sheet typed before the
// label had a name that the file does not take is told, and the unnamed file holding it
// moved aside (Mettre_De_Cote_Fiche_Sans_Nom). False, with a message, when
// the file could not be written: the caption keeps its "*" and the old file is left as it was.
// Before anything is written, the label's one question on replacing another file
// (Ecriture_Acceptee): "Non" writes nothing (false, no message). `accord`: the file the caller
// just asked that question about, or another question of its own answered "Oui" (the window's
// closing), for this save only: it is not asked again. A yes is carried by this argument and
// nothing else, so it covers the one save it was given for, whether that save writes or stops.
bool Save_Etiquette(const QString& precedent = QString(), const QString& accord = QString());
// Whether the label may be written into the file `cible`. A file that does not exist, the file
// the label was opened from or last saved to (Origine_Document_Etiquette) and the files named
// for no product ("Inconnu.sgh", "Substance inconnue.sgh": Fichier_Sans_Produit) need no
// question; any other existing file (another saved label, or this one's product made again
// from its name) is replaced only after « Le fichier : X existe déjà.
// Voulez-vous le remplacer ? », whose last line says what becomes of its sheet (the save's
// `precedent` as Save_Etiquette takes it). `toujours`: asked for every existing file (the Save As
// command). "Oui" sets `accord` (when given) to the file's path: the caller hands it to the one
// Save_Etiquette it asked for, which does not ask again; nothing keeps it beyond that call, so a
// save that stops before writing leaves no yes behind. "Non" (false) holds for nothing: every
// later road into that file asks again. Every save asks here, the Save commands before their
// other questions, the data-sheet editor before it opens.
bool Ecriture_Acceptee(const QString& cible, const QString& precedent, bool toujours = false, QString* accord = nullptr);
// The name a label is saved under in `dossier` for the name `nom`: the open label's own file
// when its name differs from `nom` only in letter case, else a file of the folder that does
// (the same file, spelled otherwise), else `nom`.
QString Nom_Etiquette_Dans_Dossier(const QString& dossier, const QString& nom);
// Empties the main window into a blank label with an empty working document.
void New_Etiquette();
// Fills the twelve text styles from the working document's "Polices" section, else the
// settings file's "Font" & n sections, else the built-in defaults; property by property.
void Load_Polices();
// Reset_Polices (the built-in fonts): document/Reglages.h.
// 0 when the caption does not end with "*"; otherwise asks whether to save and returns the
// answer (vbYes, vbNo, vbCancel).
int Ask_Save();
// Ask_Save, then the save on Yes (Save As when choisirNom). False when the question was
// cancelled or the save cancelled or failed: the command that empties the label is abandoned.
bool Sauvegarde_Demandee(bool choisirNom);
// Puts Chemin_Stockage & Fichier_Etiquette first in the recent files and rebuilds their menu
// entries Mnu_FileSave(1..15). The untitled label is never entered.
void Update_MROF();
// Takes the path out of the recent files and rebuilds their menu entries.
void Remove_MROF(const QString& chemin);
// The Quit command: save question, save (as Save As does), quit question. On return
// `reponse` is vbNo when the user declined to quit, unchanged when a question or the save
// was cancelled or the save failed. A Yes to quitting ends the program.
void Fin_Application(int& reponse);
// At shut-down: the label being edited written as the last one ("FileAtStartup"). Nothing
// reads it back, so a settings file that refuses it is not told.
void Retenir_Dernier_Fichier();

// The label picture of a label file name: Chemin_BMP & the name without its last four
// characters (".sgh") & ".bmp". The save writes it; the recycle bin throws it away with the label.
QString Chemin_Image_Etiquette(const QString& nomEtiquette);

// Hides the floating label window while a question is asked, and shows it again.
void Masquer_Fenetres_Flottantes();
void Montrer_Fenetres_Flottantes();
