#pragma once
// The safety data sheet as it is stored in the section "FDS" of the label document: the key
// names and the encoding of every kind of value, with the rule that reads each one back.
// Pure text rules, no widget: the editor's save (Enregistrer_FDS.h) writes with them and the
// load of the editor reads with them.
//
// Kinds of value:
// - free text of field n-i, key "Sec" & n & "_" & i: in lines mode (the field's "NewLine" in
//   the stock-phrase file is "0", empty or missing) the lines are trimmed and joined by
//   Chr(159); in run-on mode the text is stored as it is (a line break left in it becomes
//   Chr(160) in the file, as every INI value's);
// - "Sec3_6": the lines joined by Chr(160) in both modes;
// - switch: "1" ticked, "0" unticked;
// - list: the items joined by Chr(160);
// - codes (TMP, ICPE): the codes of the chosen entries joined by one blank;
// - recipient row "EMail" & r: the cells joined by Chr(160), the last cell ("A diffuser")
//   "q" when empty.
// An empty or missing value means that nothing is given: the reader then applies the
// field's default, or leaves the control as it is.

#include <QString>
#include <QStringList>

namespace DonneesFDS {

inline const QString kSection = QStringLiteral("FDS");

// "Sec" & n & "_" & i.
QString Cle_Texte(int section, int index);
// The field key n & "-" & i: the field's section of the stock-phrase file.
QString Cle_Champ(int section, int index);

// Keys other than the free texts, in the order the save writes them.
inline const QString kTailleLogo = QStringLiteral("Taille logo");
inline const QString kNotViewWarning = QStringLiteral("NotViewWarning");
inline const QString kNotViewCE = QStringLiteral("NotViewCE");
inline QString Cle_ViewHP(int i) { return QStringLiteral("ViewHP") + QString::number(i); }
// The sheet's own "Ne pas afficher les pictogrammes en en-tête de la FDS" boxes (0: section 2,
// 1 and 2: the road and sea frames of section 14); a sheet without them takes the setting
// "Affichage pictos entete".
inline QString Cle_NotViewPicto_Entete(int i) { return QStringLiteral("NotViewPicto_Entete") + QString::number(i); }
// "Dénomination checked"... in the order of the save; kIndexChkSec3[k] is the index of the
// check box chkSec3 that key k stores.
inline const QStringList kClesSec3 = {
    QStringLiteral("Dénomination checked"), QStringLiteral("CAS checked"), QStringLiteral("Index checked"),
    QStringLiteral("EINECS checked"), QStringLiteral("CI checked"), QStringLiteral("REACH checked"),
    QStringLiteral("Formule chimique checked"), QStringLiteral("Masse molaire checked")};
constexpr int kIndexChkSec3[8] = {0, 1, 3, 2, 7, 8, 4, 5};
inline const QString kSec3_6 = QStringLiteral("Sec3_6");
inline const QString kAbsenceREACH = QStringLiteral("Absence N° REACH");
inline QString Cle_RaisonREACH(int i) { return QStringLiteral("Raisons absence N° REACH") + QString::number(i); }
inline QString Cle_Sec9_Option(int n) { return QStringLiteral("Sec9_opt") + QString::number(n); }
inline const QString kSec13_CED = QStringLiteral("Sec13_CED");
inline const QString kSec14_GE = QStringLiteral("Sec14_GE");
// What an editor opened on no sheet puts in section 16's fields 0 and 4.
inline const QString kSec16_Reglement = QStringLiteral("(CE) N° 1272/2008 du 16 décembre 2008");
inline const QString kSec16_Abreviations =
    QStringLiteral("N.D. : Donnée Non Disponible") + QChar(160) + QStringLiteral("S.O. : Sans Objet");
// Whether the stored value of `cle` is something typed: a free text ("Sec" & n & "_" & i) that
// is not what an editor opened on no sheet writes there (empty, those defaults, version "0").
// Switches, options and lists chosen are not.
bool Texte_Saisi_FDS(const QString& cle, const QString& valeur);
// The keys of the text fields the user emptied over a default (joined by Chr(160)): they
// read back empty, the default is not built again; no key when there is none.
inline const QString kTextesVides = QStringLiteral("Textes vidés");
// The keys of the text fields that hold, as stored, the text the editor put there itself (a
// default built from the label or the settings, left as it was), joined by Chr(160): nothing
// the user typed, so a sheet holding only those is no sheet typed. No key when there is none.
inline const QString kTextesRepris = QStringLiteral("Textes repris");
// The keys of the free texts stored in run-on mode (joined by Chr(160)); the others are stored
// in lines mode. Written at every save: a sheet holding it reads each text back in the mode it
// was saved in, whatever the field's "NewLine" says now; a sheet without it (older saves)
// reads each text in its field's mode.
inline const QString kTextesALaSuite = QStringLiteral("Textes à la suite");
inline const QString kSec14_CTD = QStringLiteral("Sec14_CTD");
// Which designation of each code of "Sec14_CTD" was chosen ("Design" & k of "CTD.clp"), the
// numbers in the same order joined by Chr(160); no key when every one is the first.
inline const QString kSec14_CTD_Design = QStringLiteral("Sec14_CTD_Design");
// Section 14, mode k = 0 road, 1 sea, 2 air: "Sec14_ONU" & k, the UN number as the box shows
// it. What the user typed is kept in sets, one per number and entry (the fields whose text is
// not what the entry gives; an emptied field: an empty value). The set the fields show at the
// save: its fields in "Sec14_ADR" & n (n = 1 to 13), "Sec14_IMDG" & n and "Sec14_IATA" & n
// (n = 2 to 13), no key for a field left to the table; its number is "Sec14_ONU" & k (without
// blanks at its ends), its entry "Sec14_Entree" & k (the section name, "" for none). Each set
// kept aside, j = 1, 2, ... up to the first missing "Sec14_ONU" & k & "_" & j: its number
// there, its entry in "Sec14_Entree" & k & "_" & j, its fields in the field key & "_" & j
// ("Sec14_ADR6_2"). Every value is a free text in lines mode. An older sheet has none of the
// new keys: its fields belong to "Sec14_ONU_Saisie" & k when present (over that number's
// first entry), else to "Sec14_ONU" & k over the entry at its "Sec14_GE" position. A missing
// number, or one equal to "Sec14_ONU_Etiquette" (the label's UN number when the sheet was
// saved): the label's number as it is now; a missing field: the value of the table entry.
// A table may hold one entry name twice (two tables merged by hand): "Sec14_Rang" & k (and
// & "_" & j for a set kept aside) is which of the entries of that name the set belongs to
// (1 for the second...), no key for the first.
// The entry the box was left on for another number than its own, where a listing of that
// number would choose another one (a twin, or an entry other than the one typed over): entry
// j = 1, 2, … is "Sec14_Laissee" & k & "_" & j (the number), "Sec14_LaisseeEntree" & k & "_" & j
// (its section name, "" none chosen) and "Sec14_LaisseeRang" & k & "_" & j (which entry of that
// name, no key for the first), read up to the first missing number key.
QString Cle_ONU(int mode);
QString Cle_Laissee(int mode);
QString Cle_Laissee_Entree(int mode);
QString Cle_Laissee_Rang(int mode);
QString Cle_ONU_Saisie(int mode);
QString Cle_Entree(int mode);
QString Cle_Rang(int mode);
// The key of set j kept aside: "Sec14_ONU0" gives "Sec14_ONU0_2" for j = 2.
QString Cle_Jeu(const QString& cle, int j);
inline const QString kSec14_ONU_Etiquette = QStringLiteral("Sec14_ONU_Etiquette");
// "Sec14_Avion" & i, switches: the air rows of passenger and cargo aircraft (i = 0) and of
// cargo aircraft only (i = 1) are published; missing: unticked.
inline QString Cle_Avion(int i) { return QStringLiteral("Sec14_Avion") + QString::number(i); }
QString Cle_Transport(int mode, int n);
inline const QString kTMP = QStringLiteral("TMP");
inline const QString kICPE = QStringLiteral("ICPE");
inline QString Cle_Email(int r) { return QStringLiteral("EMail") + QString::number(r); }
// The sender typed in the "@" tab where it is not the settings' "EMail" (no key: the sender
// follows the settings).
inline const QString kExpediteur = QStringLiteral("Expediteur");
// The mail's subject and body typed in the "@" tab, where they are not the window's own texts
// (no key: those texts). The body's lines are joined by Chr(159), each kept as typed.
inline const QString kTitreMessage = QStringLiteral("TitreMessage");
inline const QString kCorpsMessage = QStringLiteral("CorpsMessage");
inline const QString kTitreMessageDefaut = QStringLiteral("FDS");
inline const QString kCorpsMessageDefaut = QStringLiteral("Bonjour,\r\nje vous prie de trouver ci-joint la FDS ...\r\n");
inline const QString kDatePreviousRev = QStringLiteral("Date_PreviousRev");

// Number of free-text fields of each section 1..16 (0 for sections without such fields:
// 3 holds identifiers, 9 its property values, 14 transport fields; those are stored apart,
// section 14's under the keys above).
int Nombre_Textes(int section);

// Whether a field's text is stored as lines (and recorded so): in the field's lines mode, and
// in run-on mode too when the text holds several lines (stored as typed, its line breaks would
// come back as blanks), unless it holds the character its lines are joined by (`separateur`:
// Chr(159), Chr(160) for "Sec3_6"), at which the next opening would cut it.
bool Texte_En_Lignes(bool modeLignesChamp, const QString& texte, QChar separateur);
// Free text of a field.
QString Coder_Texte(const QString& texte, bool modeLignes);
// Null when the value is empty (nothing stored); otherwise the text to show, lines joined by
// CR LF.
QString Decoder_Texte(const QString& valeur, bool modeLignes);
// "Sec3_6": lines joined by Chr(160) whatever the mode; read back split at Chr(160) in lines
// mode, as stored in run-on mode.
QString Coder_Sec3_6(const QString& texte);
QString Decoder_Sec3_6(const QString& valeur, bool modeLignes);
// A property value of section 9: trimmed, never joined.
QString Coder_Sec9(const QString& texte);

QString Coder_Interrupteur(bool coche);
// Empty: the default; "1": ticked; any other value: unticked.
bool Decoder_Interrupteur(const QString& valeur, bool defaut);

QString Coder_Liste(const QStringList& items);
// Cut at every Chr(160), empty items kept; "" gives no item.
QStringList Decoder_Liste(const QString& valeur);
// The chosen waste or customs codes of a stored list: its parts cut at every Chr(160), each
// trimmed; the empty ones (a doubled, leading or trailing separator) are no code and skipped.
QStringList Decoder_Codes_Choisis(const QString& valeur);

// Code of a list entry "code : title": the text before its first ":", trimmed; the whole
// trimmed entry when it holds no ":".
QString Code_Entree(const QString& entree);
QString Coder_Codes(const QStringList& entrees);
// The codes of a TMP or ICPE value, cut at blanks.
QStringList Decoder_Codes(const QString& valeur);

// A recipient row: every cell one item; an empty last cell becomes "q".
QString Coder_Ligne_Email(QStringList cellules);
// The cells of a stored row for a grid of `colonnes` columns: every item but the last goes
// into the cells from column 0 on (items beyond the grid are dropped), the last column is the
// stored tick "A diffuser": "þ" when the last item is "þ", the empty box "q" for anything
// else. Empty for an empty value (no row).
QStringList Decoder_Ligne_Email(const QString& valeur, int colonnes);

// Property n of section 9: the chosen option as stored, -1 when neither is chosen.
QString Coder_Option_Sec9(int indexChoisi);
// The option to choose: -1 for "-1", 2n or 2n + 1 as stored, 2n + 1 ("non disponible") when
// the value is empty or names an option of another property.
int Decoder_Option_Sec9(const QString& valeur, int n);

// "Absence N° REACH": "0" when the first explanation is chosen (`choisie` 0), "1" for the
// second (1), "" when neither is (-1). Older saves wrote "1" for neither as well: such a value
// cannot be told from the second explanation and keeps that meaning.
QString Coder_Absence_REACH(int choisie);
// The option to choose (0 or 1) for a stored value; -1 (neither) for an empty value.
int Decoder_Absence_REACH(const QString& valeur);

// The mail's body: its lines joined by Chr(159), each as typed (no blank trimmed, empty lines
// kept), and back.
QString Coder_Corps_Message(const QString& texte);
QString Decoder_Corps_Message(const QString& valeur);

// A whole number stored by the save (logo size, list positions): the leading number of the
// value as Val reads it (0 for a value that begins with no number), rounded half to even;
// `defaut` when the value is empty or lies outside [mini, maxi] (a damaged 1e300 or
// -99999999999 never reaches a control).
int Decoder_Entier(const QString& valeur, int mini, int maxi, int defaut);

// "Sec14_GE": the three selected positions (-1 for none), joined by Chr(160).
QString Coder_Positions_ONU(int adr, int imdg, int iata);

}  // namespace DonneesFDS
