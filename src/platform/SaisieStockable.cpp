#include "platform/SaisieStockable.h"

#include "platform/dialogues.h"
#include "platform/lignes.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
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

namespace {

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

void dire(qsizetype retires) {
    if (retires > 0) MsgBox(Message_Caracteres_Retires(retires), vbExclamation, QStringLiteral("Kordavin"));
}

// The clipboard (or the selection) holding only the storable text of what it held, for as long
// as the box pastes it; then what it held before, unless something else was put there meanwhile
// (a "Couper" or "Copier" of the same menu).
class PressePapiersPropre {
public:
    PressePapiersPropre(QClipboard::Mode mode, const QString& propre) : mode_(mode) {
        QClipboard* presse = QGuiApplication::clipboard();
        auto* sauve = new QMimeData;
        if (const QMimeData* m = presse->mimeData(mode))
            for (const QString& format : m->formats()) sauve->setData(format, m->data(format));
        sauve_ = sauve;
        pose_ = new QMimeData;
        pose_->setText(propre);
        presse->setMimeData(pose_, mode);
    }
    ~PressePapiersPropre() {
        QClipboard* presse = QGuiApplication::clipboard();
        if (presse->mimeData(mode_) == pose_)
            presse->setMimeData(sauve_, mode_);
        else
            delete sauve_;
    }
    PressePapiersPropre(const PressePapiersPropre&) = delete;
    PressePapiersPropre& operator=(const PressePapiersPropre&) = delete;

private:
    QClipboard::Mode mode_;
    QMimeData* sauve_ = nullptr;
    QMimeData* pose_ = nullptr;
};

// How many characters of the clipboard's text (or the selection's) cannot be stored, and that
// text without them.
qsizetype aRetirer(QClipboard::Mode mode, QString& propre) {
    qsizetype retires = 0;
    propre = Retirer_Non_Stockables(QGuiApplication::clipboard()->text(mode), &retires);
    return retires;
}

// A paste of the clipboard or the selection that `e` makes `o` do: handed on with the clipboard
// holding the storable text only.
bool collerPropre(QObject* o, QEvent* e, QClipboard::Mode mode) {
    QString propre;
    const qsizetype retires = aRetirer(mode, propre);
    if (retires == 0) return false;
    {
        PressePapiersPropre presse(mode, propre);
        renvoyer(o, e);
    }
    dire(retires);
    return true;
}

class FiltreSaisie : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e == g_renvoye) return false;
        switch (e->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste) && boite(o)) return collerPropre(o, e, QClipboard::Clipboard);
            if (QMenu* m = menuDeBoite(o)) return choixMenu(m, e);
            return false;
        case QEvent::MouseButtonRelease: {
            if (QMenu* m = menuDeBoite(o)) return choixMenu(m, e);
            const auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && boite(o))
                return collerPropre(o, e, QClipboard::Selection);
            return false;
        }
        case QEvent::Drop:
            return boite(o) && deposer(o, static_cast<QDropEvent*>(e));
        case QEvent::InputMethod:
            return boite(o) && saisieMethode(o, static_cast<QInputMethodEvent*>(e));
        default:
            return false;
        }
    }

private:
    // A click or a key in a text box's menu: when it chooses "Coller", the box pastes the
    // storable text only. The menu runs the chosen entry while it takes the event.
    static bool choixMenu(QMenu* menu, QEvent* e) {
        QAction* coller = nullptr;
        for (QAction* a : menu->actions())
            if (Est_Action_Coller(a)) coller = a;
        if (!coller || !coller->isEnabled()) return false;
        QString propre;
        const qsizetype retires = aRetirer(QClipboard::Clipboard, propre);
        if (retires == 0) return false;
        bool colle = false;
        const QMetaObject::Connection c = QObject::connect(coller, &QAction::triggered, [&colle] { colle = true; });
        {
            QPointer<QMenu> garde(menu);
            PressePapiersPropre presse(QClipboard::Clipboard, propre);
            renvoyer(menu, e);
            if (garde) QObject::disconnect(c);
        }
        if (colle) dire(retires);
        return true;
    }

    static bool deposer(QObject* o, QDropEvent* de) {
        const QMimeData* donnees = de->mimeData();
        if (!donnees || !donnees->hasText()) return false;
        qsizetype retires = 0;
        const QString propre = Retirer_Non_Stockables(donnees->text(), &retires);
        if (retires == 0) return false;
        QMimeData texte;
        texte.setText(propre);
        QDropEvent copie(de->position(), de->possibleActions(), &texte, de->buttons(), de->modifiers(), de->type());
        copie.setDropAction(de->dropAction());
        renvoyer(o, &copie);
        de->setDropAction(copie.dropAction());
        de->setAccepted(copie.isAccepted());
        dire(retires);
        return true;
    }

    static bool saisieMethode(QObject* o, QInputMethodEvent* ie) {
        qsizetype retires = 0;
        const QString propre = Retirer_Non_Stockables(ie->commitString(), &retires);
        if (retires == 0) return false;
        QInputMethodEvent copie(ie->preeditString(), ie->attributes());
        copie.setCommitString(propre, ie->replacementStart(), ie->replacementLength());
        renvoyer(o, &copie);
        ie->setAccepted(copie.isAccepted());
        dire(retires);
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

void Garder_Saisie_Stockable() {
    static QPointer<FiltreSaisie> filtre;
    if (filtre || !qApp) return;
    filtre = new FiltreSaisie(qApp);
    qApp->installEventFilter(filtre);
}
