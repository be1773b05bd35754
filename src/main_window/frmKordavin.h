#pragma once
// The main window: the holder of the label being edited. There is no separate label object:
// the label is the set of values of these controls with the shared state of document/Etat.h.
// Every control is a public member with the name it has in the Windows version of Kordavin; a
// control array is a std::vector of pointers indexed from 0 (an index the window does not have
// is nullptr). Handlers are named control_Event(index) and run when the value changes, by the
// user or by code, as VB events do. One shared instance, created on first
// use; the start-up (Form_Load) is run by the program's entry point.
//
// The handlers live in several files by concern: frmKordavin.cpp (controls and their
// connections), frmKordavin_demarrage.cpp (start-up, layout, closing, F1),
// frmKordavin_barre.cpp (toolbar and system switch), frmKordavin_fichier.cpp (label file
// commands), frmKordavin_commandes.cpp (commands that open other windows),
// frmKordavin_saisie.cpp (product identification and data), frmKordavin_fournisseur.cpp,
// frmKordavin_composants.cpp, frmKordavin_classes.cpp (class tree and statement lists),
// frmKordavin_pictos.cpp, frmKordavin_avertissement.cpp (signal word),
// frmKordavin_format.cpp (label size) and frmKordavin_codebarres.cpp.

#include "platform/ControlesVB.h"
#include "platform/CurseurSaisie.h"
#include "platform/DialogueCommun.h"

#include <QMainWindow>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class InfosContextuelles;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;
class QStatusBar;
class QTabWidget;
class QToolButton;
class Grille;
class MaskedEdit;
class InstanceUnique;

// Length limits of the text boxes: a one-line box and the product name take 1,000
// characters; the other multi-line boxes (names, supplier, address, pictogram captions) and
// the barcode text (a PDF417 symbol holds up to 2,710 digits) 10,000. A value read from a
// label file is cut to them; longer texts only slow the window.
constexpr int kLongueurMaxLigne = 1000;
constexpr int kLongueurMaxTexte = 10000;

// The status bar's first panel when no menu entry's help stands there.
inline const QString kTexteAideF1 = QStringLiteral("Touche F1 : aide contextuelle");

// What the start-up leads to.
enum class IssueDemarrage {
    Ouverte,            // the main window is open (possibly after a reported failure)
    RemiseAutreInstance,// another instance runs and took over: end this one
    Fin,                // a missing file or a folder error: end the program
};

class frmKordavin : public QMainWindow {
    Q_OBJECT
public:
    static frmKordavin* instance();
    static bool estCharge();
    static void unload();

    // ---- start-up, layout and closing
    // ligneCommande: the program's argument (a label file path, or "").
    IssueDemarrage Form_Load(const QString& ligneCommande = QString());
    void Form_Resize();
    void Form_QueryUnload();
    void Form_Unload();
    void Form_KeyDown(int keyCode, int shift);
    // The single-instance check: true when another instance took over.
    bool Activer_Instance_Precedente(const QString& ligneCommande);
    // A label file handed over by a later start.
    void Ouvrir_Fichier_Transmis(const QString& chemin);
    QString Caption() const;
    void setCaption(const QString& texte);
    // The single-instance server name ("" the user's default); tests give their own.
    static QString NomInstance;
    // Called as each stretch of the start-up from step 6 on begins, with the number that the
    // error report gives for it ("ligne"); tests make a step fail through it. Empty in the
    // program.
    static std::function<void(int etape)> EtapeDemarrage;
    // The screen's work area in pixels; an empty rectangle means the primary screen's.
    static QRect ZoneTravail;
    static QRect Zone_Travail();

    // ---- controls outside the tab control
    BarreOutils* tlbMenu = nullptr;
    QStatusBar* BarreEtat = nullptr;
    QLabel* Panel(int n) const;                  // panels 1..5 of BarreEtat
    QProgressBar* pgbKordavin = nullptr;
    ListeImages imlCoolMenu, imlToolBar, imlIconeClasses;
    InfosContextuelles* ObjInfoCtxt = nullptr;   // help event of the menu engine (load step)
    bool ShowToolTip = true;                     // tooltips shown (settings key "ShowToolTip")
    DialogueCommun cdgOpenFile, cdgSaveFile, cdgOpenLogo, cdgPrint, cdgFont;
    QTabWidget* sstKordavin = nullptr;

    // ---- tab 0 "Etiquette / Fournisseur"
    QGroupBox* fraFormat = nullptr;
    std::vector<QRadioButton*> optCapacite;      // 0..4
    std::vector<QLineEdit*> txtLargeur, txtHauteur;  // 0..4
    std::vector<QLabel*> lblFormat, lblX;        // 0
    QPushButton* cmdValidDim = nullptr;
    std::vector<QToolButton*> cmdDimMini;        // 0..4
    QCheckBox* chkRedim = nullptr;
    QGroupBox* fraOrientation = nullptr;
    std::vector<QRadioButton*> optFormat;        // 0..1
    QGroupBox* fraFab = nullptr;
    QListWidget* lsbFournisseur = nullptr;
    QToolButton* cmdFab_Kill = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* txtFabricant = nullptr;
    QLabel* Label8 = nullptr;
    ImageVB* picLogo = nullptr;
    ImageVB* picLogoHidden = nullptr;
    QToolButton* cmdKillLogo = nullptr;
    QLabel* Label10 = nullptr;
    QSlider* sldLogo = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* txtAdresse = nullptr;
    QPushButton* cmdFab_Save = nullptr;
    QPushButton* cmdFab_Clear = nullptr;
    QFrame* Line4 = nullptr;
    QGroupBox* fraPosPhrasesHP = nullptr;
    std::vector<QScrollBar*> vsbYHP;             // 0..4
    std::vector<QLabel*> lblPosY;                // 0..4
    std::vector<QGroupBox*> fraLangue;           // 0..1 (0 on tab 4, 1 on tab 0)
    QLabel* Label2 = nullptr;
    std::vector<QComboBox*> cboLangue;           // 0 label language (tab 0), 1 list language (tab 4)

    // ---- tab 1 "Substance"
    QGroupBox* fraSubstance = nullptr;
    std::vector<QRadioButton*> optSubstance;     // 0..1
    std::vector<QPlainTextEdit*> txtName;        // 0..3
    std::vector<QLabel*> lblProduit;             // 0..19
    std::vector<QToolButton*> cmdSearch;         // 0..4
    std::vector<QToolButton*> cmdErase;          // 0..3
    QGroupBox* fraCodes = nullptr;
    std::vector<MaskedEdit*> mebCAS_EINECS;      // 0..6
    // The product each number box's number was put for: the product name (its lines joined by
    // a blank) when the box last changed, whatever changed it (typing, a paste, a record copied,
    // a label file opened). A look-up names as another product's only a number put for another.
    std::vector<QString> Produit_Des_Numeros = std::vector<QString>(7);
    std::vector<QLabel*> lblNumero;              // 0..6 (2 hidden)
    QComboBox* cboNumCE = nullptr;
    QGroupBox* fraDataPhyChim = nullptr;
    std::vector<QLineEdit*> txtData;             // 0..11
    QLabel* lblgparmol = nullptr;
    std::vector<QCheckBox*> chkViewSubs;         // 0..6
    QGroupBox* fraReferences = nullptr;
    std::vector<QLineEdit*> txtRef;              // 0..3
    QComboBox* cboPosQuantite = nullptr;
    QToolButton* cmdDate = nullptr;
    QPushButton* cmdRAZProd = nullptr;

    // ---- tab 2 "Composants"
    Grille* fgdEntete = nullptr;
    Grille* fgdComposants = nullptr;
    QPlainTextEdit* txtEdit = nullptr;
    QToolButton* cmdADD = nullptr;
    QToolButton* cmdRemove = nullptr;
    std::vector<QCheckBox*> chkViewComposants;   // 0..3
    // Puts each "A afficher" box above its column of the components grid (2 to 5).
    void Placer_Cases_Composants();
    QLabel* lblTypeComposant = nullptr;
    std::vector<QLabel*> lblFDS;                 // 0 and 2
    QPlainTextEdit* txtADDtoLST = nullptr;
    QToolButton* cmdADDNotes = nullptr;
    QToolButton* cmdEffacer = nullptr;
    QToolButton* cmdEDIT = nullptr;
    QToolButton* cmdEraseNotes = nullptr;
    ListeCoches* lstNotesComposants = nullptr;
    QToolButton* cmdOK = nullptr;
    QLabel* lblWordWrap = nullptr;

    // ---- tab 3 "Pictogrammes"
    QGroupBox* fraPicto = nullptr;
    std::vector<ImageVB*> imgPicto;              // 0..11, palette
    std::vector<QRadioButton*> optPicto;         // 0..5, rows
    std::vector<ImageVB*> imgPictoSel;           // 0..5
    std::vector<QPlainTextEdit*> txtLabelPicto;  // 0..11 (row r holds places r and r + 6)
    std::vector<QCheckBox*> chkLabelPicto;       // 0..11
    std::vector<QToolButton*> cmdRAZ;            // 0..11
    QLabel* lblWidthPicto = nullptr;
    QSlider* sldTauxPicto = nullptr;
    QCheckBox* chkPictoFDS = nullptr;
    QGroupBox* fraProtec = nullptr;
    std::vector<QToolButton*> chkProtec;         // 0..9, graphical check boxes (checkable)
    QPushButton* cmdUncheck = nullptr;
    QGroupBox* fraCodeBarres = nullptr;
    QCheckBox* chkViewCodBar = nullptr;
    QGroupBox* fraTypeCodeBarres = nullptr;
    std::vector<QRadioButton*> optCodBar;        // 0..5
    QGroupBox* fraOrientationCodeBarres = nullptr;
    std::vector<QRadioButton*> optCodBar_Rot;    // 0..3
    QCheckBox* chkCentrerCodeBar = nullptr;
    QLabel* Label13 = nullptr;
    ImageVB* picColor = nullptr;
    QToolButton* cmdPalette = nullptr;
    QLabel* lblHtCodeBar = nullptr;
    std::vector<QSlider*> sldDimCodeBarres;      // 0 bar height, 1 text height
    QLabel* Label5 = nullptr;
    std::vector<QGroupBox*> fraCodBar;           // 0..5, one shown
    std::vector<MaskedEdit*> mebCodBar;          // 0..1
    std::vector<QLabel*> lblCodBar;              // 0..1
    std::vector<QLabel*> Label11;                // 0..2
    std::vector<ImageVB*> picClefEAN;            // 0..1
    std::vector<QLabel*> lblCodCD;               // 0..1
    std::vector<QLineEdit*> txtCodCD;            // 0..1
    std::vector<QLineEdit*> txtCodBar;           // 0..2
    QLineEdit* txtCodBarPDF = nullptr;
    std::vector<QCheckBox*> chkCodBar;           // 0..3
    QLabel* Label14 = nullptr;
    QLineEdit* txtSecu = nullptr;
    QLabel* Label15 = nullptr;
    QLineEdit* COsecu = nullptr;
    QLabel* Label16 = nullptr;
    QLineEdit* txtNbCol = nullptr;
    QLineEdit* COnbcol = nullptr;
    ImageVB* picCodeBarre = nullptr;
    ImageVB* picCodeBarre_Hidden = nullptr;
    ImageVB* picCodeBarre_Rot = nullptr;

    // ---- tab 4 "Dangers / Prudences"
    QTabWidget* sstSGH = nullptr;
    QTabWidget* sstCE = nullptr;
    std::vector<ListeCoches*> lstS;              // 0..12
    std::vector<QPushButton*> cmdSel, cmdReset;  // 0..12 and 14..21 (13 nullptr; 14..21 never shown)
    std::vector<QLabel*> llNbrSelLst;            // 0..12
    QGroupBox* fraRisques = nullptr;
    QGroupBox* fraConseil = nullptr;
    QGroupBox* fraMentions = nullptr;
    QGroupBox* fraConseils = nullptr;
    std::vector<QCheckBox*> chkViewHP;           // 0..7
    std::vector<QCheckBox*> chkTitreHP;          // 0..3
    std::vector<QGroupBox*> fraHCodePhrase;      // 0..3
    std::vector<QRadioButton*> optCode;          // 0..11
    std::vector<QGroupBox*> fraDispoHP;          // 0..3, "Disposition : "
    std::vector<QRadioButton*> optDispoHP;       // 0..7
    std::vector<QCheckBox*> chkMentions_Groupees;// 0..1 (0 hidden)
    std::vector<QCheckBox*> chkConseils_Groupes; // 0..1 (0 hidden)
    QLabel* lblRS = nullptr;
    QPlainTextEdit* txtModifPhrasesHP = nullptr;
    QToolButton* cmdValidMention = nullptr;

    // ---- tab 5 "Classe de dangers"
    ArbreCoches* tvwClasses = nullptr;
    QGroupBox* fraWarning = nullptr;
    QComboBox* cboWarning = nullptr;
    QGroupBox* fraPosWarning = nullptr;
    std::vector<QRadioButton*> optPosWarning;    // 0..1
    QGroupBox* fraColorWarng = nullptr;
    std::vector<QRadioButton*> optColorWarng;    // 0..1
    std::vector<QCheckBox*> chkFrameWarng;       // 0..1
    QLabel* lblFontWarning = nullptr;
    QSlider* sldSizeWarning = nullptr;

    // ---- menus
    QMenu* Mnu_File = nullptr;
    QAction *Mnu_New = nullptr, *Mnu_Open = nullptr, *Mnu_Separ_f1 = nullptr, *Mnu_Kill = nullptr,
            *Mnu_Separ_f2 = nullptr, *Mnu_Save = nullptr, *Mnu_SaveSous = nullptr, *Mnu_SaveImage = nullptr,
            *Mnu_Separ_f3 = nullptr, *Mnu_Align = nullptr, *Mnu_ConfigPrint = nullptr, *Mnu_Separ_f4 = nullptr,
            *Mnu_Print = nullptr, *Mnu_PrintEtqs = nullptr, *Mnu_PrintPicto = nullptr, *Mnu_PrintLot = nullptr,
            *Mnu_Separ_f5 = nullptr, *Mnu_OpenFDS = nullptr, *Mnu_FDS = nullptr, *Mnu_Separ_f6 = nullptr,
            *Mnu_Separ_f7 = nullptr, *Mnu_End = nullptr;
    std::vector<QAction*> Mnu_FileSave;          // 1..15 (0 nullptr)
    QMenu* Mnu_Edition = nullptr;
    QAction *Mnu_Copy = nullptr, *Mnu_AddData = nullptr;
    QMenu* Mnu_Affichage = nullptr;
    QAction *Mnu_Etiquette = nullptr, *Mnu_CAS = nullptr, *Mnu_Separ_a1 = nullptr, *Mnu_ADR = nullptr,
            *Mnu_IMDG = nullptr, *Mnu_IATA = nullptr, *Mnu_Separ_a2 = nullptr, *Mnu_Pref = nullptr;
    QMenu* Mnu_Outils = nullptr;
    QAction *Mnu_ConversionSGH = nullptr, *Mnu_Separ_e1 = nullptr, *Mnu_Test = nullptr;
    QMenu* Mnu_Aide = nullptr;
    QAction *Mnu_Help_Contents = nullptr, *Mnu_Help_Index = nullptr, *Mnu_Separ6 = nullptr, *Mnu_ECHA = nullptr,
            *Mnu_ICSC = nullptr, *Mnu_Radarire = nullptr, *Mnu_Separ7 = nullptr, *Mnu_Web = nullptr,
            *Mnu_About = nullptr;

    // ---- toolbar and system switch (frmKordavin_barre.cpp)
    void tlbMenu_ButtonClick(QAction* bouton);

    // ---- label file commands (frmKordavin_fichier.cpp)
    void Mnu_New_Click();
    void Mnu_Open_Click();
    void Mnu_Kill_Click();
    void Mnu_Save_Click();
    void Mnu_SaveSous_Click();
    void Mnu_SaveImage_Click();
    void Mnu_FileSave_Click(int index);
    void Mnu_End_Click();
    void Mnu_Copy_Click();
    // The one save routine of every path that saves the label (Save, Save As, the save
    // questions of New, Open, the recent files, closing and Quit). choisirNom: the name is
    // chosen in the save dialog (Save As); otherwise it comes from the product name and a
    // different label already saved under it is replaced only after asking (Ecriture_Acceptee),
    // or when `accepte` names it: the file the caller's own question, answered "Oui" just
    // before, asked about (the window's closing). That yes serves this call only. False when
    // the save was cancelled or refused, or failed (reported): the command that asked for it
    // is then abandoned.
    bool Enregistrer_Etiquette(bool choisirNom, const QString& accepte = QString());
    // The file name the Save command gives the label: the product name on one line & ".sgh";
    // "" when the product name is empty.
    QString Nom_Document_Produit() const;
    // What a save into the existing file `cible` does with that file's data sheet, said in the
    // question that asks whether to replace it: kept, or replaced by the sheet of the label's
    // previous document (a new name); "" when the file holds no sheet. `precedent`: the previous
    // document of the save that would follow (Save_Etiquette); without it, the Save command's.
    QString Sort_Fiche_Remplacee(const QString& cible) const;
    QString Sort_Fiche_Remplacee(const QString& cible, const QString& precedent) const;
    // Ends the program at once, without the closing steps of the window (the Quit command).
    void Terminer_Application();

    // ---- commands that open other windows and pages (frmKordavin_commandes.cpp)
    void Mnu_Align_Click();
    void Mnu_ConfigPrint_Click();
    void Mnu_Print_Click();
    void Mnu_PrintEtqs_Click();
    void Mnu_PrintPicto_Click();
    void Mnu_PrintLot_Click();
    void Mnu_OpenFDS_Click();
    void Mnu_FDS_Click();
    void Mnu_AddData_Click();
    void Mnu_Etiquette_Click();
    void Mnu_CAS_Click();
    void Mnu_ADR_Click();
    void Mnu_IMDG_Click();
    void Mnu_IATA_Click();
    void Mnu_Pref_Click();
    void Mnu_ConversionSGH_Click();
    void Mnu_Test_Click();
    void Mnu_Help_Contents_Click();
    void Mnu_Help_Index_Click();
    void Mnu_ECHA_Click();
    void Mnu_ICSC_Click();
    void Mnu_Radarire_Click();
    void Mnu_Web_Click();
    void Mnu_About_Click();
    void ObjInfoCtxt_MenuHelp(const QString& texteMenu, const QString& aideMenu, bool actif);

    // ---- product identification and data (frmKordavin_saisie.cpp)
    void txtName_Change(int index);
    void txtName_GotFocus(int index);
    void txtName_LostFocus(int index);
    // A paste longer than the room left in the box (`colle`), or typing past it, was cut to
    // its length limit.
    void txtName_Tronque(int index, bool colle);
    void cmdSearch_Click(int index);
    // The check of the number or name box typed in, as the focus leaves it, run before a command
    // that takes no focus uses it: the focus goes to `suivant`, or leaves the box and comes back.
    // A components cell still being typed is committed first, as leaving it commits it. Every
    // command that saves, quits, closes the window, prints, copies the label or opens the
    // data-sheet editor runs this first, whatever road reaches it (menu, shortcut, toolbar).
    // False when that check told a CAS, index or EC number wrong: the number is selected in its
    // box and a command that looks it up or stores it in the substance table stops there.
    bool Terminer_Saisie_En_Cours(QWidget* suivant = nullptr);
    void cmdErase_Click(int index);
    void optSubstance_Click(int index);
    void cmdRAZProd_Click();
    void mebCAS_EINECS_Change(int index);
    void mebCAS_EINECS_LostFocus(int index);
    void cboNumCE_Click();
    void cboPosQuantite_Click();
    void txtData_Change(int index);
    void txtData_GotFocus(int index);
    // The user's edit of a data box: the formula box refuses what a formula cannot hold.
    void txtData_Saisie(int index);
    void txtData_LostFocus(int index);
    void chkViewSubs_Click(int index);
    void txtRef_Change(int index);
    void txtRef_GotFocus(int index);
    void txtRef_LostFocus(int index);
    void cmdDate_Click();
    void cmdDate_LostFocus();
    void vsbYHP_Change(int index);
    void txtSecu_Change();
    void txtNbCol_Change();

    // ---- supplier, address and logo (frmKordavin_fournisseur.cpp)
    void lsbFournisseur_Click();
    void cmdFab_Save_Click();
    void cmdFab_Clear_Click();
    void cmdFab_Kill_Click();
    void cmdKillLogo_Click();
    void picLogo_Click();
    void txtFabricant_Change();
    void txtFabricant_LostFocus();
    void txtAdresse_Change();
    void txtAdresse_LostFocus();
    void sldLogo_Change();
    void picLogoHidden_Change();

    // ---- components grid and notes (frmKordavin_composants.cpp)
    void fgdComposants_Click();
    void fgdComposants_DblClick();
    void fgdComposants_GotFocus();
    void fgdComposants_KeyDown(int keyCode, int shift);
    void fgdComposants_KeyPress(int& keyAscii);
    void fgdComposants_MouseDown(int bouton, int shift, double x, double y);
    void fgdComposants_MouseMove(int bouton, int shift, double x, double y);
    void fgdEntete_DblClick();
    void fgdEntete_MouseMove(int bouton, int shift, double x, double y);
    void txtEdit_Change();
    void txtEdit_GotFocus();
    void txtEdit_KeyDown(int keyCode, int shift);
    void txtEdit_KeyPress(int& keyAscii);
    void txtEdit_LostFocus();
    void cmdADD_Click();
    void cmdRemove_Click();
    void cmdOK_Click();
    void cmdADDNotes_Click();
    void cmdEraseNotes_Click();
    void cmdEDIT_Click();
    void cmdEffacer_Click();
    void chkViewComposants_Click(int index);

    // ---- class tree and statement lists (frmKordavin_classes.cpp)
    void tvwClasses_NodeCheck(int noeud);
    void lstS_Click(int index);
    void lstS_ItemCheck(int index, int item);
    void lstS_MouseMove(int index, int bouton, int shift, double x, double y);
    void cmdSel_Click(int index);
    void cmdReset_Click(int index);
    void cmdValidMention_Click();
    void cboLangue_Click(int index);
    void optCode_Click(int index);
    void optDispoHP_Click(int index);
    void chkViewHP_Click(int index);
    void chkTitreHP_Click(int index);
    void chkMentions_Groupees_Click(int index);
    void chkConseils_Groupes_Click(int index);

    // ---- pictograms and protection pictograms (frmKordavin_pictos.cpp)
    void imgPicto_Click(int index);
    void imgPictoSel_Click(int index);
    void cmdRAZ_Click(int index);
    void chkLabelPicto_Click(int index);
    void chkProtec_Click(int index);
    void cmdUncheck_Click();
    void chkPictoFDS_Click();
    void txtLabelPicto_Change(int index);
    void txtLabelPicto_Click(int index);
    void sldTauxPicto_Change();
    void sldTauxPicto_Click();

    // ---- signal word (frmKordavin_avertissement.cpp)
    void cboWarning_Click();
    void optPosWarning_Click(int index);
    void optColorWarng_Click(int index);
    void chkFrameWarng_Click(int index);
    void sldSizeWarning_Click();

    // ---- label size, capacity class and orientation (frmKordavin_format.cpp)
    void optCapacite_Click(int index);
    void optFormat_Click(int index);
    void cmdValidDim_Click();
    void cmdDimMini_Click(int index);
    // cmdDimMini_Click, the floating window against the right edge (aDroite) or kept where
    // the user put it while it does not pass that edge (the New command).
    void appliquerDimensionsMinimales(int index, bool aDroite);
    void chkRedim_Click();
    // The user's edits of the size boxes (typed keys and pastes alike): digits only, at most 210.
    void txtLargeur_Change(int index);
    void txtHauteur_Change(int index);
    // Leaving a size box of the chosen class applies the size typed there, as "Valider
    // dimensions" does; the label drawing never writes into a box that has the focus.
    void txtCote_LostFocus(int index);

    // ---- barcode settings (frmKordavin_codebarres.cpp)
    void chkViewCodBar_Click();
    void optCodBar_Click(int index);
    void optCodBar_Rot_Click(int index);
    void chkCentrerCodeBar_Click();
    void cmdPalette_Click();
    void sldDimCodeBarres_Click(int index);
    void chkCodBar_Click(int index);
    void mebCodBar_Change(int index);
    void mebCodBar_GotFocus(int index);
    // The EC number's name (cboNumCE: "N° CE", "N° EINECS", "N° ELINCS") shown, in its caption
    // and tooltip, without keeping it as the user's default (a label opened with its own name).
    void Montrer_Nom_Numero_CE(int index);
    // Leaving a barcode text box: a text the chosen kind refuses is told, once for that text.
    void CodBar_LostFocus();
    void txtCodBar_Change(int index);
    void txtCodBarPDF_Change();

protected:
    void resizeEvent(QResizeEvent* e) override;
    // Shown, framed, maximised or moved: the floating label window, placed before the main
    // window stood where it does, is placed again below its tabs (Replacer_Etiquette).
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    QWidget* zoneCasesComposants_ = nullptr;  // the strip of the "A afficher" boxes
    // The label pictures the user chose, at a save, to leave to another label of the same name:
    // the picture, this label file and that label file, one line each. The next saves of the
    // label keep them without asking again while all three stand; a Save As asks afresh.
    QStringList imagesLaissees_;
    frmKordavin();
    ~frmKordavin() override;
    void creerMenus();
    void installerMenus();   // the menu engine on this window (load step, and after a close given up)
    void creerBarre();
    void creerOnglet0(QWidget* onglet);
    void creerOnglet1(QWidget* onglet);
    void creerOnglet2(QWidget* onglet);
    void creerOnglet3(QWidget* onglet);
    void creerOnglet4(QWidget* onglet);
    void creerOnglet5(QWidget* onglet);
    void brancher();
    void brancherFocus(QWidget* w, std::function<void()> gagne, std::function<void()> perdu);
    void brancherTouche(QWidget* w, std::function<void(int&)> frappe);
    void brancherToucheBas(QWidget* w, std::function<void(int, int)> toucheBas);
    void demarrage(const QString& ligneCommande, int& etape);
    // The label files registered with the desktop; a failure told once for each reason.
    void associerFichiers();

    struct Filtre {
        QWidget* widget;
        std::function<void()> gagne, perdu;
        std::function<void(int&)> frappe;
        std::function<void(int, int)> toucheBas;
    };
    std::vector<Filtre> filtres_;
    // The caret and selection of the box that lost the focus to a menu, a message or another
    // window, as the user left them (before its leave handler moved the caret), and the text
    // the box held after that handler: given back when the focus comes back to that text.
    CurseurSaisie curseurQuitte_;
    QString codeBarreSignale_;  // the refusal of the barcode text last told
    int numerosSignales_ = 0;  // the numbers the check of the number boxes told wrong so far
    QString texteQuitte_;
    std::vector<QLabel*> panneaux_;
    InstanceUnique* instanceUnique_ = nullptr;
    bool fermetureFaite_ = false;
    // Once the events of the window's change of place or size are done, the label window placed
    // again (once for them all).
    void Replacer_Etiquette();
    bool replacementPrevu_ = false;
    bool fermetureAbandonnee_ = false;  // the save asked for by the closing steps failed
    bool toucheRenvoyee_ = false;
    bool commitEnCours_ = false;
    bool copieCollage_ = false;    // the key down was Ctrl+C or Ctrl+V: its character is no typing   // the cell editor's commit is under way (no second one)  // a key put in place of a typed one by a KeyPress handler
    static frmKordavin* instance_;
};
