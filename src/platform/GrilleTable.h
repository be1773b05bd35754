#pragma once
// A grid of texts for large tables (thousands of rows), with the members of the FlexGrid of
// the Windows design that the table windows use. It is a QTableView over a model that holds
// rows of texts (`ModeleGrilleTable`): filling it builds no widget item per cell, so a table
// of 20,000 rows loads in a fraction of what `Grille` (a QTableWidget) takes.
//
// Rows are numbered as in the Windows grid: 0 to Rows() - 1, the fixed rows first. With one
// fixed row (the usual case) row 0 is the column titles and is shown in the view's header,
// which stays in place while the data rows scroll. With no fixed row every row is data.
// Columns are 0 to Cols() - 1; sizes are in twips.
//
// The current cell is (Row, Col); the selection runs from it to (RowSel, ColSel), which may
// lie above or to the left of it. Setting Row or Col by code moves the current cell and
// collapses the selection onto it, as the Windows grid does; the selection follows the user.
//
// Colours and alignment: a cell's text colour and alignment come from the cell itself when
// set (CellForeColor, CellAlignment on the current cell), else from its column
// (ColForeColor, ColAlignment: data rows only), else the defaults (black, left). They move
// with their row when rows are sorted, added or removed.

#include "platform/GrandsBlocs.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>
#include <memory>
#include <span>
#include <vector>

class ModeleGrilleTable;

// The form in which the grid's text sorts compare a text: accents replaced by their base
// letters, letter case folded, and "_" placed before every other character (so that keys
// padded with "_" order as the numbers they hold).
QString Forme_Tri_Texte(const QString& texte);
// The same without sharing the text when it is its own form: false, and `forme` left as it
// is; else true and the form in `forme`. (A text read from a table shares its buffer with
// the table's other texts: threads that each took a share of it would all count on the one
// counter of that buffer.)
bool Forme_Tri_Texte_Autre(const QString& texte, QString& forme);

class GrilleTable : public QTableView {
    Q_OBJECT
public:
    explicit GrilleTable(QWidget* parent = nullptr);

    int Rows() const;
    void setRows(int n);                 // new rows are empty; rows beyond n are dropped
    int Cols() const;
    void setCols(int n);
    int FixedRows() const;
    void setFixedRows(int n);            // 0 or 1

    int Row() const { return row_; }
    void setRow(int r);
    int Col() const { return col_; }
    void setCol(int c);
    int RowSel() const { return rowSel_; }
    void setRowSel(int r);
    int ColSel() const { return colSel_; }
    void setColSel(int c);
    // First data row in view (a fixed row when there is no data row).
    int TopRow() const;
    void setTopRow(int r);
    // Row and column under the mouse at the last press or double click (row 0: the header).
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    QString TextMatrix(int r, int c) const;   // "" outside the grid
    void setTextMatrix(int r, int c, const QString& texte);
    void setTextMatrix(int r, int c, QString&& texte);   // the text moved in, not shared
    QString Text() const { return TextMatrix(row_, col_); }
    void setText(const QString& texte) { setTextMatrix(row_, col_, texte); }
    // All the texts of a row (Cols() of them, in place: valid until the grid changes); empty
    // outside the grid.
    std::span<const QString> Ligne(int r) const;
    // Every row (0 to Rows() - 1) once, in the order their texts lie in memory: a pass over
    // many rows reads them side by side in that order, whatever order a sort gave the rows.
    std::vector<int> LignesEnPlace() const;
    // A number that stays row r's while the row lives, whatever the sorts do (a row removed
    // gives it up: a row added later may take it).
    int IdLigne(int r) const;

    double ColWidth(int c) const;             // twips
    void setColWidth(int c, double twips);    // 0 hides the column

    // Colours in Qt form; CouleurVB/CouleurQt (dialogues.h) convert Windows values.
    QColor CellForeColor() const;
    void setCellForeColor(const QColor& c);
    void setColForeColor(int c, const QColor& couleur);
    QColor BackColorFixed() const { return fondFixe_; }
    void setBackColorFixed(const QColor& c);
    // Text colour of the title of column c (fixed row 0).
    void setFixedForeColor(int c, const QColor& couleur);
    // VB alignment codes: 0 left top, 1 left centre, 4 centre centre, 7 right centre...
    int CellAlignment() const;
    void setCellAlignment(int code);
    void setColAlignment(int c, int code);

    // Sorts the selected block of rows (Row to RowSel, either way, fixed rows never) on the
    // columns Col to ColSel, the leftmost first, with the VB sort codes: 1 generic ascending,
    // 2 generic descending (numbers as numbers, other texts as texts, letter case ignored),
    // 3 numeric ascending, 4 numeric descending (the leading number of the text, VB Val),
    // 5 text ascending, 6 text descending (letter case ignored), 7 text ascending, 8 text
    // descending (letter case counts). Texts compare in `Forme_Tri_Texte` form (5, 6, and the
    // texts of 1, 2), then as they are. The sort is stable: rows of equal keys keep their order.
    void setSort(int code);
    // Puts the data rows in a new order: ordre[i] is the present data row (0 = the first row
    // after the fixed rows) that becomes data row i. Ignored unless it is a permutation.
    void Reordonner(const std::vector<int>& ordre);

    void setRedraw(bool actif);
    bool Redraw() const { return redraw_; }
    // A number that changes with every change of the rows or their texts (and of the columns):
    // a window that put the rows in order can tell later whether they may have moved since.
    quint64 Version() const { return version_; }
    // Empties every cell (rows and columns stay, colours and alignment too).
    void Clear();
    void RemoveItem(int r);
    // Inserts a row at r (at the end when r is -1 or beyond), its cells given separated by Tab.
    void AddItem(const QString& ligne, int r = -1);
    // Replaces every data row at once (the fast way to fill the grid) from the texts of the
    // rows side by side, `colonnes` texts a row: when that is Cols(), the grid takes the texts
    // as they are, without moving one; else each row is cut or completed to Cols(). Cell
    // colours and alignments are dropped, column ones stay. The texts of a table's reader come
    // in a large block (TextesTable), which the grid keeps as it is.
    void Remplir(TextesTable&& cellules, int colonnes);
    void Remplir(std::vector<QString>&& cellules, int colonnes);

    ModeleGrilleTable* modele() const { return modele_; }

signals:
    void Click();
    void DblClick();
    // A mouse button pressed on the grid (button as VB numbers it: 1 left, 2 right, 4 middle).
    void MouseDown(int bouton, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void montrerSelection();
    void suivreVue();
    QModelIndex indexDe(int r, int c) const;
    ModeleGrilleTable* modele_;
    int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;
    int mouseRow_ = 0, mouseCol_ = 0;
    bool parCode_ = false;
    bool redraw_ = true;
    bool clicEnCours_ = false;
    quint64 version_ = 0;
    QColor fondFixe_;
};

// The model behind GrilleTable: every row of the grid, the fixed rows included, as texts.
// Data rows are the model's rows; fixed row 0 is its horizontal header.
//
// The texts of all the rows stand side by side in one vector, in blocks of Cols() texts, one
// block a row, each with the colours and alignments of its cells. A row keeps its block
// wherever it moves: sorts, insertions and removals move block numbers, not texts; the blocks
// of rows removed one by one (or a few at a time) are emptied and given to the rows added
// next, while a filling or a cut of many rows puts the rows kept into new blocks and lets the
// old ones go at once. A table of 20,000 rows is one allocation of texts, not 20,000.
class ModeleGrilleTable : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Attributs {
        struct Formats {
            std::vector<std::pair<int, QColor>> couleurs;      // per-cell text colours
            std::vector<std::pair<int, int>> alignements;      // per-cell VB alignment codes
        };
        // Made at the first colour or alignment given to one of the row's cells: most rows
        // have none (a table of 20,000 rows makes no formats).
        std::unique_ptr<Formats> formats;
        const std::vector<std::pair<int, QColor>>& couleurs() const;
        const std::vector<std::pair<int, int>>& alignements() const;
        Formats& formatsAEcrire();
    };
    // The texts and attributes of a set of blocks.
    struct Blocs {
        TextesTable cellules;
        std::vector<Attributs> attributs;
    };

    explicit ModeleGrilleTable(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    friend class GrilleTable;
    QString* textes(int r) { return blocs_.cellules.data() + size_t(lignes_[size_t(r)]) * size_t(cols_); }
    const QString* textes(int r) const { return blocs_.cellules.data() + size_t(lignes_[size_t(r)]) * size_t(cols_); }
    Attributs& attributs(int r) { return blocs_.attributs[size_t(lignes_[size_t(r)])]; }
    const Attributs& attributs(int r) const { return blocs_.attributs[size_t(lignes_[size_t(r)])]; }
    int nouveauBloc();                 // an emptied block, or a new one
    void rendreBloc(int b);            // empties a block no row uses any more
    // Keeps the first n rows only, moved to new blocks 0 to n - 1 with room for `plus` rows
    // more; gives the old blocks back.
    Blocs garderPremieres(int n, size_t plus);
    // A new row at the end, in a new block, its texts moved from `textes` (cut or completed to
    // the number of columns).
    void ajouterLigne(std::span<QString> textes);

    Blocs blocs_;
    std::vector<int> lignes_;          // the block of every grid row, fixed ones first
    std::vector<int> libres_;          // emptied blocks that no row uses
    int cols_ = 0;
    int fixes_ = 0;
    std::vector<QColor> couleursColonnes_;
    std::vector<int> alignementsColonnes_;
    std::vector<QColor> couleursTitres_;
    QColor fondFixe_;
};
