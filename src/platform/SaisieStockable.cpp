#include "platform/SaisieStockable.h"

#include "platform/ControlesVB.h"
#include "platform/FiltreGlobal.h"
#include "platform/MaskedEdit.h"
#include "platform/RuntimeVB.h"
#include "platform/cp1252.h"
#include "platform/dialogues.h"
#include "platform/lignes.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kUneLigne = "kordavinUneSeuleLigne";
constexpr const char* kUneLigneSaisie = "kordavinUneLigneSaisie";

bool modifiable(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLineEdit*>(w)) return !l->isReadOnly();
    if (const auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) return !p->isReadOnly();
    return false;
}

// The text box that an event sent to `o` is for: the box itself (keys, input methods, a line
// box's mouse and drops), or the box whose viewport `o` is (the mouse and drops of a multi-line
// box); null for anything else and for a box the user cannot change.
QWidget* boite(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return nullptr;
    if (modifiable(w)) return w;
    // An editable combo box keeps the focus and hands the keys to its line itself.
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable() && c->lineEdit() && modifiable(c->lineEdit()))
        return c->lineEdit();
    auto* zone = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
    if (zone && zone->viewport() == w && modifiable(zone)) return zone;
    return nullptr;
}

// A spin box the user can type in (its line takes the keys from it, past the filters).
bool boiteNombre(QObject* o) {
    const auto* b = qobject_cast<const QAbstractSpinBox*>(o);
    return b && !b->isReadOnly();
}

// The menu "Coller" of a text box: the box's standard menu has the box for parent.
QMenu* menuDeBoite(QObject* o) {
    auto* m = qobject_cast<QMenu*>(o);
    return m && boite(m->parentWidget()) ? m : nullptr;
}

// While an entry is handed on to its box: the event that must pass the filter.
QEvent* g_renvoye = nullptr;

void renvoyer(QObject* o, QEvent* e) {
    QEvent* avant = g_renvoye;
    g_renvoye = e;
    QCoreApplication::sendEvent(o, e);
    g_renvoye = avant;
}

// The line mark of a box, kept by the box as a child object (it goes with the box).
class MarqueBoite : public QObject {
public:
    MarqueBoite(QWidget* boite, std::function<QChar()> marque) : QObject(boite), marque_(std::move(marque)) {}
    QChar marque() const { return marque_ ? marque_() : QChar(); }

private:
    std::function<QChar()> marque_;
};

constexpr const char* kNombre = "kordavinEntreeNombre";

// The word a box that takes only a number gives for a refused entry, kept by the box.
class RefusNombre : public QObject {
public:
    RefusNombre(QWidget* boite, std::function<void(const QString&)> refuser) : QObject(boite), refuser_(std::move(refuser)) {}
    void refuser(const QString& c) const {
        if (refuser_) refuser_(c);
    }

private:
    std::function<void(const QString&)> refuser_;
};

const RefusNombre* refusNombre(const QWidget* boite) {
    if (!boite || !boite->property(kNombre).toBool()) return nullptr;
    for (const QObject* o : boite->children())
        if (const auto* r = dynamic_cast<const RefusNombre*>(o)) return r;
    return nullptr;
}

// What an entry into `boite` keeps of `texte`: without the characters that cannot be stored
// (counted in `retires`), without the box's line mark (counted in `marques`); in a box that
// holds one line, as one cell's value (the mark taken out first: it is no line end). A box that
// takes only a number takes the number or nothing (`refuse` then names the character).
struct Retenu {
    QString propre;
    qsizetype retires = 0, marques = 0, lignes = 0, controles = 0;
    QChar marque;
    bool colle = true;
    bool espaces = false;  // the marks became ordinary spaces (a one-line box's no-break spaces)
    QString laisses;  // what a masked box's paste left out
    QString refuse;   // a number box: the character that refused the entry
};

Retenu retenu(const QWidget* boite, const QString& texte, bool colle = true, bool saisie = true) {
    Retenu r;
    r.colle = colle;
    if (refusNombre(boite)) {
        if (const std::optional<QString> n = Nombre_Colle(texte, &r.refuse)) r.propre = *n;
        return r;
    }
    r.marque = Marque_De_Ligne(boite);
    r.propre = texte;
    r.marques = r.marque.isNull() ? 0 : r.propre.count(r.marque);
    // A no-break space entered into a box of one line that cannot store it stands between two
    // words: an ordinary space takes its place, so that the words stay apart. (In a box of
    // several lines it would stand for a line break: kept out.)
    r.espaces = r.marques > 0 && saisie && r.marque == QChar(0x00A0) &&
                (qobject_cast<const QLineEdit*>(boite) || Une_Seule_Ligne(boite) || (boite && boite->property(kUneLigneSaisie).toBool()));
    if (r.espaces) r.propre.replace(r.marque, u' ');
    else if (r.marques > 0) r.propre.remove(r.marque);
    if (Une_Seule_Ligne(boite)) {
        CoupesCellule c;
        r.propre = Valeur_De_Cellule(r.propre, &c);
        r.lignes = c.lignes;
        r.controles = c.controles;
        r.retires = c.retires;
    } else if (saisie && boite && boite->property(kUneLigneSaisie).toBool()) {
        // A text box, not a cell: what cannot be stored goes as in any text box, with its
        // word; what is left of the lines is joined as a cell joins them.
        r.propre = Retirer_Non_Stockables(r.propre, &r.retires);
        CoupesCellule c;
        r.propre = Valeur_De_Cellule(r.propre, &c);
        r.lignes = c.lignes;
    } else {
        r.propre = Retirer_Non_Stockables(r.propre, &r.retires);
    }
    return r;
}

// The word of what an entry kept out or replaced, told once, in a way that leaves the user
// typing: the keys pressed after it still reach the box (a box that took them would lose them).
// A number box's refusal is the box's own word.
void dire(const Retenu& r, const QWidget* boite) {
    if (!r.refuse.isEmpty()) {
        if (const RefusNombre* n = refusNombre(boite)) n->refuser(r.refuse);
        return;
    }
    QStringList mots;
    if (r.marques > 0) mots << Message_Marque_Retiree(r.marque, r.marques, r.retires, r.colle, r.espaces);
    else if (r.retires > 0) mots << Message_Caracteres_Retires(r.retires);
    if (r.controles > 0) mots << Message_Controles_Remplaces(r.controles);
    if (r.lignes > 0) mots << Message_Lignes_Remplacees(r.lignes);
    if (!r.laisses.isEmpty()) mots << Message_Laisses_De_Cote(r.laisses, boite);
    if (!mots.isEmpty()) Avis(mots.join(u'\n'), const_cast<QWidget*>(boite));
}

// A protected member of Qt's multi-line boxes, reached for the paste: called through the base
// class, it runs the box's own override (a greatest length, a plain-text rule).
struct AccesTexte : QTextEdit {
    using QTextEdit::insertFromMimeData;
};
struct AccesLignes : QPlainTextEdit {
    using QPlainTextEdit::insertFromMimeData;
};

// A line box's paste is an undo step of its own: what was typed before it and what is typed
// after it are undone apart. A line box closes its undo step when its caret moves, so the caret
// goes one place aside and back, the selection kept as it stood (a box without text has no step
// to close).
void fermerPas(QLineEdit* l) {
    const int curseur = l->cursorPosition();
    if (l->text().isEmpty()) return;
    const int debut = l->selectionStart();
    const int longueur = l->hasSelectedText() ? int(l->selectedText().size()) : 0;
    l->setCursorPosition(curseur > 0 ? curseur - 1 : curseur + 1);
    if (longueur == 0) l->setCursorPosition(curseur);
    else if (curseur == debut) l->setSelection(debut + longueur, -longueur);
    else l->setSelection(debut, longueur);
}

// Puts `propre` into the box as its own paste puts the clipboard's text: at the caret, over the
// selection, through the box's rules (a mask, a greatest length, a validator), one undo step.
// Gives what a masked box left out of it.
QString insererDansBoite(QWidget* boite, const QString& propre) {
    if (auto* m = qobject_cast<MaskedEdit*>(boite); m && !m->Mask().isEmpty()) {
        m->Coller(propre);
        return m->Prendre_Laisses();
    }
    if (auto* l = qobject_cast<QLineEdit*>(boite)) {
        if (propre.isEmpty() && !l->hasSelectedText()) return {};
        fermerPas(l);
        l->insert(propre);
        fermerPas(l);
    } else {
        QMimeData donnees;
        donnees.setText(propre);
        if (auto* t = qobject_cast<QTextEdit*>(boite)) {
            void (QTextEdit::*inserer)(const QMimeData*) = &AccesTexte::insertFromMimeData;
            (t->*inserer)(&donnees);
            t->ensureCursorVisible();
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(boite)) {
            void (QPlainTextEdit::*inserer)(const QMimeData*) = &AccesLignes::insertFromMimeData;
            (p->*inserer)(&donnees);
            p->ensureCursorVisible();
        }
    }
    return {};
}

// A paste of the clipboard or the selection into `boite`: the clipboard is read once (its owner
// may answer one request only, or change its text between two), and the box takes what that
// read gave, without what it cannot store, through its own insertion; the user is told when
// something was kept out. The clipboard is not touched.
void collerPresse(QWidget* boite, QClipboard::Mode mode) {
    Retenu r = retenu(boite, QGuiApplication::clipboard()->text(mode));
    if (r.refuse.isEmpty()) r.laisses = insererDansBoite(boite, r.propre);
    dire(r, boite);
}

// The caret of a box put where the middle button was released, as its own paste of the
// selection does.
void caretA(QWidget* boite, QObject* o, const QPoint& p) {
    const QPoint dansBoite = o == boite ? p : boite->mapFromGlobal(static_cast<QWidget*>(o)->mapToGlobal(p));
    if (auto* l = qobject_cast<QLineEdit*>(boite)) {
        l->deselect();
        l->setCursorPosition(l->cursorPositionAt(dansBoite));
    } else if (auto* t = qobject_cast<QTextEdit*>(boite)) {
        t->setTextCursor(t->cursorForPosition(t->viewport()->mapFrom(boite, dansBoite)));
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(boite)) {
        pt->setTextCursor(pt->cursorForPosition(pt->viewport()->mapFrom(boite, dansBoite)));
    }
}

class FiltreSaisie : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e == g_renvoye) return false;
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(e);
            // Alt with a letter types nothing into a box, as on Windows: the menus' and the
            // buttons' access keys, shortcuts all, took theirs before the key reaches the box.
            if (Touche_Alt(ke) && !ke->text().isEmpty() && (boite(o) || boiteNombre(o))) {
                e->accept();
                return true;
            }
            if (ke->matches(QKeySequence::Paste))
                if (QWidget* b = boite(o)) {
                    collerPresse(b, QClipboard::Clipboard);
                    e->accept();
                    return true;
                }
            if (QMenu* m = menuDeBoite(o)) return choixMenu(m, e);
            // A key that types the box's line mark: kept out, with a word.
            // (The data files' line marks are Chr(159) and Chr(160): the keys of other
            // characters, accented letters included, do not ask the box for its mark.)
            if (std::any_of(ke->text().cbegin(), ke->text().cend(), [](QChar c) { return c.unicode() == 0x0178 || c.unicode() == 0x00A0; }))
                if (QWidget* b = boite(o)) {
                    const QChar marque = Marque_De_Ligne(b);
                    if (!marque.isNull() && ke->text().contains(marque)) {
                        e->accept();
                        Retenu r;
                        r.marque = marque;
                        r.marques = ke->text().count(marque);
                        r.colle = false;
                        dire(r, b);
                        return true;
                    }
                }
            // A key that types a line or paragraph separator into a cell's editor types a blank,
            // as the cell would keep it.
            if (std::any_of(ke->text().cbegin(), ke->text().cend(), [](QChar c) { return c == QChar::LineSeparator || c == QChar::ParagraphSeparator; }))
                if (QWidget* b = boite(o); b && Une_Seule_Ligne(static_cast<const QWidget*>(b))) {
                    QString t = ke->text();
                    t.replace(QChar::LineSeparator, u' ').replace(QChar::ParagraphSeparator, u' ');
                    QKeyEvent copie(ke->type(), Qt::Key_Space, ke->modifiers(), t, ke->isAutoRepeat(), ushort(ke->count()));
                    renvoyer(o, &copie);
                    e->setAccepted(copie.isAccepted());
                    return true;
                }
            return false;
        }
        case QEvent::MouseButtonRelease: {
            if (QMenu* m = menuDeBoite(o)) return choixMenu(m, e);
            const auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) return false;
            QWidget* b = boite(o);
            if (!b) return false;
            caretA(b, o, me->position().toPoint());
            collerPresse(b, QClipboard::Selection);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
            return boite(o) && survoler(o, static_cast<QDragMoveEvent*>(e));
        case QEvent::Drop:
            return boite(o) && deposer(o, static_cast<QDropEvent*>(e));
        case QEvent::InputMethod:
            return boite(o) && saisieMethode(o, static_cast<QInputMethodEvent*>(e));
        default:
            return false;
        }
    }

private:
    // A click or a key in a text box's menu that chooses "Coller" (the entry under the mouse,
    // the entry lit for Return, or its underlined letter): the menu closes and the box takes
    // the storable text only.
    static bool choixMenu(QMenu* menu, QEvent* e) {
        QAction* coller = nullptr;
        for (QAction* a : menu->actions())
            if (Est_Action_Coller(a)) coller = a;
        if (!coller || !coller->isEnabled()) return false;
        QAction* choisie = nullptr;
        if (e->type() == QEvent::MouseButtonRelease) {
            choisie = menu->actionAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        } else {
            const auto* ke = static_cast<QKeyEvent*>(e);
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                choisie = menu->activeAction();
            } else if (!ke->text().isEmpty()) {
                const QString texte = coller->text();
                const qsizetype et = texte.indexOf(u'&');
                if (et >= 0 && et + 1 < texte.size() && texte[et + 1].toCaseFolded() == ke->text().front().toCaseFolded()) choisie = coller;
            }
        }
        if (choisie != coller) return false;
        menu->close();
        collerPresse(boite(menu->parentWidget()), QClipboard::Clipboard);
        return true;
    }

    // A text dragged over a box: the box is asked whether it takes it with a stand-in of the
    // text (a multi-line box reads the text of what is dragged to tell), so that the dragged
    // data is read once, at the drop.
    static bool survoler(QObject* o, QDragMoveEvent* de) {
        const QMimeData* donnees = de->mimeData();
        if (!donnees || !donnees->hasText()) return false;
        QMimeData texte;
        texte.setText(QStringLiteral(" "));
        std::unique_ptr<QDragMoveEvent> copie;
        if (de->type() == QEvent::DragEnter)
            copie = std::make_unique<QDragEnterEvent>(de->position().toPoint(), de->possibleActions(), &texte, de->buttons(), de->modifiers());
        else
            copie = std::make_unique<QDragMoveEvent>(de->position().toPoint(), de->possibleActions(), &texte, de->buttons(), de->modifiers());
        copie->setDropAction(de->dropAction());
        copie->setAccepted(de->isAccepted());
        renvoyer(o, copie.get());
        de->setDropAction(copie->dropAction());
        de->setAccepted(copie->isAccepted());
        return true;
    }

    static bool deposer(QObject* o, QDropEvent* de) {
        const QMimeData* donnees = de->mimeData();
        if (!donnees || !donnees->hasText()) return false;
        // The dragged data is read once: the box's own drop is handed a copy of that one read.
        Retenu r = retenu(boite(o), donnees->text());
        if (!r.refuse.isEmpty()) {
            de->setDropAction(Qt::IgnoreAction);
            de->ignore();
            dire(r, boite(o));
            return true;
        }
        QMimeData texte;
        texte.setText(r.propre);
        QDropEvent copie(de->position(), de->possibleActions(), &texte, de->buttons(), de->modifiers(), de->type());
        copie.setDropAction(de->dropAction());
        auto* m = qobject_cast<MaskedEdit*>(boite(o));
        if (m) (void)m->Prendre_Laisses();
        renvoyer(o, &copie);
        if (m) r.laisses = m->Prendre_Laisses();
        de->setDropAction(copie.dropAction());
        de->setAccepted(copie.isAccepted());
        dire(r, boite(o));
        return true;
    }

    static bool saisieMethode(QObject* o, QInputMethodEvent* ie) {
        const Retenu r = retenu(boite(o), ie->commitString(), false);
        if (r.retires == 0 && r.marques == 0 && r.lignes == 0 && r.controles == 0 && r.refuse.isEmpty() && r.propre == ie->commitString())
            return false;
        QInputMethodEvent copie(ie->preeditString(), ie->attributes());
        copie.setCommitString(r.propre, ie->replacementStart(), ie->replacementLength());
        renvoyer(o, &copie);
        ie->setAccepted(copie.isAccepted());
        dire(r, boite(o));
        return true;
    }
};

}  // namespace

bool Est_Action_Coller(const QAction* action) {
    if (action->objectName() == QLatin1String("edit-paste")) return true;
    // Qt writes the shortcut after a tab in the entry's text ("Co&ller\tCtrl+V").
    const qsizetype tab = action->text().lastIndexOf(u'\t');
    if (tab < 0) return false;
    const QString raccourci = action->text().mid(tab + 1);
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Paste))
        if (k.toString(QKeySequence::NativeText) == raccourci || k.toString(QKeySequence::PortableText) == raccourci) return true;
    return false;
}

QString Message_Caracteres_Retires(qsizetype retires) {
    if (retires == 1)
        return QStringLiteral("Un caractère de contrôle a été retiré du texte collé : il ne peut pas être enregistré. "
                              "Le reste du texte est gardé.");
    return QStringLiteral("%1 caractères de contrôle ont été retirés du texte collé : ils ne peuvent pas être enregistrés. "
                          "Le reste du texte est gardé.")
        .arg(retires);
}

QString Message_Marque_Retiree(QChar marque, qsizetype marques, qsizetype retires, bool colle, bool espaces) {
    const QString nom = marque == QChar(0x00A0) ? QStringLiteral("L'espace insécable")
                                                : QStringLiteral("Le caractère « %1 »").arg(marque);
    QString texte = nom + QStringLiteral(" ne peut pas être enregistré dans ce champ : le fichier s'en sert pour séparer les lignes ou les valeurs de ce champ. ");
    if (!colle) return texte + QStringLiteral("Il n'a pas été saisi.");
    if (espaces)
        texte += marques == 1 ? QStringLiteral("Une espace ordinaire a pris sa place dans le texte collé.")
                              : QStringLiteral("Une espace ordinaire a pris sa place dans le texte collé (%1 fois).").arg(marques);
    else
        texte += marques == 1 ? QStringLiteral("Il a été retiré du texte collé.")
                              : QStringLiteral("Il a été retiré du texte collé (%1 fois).").arg(marques);
    if (retires > 0) return texte + QStringLiteral("\n") + Message_Caracteres_Retires(retires);
    return texte + QStringLiteral(" Le reste du texte est gardé.");
}

void Marque_De_Ligne(QWidget* boite, std::function<QChar()> marque) {
    const QObjectList enfants = boite->children();
    for (QObject* o : enfants)
        if (dynamic_cast<MarqueBoite*>(o)) delete o;
    new MarqueBoite(boite, std::move(marque));
}

void Marque_De_Ligne(QWidget* boite, QChar marque) {
    Marque_De_Ligne(boite, [marque] { return marque; });
}

QChar Marque_De_Ligne(const QWidget* boite) {
    if (!boite) return QChar();
    for (const QObject* o : boite->children())
        if (const auto* m = dynamic_cast<const MarqueBoite*>(o)) return m->marque();
    return QChar();
}

QString Texte_Colle_Stockable(const QWidget* boite, const QString& texte) {
    const Retenu r = retenu(boite, texte);
    dire(r, boite);
    return r.propre;
}

QString Texte_Repris_Stockable(const QWidget* boite, const QString& texte, qsizetype* marques, QChar* caractere) {
    // The rule of an entry (the box's mark, what cannot be stored, a cell's one line), with
    // nothing told: the caller names the field.
    const Retenu r = retenu(boite, texte, true, false);
    if (marques) *marques = r.marques + r.retires + r.lignes + r.controles;
    if (caractere) {
        *caractere = QChar();
        if (r.marques > 0) {
            *caractere = r.marque;
        } else {
            const bool uneLigne = Une_Seule_Ligne(boite);
            for (qsizetype i = 0; i < texte.size(); ++i) {
                const QChar c = texte[i];
                if (c.isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
                    ++i;
                } else if (Est_Non_Texte(c.unicode()) || c.isSurrogate() || (uneLigne && Est_Saut_De_Ligne(c))) {
                    *caractere = c;
                    break;
                }
            }
        }
    }
    return r.propre;
}

namespace {
QString nomCaractere(QChar marque) {
    if (marque == QChar(0x00A0)) return QStringLiteral("l'espace insécable");
    if (!marque.isPrint() || marque.isSurrogate())
        return QStringLiteral("le caractère U+") + QString::number(marque.unicode(), 16).toUpper().rightJustified(4, u'0');
    return QStringLiteral("le caractère « %1 »").arg(marque);
}
}  // namespace

QString Message_Marques_Reprises(const std::vector<MarqueReprise>& champs) {
    QString texte = QStringLiteral("Des valeurs reprises d'une autre fenêtre contenaient un caractère que leur champ ne peut pas enregistrer "
                                   "(le fichier s'en sert pour séparer les lignes ou les valeurs de ce champ, ou ne peut pas l'écrire). "
                                   "Ce caractère a été retiré, le reste de la valeur est gardé sur sa ligne :");
    for (const MarqueReprise& c : champs) texte += QStringLiteral("\n- %1 : %2").arg(c.champ, nomCaractere(c.marque));
    return texte;
}

QString Message_Lignes_Remplacees(qsizetype) {
    return QStringLiteral("Les lignes du texte collé ont été jointes par une espace : ce champ tient sur une seule ligne. "
                          "Le reste du texte est gardé.");
}

QString Message_Controles_Remplaces(qsizetype controles) {
    if (controles == 1)
        return QStringLiteral("Un caractère de contrôle du texte collé a été remplacé par une espace (retiré au début ou à la fin) : "
                              "il ne peut pas être enregistré dans une cellule. Le reste du texte est gardé.");
    return QStringLiteral("%1 caractères de contrôle du texte collé ont été remplacés par une espace (retirés au début ou à la fin) : "
                          "ils ne peuvent pas être enregistrés dans une cellule. Le reste du texte est gardé.")
        .arg(controles);
}

namespace {
// Whether the notice shown beside `pres` draws `u`: the font its words get from the window
// (the fonts the system merges into it included). Where it does not, the character would show
// as an empty box.
bool noticeDessine(char32_t u, const QWidget* pres) {
    const QWidget* fenetre = pres ? pres->window() : QApplication::activeWindow();
    const QFont police = fenetre ? fenetre->font().resolve(QApplication::font("QLabel")) : QApplication::font("QLabel");
    return QFontMetrics(police).inFontUcs4(uint(u));
}

// The characters of `laisses` as the words name them ("« a »", "« espace »", "« U+000C »"), each once.
// A character outside Windows-1252 is named with its code beside it ("« ６ (U+FF16) »"): a
// full-width digit looks like a digit. Where the notice's font lacks it, the code stands alone
// ("« U+FF16 »"), not beside an empty box.
QStringList nomsLaisses(const QString& laisses, const QWidget* pres) {
    const auto code = [](char32_t u) { return QStringLiteral("U+") + QString::number(uint(u), 16).toUpper().rightJustified(4, u'0'); };
    const auto avecCode = [&](const QString& c, char32_t u) { return noticeDessine(u, pres) ? c + QStringLiteral(" (") + code(u) + u')' : code(u); };
    QStringList noms;
    for (qsizetype i = 0; i < laisses.size(); ++i) {
        const qsizetype n = laisses[i].isHighSurrogate() && i + 1 < laisses.size() && laisses[i + 1].isLowSurrogate() ? 2 : 1;
        const QString c = laisses.mid(i, n);
        i += n - 1;
        QString nom;
        if (c == QStringLiteral(" ")) nom = QStringLiteral("espace");
        else if (n == 1 && (!c[0].isPrint() || c[0].isSurrogate())) nom = code(c[0].unicode());
        else if (n == 2) nom = avecCode(c, QChar::surrogateToUcs4(c[0], c[1]));
        else if (!representable(c)) nom = avecCode(c, c[0].unicode());
        else nom = c;
        nom = QStringLiteral("« ") + nom + QStringLiteral(" »");
        if (!noms.contains(nom)) noms << nom;
    }
    return noms;
}
}  // namespace

QString Message_Laisses_De_Cote(const QString& laisses, const QWidget* pres) {
    return QStringLiteral("Des caractères du texte collé n'ont pas de place dans ce numéro et ont été laissés de côté : ") +
           nomsLaisses(laisses, pres).join(QStringLiteral(", ")) + QStringLiteral(". Le reste du texte est gardé.");
}

QString Message_Touche_Refusee(const QString& refuses, const QWidget* pres) {
    // A masked box with no character in any place: nothing of the number is kept.
    bool reste = true;
    if (const auto* m = qobject_cast<const MaskedEdit*>(pres); m && !m->Mask().isEmpty()) {
        const QString vide = MaskedEdit::Coller_Sur_Masque(m->Mask(), QString(), 0, QString()).remove(m->PromptChar());
        reste = m->ClipText() != vide;
    }
    const QStringList liste = nomsLaisses(refuses, pres);
    const QString noms = liste.join(QStringLiteral(", "));
    const bool un = liste.size() == 1;
    return (un ? QStringLiteral("Ce numéro n'a pas de place pour le caractère tapé ") + noms + QStringLiteral(" : il n'a pas été saisi.")
               : QStringLiteral("Ce numéro n'a pas de place pour les caractères tapés ") + noms +
                     QStringLiteral(" : ils n'ont pas été saisis.")) +
           (reste ? QStringLiteral(" Le reste du numéro est gardé.") : QStringLiteral(" Le numéro reste vide."));
}

QString Valeur_De_Cellule(const QString& texte, CoupesCellule* coupes) {
    CoupesCellule c;
    QStringList morceaux{QString()};
    // The line ends that end the text (the one a spreadsheet puts after a copied cell) end no
    // line: left out, nothing joined, nothing told.
    qsizetype n = texte.size();
    while (n > 0 && Est_Fin_De_Ligne(texte[n - 1])) --n;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = texte[i];
        if (ch.isHighSurrogate() && i + 1 < n && texte[i + 1].isLowSurrogate()) {
            morceaux.back() += ch;
            morceaux.back() += texte[++i];
        } else if (ch.isSurrogate()) {
            ++c.retires;
        } else if (Est_Saut_De_Ligne(ch)) {
            if (ch == u'\r' && i + 1 < n && texte[i + 1] == u'\n') ++i;
            ++c.lignes;
            morceaux.append(QString());
        } else if (Est_Non_Texte(ch.unicode())) {
            ++c.controles;
            morceaux.append(QString());
        } else {
            morceaux.back() += ch;
        }
    }
    if (coupes) *coupes = c;
    if (morceaux.size() == 1) return morceaux.front();
    for (QString& m : morceaux) m = Trim(m);
    while (!morceaux.isEmpty() && morceaux.front().isEmpty()) morceaux.removeFirst();
    if (morceaux.size() > 1 && morceaux.back().isEmpty()) morceaux.removeLast();
    return morceaux.join(u' ');
}

std::optional<QString> Nombre_Colle(const QString& texte, QString* refuse) {
    const auto aCote = [](QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x00A0) || Est_Saut_De_Ligne(c); };
    qsizetype debut = 0, fin = texte.size();
    while (debut < fin && aCote(texte[debut])) ++debut;
    while (fin > debut && aCote(texte[fin - 1])) --fin;
    for (qsizetype i = debut; i < fin; ++i) {
        if (texte[i] >= u'0' && texte[i] <= u'9') continue;
        if (refuse) *refuse = texte.mid(i, texte[i].isHighSurrogate() && i + 1 < fin && texte[i + 1].isLowSurrogate() ? 2 : 1);
        return std::nullopt;
    }
    return texte.mid(debut, fin - debut);
}

void Entree_Nombre(QWidget* boite, std::function<void(const QString&)> refuser) {
    const QObjectList enfants = boite->children();
    for (QObject* o : enfants)
        if (dynamic_cast<RefusNombre*>(o)) delete o;
    new RefusNombre(boite, std::move(refuser));
    boite->setProperty(kNombre, true);
}

void Une_Seule_Ligne(QWidget* boite) { boite->setProperty(kUneLigne, true); }

bool Une_Seule_Ligne(const QWidget* boite) { return boite && boite->property(kUneLigne).toBool(); }

void Une_Seule_Ligne_A_La_Saisie(QWidget* boite) { boite->setProperty(kUneLigneSaisie, true); }

void Garder_Saisie_Stockable() { Installer_Filtre_Global<FiltreSaisie>(); }
