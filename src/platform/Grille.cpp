/*
 * Builds a table measured in twips on top of QTableWidget, with a current cell, selection ends and
 * leading fixed rows and columns. Items are made the first time something writes to their cell,
 * and the Cell... properties read and write the item at row_ and col_, which follow the view's
 * current cell. Qt scrolls fixed rows away with the rest, so a second view of the same model is
 * laid over the top and realigned after each scroll, resize or change of spans. While an editor is
 * open over a cell, a program-wide filter leads its unused keys around the grid.
 */
#include "platform/Grille.h"

#include "platform/FiltreGlobal.h"
#include "platform/unites.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

namespace {
// Paints the "Wingdings" tick characters as check boxes.
class DelegueCoches : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A cell counts as a tick when its font family is Wingdings, in any case, and its text is
    // exactly "þ" (checked) or "q" (unchecked). Any other cell, including the same letters in
    // another font, takes the ordinary painting.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString t = index.data(Qt::DisplayRole).toString();
        const QString police = index.data(Qt::FontRole).value<QFont>().family();
        if (police.compare(QStringLiteral("Wingdings"), Qt::CaseInsensitive) != 0 ||
            (t != QStringLiteral("q") && t != QStringLiteral("þ"))) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        QStyleOptionViewItem fond(option);
        initStyleOption(&fond, index);
        // initStyleOption has just filled the text from the model; emptied, the style still draws
        // the background and the selection, but no letter behind the box.
        fond.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &fond, p);
        QStyleOptionButton b;
        // The box is at most 13 pixels wide and stays 2 pixels smaller than the cell's shorter
        // side: a cell of 60 by 12 gives a box of 10.
        const int cote = std::min(13, std::min(option.rect.width(), option.rect.height()) - 2);
        b.rect = QRect(option.rect.center().x() - cote / 2, option.rect.center().y() - cote / 2, cote, cote);
        b.state = QStyle::State_Enabled | (t == QStringLiteral("þ") ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &b, p);
    }
};

// Rounds to the nearest pixel for sizes of zero and more: 14.4 gives 14, 14.6 gives 15.
int pixels(double twips) { return static_cast<int>(TwipsEnPixels(twips) + 0.5); }

// One filter on the whole program, before every filter of an object: a key that a grid's
// in-place editor did not take goes up to the grid (the editor is the grid's child, or its
// viewport's); while the edit lasts it passes the grid by, at the viewport or at the grid, before
// the form's handlers of the grid's keys and the grid's own moves see it, and goes on to the
// grid's parent.
class FiltreEditionEnPlace : public QObject {
public:
    using QObject::QObject;
    // Qt offers an unaccepted key to each parent in turn, and this filter sees it at every stop.
    // Returning false lets the key follow its usual way; true ends it at this widget.
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        if (!objet->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(objet);
        auto* g = qobject_cast<Grille*>(w);
        if (!g && w->parentWidget()) {
            g = qobject_cast<Grille*>(w->parentWidget());
            // Among the grid's direct children the viewport alone stands for the grid. The editor
            // may be such a child too, and must receive its own keys first.
            if (g && g->viewport() != w) g = nullptr;
        }
        if (!g || !g->EditionEnCours()) return false;
        // The window's own keys (F1...) are still the window's: the key goes on past the grid.
        if (QWidget* parent = g->isWindow() ? nullptr : g->parentWidget()) {
            const auto* k = static_cast<QKeyEvent*>(e);
            // A copy is sent, so that the parent starts with a fresh event that can rise through
            // its own parents as usual. A grid that is itself a window has nowhere to send it, and
            // the key ends here.
            QKeyEvent suite(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), ushort(k->count()));
            QCoreApplication::sendEvent(parent, &suite);
        }
        // Both the acceptance and the true result are needed: otherwise Qt would carry the
        // original up as well, and the parent would get the same key twice.
        e->accept();
        return true;
    }
};
}  // namespace

// Tells an edit from the focus alone: it must lie on a visible widget inside the grid, and that
// widget or one of its parents below the grid must be a text box or a combo box. No state is kept,
// so nothing has to be reset when an editor closes.
bool Grille::EditionEnCours() const {
    // The window's focus widget: the editor keeps it while the window is not the active one.
    const QWidget* f = window()->focusWidget();
    // Focus on the grid itself is ordinary moving about, and a hidden editor has finished even if
    // the window still names it as its focus widget.
    if (!f || f == this || !isAncestorOf(f) || !f->isVisible()) return false;
    // A text box or a list laid over a cell, not a button the form put in a corner of the grid.
    for (const QWidget* w = f; w && w != this; w = w->parentWidget())
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
            qobject_cast<const QComboBox*>(w))
            return true;
    return false;
}

// Ends the edits in the grids below `fenetre`, not in `fenetre` itself if it is a grid.
// EditionEnCours being true guarantees that the focus widget dereferenced here exists.
void Grille::Finir_Editions(QWidget& fenetre) {
    for (Grille* g : fenetre.findChildren<Grille*>())
        if (g->EditionEnCours()) Finir_Edition(*g, *g->window()->focusWidget());
}

// Ends an edit by making the editor lose the focus, so the editor's own handling of FocusOut must
// do the closing. Nothing happens if it is hidden or no longer has its window's focus. The second
// test, after setFocus, keeps an editor that the real loss of focus has already closed from being
// told twice.
void Grille::Finir_Edition(Grille& grille, QWidget& editeur) {
    QWidget* fenetre = grille.window();
    if (editeur.isHidden() || fenetre->focusWidget() != &editeur) return;
    if (fenetre->isActiveWindow()) grille.setFocus(Qt::OtherFocusReason);
    // In a window that is not the active one the focus moves without events: the editor is told.
    if (!editeur.isHidden() && fenetre->focusWidget() == &editeur) {
        QFocusEvent perte(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(&editeur, &perte);
    }
}

// Keeps the two grids at the same horizontal offset, whichever one is moved. Both must scroll by
// pixels, since otherwise a bar's value would count columns and not a distance. The tests for
// equal values stop the two bars from answering each other without end.
void Grille::Lier_Defilement_Horizontal(Grille* entete, Grille* corps) {
    for (Grille* g : {entete, corps}) g->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QScrollBar* e = entete->horizontalScrollBar();
    QScrollBar* c = corps->horizontalScrollBar();
    // The header takes the body's range (the body may be narrower by its vertical scroll bar),
    // so that it can follow it to its last pixel.
    const auto suivreEtendue = [e, c] {
        // The maximum is raised here, not lowered: with 100 for the header and 117 for the body,
        // the header goes to 117. Its own layout may put 100 back, which is why its rangeChanged
        // is connected as well.
        if (e->maximum() < c->maximum()) e->setMaximum(c->maximum());
    };
    QObject::connect(c, &QScrollBar::rangeChanged, entete, suivreEtendue);
    QObject::connect(e, &QScrollBar::rangeChanged, entete, suivreEtendue);
    QObject::connect(c, &QScrollBar::valueChanged, entete, [e, suivreEtendue](int v) {
        // The range comes first, because setValue cuts the value at the current maximum.
        suivreEtendue();
        if (e->value() != v) e->setValue(v);
    });
    QObject::connect(e, &QScrollBar::valueChanged, corps, [c](int v) {
        if (c->value() != v) c->setValue(v);
    });
}

// Qt calls this for Tab and Shift+Tab; true means the key has been used. With tabParCellules_ the
// current cell moves, and the focus leaves the grid only past its first or last cell.
bool Grille::focusNextPrevChild(bool suivant) {
    if (tabParCellules_) {
        if (EditionEnCours()) {
            // The edit ends as the loss of the focus ends it: the editor's text goes into its cell.
            QWidget* editeur = window()->focusWidget();
            // The editor was noted beforehand because this call changes the window's focus widget.
            // In an inactive window the change sends no event, hence the FocusOut sent by hand.
            setFocus(Qt::TabFocusReason);
            if (!window()->isActiveWindow()) {
                QFocusEvent perte(QEvent::FocusOut, Qt::TabFocusReason);
                QCoreApplication::sendEvent(editeur, &perte);
            }
        }
        // The next (previous) cell, row by row, hidden rows and columns passed over.
        int r = Row(), c = Col();
        // With 5 columns of which 1 is fixed, Tab from (2, 4) goes to (3, 1), and Shift+Tab from
        // there comes back to (2, 4). The loop ends even when everything is hidden, as the row
        // finally leaves the range.
        for (;;) {
            c += suivant ? 1 : -1;
            if (c >= columnCount()) {
                c = fixedCols_;
                ++r;
            } else if (c < fixedCols_) {
                c = columnCount() - 1;
                --r;
            }
            // QWidget's version is called, not the table's: the table's own would move the current
            // cell again instead of letting the focus go.
            if (r < fixedRows_ || r >= rowCount()) return QWidget::focusNextPrevChild(suivant);
            if (!isRowHidden(r) && !isColumnHidden(c)) break;
        }
        // setRow passes through the new row at the old column, but both setters block the grid's
        // signals, so no listener sees that cell in between.
        setRow(r);
        setCol(c);
        return true;
    }
    // The view's own Tab moves the current cell; during an edit the focus goes on instead.
    if (EditionEnCours()) return QWidget::focusNextPrevChild(suivant);
    return QTableWidget::focusNextPrevChild(suivant);
}

Grille::Grille(QWidget* parent) : QTableWidget(parent) {
    Installer_Filtre_Global<FiltreEditionEnPlace>();
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
    setItemDelegate(new DelegueCoches(this));
    // Keeps the fields in step with moves made by the view, and brings the selection ends back to
    // the new cell. A -1, sent when no cell is current, leaves the last known position in place.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
        if (r >= 0) row_ = rowSel_ = r;
        if (c >= 0) col_ = colSel_ = c;
    });
    connect(this, &QTableWidget::cellClicked, this, [this](int, int) { emit Click(); });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) { emit DblClick(); });

    // The fixed rows laid over the cells while the grid is scrolled: a view of the same model,
    // which the mouse goes through (the grid maps its clicks), without focus, selection,
    // scroll bars or frame.
    titres_ = new QTableView(this);
    titres_->setObjectName(QStringLiteral("titresFixes"));
    titres_->setModel(model());
    titres_->setItemDelegate(new DelegueCoches(titres_));
    titres_->horizontalHeader()->hide();
    titres_->verticalHeader()->hide();
    titres_->setFrameShape(QFrame::NoFrame);
    titres_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    titres_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    titres_->setSelectionMode(QAbstractItemView::NoSelection);
    titres_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    titres_->setFocusPolicy(Qt::NoFocus);
    titres_->setAttribute(Qt::WA_TransparentForMouseEvents);
    titres_->hide();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placerTitres(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, titres_->horizontalScrollBar(), &QScrollBar::setValue);
    // The overlay's bar limits values to its own range, which may lag behind the grid's until its
    // next layout; once the range changes, the grid's offset is applied again.
    connect(titres_->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { titres_->horizontalScrollBar()->setValue(horizontalScrollBar()->value()); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int r) {
        if (r < fixedRows_) placerTitres();
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placerTitres(); });
}

// Asks whether the overlay is shown within the grid, so the answer holds even while the grid or
// its window is hidden.
bool Grille::TitresSuperposes() const { return titres_->isVisibleTo(this); }

// In pixels. The number of fixed rows has no upper limit when set, so it is cut at the rows that
// exist.
int Grille::hauteurFixes() const {
    int h = 0;
    for (int r = 0; r < std::min(fixedRows_, rowCount()); ++r) h += rowHeight(r);
    return h;
}

// Makes the overlay a copy of the top of the grid: sizes, hidden columns, spans and horizontal
// offset. What changes one of these without a signal connected in the constructor must call this
// afterwards, as Fusionner_Titres does.
void Grille::placerTitres() {
    const int h = hauteurFixes();
    // At the top of the scroll range the real fixed rows are in view, and when all rows are fixed
    // none can slide beneath them; no overlay is needed then.
    if (fixedRows_ <= 0 || h <= 0 || fixedRows_ >= rowCount() || verticalScrollBar()->value() <= verticalScrollBar()->minimum()) {
        titres_->hide();
        return;
    }
    // Having the viewport's origin and no frame, the overlay shares its coordinates; indexAt and
    // visualRect pass points and rectangles between the two without shifting them.
    const QRect v = viewport()->geometry();
    titres_->setShowGrid(showGrid());
    titres_->setWordWrap(wordWrap());
    titres_->setHorizontalScrollMode(horizontalScrollMode());
    titres_->setGeometry(v.x(), v.y(), v.width(), std::min(h, v.height()));
    for (int c = 0; c < columnCount(); ++c) {
        titres_->setColumnHidden(c, isColumnHidden(c));
        titres_->setColumnWidth(c, columnWidth(c));
    }
    for (int r = 0; r < fixedRows_; ++r) titres_->setRowHeight(r, rowHeight(r));
    // Spans left from the last call would otherwise remain. A span reaching below the titles is
    // cut at the last fixed row: 3 rows from row 1, with 2 fixed rows, become 1.
    titres_->clearSpans();
    for (int r = 0; r < fixedRows_; ++r)
        for (int c = 0; c < columnCount(); ++c) {
            const int lignes = std::min(rowSpan(r, c), fixedRows_ - r), colonnes = columnSpan(r, c);
            if (lignes > 1 || colonnes > 1) titres_->setSpan(r, c, lignes, colonnes);
        }
    titres_->verticalScrollBar()->setValue(0);
    titres_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    titres_->show();
    titres_->raise();
}

// The base class goes first because it sets the scroll bars' ranges, which placerTitres reads.
void Grille::updateGeometries() {
    QTableWidget::updateGeometries();
    placerTitres();
}

// Under the overlay lie cells scrolled out of sight; a point there must give the title seen, not
// the row beneath. Both views share one model, so the index is valid in either.
QModelIndex Grille::indexAt(const QPoint& p) const {
    if (TitresSuperposes() && p.y() >= 0 && p.y() < titres_->height()) return titres_->indexAt(p);
    return QTableWidget::indexAt(p);
}

QRect Grille::visualRect(const QModelIndex& index) const {
    if (TitresSuperposes() && index.isValid() && index.row() < fixedRows_) return titres_->visualRect(index);
    return QTableWidget::visualRect(index);
}

void Grille::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableWidget::scrollTo(index, hint);
    // A row put at the top of the cells (the mouse wheel, one row per notch) is where it was
    // asked to be; a row brought into view otherwise shows below the titles.
    if (hint != PositionAtTop && index.isValid()) degagerDesTitres(index.row());
}

// Scrolling by pixels, titles 40 high and a row at 25 need one step back of 15. Scrolling by rows,
// the bar goes back one row at a time and the position is measured again, rows having different
// heights. The start of the range ends the loop in any case.
void Grille::degagerDesTitres(int r) {
    if (r < fixedRows_) return;
    // A row left under the fixed rows laid over the top: scrolled back until it shows below
    // them (by rows or by pixels, as the grid scrolls).
    QScrollBar* b = verticalScrollBar();
    const int h = hauteurFixes();
    while (b->value() > b->minimum() && rowViewportPosition(r) < h) {
        const int manque = h - rowViewportPosition(r);
        b->setValue(b->value() - (verticalScrollMode() == ScrollPerPixel ? manque : 1));
    }
}

// A negative count becomes 0. The fixed cells are painted again because rows just added have no
// items yet.
void Grille::setRows(int n) {
    setRowCount(std::max(0, n));
    peindreFixes();
}

void Grille::setCols(int n) {
    setColumnCount(std::max(0, n));
    peindreFixes();
}

void Grille::setFixedRows(int n) {
    fixedRows_ = std::max(0, n);
    peindreFixes();
    placerTitres();
}

// Fixed columns get their colour and are passed over by Tab; unlike the fixed rows, they have no
// overlay, so nothing is placed here.
void Grille::setFixedCols(int n) {
    fixedCols_ = std::max(0, n);
    peindreFixes();
}

// A row out of range is ignored. The signal that normally updates the fields is blocked here, so
// they are set by hand and currentCellChanged is not emitted.
void Grille::setRow(int r) {
    if (r < 0 || r >= rowCount()) return;
    row_ = rowSel_ = r;
    const QSignalBlocker bloque(this);
    // col_ may be past the last column after setCols has reduced them. The inner max keeps the
    // upper bound at 0 or more in a grid without columns, as std::clamp requires.
    setCurrentCell(r, std::clamp(col_, 0, std::max(0, columnCount() - 1)));
}

void Grille::setCol(int c) {
    if (c < 0 || c >= columnCount()) return;
    col_ = colSel_ = c;
    const QSignalBlocker bloque(this);
    setCurrentCell(std::clamp(row_, 0, std::max(0, rowCount() - 1)), c);
}

// Keeps the number within the grid without touching the view's selection. To be set after setRow
// and setCol, which bring both ends back to the current cell.
void Grille::setRowSel(int r) { rowSel_ = std::clamp(r, 0, std::max(0, rowCount() - 1)); }
void Grille::setColSel(int c) { colSel_ = std::clamp(c, 0, std::max(0, columnCount() - 1)); }

// rowAt gives -1 when no row lies at the top, as in an empty grid; 0 is returned then.
int Grille::TopRow() const { return std::max(0, rowAt(0)); }
void Grille::setTopRow(int r) {
    // An item is needed to scroll to, so an empty cell gets one here. scrollTo leaves a row put at
    // the top where it is, so clearing it from under the titles is asked for separately.
    if (QTableWidgetItem* i = cellule(r, std::max(0, col_))) {
        scrollToItem(i, QAbstractItemView::PositionAtTop);
        degagerDesTitres(r);
    }
}

// Gives the item of a cell, making it if the cell has none; null only outside the grid. The table
// owns the item once setItem has it. Writers come through here, while const methods get the
// overload below, which creates nothing.
QTableWidgetItem* Grille::cellule(int r, int c) {
    if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount()) return nullptr;
    QTableWidgetItem* i = item(r, c);
    if (!i) {
        i = new QTableWidgetItem;
        i->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // A fixed cell whose item is made after peindreFixes has run still gets the fixed colour.
        if (r < fixedRows_ || c < fixedCols_) i->setBackground(palette().color(QPalette::Button));
        setItem(r, c, i);
    }
    return i;
}

// Null also means a cell not yet written to, so each reader supplies its own default, such as an
// empty text or the grid's font.
const QTableWidgetItem* Grille::cellule(int r, int c) const {
    if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount()) return nullptr;
    return item(r, c);
}

QString Grille::TextMatrix(int r, int c) const {
    const QTableWidgetItem* i = cellule(r, c);
    return i ? i->text() : QString();
}

void Grille::setTextMatrix(int r, int c, const QString& texte) {
    if (QTableWidgetItem* i = cellule(r, c)) i->setText(texte);
}

// Sizes are stored in whole pixels, so a width read back may differ slightly from the twips that
// were set.
double Grille::ColWidth(int c) const { return PixelsEnTwips(columnWidth(c)); }
void Grille::setColWidth(int c, double twips) { if (c >= 0 && c < columnCount()) setColumnWidth(c, pixels(twips)); }
double Grille::RowHeight(int r) const { return PixelsEnTwips(rowHeight(r)); }
// The qualified name reaches the table's version in pixels; unqualified, the call would find this
// method again and never end.
void Grille::setRowHeight(int r, double twips) { if (r >= 0 && r < rowCount()) QTableWidget::setRowHeight(r, pixels(twips)); }

// Positions are measured from the grid's own corner, hence the viewport's offset added to Qt's,
// and they change as the grid scrolls.
double Grille::CellLeft() const { return PixelsEnTwips(columnViewportPosition(col_) + viewport()->x()); }
double Grille::CellTop() const { return PixelsEnTwips(rowViewportPosition(row_) + viewport()->y()); }
double Grille::CellWidth() const { return PixelsEnTwips(columnWidth(col_)); }
double Grille::CellHeight() const { return PixelsEnTwips(rowHeight(row_)); }

QColor Grille::CellBackColor() const {
    const QTableWidgetItem* i = cellule(row_, col_);
    // An item without a brush shows the palette's base colour, so that is the colour returned.
    return i && i->background().style() != Qt::NoBrush ? i->background().color() : palette().color(QPalette::Base);
}
void Grille::setCellBackColor(const QColor& c) { if (auto* i = cellule(row_, col_)) i->setBackground(c); }

QString Grille::CellFontName() const {
    const QTableWidgetItem* i = cellule(row_, col_);
    return i ? i->font().family() : font().family();
}
void Grille::setCellFontName(const QString& nom) {
    // The item gives its font by value: the copy is changed, then set again, which keeps its size
    // and weight.
    if (auto* i = cellule(row_, col_)) { QFont f = i->font(); f.setFamily(nom); i->setFont(f); }
}
double Grille::CellFontSize() const {
    const QTableWidgetItem* i = cellule(row_, col_);
    return i ? i->font().pointSizeF() : font().pointSizeF();
}
void Grille::setCellFontSize(double points) {
    if (auto* i = cellule(row_, col_); i && points > 0) { QFont f = i->font(); f.setPointSizeF(points); i->setFont(f); }
}
bool Grille::CellFontBold() const {
    const QTableWidgetItem* i = cellule(row_, col_);
    return i && i->font().bold();
}
void Grille::setCellFontBold(bool gras) {
    if (auto* i = cellule(row_, col_)) { QFont f = i->font(); f.setBold(gras); i->setFont(f); }
}

// The code is three times the horizontal place (left 0, centre 1, right 2) plus the vertical one
// (top 0, middle 1, bottom 2): right and middle give 2 * 3 + 1 = 7. No vertical flag counts as
// middle.
int Grille::CellAlignment() const {
    const QTableWidgetItem* i = cellule(row_, col_);
    const int a = i ? i->textAlignment() : int(Qt::AlignLeft | Qt::AlignVCenter);
    const int h = (a & Qt::AlignHCenter) ? 1 : (a & Qt::AlignRight) ? 2 : 0;
    const int v = (a & Qt::AlignTop) ? 0 : (a & Qt::AlignBottom) ? 2 : 1;
    return h * 3 + v;
}

void Grille::setCellAlignment(int code) {
    auto* i = cellule(row_, col_);
    if (!i || code < 0 || code > 8) return;
    static const Qt::Alignment h[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment v[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // The reverse of CellAlignment: 7 / 3 = 2 is right, 7 % 3 = 1 is middle.
    i->setTextAlignment(h[code / 3] | v[code % 3]);
}

// Sorts the rows below the fixed ones on the current column. Modes 2 and 6 are descending, 5 and 6
// heed case; any other mode sorts ascending without case. Texts are compared as texts, so "10"
// comes before "9".
void Grille::setSort(int mode) {
    const int debut = fixedRows_;
    const int n = rowCount() - debut;
    if (n < 2 || col_ < 0 || col_ >= columnCount()) return;
    std::vector<std::vector<QTableWidgetItem*>> lignes(n);
    // takeItem hands the items over to this method until they are set again. Whole items move, so
    // colours, fonts and the row's data follow their text; row heights stay where they were.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < columnCount(); ++c) lignes[r].push_back(takeItem(debut + r, c));
    const Qt::CaseSensitivity casse = (mode == 5 || mode == 6) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool descendant = mode == 2 || mode == 6;
    const int c0 = col_;
    // Strict comparisons in both directions leave rows with equal keys in their previous order.
    std::stable_sort(lignes.begin(), lignes.end(), [&](const auto& a, const auto& b) {
        const QString ta = a[c0] ? a[c0]->text() : QString();
        const QString tb = b[c0] ? b[c0]->text() : QString();
        const int cmp = ta.compare(tb, casse);
        return descendant ? cmp > 0 : cmp < 0;
    });
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < columnCount(); ++c) setItem(debut + r, c, lignes[r][c]);
}

// Empties the texts, titles included; the items stay, with their colours, fonts, alignments and
// row data.
void Grille::Clear() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* i = item(r, c)) i->setText(QString());
}

void Grille::RemoveItem(int r) {
    if (r >= 0 && r < rowCount()) removeRow(r);
}

void Grille::AddItem(const QString& ligne, int r) {
    // A negative position, or one past the end, adds the row at the bottom.
    const int ou = (r < 0 || r > rowCount()) ? rowCount() : r;
    insertRow(ou);
    const QStringList cellules = ligne.split(QLatin1Char('\t'));
    // Fields beyond the last column are dropped: "A", "B", "C" in a grid of 2 columns keep "A" and
    // "B". Missing fields leave their cells without an item.
    for (int c = 0; c < cellules.size() && c < columnCount(); ++c) setTextMatrix(ou, c, cellules[c]);
}

namespace {
// A role of its own on the item of column 0, apart from what is displayed, so the number travels
// with its row when rows are sorted, inserted or removed.
constexpr int kRoleDonneeLigne = Qt::UserRole + 1;
}

// Merges neighbouring titles of equal text, along the rows first, then down the columns. With "A",
// "A", "B" above "C", "D", "B", the two "A" become one cell and the two "B" another. Empty texts
// are not merged. All earlier spans of the grid are removed, even below the titles.
void Grille::Fusionner_Titres(int lignes) {
    clearSpans();
    lignes = std::min(lignes, rowCount());
    const int n = columnCount();
    // Marks the cells taken by a horizontal merge; the vertical pass stops at them, because spans
    // may not overlap.
    std::vector<std::vector<bool>> fusionnee(size_t(std::max(lignes, 0)), std::vector<bool>(size_t(n), false));
    for (int r = 0; r < lignes; ++r) {
        for (int c = 0; c < n;) {
            const QString t = TextMatrix(r, c);
            int fin = c;
            while (!t.isEmpty() && fin + 1 < n && TextMatrix(r, fin + 1) == t) ++fin;
            if (fin > c) {
                setSpan(r, c, 1, fin - c + 1);
                for (int k = c; k <= fin; ++k) fusionnee[size_t(r)][size_t(k)] = true;
            }
            c = fin + 1;
        }
    }
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < lignes;) {
            const QString t = TextMatrix(r, c);
            int fin = r;
            if (!fusionnee[size_t(r)][size_t(c)])
                while (!t.isEmpty() && fin + 1 < lignes && !fusionnee[size_t(fin + 1)][size_t(c)] && TextMatrix(fin + 1, c) == t) ++fin;
            if (fin > r) setSpan(r, c, fin - r + 1, 1);
            r = fin + 1;
        }
    }
    // Comes last, since the overlay copies the spans just set.
    placerTitres();
}

void Grille::mousePressEvent(QMouseEvent* e) {
    // The base class moves the current cell first, so a listener of MouseDown already finds the
    // new row and column.
    QTableWidget::mousePressEvent(e);
    int bouton = 0;
    if (e->button() == Qt::LeftButton) bouton = 1;
    else if (e->button() == Qt::RightButton) bouton = 2;
    else if (e->button() == Qt::MiddleButton) bouton = 4;
    const Qt::KeyboardModifiers m = e->modifiers();
    // One bit per key: Shift 1, Control 2, Alt 4, so Shift with Control gives 3. The buttons above
    // are coded in the same way, with 0 for any other button.
    const int shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    const QPointF p = e->position();
    emit MouseDown(bouton, shift, PixelsEnTwips(p.x()), PixelsEnTwips(p.y()));
}

// 0 stands both for a row without data and for a row outside the grid.
long long Grille::RowData(int r) const {
    const QTableWidgetItem* i = cellule(r, 0);
    return i ? i->data(kRoleDonneeLigne).toLongLong() : 0;
}

void Grille::setRowData(int r, long long valeur) {
    if (QTableWidgetItem* i = cellule(r, 0)) i->setData(kRoleDonneeLigne, valeur);
}

// Goes through cellule, so every fixed cell has an item afterwards. A colour given to a fixed cell
// by setCellBackColor lasts until the next call, which any change to the number of rows, columns
// or fixed ones brings.
void Grille::peindreFixes() {
    const QColor fond = palette().color(QPalette::Button);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (r < fixedRows_ || c < fixedCols_) {
                if (QTableWidgetItem* i = cellule(r, c)) i->setBackground(fond);
            }
}
