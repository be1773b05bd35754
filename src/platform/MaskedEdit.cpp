#include "platform/MaskedEdit.h"

#include "platform/SaisieStockable.h"
#include "platform/dialogues.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr char16_t kPrompt = u'_';

// One place of the text of a masked box: a literal, or an editable place and what it takes.
struct Place {
    enum Sorte { Litteral, Chiffre, LettreOuChiffre, Lettre, Tout } sorte = Litteral;
    QChar litteral;
    int casse = 0;  // 1 upper case, -1 lower case, 0 as typed
};

std::vector<Place> places(const QString& vb) {
    std::vector<Place> p;
    int casse = 0;
    for (int i = 0; i < vb.size(); ++i) {
        const QChar c = vb.at(i);
        switch (c.unicode()) {
        case '#': case '9': p.push_back({Place::Chiffre, {}, casse}); break;
        case 'A': case 'a': p.push_back({Place::LettreOuChiffre, {}, casse}); break;
        case '?': p.push_back({Place::Lettre, {}, casse}); break;
        case '&': case 'C': p.push_back({Place::Tout, {}, casse}); break;
        case '>': casse = 1; break;
        case '<': casse = -1; break;
        case '\\':
            if (i + 1 < vb.size()) p.push_back({Place::Litteral, vb.at(++i), 0});
            break;
        default: p.push_back({Place::Litteral, c, 0});
        }
    }
    return p;
}

// What an editable place takes: ASCII digits and letters as the mask says; "any character"
// takes every printable character but the prompt.
bool admet(const Place& p, QChar c) {
    const char16_t u = c.unicode();
    const bool chiffre = u >= u'0' && u <= u'9';
    const bool lettre = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
    switch (p.sorte) {
    case Place::Chiffre: return chiffre;
    case Place::LettreOuChiffre: return chiffre || lettre;
    case Place::Lettre: return lettre;
    case Place::Tout: return c.isPrint() && u != kPrompt;
    case Place::Litteral: return false;
    }
    return false;
}

// What a key or an input method gives a masked box, without the letters and numbers that no
// place of the mask takes: the toolkit's own mask counts every letter and every number of
// Unicode ("é", or "²" from the first key of a French keyboard) as a letter or a digit and
// would put them into the places of a number.
QString sansHorsMasque(const QString& masqueVB, const QString& texte) {
    const std::vector<Place> p = places(masqueVB);
    QString r;
    for (const QChar c : texte) {
        const bool ascii = c.unicode() < 0x80;
        if (!ascii && c.isLetterOrNumber() && std::none_of(p.begin(), p.end(), [c](const Place& x) { return admet(x, c); })) continue;
        r += c;
    }
    return r;
}

// Where a click at place `clic` of `texte` puts the caret: the first free place of the free
// places and literals that run back from the click to the last character typed (or to the
// start); the click's own place when no free place stands between them.
int Place_Au_Clic(const QString& masqueVB, const QString& texte, int clic) {
    const std::vector<Place> p = places(masqueVB);
    const int n = int(p.size());
    const int c = std::clamp(clic, 0, n);
    const auto libre = [&](int k) { return k >= int(texte.size()) || texte.at(k) == QChar(kPrompt); };
    int k = c;
    while (k > 0 && (p[size_t(k - 1)].sorte == Place::Litteral || libre(k - 1))) --k;
    while (k < c && p[size_t(k)].sorte == Place::Litteral) ++k;
    return k < c ? k : c;
}

// A plain click of the left button (a shift-click extends a selection, a double click
// selects) in a masked box: the caret goes to Place_Au_Clic once the box has placed it.
class ClicMasque : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress) return false;
        auto* m = static_cast<MaskedEdit*>(o);
        const auto* souris = static_cast<QMouseEvent*>(e);
        if (m->Mask().isEmpty() || souris->button() != Qt::LeftButton || (souris->modifiers() & Qt::ShiftModifier)) return false;
        o->event(e);
        if (!m->hasSelectedText()) {
            const int clic = m->cursorPosition();
            const int place = Place_Au_Clic(m->Mask(), m->displayText(), clic);
            if (place != clic) m->setCursorPosition(place);
        }
        return true;
    }
};

}  // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) {
    installEventFilter(new ClicMasque(this));
    // A refusal is told again once the box has changed.
    // (The toolkit's masked box may signal a change that leaves its text as it was.)
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (displayText() != texteAuRefus_) dernierRefus_.clear();
    });
}

QString MaskedEdit::MasqueQt(const QString& vb) {
    QString qt;
    for (int i = 0; i < vb.size(); ++i) {
        const QChar c = vb.at(i);
        switch (c.unicode()) {
        case '#': case '9': qt += QLatin1Char('0'); break;
        case 'A': case 'a': qt += QLatin1Char('n'); break;
        case '?': qt += QLatin1Char('a'); break;
        case '&': case 'C': qt += QLatin1Char('x'); break;
        case '>': case '<': qt += c; break;
        case '\\':
            if (i + 1 < vb.size()) {
                qt += QLatin1Char('\\');
                qt += vb.at(++i);
            }
            break;
        default:
            // Letters and signs that mean something in a Qt mask are escaped to stay literal.
            if (QStringLiteral("90AaNnXxHhBbDd#><!\\[]{}").contains(c)) qt += QLatin1Char('\\');
            qt += c;
        }
    }
    return qt;
}

void MaskedEdit::setMask(const QString& masqueVB) {
    masque_ = masqueVB;
    setInputMask(masqueVB.isEmpty() ? QString() : MasqueQt(masqueVB) + QStringLiteral(";_"));
}

QString MaskedEdit::Text() const { return masque_.isEmpty() ? text() : displayText(); }

void MaskedEdit::setTextVB(const QString& texte) { setText(texte); }

QString MaskedEdit::ClipText() const {
    QString t = Text();
    if (!masque_.isEmpty()) t.remove(QLatin1Char('_'));
    return t;
}

QString MaskedEdit::TexteImprimable() const {
    if (masque_.isEmpty()) return text().trimmed();
    return Texte_Imprimable(masque_, Text());
}

QString MaskedEdit::Texte_Imprimable(const QString& masqueVB, const QString& texte) {
    const std::vector<Place> p = places(masqueVB);
    QString resultat;
    bool partieVide = true;
    for (size_t i = 0; i < p.size(); ++i) {
        const QChar c = i < size_t(texte.size()) ? texte.at(qsizetype(i)) : QChar(kPrompt);
        if (p[i].sorte == Place::Litteral) {
            if (partieVide && i > 0 && p[i - 1].sorte != Place::Litteral) return QString();
            resultat += p[i].litteral;
            partieVide = true;
            continue;
        }
        if (c != QChar(kPrompt) && c != u' ') {
            resultat += c;
            partieVide = false;
        }
    }
    if (partieVide && !p.empty() && p.back().sorte != Place::Litteral) return QString();
    return resultat;
}

QString MaskedEdit::Coller_Sur_Masque(const QString& masqueVB, const QString& texte, int debut, const QString& colle, int* fin,
                                      QString* laisses) {
    const std::vector<Place> p = places(masqueVB);
    const int n = int(p.size());
    // The blanks and line ends around a copied number are its margins, not characters lost.
    const auto marge = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    qsizetype utileDebut = 0, utileFin = colle.size();
    while (utileDebut < utileFin && marge(colle[utileDebut])) ++utileDebut;
    while (utileFin > utileDebut && marge(colle[utileFin - 1])) --utileFin;
    const auto laisser = [&](qsizetype a, qsizetype b) {
        a = std::max(a, utileDebut);
        b = std::min(b, utileFin);
        if (laisses && b > a) *laisses += colle.mid(a, b - a);
    };
    QString t = texte.leftJustified(n, QChar(kPrompt), true);
    for (int k = 0; k < n; ++k)
        if (p[size_t(k)].sorte == Place::Litteral) t[k] = p[size_t(k)].litteral;
    int i = std::clamp(debut, 0, n);
    for (qsizetype x = 0; x < colle.size(); ++x) {
        const QChar c = colle[x];
        if (i >= n) {
            laisser(x, colle.size());
            break;
        }
        // The next literal of the mask, when the pasted character is that literal: the places
        // before it keep their text and the paste goes on after it.
        int j = i;
        while (j < n && p[size_t(j)].sorte != Place::Litteral) ++j;
        if (j < n && c == p[size_t(j)].litteral) {
            i = j + 1;
            continue;
        }
        // A character dropped leaves the paste where it stood: "1é-" goes as "1-" goes.
        int k = i;
        while (k < n && p[size_t(k)].sorte == Place::Litteral) ++k;
        if (k >= n) {
            laisser(x, colle.size());
            break;
        }
        const Place& place = p[size_t(k)];
        if (c == QChar(kPrompt)) {
            t[k] = c;
            i = k + 1;
        } else if (admet(place, c)) {
            t[k] = place.casse > 0 ? c.toUpper() : place.casse < 0 ? c.toLower() : c;
            i = k + 1;
        } else {
            laisser(x, x + 1);
        }
    }
    if (fin) *fin = i;
    return t;
}

void MaskedEdit::Coller(const QString& texte) {
    if (isReadOnly()) return;
    if (masque_.isEmpty()) {
        insert(texte);
        return;
    }
    QString t = displayText();
    const int debut = hasSelectedText() ? selectionStart() : cursorPosition();
    if (hasSelectedText()) {
        // The selection is emptied first: what the paste does not fill keeps its prompts.
        const QString vide = Coller_Sur_Masque(masque_, QString(), 0, QString());
        for (int k = debut; k < debut + int(selectedText().size()) && k < t.size(); ++k) t[k] = vide.at(k);
    }
    int fin = debut;
    const QString resultat = Coller_Sur_Masque(masque_, t, debut, texte, &fin, &laisses_);
    if (resultat == displayText()) {
        caretA(fin);
        return;
    }
    // The box's own insertion over the places that change, written over them as typing writes
    // (setText would forget the undo history; a selection of the whole text would come back
    // with Ctrl+Z, and the next key would wipe the number): the paste is one undo step, the
    // caret moved before and after it so that the typing on either side is a step of its own.
    const QString avant = displayText();
    int a = 0, b = int(resultat.size()) - 1;
    while (a < b && resultat.at(a) == avant.at(a)) ++a;
    while (b > a && resultat.at(b) == avant.at(b)) --b;
    deselect();
    caretA(a);
    insert(resultat.mid(a, b - a + 1));
    caretA(fin);
}

QString MaskedEdit::Prendre_Laisses() { return std::exchange(laisses_, QString()); }

void MaskedEdit::caretA(int place) {
    // The caret goes away and then onto the place: a box closes its undo step when its caret
    // moves. Coming from the start, a masked box puts it at the first place at or after `place`
    // that is no literal (going back, it would stop before the literal: "1234567" pasted into
    // "#######-##-#" would leave it before the 7, and the next digit typed would replace it).
    setCursorPosition(place == 0 ? int(displayText().size()) : 0);
    setCursorPosition(place);
}

void MaskedEdit::keyPressEvent(QKeyEvent* e) {
    if (!masque_.isEmpty() && e->matches(QKeySequence::Paste)) {
        Coller(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    // A key that types characters (not an editing or control key): what the box does not take
    // of it is told, as a paste tells what it left out.
    const bool tape = !masque_.isEmpty() && !isReadOnly() && !e->text().isEmpty() &&
                      !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                      std::all_of(e->text().cbegin(), e->text().cend(), [](QChar c) { return c.isPrint() || c.isSurrogate(); });
    if (!tape) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString garde = sansHorsMasque(masque_, e->text());
    QString refuses = horsDe(e->text(), garde);
    const QString avant = displayText();
    const int place = cursorPosition();
    const bool selection = hasSelectedText();
    if (garde == e->text()) {
        QLineEdit::keyPressEvent(e);
    } else {
        e->accept();
        if (!garde.isEmpty()) {
            QKeyEvent copie(e->type(), e->key(), e->modifiers(), garde, e->isAutoRepeat(), ushort(e->count()));
            QLineEdit::keyPressEvent(&copie);
        }
    }
    // The mask took nothing of what was left: the box is as it was. A literal of the mask (a
    // hyphen typed where the box has already put it) and the prompt lose nothing.
    if (!garde.isEmpty() && !selection && displayText() == avant && cursorPosition() == place) {
        const std::vector<Place> p = places(masque_);
        for (const QChar c : garde)
            if (c != PromptChar() && std::none_of(p.begin(), p.end(), [c](const Place& x) { return x.sorte == Place::Litteral && x.litteral == c; }))
                refuses += c;
    }
    Dire_Refus(refuses);
}

QString MaskedEdit::horsDe(const QString& texte, const QString& garde) {
    // `garde` is `texte` without some of its characters, in order.
    QString hors;
    qsizetype j = 0;
    for (const QChar c : texte) {
        if (j < garde.size() && garde[j] == c) ++j;
        else hors += c;
    }
    return hors;
}

void MaskedEdit::Dire_Refus(const QString& refuses) {
    if (refuses.isEmpty()) return;
    // The refusals since the box last changed are named together, each character once: a key
    // held down against the same refusal, the box unchanged since, is told once.
    if (displayText() != texteAuRefus_) dernierRefus_.clear();
    QString tous = dernierRefus_;
    for (qsizetype i = 0; i < refuses.size(); ++i) {
        const qsizetype n = refuses[i].isHighSurrogate() && i + 1 < refuses.size() && refuses[i + 1].isLowSurrogate() ? 2 : 1;
        const QString c = refuses.mid(i, n);
        i += n - 1;
        if (!tous.contains(c)) tous += c;
    }
    if (tous == dernierRefus_) return;
    dernierRefus_ = tous;
    texteAuRefus_ = displayText();
    Avis(Message_Touche_Refusee(tous, this), this);
}

void MaskedEdit::inputMethodEvent(QInputMethodEvent* e) {
    const QString garde = masque_.isEmpty() ? e->commitString() : sansHorsMasque(masque_, e->commitString());
    if (garde == e->commitString()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent copie(e->preeditString(), e->attributes());
    copie.setCommitString(garde, e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&copie);
    e->setAccepted(copie.isAccepted());
    Dire_Refus(horsDe(e->commitString(), garde));
}

void MaskedEdit::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!masque_.isEmpty()) {
        for (QAction* a : menu->actions()) {
            if (!Est_Action_Coller(a)) continue;
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] { Coller(QGuiApplication::clipboard()->text()); });
        }
    }
    menu->popup(e->globalPos());
}

void MaskedEdit::dropEvent(QDropEvent* e) {
    if (masque_.isEmpty() || !e->mimeData()->hasText() || isReadOnly()) {
        QLineEdit::dropEvent(e);
        return;
    }
    deselect();
    setCursorPosition(Place_Au_Clic(masque_, displayText(), cursorPositionAt(e->position().toPoint())));
    Coller(e->mimeData()->text());
    e->acceptProposedAction();
}

void MaskedEdit::mouseReleaseEvent(QMouseEvent* e) {
    QClipboard* presse = QGuiApplication::clipboard();
    if (masque_.isEmpty() || e->button() != Qt::MiddleButton || !presse->supportsSelection() || isReadOnly()) {
        QLineEdit::mouseReleaseEvent(e);
        return;
    }
    deselect();
    setCursorPosition(Place_Au_Clic(masque_, displayText(), cursorPositionAt(e->position().toPoint())));
    Coller(presse->text(QClipboard::Selection));
}
