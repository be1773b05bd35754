#pragma once
// Qt widgets that stand in for the Windows common controls the forms use, with the members
// the program calls on them: a list with check boxes whose text changes are not tick
// changes, a tree with check boxes addressed by node number, a clickable picture, an image
// list keyed by name, a toolbar whose buttons are addressed by index and key, and the tabs
// of a tab control on several rows.

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStringList>
#include <QToolBar>
#include <QTreeWidget>
#include <vector>

class QAction;
class QKeyEvent;
class QButtonGroup;
class QTabWidget;

// A list box with a check box per item (VB ListBox with Style = checkbox). Items are numbered
// from 0. A tick change, by the user or by code, raises ItemCheck(item); a change of an
// item's text keeps its tick and raises nothing. A change of the current item raises Click().
// The VB key code of a Qt key event (KeyCode of KeyDown: letters and digits are their
// capitals and figures, F1 is 112, the keypad digits 96 to 105 and its * + - . / 106 to 111,
// Shift 16, Ctrl 17, Alt 18, Page Up 33 ... Home 36, Insert 45); 0 for a key that has none,
// punctuation and accented letters included (their characters' numbers are other keys' codes).
int Code_Touche_VB(const QKeyEvent* e);
// The VB Shift argument of KeyDown: 1 Shift, 2 Ctrl, 4 Alt, added.
int Etat_Touches_VB(Qt::KeyboardModifiers m);
// The character a key types, as the Windows-1252 code KeyPress receives (KeyAscii); 0 when the
// key types none. A printable character is its code; Backspace, Tab, Enter, Esc and the Ctrl
// letters are their control codes below 32, as on Windows. Delete types nothing, though the
// window system gives it the text DEL (127); no other control character (DEL, the C1 codes) is
// typed either, and a Ctrl chord without Alt types no printable character (some platforms give
// Ctrl+Z the text "z"); Ctrl with Alt is AltGr, which types its character; Alt without Ctrl
// types none (Touche_Alt).
int Caractere_Tape_VB(const QKeyEvent* e);
// A key held with Alt and without Ctrl: Windows types no character for it (an access key that
// no menu or button has beeps), though X11 gives Alt+E the text "e". AltGr is not one: Windows
// gives it as Ctrl+Alt, X11 without Alt.
bool Touche_Alt(const QKeyEvent* e);

// A form has a default button only when one was made so (VB Default = True). Qt makes every
// push button of a dialog "auto default" and, when the dialog is shown, presses the first of
// them on Enter in a box that does not take Enter itself: a field's Enter would erase fields
// or start a command. Unless a push button of the window is already the default, none is
// auto default after this call.
void Sans_Bouton_Par_Defaut(QWidget& fenetre);

// The text of a multi-line box as it holds it, its lines separated by "\n". (toPlainText would
// give every no-break space as a blank, a character the stored value then loses.)
QString Texte_Boite(const QPlainTextEdit& boite);

// An entry of a sorted list that sorts in alphabetical order as a reader expects it
// (OrdreAlphabetique.h), not in the order of the character codes.
class ElementAlphabetique : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& autre) const override;
};

// A sorted list (setSorted) keeps its entries in alphabetical order (ElementAlphabetique).
class ListeCoches : public QListWidget {
    Q_OBJECT
public:
    explicit ListeCoches(QWidget* parent = nullptr, bool cases = true);

    void AddItem(const QString& texte);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int k) const;
    void setList(int k, const QString& texte);   // the tick stays, no event
    bool Selected(int k) const;                  // ticked
    void setSelected(int k, bool coche);         // ItemCheck when the tick changes
    int ListIndex() const { return currentRow(); }
    void setListIndex(int k);                    // -1: no current item
    void setSorted(bool trie);

signals:
    void ItemCheck(int item);
    void Click();
    // A left click on the item that is already the current one (Click tells a change only).
    void ClickSurCourant();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    void surChangement(QListWidgetItem* item);
    bool cases_;
};

// Relations of TreeView.Nodes.Add, as the Windows control numbers them.
enum : int { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

// A tree view with check boxes (no automatic tri-state). Nodes are numbered from 1 in the
// order they were added, as the Windows control's Nodes collection is. A tick by the user
// raises NodeCheck(node); a tick set by code (setChecked) raises nothing.
class ArbreCoches : public QTreeWidget {
    Q_OBJECT
public:
    explicit ArbreCoches(QWidget* parent = nullptr);

    // Adds a node: relatif = key of an existing node ("" for a root), relation tvwChild or
    // tvwLast/tvwNext (a sibling after it). Returns the node number.
    int Add(const QString& relatif, int relation, const QString& cle, const QString& texte, int image = 0);
    void Clear();
    int NodeCount() const { return static_cast<int>(noeuds_.size()); }
    QTreeWidgetItem* Node(int n) const;          // nullptr outside 1..NodeCount
    int Index(QTreeWidgetItem* item) const;      // 0 when unknown
    int IndexCle(const QString& cle) const;      // 0 when unknown
    QString Text(int n) const;
    QString Key(int n) const;
    bool Checked(int n) const;
    void setChecked(int n, bool coche);          // no NodeCheck
    void setNodeExpanded(int n, bool ouvert);
    void setImageList(const std::vector<QPixmap>* images) { images_ = images; }

signals:
    void NodeCheck(int node);

private:
    std::vector<QTreeWidgetItem*> noeuds_;
    // The tick each node was last told with (NodeCheck) or given by code, by node number from
    // 1: a change of any other data of an item (its text) is no tick change. Kept beside the
    // items, not in them: every change of an item's data makes the tree measure its row again.
    std::vector<char> derniereCoche_;
    const std::vector<QPixmap>* images_ = nullptr;
    bool parCode_ = false;
};

// A multi-line text box with the VB MaxLength: a paste or a drop keeps what fits and raises
// Tronque(true); a typed character or line break beyond the limit is refused, and the text of
// an input method (composed or accented characters) is cut to what fits, raising Tronque(false)
// once per cut (a beep for the keys after). 0 is no limit.
class TexteMultiligne : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TexteMultiligne(QWidget* parent = nullptr);
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int n) { maxLength_ = n; }

signals:
    // Text the user gave was cut at MaxLength: every paste that is cut, and typing past the
    // limit once until the text changes again (keys held against a full box tell nothing
    // more). `colle`: the cut text was pasted or dropped, not typed.
    void Tronque(bool colle);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    int place() const;
    // A typed key or input refused at the limit: told once per cut, else a beep.
    void saisieRefusee();
    int maxLength_ = 0;
    bool saisieCoupeeDite_ = false;
};

// A picture box or image control: shows a picture (stretched or at its own size), raises
// Click() when clicked and Change() when its picture is set.
class ImageVB : public QLabel {
    Q_OBJECT
public:
    explicit ImageVB(QWidget* parent = nullptr);
    void setPicture(const QPixmap& image);       // an empty pixmap clears it
    QPixmap Picture() const { return image_; }
    bool HasPicture() const { return !image_.isNull(); }
    void setStretch(bool etirer);                // true: the picture fills the control
    void setBackColor(const QColor& c);
    QColor BackColor() const;

signals:
    void Click();
    void Change();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void afficher();
    QPixmap image_;
    bool etirer_ = false;
};

// An image list: pictures numbered from 1 and reachable by key. A picture that could not be
// loaded is kept as an empty pixmap, so numbering stays stable and nothing stops.
class ListeImages {
public:
    // Loads a file; returns its number.
    int Add(const QString& cle, const QString& fichier);
    int Add(const QString& cle, const QPixmap& image);
    QPixmap Image(int n) const;                  // empty outside 1..Count
    QPixmap Image(const QString& cle) const;     // empty for an unknown key
    int Count() const { return static_cast<int>(images_.size()); }
    const std::vector<QPixmap>& Images() const { return images_; }
    // The key (Tag) of each picture, in order; "" for a picture added without one.
    const QStringList& Keys() const { return cles_; }

private:
    std::vector<QPixmap> images_;
    QStringList cles_;
};

// Styles of a toolbar button.
enum : int { tbrDefault = 0, tbrCheck = 1, tbrSeparator = 3 };

// A toolbar whose buttons are numbered from 1 (separators included) and carry a key.
// A click raises ButtonClick(button); a check-style button has already changed its state.
class BarreOutils : public QToolBar {
    Q_OBJECT
public:
    explicit BarreOutils(QWidget* parent = nullptr);
    QAction* AjouterBouton(const QString& cle, const QString& infobulle, int style, const QPixmap& image);
    int ButtonCount() const { return static_cast<int>(boutons_.size()); }
    QAction* Button(int n) const;                // nullptr outside 1..ButtonCount
    QAction* Button(const QString& cle) const;
    static QString Key(const QAction* bouton);
    // Pressed state of a check-style button (VB Value 1 = pressed).
    static bool Pressed(const QAction* bouton);
    static void setPressed(QAction* bouton, bool enfonce);  // raises nothing

signals:
    void ButtonClick(QAction* bouton);

private:
    std::vector<QAction*> boutons_;
};

// The tabs of a tab control laid out on several rows, as the Windows tab control shows them
// when their captions are wider than the control (Qt's tab bar would scroll them out of
// sight). The tab control's own bar is hidden; this block of tab buttons, placed above the
// tab control by its form, chooses the current tab and follows it, and is shown and hidden
// with the tab control. The tab control keeps its whole interface (count, tabText,
// currentIndex...).
class LignesOnglets : public QWidget {
    Q_OBJECT
public:
    // parLigne: tabs per row. Built once the tab control holds all its tabs.
    LignesOnglets(QTabWidget* onglets, int parLigne, QWidget* parent = nullptr);
    QAbstractButton* Bouton(int onglet) const;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    QTabWidget* onglets_;
    QButtonGroup* groupe_;
};
