#pragma once
// The dialog "Importation d'un fichier Excel", opened modally by the substance window's
// button cmdXLS. Linux has no drives: a folder tree (dibPluvex) and the list of the folder's
// "*.xls;*.xlsx" files (flbXLS) stand for the drive, folder and file lists. The mapping grid
// flgGrid has one row per importable column of the substance grid (rows 1 to 21: the name to
// "VLE (en ppm)"); column 1 names the spreadsheet column that feeds it, edited with the
// drop-down list cboGrid laid over the cell. cmdStart runs Importer_XLS (Importer_XLS.h).
// The dialog opens in the folder of [File] "Path XLS Files" (read, never written), else the
// storage folder.

#include <QDialog>

class Grille;
class ListeDossiers;
class ListeFichiers;
class QComboBox;
class QPushButton;

class frmImportXLS : public QDialog {
    Q_OBJECT
public:
    explicit frmImportXLS(QWidget* parent = nullptr);

    ListeDossiers* dibPluvex = nullptr;
    ListeFichiers* flbXLS = nullptr;
    Grille* flgGrid = nullptr;
    QComboBox* cboGrid = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    void dibPluvex_Change();
    void flbXLS_Click();
    void flgGrid_Click();
    void flgGrid_Scroll();
    void cboGrid_KeyDown();
    void cboGrid_LostFocus();
    void cmdStart_Click();
    void cmdCancel_Click();

    // The mapping texts of rows 1 to the last, in order.
    QStringList Correspondances() const;
    // The full path of the selected file, "" when none is selected.
    QString Fichier_Selectionne() const;

    // The mapping row the list edits.
    int Ligne_Correspondance = 0;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    // Writes the list's text into its row and hides it.
    void Valider_Liste();
};
