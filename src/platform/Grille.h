#pragma once
// The grid with fixed rows and columns (the FlexGrid of the Windows version of Kordavin) over QTableWidget.
// Every row, the fixed header rows included, is an ordinary addressable row (row 0 is the
// first header row); Qt's own headers are hidden. Sizes are in twips, as the callers give
// them. The current cell (Row, Col) is the cell the Cell* members work on. A cell whose
// text is a "Wingdings" tick mark ("q" empty, "þ" ticked) is painted as a check box; the
// stored text stays the character.
//
// The fixed rows stay in place while the other rows scroll, as in the Windows grid: once the
// grid is scrolled down, a copy of them is laid over the top of the cells (same model, widths,
// heights, merges and horizontal scrolling), and the rows scroll under it. Clicks and the
// places of cells (indexAt, visualRect) there are those of the fixed rows; a row brought into
// view by the keyboard or the code is shown below them. A grid that is not scrolled is drawn
// and used exactly as before.

#include <QColor>
#include <QTableWidget>

class Grille : public QTableWidget {
    Q_OBJECT
public:
    explicit Grille(QWidget* parent = nullptr);

    int Rows() const { return rowCount(); }
    void setRows(int n);
    int Cols() const { return columnCount(); }
    void setCols(int n);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    int Row() const { return row_; }
    void setRow(int r);
    int Col() const { return col_; }
    void setCol(int c);
    int RowSel() const { return rowSel_; }
    void setRowSel(int r);
    int ColSel() const { return colSel_; }
    void setColSel(int c);
    // The row at the top of the cells (under the titles while they are laid over them); a row
    // set as the top row shows below the titles.
    int TopRow() const;
    void setTopRow(int r);

    QString TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString& texte);
    QString Text() const { return TextMatrix(row_, col_); }
    void setText(const QString& texte) { setTextMatrix(row_, col_, texte); }

    double ColWidth(int c) const;                 // twips
    void setColWidth(int c, double twips);
    double RowHeight(int r) const;
    void setRowHeight(int r, double twips);

    // Place of the current cell in the grid's viewport, twips; 0 when it is not visible.
    double CellLeft() const;
    double CellTop() const;
    double CellWidth() const;
    double CellHeight() const;

    QColor CellBackColor() const;
    void setCellBackColor(const QColor& c);
    QString CellFontName() const;
    void setCellFontName(const QString& nom);
    double CellFontSize() const;
    void setCellFontSize(double points);
    bool CellFontBold() const;
    void setCellFontBold(bool gras);
    // VB alignment codes: 1 left centre, 4 centre centre, 7 right centre (others as VB).
    int CellAlignment() const;
    void setCellAlignment(int code);

    // Sorts the rows below the fixed rows by column Col: 1 ascending, 2 descending (text
    // compared without case), 5 ascending with case, 6 descending with case.
    void setSort(int mode);
    void setRedraw(bool actif) { setUpdatesEnabled(actif); }
    // Empties every cell (rows and columns stay).
    void Clear();
    void RemoveItem(int r);
    void AddItem(const QString& ligne, int r = -1);  // cells separated by Tab
    // A number kept with a row (moves with it when rows are removed or added); 0 when unset.
    long long RowData(int r) const;
    void setRowData(int r, long long valeur);

    bool MergeCells = false;
    // Merges the neighbouring cells of equal text of the first `lignes` rows: first along each
    // row, then down each column for the cells not merged along a row. Empty cells stay apart.
    void Fusionner_Titres(int lignes);

    // A typed letter never moves the current cell (the grid has no type-ahead search): the
    // forms use typed characters to start in-place editing of the current cell.
    void keyboardSearch(const QString&) override {}

    // The cell under a point of the viewport: a fixed row where the fixed rows are laid over
    // the scrolled cells.
    QModelIndex indexAt(const QPoint& p) const override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Whether the fixed rows are laid over the scrolled cells now.
    bool TitresSuperposes() const;

    // A cell is being edited in place: the focus is in a widget the form laid inside the grid
    // (its editor). While it is, the keys act on the edit only: a key the editor leaves (F2,
    // Tab, F3, Ctrl+S...) goes neither to the grid's handlers nor to its own moves, and Tab
    // leaves the editor as it leaves any box, ending the edit with the typed text, instead of
    // moving the grid's current cell under it.
    bool EditionEnCours() const;
    // Ends every edit in place of the window's grids as the loss of the focus ends it (the
    // form's handler writes the text into its cell and stores it): what a command that stores
    // or closes the window does first, so that it stores the cell as typed.
    static void Finir_Editions(QWidget& fenetre);
    // The same for one editor the form lays over a cell of `grille` without being inside it
    // (the main window's components grid): its edit ends when it has its window's focus.
    static void Finir_Edition(Grille& grille, QWidget& editeur);
    // Tab as in a spreadsheet: it moves the current cell to the next one, row by row (Shift+Tab
    // to the one before), during an edit too, which it ends first as the loss of the focus ends
    // it; past the last cell (before the first) it leaves the grid. Off: the view's own Tab.
    void Tab_Par_Cellules(bool oui) { tabParCellules_ = oui; }
    // A header grid over a body grid of the same columns (the components' grids): a sideways
    // scroll of either moves the other by as many pixels, so that their columns stay one above
    // the other.
    static void Lier_Defilement_Horizontal(Grille* entete, Grille* corps);

signals:
    void Click();
    void DblClick();
    // A mouse button pressed over the cells, after the current cell has moved to the pressed
    // cell: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; place in twips
    // from the top-left corner of the cells.
    void MouseDown(int bouton, int shift, double x, double y);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    bool focusNextPrevChild(bool suivant) override;
    void updateGeometries() override;

private:
    // Height of the fixed rows, pixels.
    int hauteurFixes() const;
    // Scrolls back until row r shows below the fixed rows laid over the cells.
    void degagerDesTitres(int r);
    // The copy of the fixed rows shown, placed and matched to the grid while it is scrolled
    // down, hidden otherwise.
    void placerTitres();
    QTableView* titres_ = nullptr;
    QTableWidgetItem* cellule(int r, int c);
    const QTableWidgetItem* cellule(int r, int c) const;
    void peindreFixes();
    int fixedRows_ = 0, fixedCols_ = 0;
    int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;
    bool tabParCellules_ = false;
};
