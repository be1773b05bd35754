#pragma once
// The substance window "Ajouter/Modifier une substance": the whole substance table in the
// grid fgdCAS (one row per substance, Liste_CAS_EINECS.h lays out its 25 columns), the search
// bar and the search and sort criteria above it, and below it the entry fields of one
// substance on five tabs with the buttons that save it, empty the fields, copy it onto the
// label and delete the selected substances.
//
// Shown modally by the main window (Mnu_CAS_Click). One shared instance, created on first
// use and loaded at once (Form_Load reads the table); unload() destroys it, and the next
// opening reads the table again. Closing saves nothing.
//
// The window's code is split by concern: frmCAS.cpp (layout, opening, keys, tabs, closing),
// frmCAS_recherche.cpp (search, sort, grid actions), frmCAS_saisie.cpp (entry fields and
// showing a row), frmCAS_actions.cpp (save, clear, new, copy, delete, pickers).

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class GrilleTable;
class ImageVB;
class MaskedEdit;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QToolButton;

class frmCAS : public QDialog {
    Q_OBJECT
public:
    static frmCAS* instance();
    static bool estCharge();
    static void unload();

    // ---- search bar and criteria
    QLineEdit* txtSub = nullptr;
    QPushButton* cmdErase = nullptr;
    QPushButton* cmdADD = nullptr;
    QToolButton* cmdXLS = nullptr;
    std::vector<QRadioButton*> optSearch;     // 0 start of the name, 1 anywhere, 2 exact name
    QPushButton* cmdNext = nullptr;
    QComboBox* cboSens = nullptr;             // "Vers le bas", "Vers le haut"
    QComboBox* cboTri = nullptr;              // the twelve sort entries
    std::vector<QRadioButton*> optTriCAS;     // 0 "Croissant", 1 "Décroissant"
    QLabel* lblNbrRow = nullptr;

    // ---- the table
    GrilleTable* fgdCAS = nullptr;
    QToolButton* cmdCopyGrid = nullptr;

    // ---- entry fields (indexes that the design skips hold nullptr)
    QTabWidget* sstCAS = nullptr;
    std::vector<QLineEdit*> txtName;          // 0
    std::vector<MaskedEdit*> mebAjout;        // 0 CAS, 1 INDEX, 2 CE, 5 ONU, 6 RTECS
    std::vector<QLineEdit*> txtData;          // 0, 1, 2, 3, 5, 7, 9, 10, 11
    std::vector<QLineEdit*> txtSGH;           // 0..7
    std::vector<QComboBox*> cboVME;           // 0 VME, 1 VLE: "ppm", "mg/m3"
    ImageVB* imgPicto = nullptr;
    QPushButton* cmdSelPictoCAS = nullptr;
    QPushButton* cmdClasseSGH = nullptr;
    QToolButton* cmdCopyName = nullptr;
    QToolButton* cmdPasteName = nullptr;

    // ---- actions
    QFrame* fraAddModif = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdRAZ = nullptr;
    QPushButton* cmdKill = nullptr;
    QStatusBar* stbInfo = nullptr;
    QMenu* Mnu_Context = nullptr;
    QAction* Mnu_AjustCol = nullptr;
    QAction* Mnu_Copy = nullptr;
    QAction* Mnu_Kill = nullptr;

    // Sort entry of cboTri (0 "Substance" ... 11 "PE") -> grid column: the entries name their
    // columns, "TF" and "PE" being columns 12 and 13.
    static int Colonne_Tri(int entree);

    // ---- opening, keys, tabs, closing (frmCAS.cpp)
    void Form_Load();
    void Form_KeyDown(int keyCode);
    void sstCAS_Click(int precedent);
    void txtName_GotFocus();
    void txtData_GotFocus(int index);
    void mebAjout_GotFocus(int index);
    void Form_Unload();

    // ---- search, sort, grid (frmCAS_recherche.cpp)
    void txtSub_Change();
    void optSearch_Click();
    void cboSens_Click();
    void cmdNext_Click();
    void cmdErase_Click();
    void cboTri_Click();
    void optTriCAS_Click();
    void fgdCAS_Click();
    void fgdCAS_DblClick();
    void fgdCAS_MouseDown(int bouton, int x, int y);
    void Mnu_AjustCol_Click();
    void Mnu_Copy_Click();
    void Mnu_Kill_Click();
    void cmdCopyGrid_Click();
    void cmdXLS_Click();
    // Fresh search: from row 1 downwards, from the last row upwards.
    void Nouvelle_Recherche();
    // Search on from the row after (downwards) or before (upwards) the current one.
    void Recherche_Suivante();
    // Sorts the grid as the sort controls say (ascending whatever they say, when asked).
    void Trier_Grille(bool toujoursCroissant = false);
    // The caption of Mnu_Kill for the present selection.
    QString Libelle_Suppression() const;
    void Enregistrer_Largeurs_Colonnes();

    // ---- entry fields (frmCAS_saisie.cpp)
    // Shows the grid's current row in the fields; a click in the grid first stores the
    // column widths.
    void Afficher_Ligne(bool enregistrerLargeurs);
    void txtName_Change();
    void txtData_Change(int index);
    void txtSGH_Change(int index);
    void mebAjout_Change(int index);
    void txtName_LostFocus();
    void txtData_LostFocus(int index);
    void mebAjout_LostFocus(int index);
    void cboVME_Click(int index);
    void Effacer_Champs_Substance();
    // Every field's text black again.
    void Champs_En_Noir();
    // The fields hold no change of the user's (a row just shown, the fields emptied or saved):
    // every field black, no unit list chosen, "Enregistrer" disabled.
    void Saisie_Oubliee();
    // Whether the user changed a field since: a field typed into (or given a value by one of
    // its buttons: the pickers, the name's paste, "Ajouter"), which turned red, or a unit list
    // chosen. Values the program puts into the fields (a row shown, a mass computed from the
    // formula shown) are no change: what is not typed is never taken for the user's work.
    bool Saisie_En_Cours() const;
    // The record the fields were filled from: the texts of grid row r (name and the 22
    // values) at the time a row is shown or a save writes it. "Effacer" forgets it.
    void Retenir_Fiche(int r);
    // Whether grid row r holds that record: its name, as the file's sections are compared,
    // and, when `nomUnique` is false (the name stands on several rows), its 22 values.
    bool Ligne_De_La_Fiche(int r, bool nomUnique) const;
    // Marks a field as changed: "Enregistrer" enabled, its text red; nothing while the
    // program fills the fields.
    void Marquer_Changement(QWidget* champ);
    bool Champ_Modifie(const QWidget* champ) const;

    // ---- actions (frmCAS_actions.cpp)
    void cmdOK_Click();
    void cmdRAZ_Click();
    void cmdADD_Click();
    void cmdCopy_Click();
    void cmdKill_Click();
    void cmdClasseSGH_Click();
    void cmdSelPictoCAS_Click();
    void cmdCopyName_Click();
    void cmdPasteName_Click();

    // The texts of the record the fields were filled from; empty when they hold none (the
    // window just opened, "Effacer"). A deletion shows another row in the fields only when
    // it removes this record: fields that show another keep what was typed in them.
    QStringList Fiche_Montree;
    QString Derniere_Touche;
    // Unknown element symbols of the formula already told to the user.
    QStringList Symboles_Signales;
    bool Crochet_Saisi = false;
    int Ligne_Erreur = 0;
    // False when the opening failed (reported): the window is not to be shown.
    bool Charge_Reussi = true;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Escape and the title bar's close: a substance typed and not saved is offered a save first
    // (not when "Copier" closes the window: the fields went onto the label).
    void reject() override;
    bool copieEnCours_ = false;
    // The highlighted row is the one "Copier" takes when the fields hold no record: from the
    // opening (the label's product's row, else the first) and after a search; not after
    // "Effacer", until the user searches again.
    bool ligneCherchee_ = true;

private:
    // While above 0, the program fills the fields (a row shown, the fields emptied): no change
    // is marked.
    int remplissage_ = 0;
    friend class Remplissage;
    // A unit list chosen by the user since the fields were filled.
    bool uniteChoisie_ = false;
    explicit frmCAS(QWidget* parent = nullptr);
    ~frmCAS() override;
    void construire();
    void brancher();
    static frmCAS* instance_;
    bool ouvert_ = false;
};
