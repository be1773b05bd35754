/*
 * Wraps Qt widgets in controls with Visual Basic style calls and events: tick lists and trees,
 * pictures, toolbars, tab rows and a length-limited text box, plus functions that turn Qt key
 * events into Windows key codes and characters. List rows count from 0, while tree nodes, images
 * and toolbar buttons count from 1, with 0 for no node. The tick controls remember the last known
 * state of each box, because Qt's change signal does not say what changed. Ticks set by code raise
 * ItemCheck in the list but no NodeCheck in the tree. The text box measures the room left before
 * each input and reports what it refuses or cuts.
 */
#include "platform/ControlesVB.h"

#include "platform/OrdreAlphabetique.h"
#include "platform/cp1252.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextDocument>
#include <QMimeData>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHash>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

// ---------------------------------------------------------------- ListeCoches

namespace {
// Role holding the last tick told to the program, so that surChangement can tell a tick from a
// text change. It has the same value as kIndexNoeud without clashing: one is stored on list items,
// the other on tree items.
constexpr int kDerniereCoche = Qt::UserRole + 1;

// Whether an item's check state (its Qt::CheckStateRole value) is Qt::Checked. The state is
// kept as an int: read as one, it is not converted to the enum type as checkState() converts
// it at every call, and the class rules read the ticks of the whole tree many times a tick.
bool Est_Coche(const QVariant& etat) { return etat.toInt() == Qt::Checked; }
constexpr int kIndexNoeud = Qt::UserRole + 1;
constexpr int kCleNoeud = Qt::UserRole + 2;
}

// Qt calls this when it sorts the list, so the order follows Avant_Alphabetique instead of Qt's
// own comparison. It only works for items created as this type, as AddItem does.
bool ElementAlphabetique::operator<(const QListWidgetItem& autre) const {
    return Avant_Alphabetique(text(), autre.text());
}

ListeCoches::ListeCoches(QWidget* parent, bool cases) : QListWidget(parent), cases_(cases) {
    connect(this, &QListWidget::itemChanged, this, &ListeCoches::surChangement);
    // Follows the current row, not the mouse: arrow keys and setListIndex raise Click too, but
    // only when the row really changes.
    connect(this, &QListWidget::currentRowChanged, this, [this](int) { emit Click(); });
}

void ListeCoches::AddItem(const QString& texte) {
    auto* item = new ElementAlphabetique(texte);
    if (cases_) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // Starts equal to the unticked box, so the first tick is seen as a change.
        item->setData(kDerniereCoche, false);
    }
    // Adding a line must raise neither Click nor ItemCheck. In a sorted list the line may land
    // elsewhere than at the end.
    const QSignalBlocker bloque(this);
    addItem(item);
}

void ListeCoches::Clear() {
    {
        // The inner block ends the blocking before the emit below, which would otherwise be
        // swallowed. Click is thus raised by Clear itself, even if the list was already empty.
        const QSignalBlocker bloque(this);
        clear();
    }
    emit Click();
}

QString ListeCoches::List(int k) const {
    const QListWidgetItem* i = item(k);
    return i ? i->text() : QString();
}

void ListeCoches::setList(int k, const QString& texte) {
    // Raises itemChanged as a tick does; surChangement drops it because the tick still equals the
    // last one stored. A row out of range is ignored.
    if (QListWidgetItem* i = item(k)) i->setText(texte);
}

bool ListeCoches::Selected(int k) const {
    const QListWidgetItem* i = item(k);
    return i && cases_ && Est_Coche(i->data(Qt::CheckStateRole));
}

void ListeCoches::setSelected(int k, bool coche) {
    QListWidgetItem* i = item(k);
    if (!i || !cases_) return;
    // When the state changes, this runs surChangement at once, so ItemCheck is emitted before
    // setSelected returns, just as for a tick by the user.
    i->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
    // A tick set while the list's signals are blocked raised no ItemCheck: the last tick
    // follows it all the same, so that the next change by the user is told as a tick change
    // and a later text change is not taken for one.
    const QSignalBlocker bloque(this);
    i->setData(kDerniereCoche, coche);
}

// Any row outside 0 to count() - 1 means no current row.
void ListeCoches::setListIndex(int k) {
    if (k < 0 || k >= count()) {
        setCurrentRow(-1);
        setCurrentItem(nullptr);
    } else {
        setCurrentRow(k);
    }
}

void ListeCoches::setSorted(bool trie) {
    setSortingEnabled(trie);
    // Enabling sorting governs later changes; the lines already there are put in order here. Row
    // numbers read before this call may then point to other lines.
    if (trie) sortItems();
}

void ListeCoches::mousePressEvent(QMouseEvent* e) {
    // Read before the base class moves the current row. With row 2 current, a press on row 5
    // raises Click through currentRowChanged and stops here; a press on row 2 changes no row, so
    // ClickSurCourant is raised instead.
    const int avant = currentRow();
    QListWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton || avant < 0 || currentRow() != avant) return;
    // A press on the empty area leaves the current row as it was; itemAt then gives no item and
    // nothing is emitted.
    if (row(itemAt(e->position().toPoint())) == avant) emit ClickSurCourant();
}

void ListeCoches::surChangement(QListWidgetItem* i) {
    if (!cases_) return;
    const bool coche = Est_Coche(i->data(Qt::CheckStateRole));
    if (i->data(kDerniereCoche).toBool() == coche) return;  // a text change, not a tick
    {
        const QSignalBlocker bloque(this);
        // Stored before the emit, so that a handler which changes the line's text does not have it
        // taken for a second tick. The blocker keeps this write from calling surChangement again.
        i->setData(kDerniereCoche, coche);
    }
    emit ItemCheck(row(i));
}

// ---------------------------------------------------------------- ArbreCoches

ArbreCoches::ArbreCoches(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        // Changes made by Add, Clear and setChecked are not told to the program; only the others
        // go on to the comparison below.
        if (parCode_) return;
        const int n = Index(item);
        if (n == 0 || n > NodeCount()) return;
        const bool coche = Est_Coche(item->data(0, Qt::CheckStateRole));
        if (bool(derniereCoche_[size_t(n - 1)]) == coche) return;
        derniereCoche_[size_t(n - 1)] = coche;
        emit NodeCheck(n);
    });
}

// Adds a node and returns its number. An empty or unknown key in `relatif` gives a top-level node;
// tvwChild puts it last under that node, and any other relation puts it last among that node's
// siblings.
int ArbreCoches::Add(const QString& relatif, int relation, const QString& cle, const QString& texte, int image) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, texte);
    // Without auto-tristate, Qt does not carry a tick to parents or children; each box keeps its
    // own state.
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsAutoTristate);
    const int n = NodeCount() + 1;
    parCode_ = true;
    item->setCheckState(0, Qt::Unchecked);
    item->setData(0, kIndexNoeud, n);
    item->setData(0, kCleNoeud, cle);
    // Image numbers start at 1; a number out of range leaves the node without an icon.
    if (images_ && image >= 1 && image <= static_cast<int>(images_->size())) item->setIcon(0, QIcon((*images_)[image - 1]));
    QTreeWidgetItem* ref = Node(IndexCle(relatif));
    if (!ref) {
        addTopLevelItem(item);
    } else if (relation == tvwChild) {
        ref->addChild(item);
    } else {
        QTreeWidgetItem* parent = ref->parent();
        if (parent) parent->addChild(item); else addTopLevelItem(item);
    }
    parCode_ = false;
    // Entry n - 1 of both vectors must belong to the node whose stored number is n, so they grow
    // together and in the order of the numbers.
    noeuds_.push_back(item);
    derniereCoche_.push_back(false);
    return n;
}

void ArbreCoches::Clear() {
    parCode_ = true;
    // Deletes the items, so the pointers in noeuds_ are dropped right after. Numbering starts
    // again at 1.
    clear();
    noeuds_.clear();
    derniereCoche_.clear();
    parCode_ = false;
}

QTreeWidgetItem* ArbreCoches::Node(int n) const {
    return (n >= 1 && n <= NodeCount()) ? noeuds_[n - 1] : nullptr;
}

int ArbreCoches::Index(QTreeWidgetItem* item) const { return item ? item->data(0, kIndexNoeud).toInt() : 0; }

// Searches in order of creation: with duplicate keys the oldest node wins. 0 means not found, and
// an empty key is never found.
int ArbreCoches::IndexCle(const QString& cle) const {
    if (cle.isEmpty()) return 0;
    for (int n = 1; n <= NodeCount(); ++n)
        if (noeuds_[n - 1]->data(0, kCleNoeud).toString() == cle) return n;
    return 0;
}

QString ArbreCoches::Text(int n) const { return Node(n) ? Node(n)->text(0) : QString(); }
QString ArbreCoches::Key(int n) const { return Node(n) ? Node(n)->data(0, kCleNoeud).toString() : QString(); }
bool ArbreCoches::Checked(int n) const {
    const QTreeWidgetItem* item = Node(n);
    return item && Est_Coche(item->data(0, Qt::CheckStateRole));
}

void ArbreCoches::setChecked(int n, bool coche) {
    if (QTreeWidgetItem* item = Node(n)) {
        parCode_ = true;
        item->setCheckState(0, coche ? Qt::Checked : Qt::Unchecked);
        // The handler skips changes made by code, so the state is recorded here. Otherwise, after
        // a tick set by code, the user's untick would compare false with an old false and
        // NodeCheck would be lost.
        derniereCoche_[size_t(n - 1)] = coche;
        parCode_ = false;
    }
}

void ArbreCoches::setNodeExpanded(int n, bool ouvert) {
    if (QTreeWidgetItem* item = Node(n)) item->setExpanded(ouvert);
}

// ---------------------------------------------------------------- ImageVB

ImageVB::ImageVB(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

void ImageVB::setPicture(const QPixmap& image) {
    // The picture is kept at its own size and each stretch starts from it, so repeated resizing
    // does not degrade it.
    image_ = image;
    afficher();
    emit Change();
}

void ImageVB::setStretch(bool etirer) {
    etirer_ = etirer;
    afficher();
}

void ImageVB::setBackColor(const QColor& c) {
    // A label does not fill its background by default; without this the colour would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
}

QColor ImageVB::BackColor() const { return palette().color(QPalette::Window); }

void ImageVB::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit Click();
    QLabel::mousePressEvent(e);
}

void ImageVB::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    // Only a stretched picture depends on the size of the control.
    if (etirer_) afficher();
}

void ImageVB::afficher() {
    if (image_.isNull()) {
        clear();
    } else if (etirer_ && width() > 0 && height() > 0) {
        // The same picture at the same size is scaled once (pictograms placed again and again).
        static QHash<QString, QPixmap> mises;
        // cacheKey changes with the pixmap's content, so a modified picture cannot find an old
        // scaled copy.
        const QString cle = QString::number(image_.cacheKey()) + u'/' + QString::number(width()) + u'x' + QString::number(height());
        auto it = mises.constFind(cle);
        if (it == mises.constEnd()) {
            // The cache is shared by all the ImageVB controls. It is emptied whole when a new
            // entry is needed and 65 are held; `it` is set again by the insertion that follows.
            if (mises.size() > 64) mises.clear();
            it = mises.insert(cle, image_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        setPixmap(*it);
    } else {
        setPixmap(image_);
    }
}

// ---------------------------------------------------------------- ListeImages

int ListeImages::Add(const QString& cle, const QString& fichier) { return Add(cle, QPixmap(fichier)); }

int ListeImages::Add(const QString& cle, const QPixmap& image) {
    // Pictures and keys share the same positions, so both are appended together; the count
    // returned is the new picture's number from 1.
    images_.push_back(image);
    cles_.append(cle);
    return Count();
}

QPixmap ListeImages::Image(int n) const { return (n >= 1 && n <= Count()) ? images_[n - 1] : QPixmap(); }

QPixmap ListeImages::Image(const QString& cle) const {
    // With duplicate keys the first one added is found.
    const int i = cles_.indexOf(cle);
    return i < 0 ? QPixmap() : images_[i];
}

// ---------------------------------------------------------------- BarreOutils

BarreOutils::BarreOutils(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(24, 24));
}

QAction* BarreOutils::AjouterBouton(const QString& cle, const QString& infobulle, int style, const QPixmap& image) {
    QAction* a = nullptr;
    if (style == tbrSeparator) {
        a = addSeparator();
    } else {
        a = addAction(QIcon(image), infobulle);
        a->setToolTip(infobulle);
        a->setCheckable(style == tbrCheck);
        // triggered comes from the user's action, not from setChecked, so setPressed raises no
        // ButtonClick.
        connect(a, &QAction::triggered, this, [this, a] { emit ButtonClick(a); });
    }
    a->setData(cle);
    a->setObjectName(cle.isEmpty() ? QStringLiteral("separateur") : cle);
    // Separators are stored too and take a number: in button, separator, button, the last one is
    // Button(3).
    boutons_.push_back(a);
    return a;
}

QAction* BarreOutils::Button(int n) const { return (n >= 1 && n <= ButtonCount()) ? boutons_[n - 1] : nullptr; }

QAction* BarreOutils::Button(const QString& cle) const {
    for (QAction* a : boutons_)
        if (a->data().toString() == cle) return a;
    return nullptr;
}

QString BarreOutils::Key(const QAction* bouton) { return bouton ? bouton->data().toString() : QString(); }

bool BarreOutils::Pressed(const QAction* bouton) { return bouton && bouton->isCheckable() && bouton->isChecked(); }

void BarreOutils::setPressed(QAction* bouton, bool enfonce) {
    if (!bouton) return;
    const QSignalBlocker bloque(bouton);
    bouton->setChecked(enfonce);
}

// ------------------------------------------------------------------------------ tab rows

LignesOnglets::LignesOnglets(QTabWidget* onglets, int parLigne, QWidget* parent)
    : QWidget(parent), onglets_(onglets), groupe_(new QButtonGroup(this)) {
    auto* grille = new QGridLayout(this);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setSpacing(0);
    // Avoids a division by zero when the buttons are placed.
    parLigne = std::max(1, parLigne);
    for (int i = 0; i < onglets->count(); ++i) {
        auto* b = new QToolButton(this);
        b->setText(onglets->tabText(i));
        b->setCheckable(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The button's id is its tab index, which the connections below rely on. Tabs must exist
        // before this constructor runs: later ones get no button.
        groupe_->addButton(b, i);
        // With 4 per row, tab 6 goes to row 1, column 2, both counted from 0.
        grille->addWidget(b, i / parLigne, i % parLigne);
    }
    groupe_->setExclusive(true);
    if (QAbstractButton* b = groupe_->button(onglets->currentIndex())) b->setChecked(true);
    // idClicked is raised by clicks only, so checking a button when the tab changes does not loop
    // back here.
    connect(groupe_, &QButtonGroup::idClicked, onglets, &QTabWidget::setCurrentIndex);
    connect(onglets, &QTabWidget::currentChanged, this, [this](int i) {
        if (QAbstractButton* b = groupe_->button(i)) b->setChecked(true);
    });
    onglets->tabBar()->hide();
    // isHidden tells an explicit hide; isVisible would also be false while the window is not yet
    // shown.
    setVisible(!onglets->isHidden());
    onglets->installEventFilter(this);
}

QAbstractButton* LignesOnglets::Bouton(int onglet) const { return groupe_->button(onglet); }

bool LignesOnglets::eventFilter(QObject* objet, QEvent* e) {
    if (objet == onglets_) {
        // These events follow the tab widget being shown or hidden within its parent, even while
        // the window itself is hidden.
        if (e->type() == QEvent::ShowToParent) setVisible(true);
        else if (e->type() == QEvent::HideToParent) setVisible(false);
    }
    return QWidget::eventFilter(objet, e);
}

TexteMultiligne::TexteMultiligne(QWidget* parent) : QPlainTextEdit(parent) {
    // Any change of the text makes the next refusal worth a full notice again.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { saisieCoupeeDite_ = false; });
}

void TexteMultiligne::saisieRefusee() {
    // The first refusal emits Tronque; the next ones, such as a key held down, only beep until the
    // text changes. The flag is set before the emit, so a refusal during the handler beeps as
    // well.
    if (saisieCoupeeDite_) {
        QApplication::beep();
        return;
    }
    saisieCoupeeDite_ = true;
    emit Tronque(false);
}

// Characters that can still go in. The document counts a final paragraph mark, hence the - 1, and
// the selection counts as free since typing replaces it: limit 10, 10 characters, 3 selected gives
// 3. Negative if the text already exceeds the limit; meaningless without a limit.
int TexteMultiligne::place() const {
    const int longueur = document()->characterCount() - 1;
    return maxLength_ - longueur + int(textCursor().selectedText().size());
}

void TexteMultiligne::insertFromMimeData(const QMimeData* source) {
    if (maxLength_ <= 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString texte = source->text();
    // The floor of 0 matters: QString::left returns the whole string for a negative length.
    const int reste = std::max(0, place());
    textCursor().insertText(texte.left(reste));
    ensureCursorVisible();
    if (texte.size() > reste) emit Tronque(true);
}

void TexteMultiligne::keyPressEvent(QKeyEvent* e) {
    // A line break is one character of the box and of the file (Chr(160)) like any other.
    const bool saut = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Keys whose text is empty or a control character, such as arrows or Backspace, are not
    // counted and still work in a full box.
    const bool caractere = !e->text().isEmpty() && e->text().at(0).isPrint();
    if (maxLength_ > 0 && (saut || caractere) && place() < (caractere ? e->text().size() : 1)) {
        e->accept();
        saisieRefusee();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TexteMultiligne::inputMethodEvent(QInputMethodEvent* e) {
    const int reste = std::max(0, place());
    if (maxLength_ <= 0 || e->commitString().size() <= reste) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    // The event cannot be shortened in place, so a copy carries the part that fits, with the same
    // composition text and replacement range.
    QInputMethodEvent coupe(e->preeditString(), e->attributes());
    coupe.setCommitString(e->commitString().left(reste), e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&coupe);
    // The base class only accepted the copy; the original must be accepted too.
    e->accept();
    saisieRefusee();
}

int Code_Touche_VB(const QKeyEvent* e) {
    const int k = e->key();
    // Windows numbers F1 to F24 in sequence from 112, so F5 gives 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Meta: return 91;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: break;
    }
    // Tested before the plain digits, since Qt gives both the same key: 5 is 101 on the keypad and
    // 53 on the main row.
    if (e->modifiers() & Qt::KeypadModifier) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9) return 96 + (k - Qt::Key_0);
        switch (k) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    // For these keys Qt's values equal the Windows codes: A is 65 in both, with or without Shift.
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z)) return k;
    // Other keys without a character (Qt numbers them from 0x01000000) have no code here: their
    // low byte would read as another key (Shift as Space, Home as Shift). Nor have the keys of
    // punctuation and accented letters, which Qt numbers by their character: read as a Windows
    // key code, "'" would be Right, "(" Down, "%" Left, "&" Up, "." Delete, "$" Home, and a
    // grid's editor would commit the cell and move on, or empty it, instead of typing them.
    return 0;
}

// The modifiers add up as bits: Shift with Ctrl gives 3.
int Etat_Touches_VB(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

QString Texte_Boite(const QPlainTextEdit& boite) {
    // toPlainText would turn non-breaking spaces into ordinary ones; the raw text keeps them. Each
    // separator becomes one character, so the length does not change.
    QString t = boite.document()->toRawText();
    t.replace(QChar::ParagraphSeparator, u'\n');
    t.replace(QChar::LineSeparator, u'\n');
    return t;
}

int Caractere_Tape_VB(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Delete || e->text().isEmpty()) return 0;
    const QChar c = e->text().at(0);
    // Enter gives 13 and Backspace 8; control characters from 127 up give 0.
    if (c.category() == QChar::Other_Control) return c.unicode() < 32 ? c.unicode() : 0;
    // Ctrl with Alt is let through, because Windows reports AltGr that way and AltGr types
    // characters.
    if ((e->modifiers() & Qt::ControlModifier) && !(e->modifiers() & Qt::AltModifier)) return 0;
    if (Touche_Alt(e)) return 0;
    return AscCp1252(c);
}

bool Touche_Alt(const QKeyEvent* e) {
    return (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier;
}

void Sans_Bouton_Par_Defaut(QWidget& fenetre) {
    const QList<QPushButton*> boutons = fenetre.findChildren<QPushButton*>();
    // Dialog buttons are auto-default in Qt, so Enter in a field could press one. If a button was
    // chosen as default, nothing is changed; otherwise the buttons present now lose the property,
    // and those added later keep it.
    if (std::any_of(boutons.begin(), boutons.end(), [](const QPushButton* b) { return b->isDefault(); })) return;
    for (QPushButton* b : boutons) b->setAutoDefault(false);
}
