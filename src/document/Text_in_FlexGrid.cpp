/*
 * Turns key presses in a grid into edits of its current cell, made in one widget laid over that
 * cell. Grid_KeyDown and textBox_in_Grid record the cell in the shared globals, choose the
 * editor's starting text and show it; TextBox_KeyDown then takes the editor's keys and either
 * writes the text back or drops it. Text going back into a cell passes through TextBox_to_Grid,
 * which writes to the grid's current cell, so the current cell must be right before it is called.
 * The globals are shared by every grid served, so they describe only the latest edit begun.
 */
#include "document/Text_in_FlexGrid.h"

#include "document/Outils_Texte.h"
#include "platform/ControlesVB.h"
#include "platform/ErreurVB.h"
#include "platform/Grille.h"
#include "platform/SaisieStockable.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

// These start at 0, which is also a valid index, so they cannot tell whether an edit is under way;
// the editor's visibility is what the code tests for that.
int Ligne_Cellule = 0;
int Colonne_Cellule = 0;
QString Texte_Cellule;

namespace {

constexpr int kCtrl = 2;

// A cell holds one stored value on one line: its editor holds one line, whatever the kind of
// box, and a line end pasted into it becomes a blank with a word.
void Editeur_Une_Ligne(QWidget& editeur) {
    Une_Seule_Ligne(&editeur);
    // An editable list types into a line edit of its own, which needs the one-line rule too;
    // lineEdit() is null for a list that is not editable.
    if (auto* c = qobject_cast<QComboBox*>(&editeur); c && c->lineEdit()) Une_Seule_Ligne(c->lineEdit());
}

// A list without a line edit answers 0, the same as a caret at the start, so Left in
// TextBox_KeyDown commits at once there.
int Curseur(const QWidget& e) {
    if (auto* l = qobject_cast<const QLineEdit*>(&e)) return l->cursorPosition();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(&e)) return p->textCursor().position();
    if (auto* t = qobject_cast<const QTextEdit*>(&e)) return t->textCursor().position();
    if (auto* c = qobject_cast<const QComboBox*>(&e)) return c->lineEdit() ? c->lineEdit()->cursorPosition() : 0;
    return 0;
}

// Puts the caret at `position`, or after the text when it is beyond it.
void Placer_Curseur(QWidget& e, int position) {
    // The wanted position is brought into 0..length: for "abc", 1000000 becomes 3 and -1 becomes
    // 0.
    const int n = static_cast<int>(Texte_Editeur(e).size());
    const int p = std::clamp(position, 0, n);
    if (auto* l = qobject_cast<QLineEdit*>(&e)) {
        l->setCursorPosition(p);
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(&e)) {
        QTextCursor c = pt->textCursor();
        // characterCount() also counts the document's final block end, so the last valid position
        // is one less: "abc" counts 4 and allows 0 to 3. A position beyond that would be refused
        // by the text cursor.
        c.setPosition(std::min(p, pt->document()->characterCount() - 1));
        pt->setTextCursor(c);
    } else if (auto* t = qobject_cast<QTextEdit*>(&e)) {
        QTextCursor c = t->textCursor();
        c.setPosition(std::min(p, t->document()->characterCount() - 1));
        t->setTextCursor(c);
    } else if (auto* cb = qobject_cast<QComboBox*>(&e); cb && cb->lineEdit()) {
        cb->lineEdit()->setCursorPosition(p);
    }
}

// Text is set together with WindowText and ButtonText because a widget that is not a plain text
// box, such as a drop-down list, may draw its text with one of those roles.
void Fixer_Couleur(QWidget& e, QPalette::ColorRole role, const QColor& couleur) {
    QPalette p = e.palette();
    p.setColor(role, couleur);
    if (role == QPalette::Text) {
        p.setColor(QPalette::WindowText, couleur);
        p.setColor(QPalette::ButtonText, couleur);
    }
    e.setPalette(p);
}

bool Colonne_Cachee(const Grille& g) {
    // The bounds are tested first, so the grid is asked about a column's state and width only when
    // that column exists; a grid without a current column (-1) counts as hidden.
    return g.Col() < 0 || g.Col() >= g.Cols() || g.isColumnHidden(g.Col()) || g.columnWidth(g.Col()) <= 0;
}

// Lays the editor over the current cell. The cell's place is taken in the grid's viewport
// and carried to the editor's parent, whichever widget that is.
void Placer_Editeur(Grille& g, QWidget& e, bool hauteur) {
    const int r = g.Row(), c = g.Col();
    QPoint coin(g.columnViewportPosition(c), g.rowViewportPosition(r));
    coin = g.viewport()->mapToGlobal(coin);
    if (QWidget* parent = e.parentWidget()) coin = parent->mapFromGlobal(coin);
    const int largeur = g.columnWidth(c);
    const int haut = hauteur ? g.rowHeight(r) : e.height();
    e.setGeometry(coin.x(), coin.y(), largeur, haut);
}

void Montrer_Editeur(QWidget& e) {
    Fixer_Couleur(e, QPalette::Text, QColor(255, 0, 0));
    e.show();
    // The editor is raised so that a sibling widget, the grid included, does not cover it.
    e.raise();
    e.setFocus(Qt::OtherFocusReason);
}

// The text of the editor as the code asks: 8 empties it, a printable code gives that one
// character; true when the code was one of those two.
bool Texte_Selon_Code(QWidget& e, int code) {
    if (code == 8) {
        Fixer_Texte_Editeur(e, QString());
        return true;
    }
    // Codes 0 to 32 other than 8 change nothing and give false, which is why callers pass 32 to
    // mean "no character": 65 puts "A", 32 leaves the choice of text to the caller. Codes above
    // 255 are taken as Unicode characters directly, the others go through Chr.
    if (code < 0 || code > 32) {
        Fixer_Texte_Editeur(e, code > 255 ? QString(QChar(code)) : Chr(code));
        return true;
    }
    return false;
}

// Ends the editing with the text written into the edited cell, the focus back on the grid.
void Valider(Grille& g, QWidget& e) {
    // The edited column is made current again first, since the text is written to the current cell
    // and the caller then moves one step from there. The focus change and its pending events are
    // handled before the editor is hidden; user input is held back meanwhile, so another key
    // cannot start a second commit in the middle.
    g.setCol(Colonne_Cellule);
    TextBox_to_Grid(g, e);
    g.setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    e.hide();
}

bool Touche_Saisie(int touche, int shift) {
    if (touche >= 48 && touche <= 57) return true;
    if (touche >= 96 && touche <= 111) return true;
    if (touche >= 65 && touche <= 90) return !((touche == 67 || touche == 86) && shift == kCtrl);
    return false;
}

// An exception that is not an ErreurVB has no number and is shown with 0 and its what() text. The
// line shown is the step counter kept by the caller, not a position in the source.
void Signaler(const std::exception& erreur, int ligne, const QString& procedure, const QString& fin) {
    const auto* vb = dynamic_cast<const ErreurVB*>(&erreur);
    const QString numero = QString::number(vb ? vb->Number() : 0);
    const QString description = vb ? vb->Description() : QString::fromUtf8(erreur.what());
    MsgBox(QStringLiteral("Erreur n°") + numero + QStringLiteral(" (") + description + QStringLiteral(") ") + QStringLiteral("\r\n") +
               QStringLiteral("à la ligne ") + QString::number(ligne) + QStringLiteral(" dans la procédure ") + procedure + fin,
           vbCritical, QStringLiteral("Kordavin - Erreur d'exécution"));
}

}  // namespace

QString Texte_Presse_Papiers(QWidget& editeur) {
    Editeur_Une_Ligne(editeur);
    const QClipboard* c = QGuiApplication::clipboard();
    return c ? Texte_Colle_Stockable(&editeur, c->text()) : QString();
}

QString Texte_Editeur(const QWidget& e) {
    if (auto* l = qobject_cast<const QLineEdit*>(&e)) return l->text();
    // A multi-line box's raw text: its plain text would give a no-break space as a blank.
    if (auto* p = qobject_cast<const QPlainTextEdit*>(&e)) return Texte_Boite(*p);
    if (auto* t = qobject_cast<const QTextEdit*>(&e)) {
        // Raw text marks block ends and line breaks with Unicode separators, so both are turned
        // into \n here; in return, no-break spaces survive.
        QString r = t->document()->toRawText();
        r.replace(QChar::ParagraphSeparator, u'\n');
        r.replace(QChar::LineSeparator, u'\n');
        return r;
    }
    if (auto* c = qobject_cast<const QComboBox*>(&e)) return c->currentText();
    return QString();
}

void Fixer_Texte_Editeur(QWidget& e, const QString& texte) {
    if (auto* l = qobject_cast<QLineEdit*>(&e)) {
        l->setText(texte);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(&e)) {
        p->setPlainText(texte);
    } else if (auto* t = qobject_cast<QTextEdit*>(&e)) {
        t->setPlainText(texte);
    } else if (auto* c = qobject_cast<QComboBox*>(&e)) {
        if (c->isEditable()) {
            c->setEditText(texte);
        } else {
            // A drop-down list takes only one of its entries.
            const int k = c->findText(texte, Qt::MatchFixedString | Qt::MatchCaseSensitive);
            // findText gives -1 when no entry matches. That index is applied only for an empty
            // text, where it clears the choice; any other unknown text leaves the present entry
            // selected.
            if (k >= 0 || texte.isEmpty()) c->setCurrentIndex(k);
        }
    }
}

void Show_TextBox(Grille& g, QWidget& e, int code) {
    Editeur_Une_Ligne(e);
    Texte_Selon_Code(e, code);
    // The editor's text has already been set at this point; for a hidden column only the
    // recording, placing and showing are skipped.
    if (Colonne_Cachee(g)) return;
    Ligne_Cellule = g.Row();
    Colonne_Cellule = g.Col();
    // A drop-down list keeps its own height.
    Placer_Editeur(g, e, qobject_cast<QComboBox*>(&e) == nullptr);
    Montrer_Editeur(e);
}

void Show_TextBox_Multiline(Grille& g, QWidget& e, int code) {
    Editeur_Une_Ligne(e);
    if (!Texte_Selon_Code(e, code)) {
        const QString brut = g.Text();
        const QString t = Trim(brut);
        Fixer_Texte_Editeur(e, t.isEmpty() ? brut : t);
    }
    Placer_Curseur(e, 1000000);
    if (Colonne_Cachee(g)) return;
    Placer_Editeur(g, e, true);
    Montrer_Editeur(e);
}

QString Valeur_Editeur(const QWidget& e) { return Valeur_De_Cellule(Texte_Editeur(e)); }

void TextBox_to_Grid(Grille& g, QWidget& e) { g.setText(Valeur_Editeur(e)); }

void Double_Clic_Edition(Grille& g, QWidget& e) {
    if (e.isVisible()) {
        e.resize(e.width(), g.rowHeight(g.Row()));
        TextBox_KeyDown(g, e, 13, 0);
        g.setRow(Ligne_Cellule);
        g.setCol(Colonne_Cellule);
        // The commit hides the editor, so it is visible here only if a handler run meanwhile
        // showed it again; that edit then goes on instead of being restarted.
        if (e.isVisible()) return;
    }
    Show_TextBox_Multiline(g, e, 32);
}

void TextBox_KeyDown(Grille& g, QWidget& e, int touche, int shift) {
    Q_UNUSED(shift);
    switch (touche) {
    case 13:
        // The text goes into the cell first: the form's loss-of-focus handler, which runs when
        // the grid takes the focus, has the last word on what the cell keeps.
        TextBox_to_Grid(g, e);
        g.setFocus(Qt::OtherFocusReason);
        e.hide();
        break;
    case 27:
        g.setFocus(Qt::OtherFocusReason);
        e.hide();
        break;
    case 37:
        if (Curseur(e) != 0) break;
        Valider(g, e);
        // The commit is made even where no move is possible: with one fixed column, column 2 moves
        // to 1, while column 1 is written and stays current.
        if (g.Col() > g.FixedCols()) g.setCol(g.Col() - 1);
        break;
    case 38:
        Valider(g, e);
        if (g.Row() > g.FixedRows()) g.setRow(g.Row() - 1);
        break;
    case 39:
        // With "abc" in the editor, a caret at 2 leaves the key to the editor and a caret at 3
        // commits and moves right.
        if (Curseur(e) < Texte_Editeur(e).size()) break;
        Valider(g, e);
        if (g.Col() < g.Cols() - 1) g.setCol(g.Col() + 1);
        break;
    case 40:
        Valider(g, e);
        if (g.Row() < g.Rows() - 1) g.setRow(g.Row() + 1);
        break;
    default:
        break;
    }
}

void Grid_KeyDown(Grille& g, QWidget& e, int touche, int shift) {
    // Step shown in an error message: 2 while the current cell is being read, 3 for everything
    // after.
    int ligne = 2;
    try {
        // Recorded here because Show_TextBox_Multiline does not do it, and Valider and
        // Double_Clic_Edition rely on it.
        Ligne_Cellule = g.Row();
        Colonne_Cellule = g.Col();
        ligne = 3;
        auto fond = [&] { Fixer_Couleur(e, QPalette::Base, g.CellBackColor()); };
        if (touche == 8) {
            Show_TextBox_Multiline(g, e, 8);
        } else if (touche == 32 || touche == 113) {
            Texte_Cellule = g.Text();
            fond();
            Show_TextBox_Multiline(g, e, 32);
        } else if (touche == 46) {
            Texte_Cellule = g.Text();
            Fixer_Texte_Editeur(e, QString());
            g.setText(QString());
            e.hide();
            // The recorded cell is made current again in case a handler run by the clearing or the
            // hiding moved it.
            g.setRow(Ligne_Cellule);
            g.setCol(Colonne_Cellule);
            g.setFocus(Qt::OtherFocusReason);
        } else if (touche == 67 && shift == kCtrl) {
            if (QClipboard* c = QGuiApplication::clipboard()) c->setText(Trim(g.Text()));
        } else if (touche == 86 && shift == kCtrl) {
            const QString colle = Texte_Presse_Papiers(e);
            // A blank paste stops before the editor or the cell is touched, so the cell keeps its
            // value.
            if (Trim(colle).isEmpty()) return;
            fond();
            Show_TextBox_Multiline(g, e, 8);
            // Handlers waiting on the editor's showing and focus run now, before the pasted text
            // is set, so they cannot act on it or replace it afterwards.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            Fixer_Texte_Editeur(e, colle);
            // The pasted text is committed at once, as Enter in the editor would.
            if (e.isVisible()) TextBox_KeyDown(g, e, 13, 0);
        } else if (Touche_Saisie(touche, shift)) {
            // An editor already open keeps its text; opening it again would reload the cell's text
            // over what was typed.
            if (e.isVisible()) return;
            fond();
            Show_TextBox_Multiline(g, e, 32);
        }
    } catch (const std::exception& erreur) {
        Signaler(erreur, ligne, QStringLiteral("Grid_KeyDown"), QStringLiteral(" du module Text_in_FlexGrid."));
    }
}

// Same key tests as Grid_KeyDown, but it opens with Show_TextBox, which does not load the cell's
// text, and it leaves the editor's background alone.
void textBox_in_Grid(Grille& g, QWidget& e, int touche, int shift) {
    int ligne = 2;
    try {
        Ligne_Cellule = g.Row();
        Colonne_Cellule = g.Col();
        ligne = 3;
        if (touche == 8) {
            Show_TextBox(g, e, 8);
        } else if (touche == 32 || touche == 113) {
            Texte_Cellule = g.Text();
            Show_TextBox(g, e, 32);
        } else if (touche == 46) {
            Texte_Cellule = g.Text();
            // An already empty cell ends here, with the editor's text untouched.
            if (Texte_Cellule.isEmpty()) return;
            Fixer_Texte_Editeur(e, QString());
            g.setText(QString());
        } else if (touche == 67 && shift == kCtrl) {
            if (QClipboard* c = QGuiApplication::clipboard()) c->setText(Trim(g.Text()));
        } else if (touche == 86 && shift == kCtrl) {
            const QString colle = Texte_Presse_Papiers(e);
            if (Trim(colle).isEmpty()) return;
            Show_TextBox(g, e, 8);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // The text is only placed in the editor; it reaches the cell when the edit is
            // committed.
            Fixer_Texte_Editeur(e, colle);
        } else if (Touche_Saisie(touche, shift)) {
            if (e.isVisible()) return;
            Show_TextBox(g, e, 32);
        }
    } catch (const std::exception& erreur) {
        Signaler(erreur, ligne, QStringLiteral("textBox_in_Grid"),
                 QStringLiteral(" du module modKordavin.") + QStringLiteral("\r\n") +
                     QStringLiteral("Contactez l'auteur pour résoudre ce problème."));
    }
}
