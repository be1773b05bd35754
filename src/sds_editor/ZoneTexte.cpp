#include "sds_editor/ZoneTexte.h"

#include "platform/ControlesVB.h"
#include "platform/SaisieStockable.h"
#include "platform/lignes.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace {
// Laying out one unbroken line of a huge text, or wrapping a long run without blanks at word
// boundaries, takes the toolkit minutes: beyond these lengths a single-line box wraps its
// text (still one line of text) and a long run is wrapped anywhere.
constexpr qsizetype kLongueurSansRetour = 4000;
constexpr qsizetype kMotLePlusLong = 1000;

bool motTropLong(const QString& t) {
    qsizetype suite = 0;
    for (const QChar c : t) {
        suite = c.isSpace() ? 0 : suite + 1;
        if (suite > kMotLePlusLong) return true;
    }
    return false;
}

// Line ends as the box keeps them: CR LF, CR, and the line and paragraph separators (U+2028,
// U+2029, which some programs copy for a line break and which the box would lay out as one)
// become LF.
QString versQt(QString t) {
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    t.replace(QChar::LineSeparator, u'\n');
    t.replace(QChar::ParagraphSeparator, u'\n');
    return t;
}
}  // namespace

ZoneTexte::ZoneTexte(bool multiLigne, QWidget* parent) : QPlainTextEdit(parent), multiLigne_(multiLigne) {
    setTabChangesFocus(true);
    if (!multiLigne_) {
        defaut_ = QPlainTextEdit::NoWrap;
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ajusterHauteur();
        // The lines of a paste, a drop or an input method's text are joined as a grid's cell
        // joins them, with the grids' word (the program's own texts are set as they come).
        Une_Seule_Ligne_A_La_Saisie(this);
    }
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (document()->characterCount() > kMotLePlusLong || lineWrapMode() != defaut_ || wordWrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere)
            adapterRetour(document()->toRawText());
    });
    connect(this, &QPlainTextEdit::textChanged, this, &ZoneTexte::Change);
}

void ZoneTexte::adapterRetour(const QString& texte) {
    const QTextOption::WrapMode mots = motTropLong(texte) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != mots) setWordWrapMode(mots);
    const LineWrapMode lignes = texte.size() > kLongueurSansRetour ? QPlainTextEdit::WidgetWidth : defaut_;
    if (lineWrapMode() != lignes) setLineWrapMode(lignes);
}

QString ZoneTexte::Text() const {
    // The no-break spaces kept: they are the run-on phrases' separator.
    QString t = Texte_Boite(*this);
    if (multiLigne_) t.replace(u'\n', QLatin1String("\r\n"));
    return t;
}

void ZoneTexte::setText(const QString& texte) {
    QString t = versQt(texte);
    if (!multiLigne_) t.replace(u'\n', u' ');
    if (t == Text().replace(QLatin1String("\r\n"), QLatin1String("\n"))) return;
    adapterRetour(t);
    setPlainText(t);
}

void ZoneTexte::setSelStart(int position) {
    QTextCursor c = textCursor();
    // Positions count CR LF as two characters, the document counts one per line break.
    const QString avant = Text().left(position);
    const int sauts = int(avant.count(QLatin1String("\r\n")));
    c.setPosition(std::clamp(position - sauts, 0, int(toPlainText().size())));
    setTextCursor(c);
}

int ZoneTexte::SelStart() const {
    const int p = textCursor().position();
    return p + int(toPlainText().left(p).count(u'\n'));
}

void ZoneTexte::keyPressEvent(QKeyEvent* e) {
    if (!multiLigne_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        e->ignore();
        return;
    }
    // A key that gives a line or paragraph separator: in a one-line box, the blank a line
    // break becomes there, so that the box shows what it stores.
    if (!multiLigne_ && !isReadOnly() && !e->text().isEmpty() && std::any_of(e->text().cbegin(), e->text().cend(), Est_Saut_De_Ligne) &&
        std::none_of(e->text().cbegin(), e->text().cend(), [](QChar c) { return c == u'\r' || c == u'\n'; })) {
        insertPlainText(versQt(e->text()).replace(u'\n', u' '));
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void ZoneTexte::inputMethodEvent(QInputMethodEvent* e) {
    const QString texte = e->commitString();
    if (multiLigne_ || std::none_of(texte.cbegin(), texte.cend(), Est_Saut_De_Ligne)) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent copie(e->preeditString(), e->attributes());
    copie.setCommitString(versQt(texte).replace(u'\n', u' '), e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&copie);
    e->setAccepted(copie.isAccepted());
}

void ZoneTexte::insertFromMimeData(const QMimeData* source) {
    if (multiLigne_ || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString t = versQt(source->text()).replace(u'\n', u' ');
    adapterRetour(document()->toRawText() + t);
    insertPlainText(t);
}

QSize ZoneTexte::sizeHint() const {
    QSize s = QPlainTextEdit::sizeHint();
    if (!multiLigne_) s.setHeight(minimumHeight());
    else s.setHeight(fontMetrics().lineSpacing() * 3 + 12);
    return s;
}

QSize ZoneTexte::minimumSizeHint() const {
    QSize s = QPlainTextEdit::minimumSizeHint();
    s.setHeight(multiLigne_ ? fontMetrics().lineSpacing() * 2 + 12 : minimumHeight());
    return s;
}

void ZoneTexte::changeEvent(QEvent* e) {
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        if (!multiLigne_) ajusterHauteur();
        updateGeometry();
    }
}

void ZoneTexte::ajusterHauteur() {
    const int h = fontMetrics().lineSpacing() + 2 * int(document()->documentMargin()) + 2 * frameWidth();
    setFixedHeight(h);
}
