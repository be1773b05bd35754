#include "platform/SaisieStockable.h"

#include "platform/FiltreGlobal.h"
#include "platform/MaskedEdit.h"
#include "platform/RuntimeVB.h"
#include "platform/dialogues.h"
#include "platform/lignes.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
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

// What an entry into `boite` keeps of `texte`: without the characters that cannot be stored
// (counted in `retires`), without the box's line mark (counted in `marques`), and, in a box
// that holds one line, its lines joined by one blank, each without the blanks at its ends, the
// empty lines before the first and a last empty one left out (its line ends, CR LF, CR or LF,
// counted in `lignes`).
// What ends a line in the text of an entry: CR, LF, and the Unicode line and paragraph
// separators.
bool finDeLigneBoite(QChar c) { return Est_Fin_De_Ligne(c) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator; }

struct Retenu {
    QString propre;
    qsizetype retires = 0, marques = 0, lignes = 0;
    QChar marque;
    bool colle = true;
};

Retenu retenu(const QWidget* boite, const QString& texte, bool colle = true) {
    Retenu r;
    r.colle = colle;
    r.propre = Retirer_Non_Stockables(texte, &r.retires);
    r.marque = Marque_De_Ligne(boite);
    r.marques = r.marque.isNull() ? 0 : r.propre.count(r.marque);
    if (r.marques > 0) r.propre.remove(r.marque);
    if (Une_Seule_Ligne(boite) && std::any_of(r.propre.cbegin(), r.propre.cend(), finDeLigneBoite)) {
        // The line and paragraph separators (which some programs copy for a line break) end a
        // line there as CR and LF do: the box would keep them, and what it shows would not be
        // one line.
        r.propre.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
        for (qsizetype i = 0; i < r.propre.size(); ++i)
            if (Est_Fin_De_Ligne(r.propre[i])) {
                if (r.propre[i] == u'\r' && i + 1 < r.propre.size() && r.propre[i + 1] == u'\n') ++i;
                ++r.lignes;
            }
        r.propre = Joindre_Lignes(r.propre, u' ');
    }
    return r;
}

// The word of what an entry kept out or replaced, told once, in a way that leaves the user
// typing: the keys pressed after it still reach the box (a box that took them would lose them).
void dire(const Retenu& r, const QWidget* boite) {
    QString texte;
    if (r.marques > 0) texte = Message_Marque_Retiree(r.marque, r.marques, r.retires, r.colle);
    else if (r.retires > 0) texte = Message_Caracteres_Retires(r.retires);
    if (r.lignes > 0) texte += (texte.isEmpty() ? QString() : QStringLiteral("\n")) + Message_Lignes_Remplacees(r.lignes);
    if (!texte.isEmpty()) Avis(texte, const_cast<QWidget*>(boite));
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
void insererDansBoite(QWidget* boite, const QString& propre) {
    if (auto* m = qobject_cast<MaskedEdit*>(boite); m && !m->Mask().isEmpty()) {
        m->Coller(propre);
    } else if (auto* l = qobject_cast<QLineEdit*>(boite)) {
        if (propre.isEmpty() && !l->hasSelectedText()) return;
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
}

// A paste of the clipboard or the selection into `boite`: the clipboard is read once (its owner
// may answer one request only, or change its text between two), and the box takes what that
// read gave, without what it cannot store, through its own insertion; the user is told when
// something was kept out. The clipboard is not touched.
void collerPresse(QWidget* boite, QClipboard::Mode mode) {
    const Retenu r = retenu(boite, QGuiApplication::clipboard()->text(mode));
    insererDansBoite(boite, r.propre);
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
            if (ke->matches(QKeySequence::Paste))
                if (QWidget* b = boite(o)) {
                    collerPresse(b, QClipboard::Clipboard);
                    e->accept();
                    return true;
                }
            if (QMenu* m = menuDeBoite(o)) return choixMenu(m, e);
            // A key that gives a line or paragraph separator in a box that holds one line: the
            // blank a line break of an entry becomes there (a line box would keep the
            // character, and shows only part of the text around it).
            if (std::any_of(ke->text().cbegin(), ke->text().cend(), finDeLigneBoite))
                if (const QWidget* b = boite(o); b && Une_Seule_Ligne(b)) {
                    QString texte = ke->text();
                    texte.replace(QChar::LineSeparator, u' ').replace(QChar::ParagraphSeparator, u' ');
                    if (texte != ke->text()) {
                        QKeyEvent copie(ke->type(), ke->key(), ke->modifiers(), texte, ke->isAutoRepeat(), ushort(ke->count()));
                        renvoyer(o, &copie);
                        e->setAccepted(copie.isAccepted());
                        return true;
                    }
                }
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
        const Retenu r = retenu(boite(o), donnees->text());
        QMimeData texte;
        texte.setText(r.propre);
        QDropEvent copie(de->position(), de->possibleActions(), &texte, de->buttons(), de->modifiers(), de->type());
        copie.setDropAction(de->dropAction());
        renvoyer(o, &copie);
        de->setDropAction(copie.dropAction());
        de->setAccepted(copie.isAccepted());
        dire(r, boite(o));
        return true;
    }

    static bool saisieMethode(QObject* o, QInputMethodEvent* ie) {
        const Retenu r = retenu(boite(o), ie->commitString(), false);
        if (r.retires == 0 && r.marques == 0 && r.lignes == 0) return false;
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

QString Message_Marque_Retiree(QChar marque, qsizetype marques, qsizetype retires, bool colle) {
    const QString nom = marque == QChar(0x00A0) ? QStringLiteral("L'espace insécable")
                                                : QStringLiteral("Le caractère « %1 »").arg(marque);
    QString texte = nom + QStringLiteral(" ne peut pas être enregistré dans ce champ : le fichier s'en sert pour séparer les lignes ou les valeurs de ce champ. ");
    if (!colle) return texte + QStringLiteral("Il n'a pas été saisi.");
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

QString Texte_Repris_Stockable(const QWidget* boite, const QString& texte, qsizetype* marques) {
    const QChar marque = Marque_De_Ligne(boite);
    const qsizetype n = marque.isNull() ? 0 : texte.count(marque);
    if (marques) *marques = n;
    if (n == 0) return texte;
    QString t = texte;
    return t.remove(marque);
}

namespace {
QString nomCaractere(QChar marque) {
    return marque == QChar(0x00A0) ? QStringLiteral("l'espace insécable") : QStringLiteral("le caractère « %1 »").arg(marque);
}
}  // namespace

QString Message_Marques_Reprises(const std::vector<MarqueReprise>& champs) {
    QString texte = QStringLiteral("Des valeurs reprises d'une autre fenêtre contenaient un caractère que leur champ ne peut pas enregistrer "
                                   "(le fichier s'en sert pour séparer les lignes ou les valeurs de ce champ). "
                                   "Ce caractère a été retiré, le reste de la valeur est gardé sur sa ligne :");
    for (const MarqueReprise& c : champs) texte += QStringLiteral("\n- %1 : %2").arg(c.champ, nomCaractere(c.marque));
    return texte;
}

QString Message_Lignes_Remplacees(qsizetype) {
    return QStringLiteral("Les lignes du texte collé ont été jointes par une espace : ce champ tient sur une seule ligne. "
                          "Le reste du texte est gardé.");
}

void Une_Seule_Ligne(QWidget* boite) { boite->setProperty(kUneLigne, true); }

bool Une_Seule_Ligne(const QWidget* boite) { return boite && boite->property(kUneLigne).toBool(); }

void Garder_Saisie_Stockable() { Installer_Filtre_Global<FiltreSaisie>(); }
