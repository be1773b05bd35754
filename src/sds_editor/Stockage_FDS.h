#pragma once
// The store of the data sheet: Enregistrer_FDS writes the open editor's sheet into the section
// "FDS" of the label's working document (Chemin_Document_Etiquette), its two publishing
// options into the settings file and the TMP and ICPE choices into the substance table, then
// copies the working document over the label file (Save_Etiquette). The Restituer_* functions
// read each key back into the editor by the rules of DonneesFDS.h; the load of the editor
// calls them field by field and applies its own default where one says that nothing is stored.
//
// Each file is written once, whole and atomically (one IniFile::Lot per file of the label and
// settings; the substance table through its one writer, substances/EcritureFiches.h): a file
// that cannot be written stays byte for byte as it was.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class EcritureFiches;
class frmFDS;
class ListeCoches;
class QCheckBox;

// Saves the sheet of the open editor. Writes, in this order: the working document (the version keys "Sec16_2" and "Sec16_3"
// first, then every key of the section, "TMP" and "ICPE" included, the surplus recipient rows
// removed; a key whose control still gives the value it had when the load ended keeps its
// stored value, so that what the load could not take is not lost, the UN numbers of section
// 14 aside); the substance table's "TMP" and "ICPE" of the product's record when the table has
// a record of that name (letter case ignored; `Preparer_Choix_Table`); then Save_Etiquette. A file that could not be
// written is reported once in a message "Kordavin - Enregistrement" with its path and the
// reason; Save_Etiquette reports its own failure. The publishing options ("FDS" "Publication",
// "FullPage" of the settings file) are written when the user changed them, a refusal told once
// per cause while the program runs, as a setting and not as a failure of the sheet. True when
// the sheet was written.
bool Enregistrer_FDS();
// The publishing options as the settings file keeps them: the published file opened after
// publishing ("Publication"), the whole page ("FullPage").
bool Publication_Ouverte_Stockee();
bool Pleine_Page_Stockee();

// The keys of the section "FDS" that the save writes, with their values from the editor's
// controls and the section each belongs to, in the order of writing ("TMP" and "ICPE"
// included; the two publishing options and the surplus recipient rows aside).
struct ValeurFDS {
    int section;
    QString cle;
    QString valeur;
    // Written even when the control gives what the load gave: the load puts any stored value
    // back into its control, so none is kept over it (the UN numbers of section 14).
    bool toujours = false;
    // The key is taken out of the section instead of written (a field of section 14 that
    // shows what its table entry gives: no key means "the table's value").
    bool retirer = false;
    // A free text: 1 coded in lines mode, 0 in run-on mode ("Textes à la suite"); -1 otherwise.
    int modeLignes = -1;
    // A free text the save leaves as stored keeps the mode it was read back in while that mode
    // still gives what the field shows; else it takes the mode the save gives it (the field's
    // lines typed anew over the same stored value).
    bool modeChargeTient = true;
};
std::vector<ValeurFDS> Valeurs_FDS(frmFDS& f);
// The line mark of each field the save stores, as the field's way of storing it stands when
// the user types or pastes (platform/SaisieStockable.h: the mark is kept out with a word):
// Chr(159) for the texts stored as lines (lines mode, "Sec4_1" in every mode, the typed
// fields and numbers of section 14); Chr(160) for "Sec3_6" in lines mode and for the cells of
// the recipients and exposure-limit grids (joined by Chr(160) in their rows); none for a text
// stored unchanged (run-on mode, section 9).
void Marquer_Fins_De_Ligne_FDS(frmFDS& f);
// Keeps Valeurs_FDS as the load leaves the editor (frmFDS::Valeurs_Chargees): the save then
// leaves alone every stored value whose control still gives what the load gave.
void Memoriser_Valeurs_Chargees(frmFDS& f);

// Name of the substance table's section whose header equals the product name, letter case
// ignored, as the INI layer matches sections; "" when there is none.
QString Section_Produit_Table(const QString& table, const QString& produit);
// One choice of section 15 for the product's record of the substance table: "TMP" or "ICPE",
// the codes to store, and whether the user changed it since the editor loaded or last saved it.
struct ChoixTable {
    QString cle;
    QString valeur;
    bool change = false;
};
// Makes ready the write of the choices into the product's record (the record the profile
// functions find under the product's name), through the table's one writer
// (substances/EcritureFiches.h), never a record added, by one rule: both keys go into the record
// together, or neither does and the user is told which record and why. Only the choices the
// user changed in the editor for this product (`change`) reach the record, each when the record
// does not hold it as given (a value read unsure as given, above the joined line of a record
// another one was joined to): choices a label file brought, a copy of another product's label
// among them, are the label's, and no record takes them. Over a value read unsure it
// asks first, as the substance window's save asks (`Question_Valeurs_Douteuses`, put to
// `demander`: false leaves the record, the question having told it). A record no write by name
// can take (its name standing twice, a header read otherwise: joined to another line, malformed
// or damaged; an unreadable table) is left as it is; `laissee` says so, in the substance
// window's words for a header (`Raison_Entete_Lu_Autrement`), when the record lacks the choices
// (for an unreadable table: when the user made a choice). The editor tells it once per opening.
struct ChoixTablePrepare {
    std::unique_ptr<EcritureFiches> ecriture;   // the write made ready, to validate; null: none
    QString question;                           // the question put, "" when none
    QString laissee;                            // why the record was left, "" when it was not
};
ChoixTablePrepare Preparer_Choix_Table(const QString& produit, const std::vector<ChoixTable>& choix,
                                       const std::function<bool(const QString&)>& demander);
// The product name of the main window: txtName(0) with its lines joined by one blank.
QString Nom_Produit_FDS();

// Why a file could not be written, in French (read-only file, missing or protected folder,
// else a full disk).
QString Raison_Echec_Ecriture(const QString& chemin);

// Tells once per opening of the editor what a read of the substance table did not use (the
// record's warning of `Valeurs_Fiche_Section`); nothing for an empty text.
void Signaler_Table_FDS(frmFDS& f, const QString& avertissement);

// The sender of the settings ("Préférences", "EMail"), trimmed.
QString Expediteur_Reglages();
// One value of the working document's section "FDS".
QString Lire_FDS(const QString& cle);

// Text rule of field n-i: false when nothing is stored (the field is left for the default);
// otherwise the field shows the value, split at Chr(159) into lines in lines mode ("Sec4_1" in
// every mode), as stored in run-on mode. "Sec3_6" with its own separator Chr(160).
bool Restituer_Texte_FDS(frmFDS& f, int section, int index);
bool Restituer_Sec3_6(frmFDS& f);
// Reads the sheet's record of the modes its texts were saved in, before the texts are read.
void Lire_Modes_Textes(frmFDS& f);
// Section 9 property n: its text as stored, its option (both cleared, then the stored one;
// "non disponible" when nothing is stored). False when the text is not stored.
bool Restituer_Sec9(frmFDS& f, int n);
// A switch: the stored value, the default when nothing is stored.
void Restituer_Interrupteur(QCheckBox* c, const QString& cle, bool defaut);
// Section 14: the number of a mode's box (0 road, 1 sea, 2 air), trimmed: the one stored for
// it, or the label's number when none is stored or the stored one was the label's number at
// the save (the box followed the label, so a number corrected on the label reaches it). A box
// the user emptied, or filled with another number, comes back as it was.
QString Restituer_ONU_FDS(int mode);
// The label's UN number ("Substance" "ONU" of the working document, trimmed; "" while the
// product has no name).
QString ONU_Etiquette_FDS();
// The fields of 14.2 to 14.4 as stored, over what the tables' entries filled, an empty stored
// value included (a field the user emptied); a field without key keeps its entry's value (or
// stays empty).
void Restituer_Transport_FDS(frmFDS& f);
// Every key that is not a free text: logo size, switches of sections 2 and 3, the REACH
// explanation, the chosen waste and customs codes, the transport list positions, the
// aircraft ticks of 14.4, the TMP and ICPE ticks (the label's keys, else the substance
// table's), the recipient rows.
void Restituer_Choix_FDS(frmFDS& f);
// The recipient rows "EMail" & r, r = 0, 1 ... up to the first empty key; false when none.
bool Restituer_Emails_FDS(frmFDS& f);
// Ticks the entries of a list whose code ("code : title") is one of the blank-separated codes.
void Cocher_Codes(ListeCoches* liste, const QString& codes);
