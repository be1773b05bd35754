#pragma once
// The safety data sheet editor "Elaboration de la fiche de données de sécurité (FDS)": the
// sixteen sections of the sheet of the label being edited, on the 25 pages of sstFDS, with
// the drop-down section tree tvwSection above them and the options frame fraOptions beside
// them. One instance, created for each opening and destroyed when it closes; the controls
// keep the names the published document and the store read.
//
// Files: frmFDS.cpp (window, options frame, tree, navigation, F1), frmFDS_pages.cpp (the
// pages and their controls), frmFDS_ouverture.cpp (opening and closing, save command),
// frmFDS_apparence.cpp (title colours and screen font), frmFDS_listes.cpp (code lists and
// stock-phrase buttons). The store is Enregistrer_FDS.h.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/ControlesVB.h"
#include "platform/SaisieStockable.h"
#include "transport/TableTransport.h"
#include "sds_editor/FenetreModaleFDS.h"

class Grille;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class ZoneTexte;

// Colour value k (0..4) of the settings' section "FDS", its default when missing or not a
// colour.
int Lire_Couleur_FDS(int index);

// Sets the grid's column widths to the shares of its width (0.2 = a fifth), column by column.
void Proportions_Colonnes(Grille* g, const std::vector<double>& parts);

// The CLP classification of the sheet's section 2.1: the code of every ticked category of the
// hazard-class tree in node order (class nodes, group roots and node 112 are not listed).
QStringList Classification_CLP(const ArbreCoches& arbre);
// Cuts the codes of response statements ("P3..", combined codes too) off the front of a
// statement text; a code followed by no blank leaves the text unchanged.
QString Couper_P3(const QString& texte);
// An identifier of the substance without the mask's prompts; "" when only dashes remain.
QString Identifiant_FDS(const QString& texte);
// A stored exposure-limit row: six cells joined by Chr(160); a no-break space, CR or LF in a
// cell becomes a blank. The read gives exactly six cells.
QString Coder_Ligne_VLE(const QStringList& cellules);
QStringList Decoder_Ligne_VLE(const QString& valeur);

class frmFDS : public FenetreModaleFDS {
    Q_OBJECT
public:
    // The open editor, or null.
    static frmFDS* instance();
    // Shows the editor modally for the label being edited: opening sequence, the window
    // maximized, closing sequence. Returns once the window has closed.
    static void Afficher(QWidget* parent = nullptr);
    // Tests drive the modal window through this instead of its event loop: called once the
    // window is open; afterwards the window is closed as by its close button (when that is
    // refused it is destroyed all the same).
    static std::function<void(frmFDS&)> Pilote;
    // Destroys the open editor without its closing sequence (tests).
    static void unload();

    explicit frmFDS(QWidget* parent = nullptr);
    ~frmFDS() override;

    // ---- window
    QLabel* Label2 = nullptr;
    QTreeWidget* tvwSection = nullptr;
    QTabWidget* sstFDS = nullptr;
    QProgressBar* pgbFDS = nullptr;
    QGroupBox* fraOptions = nullptr;
    QLabel* lblWordWrap = nullptr;
    ListeImages imlOrga;

    // ---- options frame
    QPushButton *cmdOpenPDF = nullptr, *cmdSave = nullptr, *cmdPDF = nullptr;
    QCheckBox* chkShell = nullptr;
    QGroupBox* fraShell = nullptr;
    std::vector<QRadioButton*> optShell;            // 0 "Page entière", 1 "Pleine largeur"
    QGroupBox *fraColorFondTitre = nullptr, *fraColorTabPhyChim = nullptr;
    std::vector<QRadioButton*> optColorFondTitre;   // 0..3
    std::vector<ImageVB*> shpColorFondTitre;        // 0..4, the colour swatches
    std::vector<ImageVB*> imgColorFondTitre;        // 0..4, the click surfaces over them
    QLabel *lblColorSection = nullptr, *lblCouleurs = nullptr, *Label9 = nullptr;
    QSlider* sldFont = nullptr;

    // ---- section arrays: txtSec(n)[i], cmdSec(n)[i]; missing indexes are null
    std::vector<ZoneTexte*> txtSec1, txtSec2, txtSec3, txtSec4, txtSec5, txtSec6, txtSec7, txtSec8, txtSec9,
        txtSec10, txtSec11, txtSec12, txtSec13, txtSec15, txtSec16;
    std::vector<QPushButton*> cmdSec1, cmdSec2, cmdSec3, cmdSec4, cmdSec5, cmdSec6, cmdSec7, cmdSec8, cmdSec9,
        cmdSec10, cmdSec11, cmdSec12, cmdSec13, cmdSec15, cmdSec16;
    std::vector<QLabel*> lblSec1, lblSec2, lblSec3, lblSec4, lblSec5, lblSec6, lblSec7, lblSec8, lblSec10, lblSec12,
        lblSec13, lblSec15;
    std::vector<ZoneTexte*>& txtSec(int section);
    std::vector<QPushButton*>& cmdSec(int section);
    // The text box of field n-i, null when there is none.
    ZoneTexte* Champ(int section, int index);

    // page 0-1: identification
    QLabel *Label1 = nullptr, *Label3 = nullptr, *lblLogo = nullptr, *lblTauxLogo = nullptr;
    ImageVB* picLogo = nullptr;
    QSlider* sldLogo = nullptr;
    // page 2-3: hazards
    std::vector<ImageVB*> picPicto;                 // 0..11
    QLabel *lblPictos = nullptr, *lblSymboles = nullptr, *Label4 = nullptr;
    QCheckBox *chkSec2_1 = nullptr, *chkSec2_5 = nullptr;
    std::vector<QCheckBox*> chkViewHP;              // 0..1
    std::vector<QCheckBox*> chkViewPicto_Entete;    // 0..2
    // page 4: composition
    std::vector<QCheckBox*> chkSec3;                // 0..5, 7, 8
    QGroupBox* fraREACHAbsences = nullptr;
    std::vector<QRadioButton*> optREACHAbsences;    // 0..1
    std::vector<QCheckBox*> chkREACHAbsences;       // 0..2
    Grille *fgdEntete = nullptr, *fgdComposants = nullptr;
    ZoneTexte* txtEdit = nullptr;
    QPushButton *cmdADD = nullptr, *cmdRemove = nullptr;
    QLabel* lblTypeComposant = nullptr;
    // page 5, 9, 14: inner tab controls
    QTabWidget *sstSec4 = nullptr, *sstVLEVME = nullptr, *sstSec11 = nullptr;
    QLabel* Label5 = nullptr;
    ListeCoches* lstComposantsVLE = nullptr;
    Grille *fgdEnteteVLE = nullptr, *fgdVLE = nullptr;
    ZoneTexte* txtVLE = nullptr;
    QPushButton *cmdAddVLE = nullptr, *cmdRemoveVLE = nullptr, *cmdIFA = nullptr;
    ZoneTexte* txtRTECS = nullptr;
    std::vector<QPushButton*> cmdRTECS;             // 6
    // The notes saying which fields come from the label and are changed there (pages 2, 3,
    // 4, section 11 and, as [4], the product's name on page 0).
    std::vector<QLabel*> lblEtiquette;
    // pages 10-12: physical and chemical properties
    std::vector<QGroupBox*> fraSec9;                // 0..23
    std::vector<QRadioButton*> optSec9;             // 0..47: 2i "non pertinent", 2i+1 "non disponible"
    // page 16-17: waste and customs codes
    QGroupBox* fraSec13 = nullptr;
    QComboBox *cboCED = nullptr, *cboCTD = nullptr;
    ListeCoches *lstCED = nullptr, *lstCEDsel = nullptr, *lstCTD = nullptr, *lstCTDSel = nullptr;
    std::vector<QGroupBox*> fraSec14;               // 0..5
    // pages 18-20: transport
    std::vector<ZoneTexte*> txtONU;                 // 0..2
    std::vector<ListeCoches*> lstONU;               // 0..2
    std::vector<QLabel*> lblONU;                    // 0..2: beside txtONU, the quiet notes on its number
    std::vector<ZoneTexte*> txtADR, txtIMDG, txtIATA;  // 1..13, 2..13, 2..13
    std::vector<QCheckBox*> chkIATA;                // 0..1
    std::vector<ImageVB*> imgTMD;                   // 0..16
    std::vector<ImageVB*> imgLogo;                  // 0..2
    // page 21-22: regulations
    ListeCoches* lstTMP = nullptr;
    std::vector<QGroupBox*> fraSec15;               // 0..2
    QTabWidget* sstICPE = nullptr;
    std::vector<ListeCoches*> lstICPE;              // 0..9
    // page 23: other information
    std::vector<QScrollBar*> vscNumVersion;         // 0..1
    std::vector<QLabel*> lblNumVersionPrevious;     // 1
    // page 24: e-mail
    ZoneTexte *txtExpediteurFDS = nullptr, *txtTitreMsgEmail = nullptr, *txtCorpsMsgEmail = nullptr;
    QGroupBox* fraEMAIL = nullptr;
    Grille *fgdEnteteEmail = nullptr, *fgdEmail = nullptr;
    ZoneTexte* txtEditEmail = nullptr;
    QPushButton *cmdAddEMAIL = nullptr, *cmdKillEMAIL = nullptr, *cmdSendFDS = nullptr;

    // ---- state
    // False while the load of the fields has not completed (the load clears it when it
    // starts and sets it when it ends); the closing, "Enregistrer" and "Lancer la création
    // PDF" then ask before saving over the stored sheet with fields that were never loaded.
    bool Chargement_Complet = true;
    // The sheet was saved by an older version that stored the pre-registration for neither
    // explanation as well, and the explanation it read is the one the sheet will publish:
    // told once at the end of the load.
    bool REACH_Ancien_A_Verifier = false;
    // False after a save that did not reach the files; the closing then asks.
    bool Derniere_Sauvegarde_Reussie = true;
    // The value of each key of the store as the controls gave it when the load ended (empty
    // when the load failed). The save leaves alone a stored value whose control still gives
    // that: a value the load could not take (a code of a missing list, a transport entry
    // that is not there, an option out of range) survives the save.
    std::map<QString, QString> Valeurs_Chargees;
    // The keys of the text fields whose default (built from the main window) was not empty
    // at the load, and those the sheet stores as emptied by the user ("Textes vidés"): a
    // field left empty over a default is stored so, and the next load builds no default in it.
    QStringList Defauts_Offerts, Textes_Vides;
    // The texts the editor put into its fields itself at the load (a default built, or a
    // stored text the sheet records as such, "Textes repris"), by key: a field that still shows
    // its one at the save is stored as the editor's, not the user's.
    std::map<QString, QString> Defauts_Poses;
    QStringList Textes_Repris;
    // The mode each free text was read back in at the load, or stored in by the last save that
    // wrote it (true: lines), by key; the save keeps it for a text it does not write again. `Textes_A_La_Suite_Stockes`: the record of
    // the sheet ("Textes à la suite"), none for a sheet saved before modes were recorded.
    std::map<QString, bool> Modes_Charges;
    std::optional<QStringList> Textes_A_La_Suite_Stockes;
    // The working document that Valeurs_Chargees describes (Numero_Document_Etiquette). When
    // the program has made its working document anew since (it was damaged behind its back),
    // that document holds the label file's sheet, not what the editor wrote: the record is cut
    // down to Valeurs_Non_Reprises and the next save writes everything else the editor shows.
    unsigned Document_Valeurs = 0;
    // The keys whose stored value the load could not show (its control then gave another
    // value), with what the control gave; a key leaves once a save wrote another value. Their stored
    // value stays as the label file holds it, also after the working document is made anew.
    std::map<QString, QString> Valeurs_Non_Reprises;
    // True while the exposure-limit rows of the grid are not in the label document (their
    // last save failed): the next save of the sheet writes them, and another entry is not
    // loaded over them.
    bool VLE_Non_Enregistrees = false;
    // The warnings about the substance table's records already told since the editor opened
    // (Signaler_Table_FDS): each is told once per opening.
    QStringList Fiches_Table_Signalees;
    // The questions about writing the section-15 choices into a record of the substance table
    // read unsure that the user answered "Non" since the editor opened: not put again by a
    // save that brings no new choice (the closing's).
    QStringList Questions_Table_Refusees;
    // The keys of section 15 ("TMP", "ICPE") the user changed in this opening whose write into
    // the product's record has not gone through yet (refused, failed, left): they stay the
    // user's choices at the next save, the closing's too, though the label holds them already.
    QStringList Choix_Table_Non_Ecrits;
    // The fields the program put a value into without the field's line mark since the last word
    // about them (Valeur_Reprise): told once, at the end of the load or of the action.
    std::vector<MarqueReprise> Marques_Reprises;
    // `valeur`, a value the program puts into `champ` itself (a default from the main window, a
    // stock phrase), as an entry would leave it (Texte_Repris_Stockable: without the field's line
    // mark and what cannot be stored); a field that lost a character is named in the next word.
    QString Valeur_Reprise(ZoneTexte* champ, int section, int index, const QString& valeur);
    // The same for a field or a grid named `nom` in the word (a field of section 14, a cell of
    // the recipients grid).
    QString Valeur_Reprise(const QWidget* champ, const QString& nom, const QString& valeur);
    // The word about Marques_Reprises, once, then the list is emptied: a message box, or, with
    // `pres`, a word beside that box that leaves the user typing (a value that came while the
    // user types a UN number).
    void Dire_Marques_Reprises(QWidget* pres = nullptr);
    // The keys of section 15 ("TMP", "ICPE") whose value in the product's record of the
    // substance table the load did not use (damaged, possibly cut, joined): no choice of the
    // user's while the list gives what the load gave (kept here by Memoriser_Valeurs_Chargees);
    // such a value is written over only with the other key, after the question.
    std::map<QString, QString> Cles_Table_Douteuses;
    // The exposure-limit rows of each entry the user changed (a cell whose text changed, a
    // row added or deleted; a key that only moves changes nothing) since the last save that
    // reached the label file, by list position, with the entry's name. A working document
    // made anew holds the label file's rows: these are written into it again
    // (Reprendre_VLE), and the rows of the other entries are read from it.
    // Rows the grid read from a damaged working document are not the entry's: what the user
    // typed over them is kept cell by cell (`saisies`, row by row in grid order, an unset cell
    // not typed) and brought over the entry's own rows once the document is made anew:
    // `lignes` when the entry was changed before (`completes`), else the label file's.
    struct LignesVLE {
        QString nom;
        std::vector<QStringList> lignes;
        bool completes = true;
        struct Saisie {
            int source = 0;  // the entry's row this grid row stands over
            std::array<std::optional<QString>, 6> cellules;
            // What the damaged reading showed in each cell when it was first typed over (an
            // added row shows empty cells): a cell whose text is that again is not typed.
            std::array<QString, 6> montrees;
        };
        std::vector<Saisie> saisies;
        std::vector<int> retirees;  // the entry's rows deleted in the grid
    };
    // The entry's rows: `base` with the cells typed over a damaged reading brought over it.
    static std::vector<QStringList> Lignes_Sur_Base(const LignesVLE& m, const std::vector<QStringList>& base);
    // The rows entry p is to hold: its own, or the document's with the cells typed over a
    // damaged reading brought over them.
    // `base`, when given, receives the entry's rows the cells were brought over.
    std::vector<QStringList> Lignes_Entree_VLE(int p, const LignesVLE& m, std::vector<QStringList>* base = nullptr) const;
    std::map<int, LignesVLE> VLE_Modifiees;
    // The working document that the limits were last read from or written into
    // (Numero_Document_Etiquette).
    unsigned Document_VLE = 0;

    // A save of the exposure-limit rows that failed is told once, in French, with the file and
    // the reason ("Kordavin - Enregistrement"); further failures stay quiet until one succeeds.
    // Returns `ok`.
    bool Ecriture_Signalee(bool ok, const QString& fichier, const QString& quoi, bool& signale);
    // One of the editor's own settings (title colours, screen font size, header titles) into
    // the settings file; a refusal is told once per cause while the program runs, whatever
    // the openings of the editor (Enregistrer_Reglages_Une_Fois).
    bool Ecrire_Reglage_FDS(const QString& section, const QString& cle, const QString& valeur);

    // ---- opening and closing (frmFDS_ouverture.cpp)
    // False when the editor does not open: the label's save could not give the working
    // document the data sheet of the file named after the label (told).
    bool Form_Load();
    // The closing sequence; false when the user chose to keep the editor open.
    bool Form_Unload() override;
    // Fills the sixteen sections: each field as stored, else its default from the main window;
    // section 2 rebuilt from the main window. Progress on pgbFDS and the main window's bar. A
    // failure is reported ("Write_ChampsFDS" and the section) and leaves Chargement_Complet
    // false.
    void Write_ChampsFDS();
    void Charger_Section1();
    void Charger_Section2();
    void Charger_Section3();
    // The components grid, row for row the main window's grid (unnamed rows too).
    void Charger_Composants_FDS();
    // Every row of a grid as high as its tallest wrapped text (columns from `premiere` on) at
    // the columns' present widths, at least 240 twips: the components grid (without its number
    // column) and the exposure limits at their load and whenever the grid's width changes.
    void Ajuster_Lignes(Grille& g, int premiere);
    void Charger_Sections_4_a_8();
    void Charger_Section9();
    void Charger_Sections_10_a_16();
    // The REACH explanation frame shown exactly while the REACH number is empty.
    void txtSec3_Change();
    // An empty property is "non disponible"; a filled one is neither choice.
    void txtSec9_Change(int n);
    // The counter's value into the version (k = 0) or revision (k = 1) text.
    void vscNumVersion_Change(int k);
    void Connecter_Chargement();

    // ---- section 14 and the open command (frmFDS_transport.cpp)
    // The UN number of mode k (0 road, 1 sea, 2 air) changed: colours the three boxes (red
    // where two differ), then lists that mode's entries. The other modes keep their fields.
    void txtONU_Change(int k);
    // Lists in lstONU(k) the entries of table k whose section begins with the box's number and
    // "-" (the number as typed: a blank at either end lists nothing) and chooses one: for a
    // number listed before (while the editor is open, or kept with the sheet), the entry
    // chosen when it went away (by its name and which entry of that name; none when none
    // was), see Place_Retenue_ONU; else
    // the first entry over which values were typed for the number, else the first. A table
    // that cannot be read is reported. The values typed while the box was empty come to the
    // number over the entry chosen (its first for a number not listed before) when the number
    // lists entries and holds no typed set yet. The fields show the number's set over its
    // entry (Afficher_Jeu_Transport); nothing else is changed.
    void Lister_ONU_FDS(int k);
    // Where lstONU(k), just filled for the box's number, stands again on the entry in force
    // when that number went away: its place; -1 none (none was chosen then, or the entry of
    // that name and rank is no longer listed while its name is: which of them it was cannot be
    // known, and the line beside the box says so); -2 the number was not listed before, or its
    // entry's name is no longer listed (the listing's own choice).
    int Place_Retenue_ONU(int k);
    // The entry a box was left on for a number (`entree` "" when none was chosen, `rang` which
    // entry of that name).
    struct ChoixLaisse {
        QString numero;
        QString entree;
        int rang = 0;
    };
    // What the save keeps of them for mode k: each number other than the box's own whose
    // listing would not choose that entry again by itself (a number whose table lists nothing
    // now is kept as it is).
    std::vector<ChoixLaisse> Choix_Laisses(int k) const;
    // The opening: the entries left that the sheet kept, and the entry of the number stored
    // when the box no longer shows it; they replace any choice made while loading.
    void Restituer_Choix_Laisses(int k, const std::vector<ChoixLaisse>& laisses);
    void Signaler_Tables_Page();
    // An entry chosen in lstONU(k): the fields show that entry with what was typed over it.
    void Remplir_Transport_FDS(int k);
    // Field n of mode k: txtADR(1..13), txtIMDG(2..13), txtIATA(2..13); null for any other n.
    ZoneTexte* Champ_Transport(int k, int n) const;
    // The value the entry chosen in lstONU(k) gives field n of mode k; "" when none is chosen.
    QString Valeur_Entree_Transport(int k, int n) const;
    // That value as the field shows it: without what the field cannot hold (its line mark),
    // as an entry into the field leaves it (Texte_Repris_Stockable).
    QString Valeur_Montree_Transport(int k, int n) const;
    // What the user typed in the fields of a mode is kept per number and per entry: a set of
    // typed values (the fields whose text is not what the entry gives; an emptied field is an
    // empty text), with the number it was typed under (the box's text, blanks at its ends
    // aside; "" for an empty box) and the section name of the entry chosen then ("" when the
    // number listed nothing or no entry was chosen). Only the user's own edit of a field
    // changes a set; a text made equal to the entry's value is no longer typed.
    // A table may hold one entry name twice (two tables merged by hand): `rang` tells which
    // of the entries of that name the number lists the set belongs to (0 the first).
    struct JeuTransport {
        QString numero;
        QString entree;
        std::map<int, QString> valeurs;
        int rang = 0;
    };
    // A typed set's place: number, entry name, which entry of that name.
    using CleJeu = std::tuple<QString, QString, int>;
    // The number box k stands for: its text without blanks at the ends.
    QString Numero_ONU(int k) const;
    // The section name of the entry chosen in lstONU(k); "" when none is.
    QString Entree_ONU(int k) const;
    // Which of the listed entries of its name the entry at `position` of lstONU(k) is (0 the
    // first of that name); 0 when the position lists nothing.
    int Rang_Entree_ONU(int k, int position) const;
    // The set key of the fields of mode k: the box's number and the entry chosen.
    CleJeu Cle_Jeu_Affiche(int k) const;
    // The set the fields of mode k show (the box's number, the entry chosen), typed or not.
    JeuTransport Jeu_Affiche(int k) const;
    // Every other set of mode k that holds typed values, kept aside, in the order of their
    // number and entry.
    std::vector<JeuTransport> Jeux_De_Cote(int k) const;
    // The opening: the sets stored for mode k, the first one the set the fields showed at the
    // save. `entree`, when not null, is the entry chosen at the save for the number the box
    // shows, and `position` its stored place in the list (-2 none stored): the entry at that
    // place is chosen again when it bears that name; else the one entry of that name the list
    // holds; where the name stands more than once elsewhere, none is chosen and the line
    // beside the box says so (the set shown at the save stays aside with its own entry). An
    // entry no longer listed gives the listing's choice. Null: the list keeps the choice made
    // so far (an older sheet's stored position). Then the fields show the set of the number
    // and entry, and the line beside the box tells the others. `suitEtiquette`: the box took
    // the label's number at this opening (not the number stored): the values typed with the
    // box empty come to it (Reporter_Jeu_Sans_Numero). `rangDevine`: the sheet did not say
    // which entry of its name the set shown was typed over, and its place did not tell it:
    // the set goes with the first, and where none is chosen the line says it is a guess.
    void Restituer_Jeux_Transport(int k, std::vector<JeuTransport> jeux, const QString& entree, int position = -2,
                                  bool suitEtiquette = false, bool rangDevine = false);
    // The values typed while box k was empty go to its number, over the entry at `position`
    // of the list (its first by default), when the number lists entries and holds no typed
    // values yet.
    void Reporter_Jeu_Sans_Numero(int k, int position = 0);
    // Publishing while the page of a mode without number shows typed values (the sheet prints
    // "NON RÉGLEMENTÉ" only for it) asks once whether to go on (No by default); No shows the
    // first such field. True to publish.
    bool ONU_Valeurs_Non_Publiees_Confirmees();
    // A field of mode k changed by the user: its text is the typed value of field n for the
    // box's number and the entry chosen (none when it is the entry's own value).
    void Champ_Transport_Saisi(int k, int n);
    // Every field of mode k from the set of the box's number and chosen entry, over the
    // entry's values.
    void Afficher_Jeu_Transport(int k);
    // Publishing while a box lists nothing only because its text has a blank at either end
    // (without it the number has entries) asks once whether to go on (No by default); No
    // shows the box with the focus in it. True to publish.
    bool ONU_Blancs_Confirmes();
    // The entry a listing of box k's number chooses: the first listed entry over which values
    // were typed for the number, else the first; -1 when the list is empty.
    int Position_Choisie_ONU(int k) const;
    // The section name of the entry at `position` (the first when out of range) that table k
    // lists for `numero`; "" when it lists none. `rang`: which entry of that name it is.
    QString Entree_Table_ONU(int k, const QString& numero, int position, int* rang = nullptr) const;
    // How many entries named `nom` table k lists for `numero` (the list as filled when the box
    // was listed for that number): the save stores which of them a set or a choice belongs to
    // whenever the name stands twice.
    int Fois_Entree_ONU(int k, const QString& numero, const QString& nom) const;
    // Which entry of its name an entry stored without saying so is (a sheet of the version
    // before the twins were told apart, which stored the place of the entry chosen only): the
    // one at `position` of the listing of `numero` when that place bears its name; else the
    // first of that name, and -1 when the name stands more than once there (the first is then
    // a guess the opening tells).
    int Rang_Par_Place_ONU(int k, const QString& numero, const QString& nom, int position) const;
    // Publishing while the entry chosen in a mode has values the sheet leaves empty because
    // they were not read sure in the table (an entry short of a key, a value possibly cut, a
    // byte that is no character, a header joined to a value), and no typed value stands over
    // them, asks once, naming them (No by default); No shows the first such field. True to
    // publish.
    bool ONU_Valeurs_Douteuses_Confirmees();
    // The label pictures of the labels the road field (txtADR(5)) and the sea field
    // (txtIMDG(3)) hold, placed as the published sheet places them; redrawn whenever either
    // field changes, by the user or by a table entry.
    void Afficher_Pictos_TMD();
    // "Ouvrir une FDS existante": a PDF chosen in the file dialog, opened by the desktop.
    void cmdOpenPDF_Click();
    // The label's UN number when box k states another number (both filled, trimmed, not
    // equal); "" otherwise: a blank box or a label without number states no second number.
    QString ONU_Etiquette_Different(int k) const;
    // The quiet line beside box k: the label's number when the box states another one, then
    // that the values typed for another number are not used, then "no entry in the table"
    // when the number has none; empty when none holds.
    void Avis_ONU(int k);
    // Publishing with a box whose number is not the label's asks once whether to go on (No by
    // default); No shows the first such box with the focus in it. True to publish.
    bool ONU_Differents_Confirmes();
    // Shows the page that holds a control and puts the focus in it.
    void Montrer_Champ(QWidget* champ);
    void Connecter_Transport();
    // ---- section 3.2: components (frmFDS_composants.cpp)
    // Header titles, columns and the one empty row of the components grid.
    void Init_Grille_Composants_FDS();
    // lstComposantsVLE: the substance, then the name of every grid row; the first chosen.
    // `renommee`: the grid row whose name was just changed; the limits changed for it stay
    // with it under its new name.
    void Lister_Composants_VLE(int renommee = -1);
    // The cell (ligne, colonne) of the editor's grid into the same cell of the main window's.
    void Reporter_Composant(int ligne, int colonne);
    // The records written from the main window's grid; the label drawn again.
    void Composant_Modifie();
    void cmdADD_Click();
    // Asks, then removes the current row from both grids and from the records.
    void cmdRemove_Click();
    void fgdComposants_DblClick();
    // A press of the left button on a tick cell toggles it in both grids.
    void fgdComposants_Coche(int ligne, int colonne);
    void fgdComposants_KeyDown(int keyCode, int shift);
    void fgdComposants_KeyPress(int keyAscii);
    // Ends an edit: the text (lines joined) into the cell of both grids, the look-ups of the
    // name and numbers, row heights, lstComposantsVLE, the records.
    void txtEdit_LostFocus();
    // Renames a title of the tick columns in both header grids and the settings.
    void fgdEntete_DblClick();
    void Infobulles_Composants(Grille* grille, int colonne);
    void Connecter_Composants();

    // ---- section 8: exposure limits (frmFDS_vle.cpp)
    void Init_Grille_VLE();
    // Rows of the entry chosen in lstComposantsVLE; its position into `index`.
    void Charger_VLE(int& index);
    // The French 8-hour and 15-minute values of the substance table's record `nom` into those
    // of `vme`, `vle` that are empty; a doubtful value stays empty and is told once.
    void Completer_France(const QString& nom, QString& vme, QString& vle);
    // Rows of the grid into the entry's section: the product's "Substance", a component's
    // "Composant" & (p - 1) when its name is the entry's, else the first of that name; with
    // no such component a warning and nothing written. The rows go in one write of the
    // document: a failed write leaves it as it was and the grid as typed, and is told.
    // Rows that differ from those the grid last read or stored are a change of the user's,
    // kept in VLE_Modifiees. `reprise`: a write that failed tried again, with the same rows.
    bool Enregistrer_VLE(bool reprise = false);
    QString Section_VLE(int p) const;
    // The rows the grid shows, six cells each.
    std::vector<QStringList> Lignes_VLE() const;
    // After the working document was made anew: the rows of every entry changed since the
    // last save that reached the label file are written into it, and a grid showing an entry
    // only looked at reads its rows again from it. Nothing while the document is the one the
    // limits were written into.
    void Reprendre_VLE();
    // The list position of a changed entry now: p when the list still names it there, else
    // the first entry of its name; -1 when none.
    int Position_VLE(int p, const QString& nom) const;
    // The user's changes are in the label file: none are kept any more.
    void VLE_Dans_Etiquette();
    // Another entry chosen: its rows loaded (Charger_VLE), once the rows shown are stored.
    void lstComposantsVLE_Click();
    // False (with a message) for an entry without name.
    bool Entree_VLE_Modifiable();
    // True when an entry with a name (or the substance) is chosen.
    bool Entree_VLE_Valide() const;
    // In-place editing of the limits: every finished edit and every key on the grid saves.
    void fgdVLE_DblClick();
    void fgdVLE_KeyDown(int keyCode, int shift);
    void fgdVLE_KeyPress(int keyAscii);
    // Ends an edit: the text (lines joined) into the cell, the French values of the substance
    // table for a country "France", row height, save.
    void txtVLE_LostFocus();
    // The GESTIS international limit values in the browser, when on line.
    void cmdIFA_Click();
    void cmdAddVLE_Click();
    void cmdRemoveVLE_Click();
    void Connecter_VLE();
    int Index_VLE_Courant = 0;

    // ---- recipients (frmFDS_destinataires.cpp)
    void Init_Grille_Email();
    // Row r of the recipients as every row is shown, typed or read back: each cell centred, the
    // tick "A diffuser" ("q" or "þ") in Wingdings 12 as a check box.
    void Former_Ligne_Email(int r);
    void cmdAddEMAIL_Click();
    // Asks, then removes the current row (the last row left is emptied instead).
    void cmdKillEMAIL_Click();
    void fgdEmail_DblClick();
    // A press on the tick column toggles the tick ("q" / "þ").
    void fgdEmail_Coche(int ligne, int colonne);
    // Keys on the company and address columns edit them in place; the version and the tick
    // are not typed.
    void fgdEmail_KeyDown(int keyCode, int shift);
    void fgdEmail_KeyPress(int keyAscii);
    // Ends an edit: the editor's text, as typed, into the cell. Nothing is saved until the
    // sheet is.
    void txtEditEmail_LostFocus();
    void Connecter_Destinataires();

    // Runs a handler; an error it raises is reported ("Kordavin - Erreur d'exécution", the
    // procedure named) instead of leaving the Qt slot, and the editor goes on.
    void Appel_Protege(const QString& procedure, const std::function<void()>& action);
    // The report of the exception being handled (call it in a catch block): "Erreur n°" &
    // number & " (" & description & ") " CR LF "dans la procédure " & procedure & " du module
    // frmFDS.", the number and description those of the other windows' reports (7 "Mémoire
    // insuffisante" for a lack of memory, 51 and the exception's words for another).
    static void Rapport_Erreur_FDS(const QString& procedure);
    // Focus and key handlers of a control (VB's GotFocus, LostFocus, KeyDown with the key
    // code and shift state, KeyPress with the character's code), each run through
    // Appel_Protege under the control's name. Enter and Escape that reach an in-place editor
    // end there.
    struct Branchement {
        std::function<void()> gagne, perdu;
        std::function<void(int, int)> toucheBas;
        std::function<void(int)> frappe;
    };
    void Brancher(QWidget* controle, const QString& nom, Branchement branchement);
    // The in-place editing shared by the three grids: the editor getting the focus records the
    // cell and its text (Ligne_Cellule, Colonne_Cellule, Texte_Cellule); its keys go to
    // TextBox_KeyDown (Escape first puts the former text back, Backspace stays in the box);
    // the grid getting the focus takes an editor still shown. Brancher_Editeur wires them with
    // the grid's own key handlers and the end of the edit, and shows the edited text red.
    void Editeur_GotFocus(Grille& g, ZoneTexte& editeur);
    void Editeur_KeyDown(Grille& g, ZoneTexte& editeur, int keyCode, int shift);
    void Grille_GotFocus(Grille& g, ZoneTexte& editeur);
    // The end of an edit: hides the editor and writes its text (lines joined by one blank,
    // trimmed) back into it and into the cell (Ligne_Cellule, Colonne_Cellule); false when
    // that cell is not in the grid.
    bool Ecrire_Cellule_Editee(Grille& g, ZoneTexte& editeur, QString& texte);
    void Brancher_Editeur(Grille* g, ZoneTexte* editeur, const QString& nomGrille, const QString& nomEditeur,
                          std::function<void(int, int)> toucheGrille, std::function<void(int)> frappeGrille,
                          std::function<void()> finEdition);
    std::function<void(int)> etape_;  // the load's progress step while it runs
    // Field section-index as stored, else `valeur` by the field's text mode.
    void Texte_Defaut_FDS(int section, int index, const QString& valeur);
    void cmdSave_Click();
    // After a load that stopped half way: asks whether to save over the stored sheet all the
    // same (No by default). Yes is asked once: the stored sheet is then the one shown.
    bool Chargement_Incomplet_Confirme();
    // "Lancer la création PDF": saves the sheet, then publishes it (Creer_FDS). The publish,
    // save and open buttons are disabled while it runs, so no second publication can start.
    void cmdPDF_Click();
    bool Publication_En_Cours() const { return publication_; }

    // ---- navigation (frmFDS.cpp)
    void Ajouter_Noeuds_Sections();
    void sstFDS_Click(int precedent);
    void tvwSection_NodeClick(QTreeWidgetItem* noeud);
    void tvwSection_Expand(QTreeWidgetItem* noeud);
    void tvwSection_Collapse(QTreeWidgetItem* noeud);
    void Form_KeyDown(int keyCode, int shift);
    // Height of the section tree, twips: 375 folded, 5200 or 5600 dropped down.
    int Hauteur_Arbre() const { return hauteurArbre_; }
    void setHauteur_Arbre(int twips);
    // Key of the node ("Table", "Section 9", "K10"...), position from 1.
    QTreeWidgetItem* Noeud(const QString& cle) const;
    QString Cle_Noeud(const QTreeWidgetItem* noeud) const;
    // Number of pages of sstFDS and their node keys.
    static constexpr int kPages = 25;

    // ---- appearance (frmFDS_apparence.cpp)
    void Couleur_Titres_FDS();
    // Applies the slider's size to the multi-line fields and stores it when it differs from
    // the stored value. At the opening (`ouverture`) the size is only written down: a refusal
    // changes nothing the user will see and is not told.
    void Taille_Police_FDS(bool ouverture = false);
    void imgColorFondTitre_Click(int index);
    void optColorFondTitre_Click(int index);
    void sldFont_Scroll();
    // Colour value (0x00BBGGRR) shown by swatch i.
    int Couleur_Echantillon(int index) const;
    void setCouleur_Echantillon(int index, int couleurVB);

    // ---- code lists and stock phrases (frmFDS_listes.cpp)
    void cboCED_Click();
    void cboCTD_Click();
    void lstCED_ItemCheck(int item);
    void lstCTD_ItemCheck(int item);
    // Delete (or Backspace) on a list of chosen codes takes its current item out, and unticks
    // it in the code list when that shows it: the way out of a code that no item matches.
    void lstCEDsel_KeyDown(int keyCode);
    void lstCTDSel_KeyDown(int keyCode);
    void lstICPE_LostFocus(int index);
    void cmdSec_Click(int section, int index);
    void fraSec9_Click(int index);
    // A button shown red answers with a notice instead of opening the stock phrases.
    static bool Bouton_Protege(const QPushButton* bouton);

    // ---- e-mail (frmFDS_envoi.cpp)
    // Mails the published sheet to the ticked recipients (Envoi_FDS_Email); every row with at
    // least one accepted message gets the sheet's version & "-" & revision in column 2.
    void cmdSendFDS_Click();
    // The published file against the sheet shown (FDS_Publiee.h): this label's publication of
    // it is sent with the version noted; an older one, another label's, or a file no note
    // describes is said first: "Oui" publishes and sends the new file, "Non" sends the file as
    // it is with the version it states ("inconnue" when none is noted), "Annuler" nothing.
    // `version` gets the version the rows will note; false when nothing is to be sent.
    bool Confirmer_FDS_Envoyee(QString& version);

protected:
    void Touche_F1() override { Form_KeyDown(112, 0); }
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void construirePages();
    void construireOptions();
    QWidget* page(int n);
    void placerArbre();
    void connecter();
    // Fills the section tree's and the tabs' design state (Form_Resize's final step).
    void Form_Resize();

    std::vector<QWidget*> pages_;
    QWidget* placeArbre_ = nullptr;     // the place of the folded tree in the layout
    int hauteurArbre_ = 375;
    bool publication_ = false;
    bool copieCollage_ = false;          // the character of Ctrl+C / Ctrl+V is not typed
    bool validation_ = false;            // the end of an edit running (its own focus changes)
    bool echecVLESignale_ = false;       // a failed save of the limits already told
    std::vector<QStringList> lignesVLELues_;  // the grid's rows as last read or stored
    bool vleLuesAbimees_ = false;        // the grid's rows were read from a damaged document
    int vleLigneRetiree_ = -1;           // the row the deletion just took out of the grid
    unsigned vleDocumentLu_ = 0;         // the working document the grid's rows were read from
    // The grid's rows changed while they are those of a damaged document: the cells typed are
    // kept over the entry's own rows.
    void Saisies_Sur_Lues_VLE(int p, const std::vector<QStringList>& lignes);
    struct Garde {
        bool& drapeau;
        explicit Garde(bool& d) : drapeau(d) { drapeau = true; }
        ~Garde() { drapeau = false; }
    };
    struct ControleBranche {
        QWidget* controle;
        QString nom;
        Branchement b;
    };
    std::vector<ControleBranche> branches_;
    std::array<std::vector<EntreeTransport>, 3> entreesONU_;  // the entries listed in lstONU
    // The entries table k lists for `numero`: those of lstONU(k) when it was filled for it.
    std::vector<EntreeTransport> Liste_Numero_ONU(int k, const QString& numero) const;
    std::array<bool, 3> sansEntreeONU_{};  // box k's number has no entry in its table
    std::array<QString, 3> coupeeONU_;     // what of box k's entries is possibly cut or unsure, not taken,
                                           // and its entries left out for a joined header
    // The typed sets of mode k, by number and entry.
    std::array<std::map<CleJeu, std::map<int, QString>>, 3> jeuxONU_;
    // What the opening could not choose again in lstONU(k) (an entry name standing twice, the
    // stored place no longer on it), said beside the box until the list is filled again or
    // an entry is clicked.
    std::array<QString, 3> restitutionONU_;
    std::array<QString, 3> numeroListeONU_;     // the number mode k's list and fields were filled for
    // The entry in force in lstONU(k) when each number listed went away, by the number as
    // listed: its name ("" none chosen) and which entry of that name. Kept with the sheet, so
    // that a number typed again, or the label's number coming back, comes back on the entry
    // the user left it on.
    std::array<std::map<QString, std::pair<QString, int>>, 3> choixRetenusONU_;
    bool remplissageONU_ = false;               // the program is filling transport fields
    static frmFDS* instance_;
};
