#pragma once
// The four read-only code lists of the data folder and the editor's lists built from them:
// "CED.clp" European waste codes (chapter sections "01".."20" with key "CED", codes of
// exactly 8 characters "01 01 01"), "CTD.clp" customs tariff codes (chapter sections "01"...
// with key "Design1", codes of at most 10 characters with keys "Design1", "Design2"...: the
// designation, then Chr(160) and the duty rate, Chr(160) and the supplementary unit),
// "ICPE.clp" rubrics of classified installations (key "Rubrique" and "Quantite0"... each
// wording [#régime [radius]]) and "TMP.clp" occupational-disease tables (key "TMP").
// A missing or damaged file gives empty lists, never an error.

#include <QString>
#include <QStringList>
#include <vector>

class frmFDS;

// Chemin_Donnees & name.
QString Fichier_Code_FDS(const QString& nom);

// Chapters "01", "02"... of a file up to the first missing one, each "nn : Title" (the title
// with its first letter upper-cased and the rest lower-cased), read from key `cle`.
QStringList Chapitres_Codes_FDS(const QString& fichier, const QString& cle);
// Items of the waste codes of a chapter: the 8-character sections beginning with it, in file
// order, each "code : title".
QStringList Codes_CED(const QString& chapitre);
// Items of the customs codes of a chapter: every section of at most 10 characters beginning
// with it (the chapter included), one item per designation "Design" & k.
QStringList Codes_CTD(const QString& chapitre);
// "code" padded with blanks to 12 characters, " : ", designation.
QString Entree_CTD(const QString& code, const QString& designation);
// The designation (before its first Chr(160)) of a code's "Design" & k (the first by default).
QString Designation_CTD(const QString& code, int k = 1);
// Which designation of its code an entry "code : designation" of a customs list shows: the k
// of the first "Design" & k of `fichier` whose designation (before its first Chr(160)) is the
// entry's; 1 when none is (an entry made from the code alone means the first).
int Numero_Designation_CTD(const QString& fichier, const QString& entree);
// Every table of "TMP.clp": "number : title".
QStringList Tables_TMP();
// Every rubric of "ICPE.clp" in file order, "number : wording", and the editor list (0..9)
// it belongs to: 11xx..18xx lists 0..7, rubrics of fewer than four digits list 9, the others
// list 8.
struct RubriqueICPE {
    QString entree;
    int liste = 8;
};
std::vector<RubriqueICPE> Rubriques_ICPE();
// The editor list (0..9) of a rubric code, the one rule of the filling and of the ticking:
// a leading number of fewer than four digits (leading zeros aside) list 9, 11xx..18xx lists
// 0..7, any other list 8.
int Liste_ICPE(const QString& code);
// The chapter position (0, 1 ...) of a waste or customs code in its chapter combo: its first
// two characters read as a number, minus 1; -1 when they are no number.
int Chapitre_Code(const QString& code);

// Fills the chapter combos (CED on its 6th chapter, CTD on its 29th, or the last of a shorter
// file), the TMP list and the ten ICPE lists of the editor.
void Remplir_Listes_Codes_FDS(frmFDS& f);

// lstCED with the waste codes of the chapter selected in cboCED.
void Lister_CED();
// Keeps lstCEDsel in step with the tick of item p of lstCED.
void Selection_CED(int p);
void Lister_CTD();
void Selection_CTD(int p);
// Ticks the rubrics 1150 and 1151 of the first ICPE list that a named toxic substance's CAS
// number selects. A position is ticked only when the rubric there is one of those.
void Cocher_ICPE_CAS(const QString& cas);
