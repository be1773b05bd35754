#pragma once
// The three transport table windows: road `frmADR`, sea `frmIMDG`, air `frmIATA`. They are
// twins: one base window `frmTransport` holds every control and handler, built from the
// table's description (TableTransport.h); the three thin windows only name their table.
//
// The window (shown modally by the main window's "Réglement ADR/IMDG/IATA"): the grid of the
// table (one row per entry, column 14 the hidden sort key), the sort list, the copy button,
// the global-replace frame at the right, and below the fourteen fields of one entry with the
// buttons that save it, empty the fields, delete the entry and move to the next or previous
// row. Every change of the file is one atomic rewrite; the grid changes only after the file
// was written.

#include "shell_services/Fenetre_Annexe.h"
#include "transport/TableTransport.h"
#include "transport/Traitement_Transport.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <exception>
#include <vector>

class GrilleTable;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmTransport : public FenetreAnnexe {
    Q_OBJECT
public:
    frmTransport(ModeTransport mode, QWidget* parent);
    ~frmTransport() override;

    // The open window of that table, or null.
    static frmTransport* ouverte(ModeTransport mode);
    ModeTransport mode() const { return mode_; }
    const DescriptionTable& table() const { return Description_Table(mode_); }
    QString cheminTable() const { return Chemin_Table(mode_); }

    // ---- controls (names of the design: fgdADR, txtADR(i)... set as object names)
    QLabel* imgLogo = nullptr;
    QLabel* lblColSort = nullptr;
    QComboBox* cboColSort = nullptr;
    QLabel* lbTotalData = nullptr;
    GrilleTable* fgd = nullptr;
    QToolButton* cmdCopy = nullptr;
    QGroupBox* fraRempl = nullptr;
    QGroupBox* fra = nullptr;
    std::vector<QWidget*> txt;          // 14 fields; field 1 (designation) is multi-line
    std::vector<QLabel*> lbl;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdRAZ = nullptr;
    QPushButton* cmdKill = nullptr;
    QToolButton* cmdRowUp = nullptr;
    QToolButton* cmdRowDown = nullptr;
    // global replace
    QComboBox* cboActionRempl = nullptr;
    std::vector<QComboBox*> cboColRempl;  // 0 target column (item data: the column), 1 condition column
    QLabel* lblOldCode = nullptr;
    QLineEdit* txtOldCode = nullptr;
    QLabel* lblNewCode = nullptr;
    QLineEdit* txtNewCode = nullptr;
    QCheckBox* chkClasse = nullptr;
    QComboBox* cboClasseRempl = nullptr;
    QCheckBox* chkGEValid = nullptr;
    std::vector<QCheckBox*> chkGE;
    QLineEdit* txtConditionRempl = nullptr;
    std::vector<QLineEdit*> txtONU;
    std::vector<QToolButton*> cmdErase;
    QPushButton* cmdRempl = nullptr;
    QPushButton* cmdEraseRempl = nullptr;

    // The field texts as loaded or last saved.
    std::array<QString, kChampsTransport> Anciennes_Valeurs;
    // False when the opening failed (reported): the window is not to be shown.
    bool Charge_Reussi = true;
    int Ligne_Erreur = 0;
    // The report of an error that stopped the opening at step `ligne`: "Erreur n°" & number &
    // " dans module frm" & prefix & "_Load à la ligne " & step & CR LF & "Erreur : " & reason.
    // A run-time error gives its own number and French reason; a lack of memory 7; anything
    // else 51 (internal error) with its own words.
    static QString Message_Erreur_Chargement(const std::exception& e, ModeTransport mode, int ligne);

    QString Texte(int i) const;
    void setTexte(int i, const QString& texte);
    std::vector<QString> Champs() const;
    // A field differs from its record (letter case counting).
    bool Modifie(int i) const;
    bool Modifie() const;
    // Shown in red.
    bool Rouge(int i) const { return rouge_[size_t(i)]; }

    // ---- opening and closing
    void Form_Load();
    void Form_Unload();
    void Charger();
    // ---- sorting and copying
    void Trier();
    void cboColSort_Click();
    void cmdCopy_Click();
    // ---- entry selection and field rules
    void fgd_Click();
    void fgd_DblClick();
    void txt_Change(int i);
    void cmdRAZ_Click();
    void cmdErase_Click(int k);
    // Loads data row r into the fields, unmarked.
    void Charger_Ligne(int r);
    // ---- row navigation
    void cmdRowDown_Click();
    void cmdRowUp_Click();
    // ---- saving: true when saved or nothing to save; false when refused, cancelled or failed
    bool Enregistrer();
    void cmdOK_Click();
    // ---- deleting: the answer (vbYes / vbNo), vbYes also when the deletion failed
    int Supprimer();
    void cmdKill_Click();
    // ---- global replace
    void cboActionRempl_Click();
    void chkClasse_Click();
    void chkGEValid_Click();
    void cmdRempl_Click();
    void cmdEraseRempl_Click();
    void Remplacer();
    ParametresRemplacement Parametres_Remplacement() const;

    // Data row bearing that section name (letter case aside), -1 when none.
    int Ligne_De_Nom(const QString& nom) const;
    void Selectionner_Ligne(int r);

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void done(int resultat) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The column sorted on (the sort box's item, within the fields).
    int itemTri() const;
    // The sort; `clesEnPlace`: the hidden column already holds every row's key for it.
    void trier(bool clesEnPlace);
    void construire();
    void brancher();
    void colorer(int i);
    void Afficher_Total();
    // Asks whether to save marked changes; true when the window may leave the entry.
    bool Demander_Enregistrement();
    void Deplacer(int pas);
    bool Enregistrer_Ou_Echec();

    ModeTransport mode_;
    std::array<bool, kChampsTransport> rouge_{};
    int ligneChargee_ = -1;   // grid row whose entry the fields show
    // The grid as the last sort left it (its version) and the sort item it was put in order of.
    quint64 versionTriee_ = 0;
    int itemTrie_ = -1;
    bool ouvert_ = false;
    bool regles_ = true;      // the change rules run (off while the program sets texts)
    // The rows (by GrilleTable::IdLigne) that held a value damaged or possibly cut at loading
    // (`LectureTransport::celluleAbimee`): the columns of those values, and the damaged lines
    // the reading took for a key (column, line). The grid shows such a value as read; the
    // global replace never writes it back. A save or a deletion of the entry ends its marks.
    struct Abimee {
        QSet<int> colonnes;
        std::vector<std::pair<int, int>> lignes;
    };
    QHash<int, Abimee> abimees_;
    // The rows (IdLigne) whose header bore, at loading, another name than their values make:
    // neither saved nor removed by that name (`Nom_Sur`).
    QSet<int> entetesAutres_;
    // The rows (IdLigne) whose header is not, to the letter, the name their values make, with
    // that header's name as the file holds it: what messages name their entry by.
    QHash<int, QString> entetes_;
    // The rows (IdLigne) whose last value holds the header of the next entry, a line end lost
    // between them: their header, sound, names their entry (a deletion finds it by it).
    QSet<int> jointes_;
    void Oublier_Abimee(int r);
    // Row r removed or filed under another name: its header as read names it no more.
    void Oublier_Entete(int r);
    // The name row r's entry is told by: its header as the file holds it.
    QString Nom_Entree(int r) const;
    // Tells that the file no longer holds entry `nom` as the window read it (`absente`: no
    // longer there), so that nothing was `action` ("enregistrée", "supprimée").
    void Dire_Fichier_Change(const QString& nom, bool absente, const QString& action);
    // The names (by Hache_Nom_Transport) that more than one entry's header bore at loading,
    // with their rows (IdLigne) in file order: the place of a row's entry among the entries of
    // its name.
    QHash<quint64, std::vector<int>> doubles_;
    PlaceNomTransport Place(int r, const QString& nom) const;
    void Oublier_Place(int r, const QString& nom);
    // Whether the file still holds as many entries of the row's name as were read (else the
    // entry cannot be told among them: told, and false).
    bool Place_Sure(int r, const QString& nom, const QString& action);
    // Row r's header, at loading, bore another name than its values make (a header written
    // by hand otherwise, or a name made of a value not read sure: its packing group, its last
    // part, or the fall-back part of a name without packing group): no entry of the file bears
    // that name surely, and a save or a removal of the row writes nothing. Told, with the
    // action ("enregistré", "supprimé"); false then. A row whose header bears the name is
    // found by it, name values not read sure or not.
    bool Nom_Sur(int r, const QString& action);
};

class frmADR : public frmTransport {
    Q_OBJECT
public:
    explicit frmADR(QWidget* parent = nullptr);
};

class frmIMDG : public frmTransport {
    Q_OBJECT
public:
    explicit frmIMDG(QWidget* parent = nullptr);
};

class frmIATA : public frmTransport {
    Q_OBJECT
public:
    explicit frmIATA(QWidget* parent = nullptr);
};
