#pragma once
// The thirteen statement lists of the label (lstS 0..12) and their texts in seven languages.
//
// Each list has a fixed number of items; item i of list L always holds the same statement.
// The texts come from the read-only statement file "phrasesHP_multilingue.clp" of the program
// folder: section "Specifique" & L & "-" & i, key "Code" and one key per language "FR", "ES",
// "DE", "EN", "IT", "NL", "PT". The user's own text of an item for one language is kept in the
// label document, section "DangerConseil", key prefix & "Specifique" & L & "-" & i (prefix:
// the language key, none for French).

#include "document/DocumentEtiquette.h"

#include <QString>
#include <QStringList>

class EtiquetteClasses;

constexpr int kNombreListes = 13;

// Upper item index of list L (53, 18, 2, 37, 74, 18, 1, 27, 40, 7, 25, 65, 56); -1 outside 0..12.
int Borne_Liste(int liste);
// The statement codes of list L in item order.
QStringList Codes_Liste(int liste);
// Finds the item of a GHS statement code (lists 2 to 10, exact comparison); false when none.
bool Item_Du_Code(const QString& code, int& liste, int& item);
// The code of item i of list L (Codes_Liste), whatever text the user gave the item: a statement
// is known by its item, never by the first word of a text typed over it. "" outside the list.
QString Code_Item_Liste(int liste, int item);

// The seven display languages in the order of the language combos.
QStringList Langues_Phrases();
// Language key of a language combo entry: its first two characters, trimmed ("IT  : italien" -> "IT").
QString Cle_Langue(const QString& entree);
// Key prefix of the user texts: the language key, "" for "FR".
QString Prefixe_Langue(const QString& langue);

// Path of the statement file in the program folder.
QString Fichier_Phrases();
// The file beside a statement file that holds the items appended to the lists after the
// statement file was made (the successors of deleted precautionary statements), in the same
// layout: "phrasesHP_complements.clp".
QString Fichier_Complements_De(const QString& fichierPhrases);
// A file of the statement file's folder.
QString Fichier_Voisin_Phrases(const QString& fichierPhrases, const QString& nom);
// A key of section "Specifique" & L & "-" & i: from the statement file, or from its
// complements when the statement file has no such item.
QString Lire_Phrase(const QString& fichierPhrases, const QString& section, const QString& cle);

// Code & " " & text of item i of list L in the language, from the statement file (a missing
// section or key gives what is found: code & " ", or " ").
QString Texte_Item_Fichier(int liste, int item, const QString& langue);
// Text (without its code) of a statement code in a language, "" when the file has no such
// code. Lists 0..12 and the captions of list 20 are searched.
QString Texte_Phrase(const QString& code, const QString& langue);

// The label document being edited is the working document of document/DocumentEtiquette.h
// (Chemin_Document_Etiquette).

// Counter caption of a list with n ticked items.
QString Libelle_Compteur(int n);

// Statement shown for editing, L & "-" & i, "" when none.
extern QString Phrase_Selectionnee;

// Fills (or refills) every item of the thirteen lists in the display language, the user's
// texts of that language first; recounts the ticks of each list; no item stays current; the
// editing box is emptied.
void Charger_Listes_Phrases(EtiquetteClasses& etiquette);
// Puts back the statement-file texts of list k in the display language and deletes the
// user's texts of list k in that language from the label document.
void Reinitialiser_Liste_Phrases(EtiquetteClasses& etiquette, int k);

// Handling of a tick change of item i of list L (lstS_ItemCheck).
void Apres_Coche_Item(EtiquetteClasses& etiquette, int liste, int item);
// Handling of a click in list L (lstS_Click).
void Apres_Clic_Liste(EtiquetteClasses& etiquette, int liste);
// The user's text of the statement being edited (cmdValidMention_Click): the item takes the
// trimmed text, its lines joined by Chr(160), and the label document keeps it.
void Valider_Mention(EtiquetteClasses& etiquette);
// Whether the user gave item i of list L a wording of their own: the list shows it
// (`texteAffiche`, in the display language `langue`) with a text that is neither empty nor the
// statement file's, or the label document holds, in some language, a user text for it that is
// neither empty nor the statement file's text in that language.
bool Texte_Item_Modifie(int liste, int item, const QString& texteAffiche, const QString& langue);
// The user's wording of item i of list L goes: the item shows the statement file's text in the
// display language again and the label document's user texts of it, in every language, are
// deleted (the label then prints the statement's own text). False when the document could not
// be written.
[[nodiscard]] bool Oublier_Texte_Item(EtiquetteClasses& etiquette, int liste, int item);
// Unticks every item of list L (cmdSel_Click "Tout désélectionner").
void Deselectionner_Liste(EtiquetteClasses& etiquette, int liste);

// After a write of statement ticks or texts into the working document: a failed write is
// told to the user once (not again until a later write succeeds) and the label is marked as
// changed, so that the save question comes and Save writes the ticks shown on screen.
void Signaler_Ecriture_Document(EtiquetteClasses& etiquette, bool reussie);
// A new, opened or started label: its first failed write is told again.
void Oublier_Echec_Document();
