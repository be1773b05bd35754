/*
 * Shows tooltip texts in a popup drawn here, by way of an event filter on the application object.
 * A tooltip event goes to the filter, which looks for a text from the widget under the pointer up
 * through its parents, then has the popup lay it out, place it on the screen and start its hiding
 * timer. Rich text and widgets without any text are left to Qt. A second filter keeps the off
 * switch working while the popup is not installed. The width limit and the switch are globals
 * shared by the filters and the public functions, so a change counts from the next tooltip event.
 */
#include "shell_services/ToolTips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace {

constexpr int kBord = 3;  // one pixel of border and two of margin
constexpr int kFlags = Qt::TextWordWrap | Qt::TextExpandTabs;
// INT_MAX stands for no limit. InstallToolTip puts it back to that, so a width must be set after
// installing.
int g_largeurMax = INT_MAX;
bool g_eteint = false;

int alignementQt(AlignementInfobulle a) {
    switch (a) {
    case AlignementInfobulle::Centre: return Qt::AlignHCenter;
    case AlignementInfobulle::Droite: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// The popup: tooltip colours, a one-pixel frame, the text drawn with its alignment.
class Bulle : public QWidget {
public:
    Bulle() : QWidget(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
        // The popup lies close to the pointer; mouse events pass through it to the control below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("Infobulle"));
        minuterie_.setSingleShot(true);
        QObject::connect(&minuterie_, &QTimer::timeout, this, &QWidget::hide);
    }
    void montrer(const QString& texte, const QPoint& pointeur, QWidget* source) {
        texte_ = Lire_Texte_Infobulle(texte);
        source_ = source;
        setFont(QToolTip::font());
        setPalette(QToolTip::palette());
        QScreen* ecran = QGuiApplication::screenAt(pointeur);
        if (!ecran) ecran = QGuiApplication::primaryScreen();
        const QRect zone = ecran ? ecran->geometry() : QRect(0, 0, 1024, 768);
        const QFontMetrics fm(font());
        // The cap of 1048576 pixels keeps "no limit" far from the int bounds in the layout
        // arithmetic.
        const int largeurMax = std::min(g_largeurMax, 1 << 20);
        QSize taille = Disposer_Infobulle(texte_.texte, fm, largeurMax);
        // Wider than the screen: the text wraps at the screen's width instead.
        if (taille.width() > zone.width())
            taille = Disposer_Infobulle(texte_.texte, fm, std::max(1, zone.width() - 2 * kBord));
        // A single word wider than the screen cannot wrap, so the popup is cut to the screen's
        // size.
        taille = taille.boundedTo(zone.size());
        const int x = Placer_Infobulle(pointeur.x(), taille.width(), zone.left(), zone.width());
        // Normally 20 pixels below the pointer. With a screen bottom of 1079, a pointer at 1060
        // and a height of 30, 1080 + 30 goes past it, so the popup moves above: 1060 - 4 - 30 =
        // 1026.
        int y = pointeur.y() + 20;
        if (y + taille.height() > zone.bottom()) y = std::max(zone.top(), pointeur.y() - 4 - taille.height());
        setGeometry(x, y, taille.width(), taille.height());
        show();
        raise();
        update();
        // Longer texts stay longer: 100 characters give 10000 + 4000 = 14000 ms, and the 60 s
        // ceiling is reached at 1250 characters. Each new showing restarts the delay.
        minuterie_.start(std::clamp(10000 + 40 * int(texte_.texte.size()), 10000, 60000));
    }
    QPointer<QWidget> source_;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
        p.setPen(palette().color(QPalette::ToolTipText));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.drawText(rect().adjusted(kBord, kBord, -kBord, -kBord), kFlags | alignementQt(texte_.alignement) | Qt::AlignTop,
                   texte_.texte);
    }

private:
    TexteInfobulle texte_;
    QTimer minuterie_;
};

// The tooltip text of the control under the pointer: an item's or a tab's own text, else
// the control's, else its parents'.
QString texteSous(QWidget* w, const QPoint& position) {
    for (QWidget* v = w; v; v = v->parentWidget()) {
        // Item views receive the event on their viewport, so the item is looked up through the
        // viewport's parent. Outside any item the text is empty and the search goes on with the
        // widget's own tooltip.
        if (auto* vue = qobject_cast<QAbstractItemView*>(v->parentWidget()); vue && v == vue->viewport()) {
            const QString t = vue->indexAt(v == w ? position : v->mapFrom(w, position)).data(Qt::ToolTipRole).toString();
            if (!t.isEmpty()) return t;
        }
        if (auto* onglets = qobject_cast<QTabBar*>(v)) {
            const int i = onglets->tabAt(onglets->mapFrom(w, position));
            if (i >= 0 && !onglets->tabToolTip(i).isEmpty()) return onglets->tabToolTip(i);
        }
        if (!v->toolTip().isEmpty()) return v->toolTip();
        // Stops at the window: a dialog does not borrow the tooltip of the window that owns it.
        if (v->isWindow()) break;
    }
    return QString();
}

class FiltreInfobulles : public QObject {
public:
    // The popup is made on first use; it is not deleted with the filter at the program's end
    // (no window may be destroyed after the application object).
    QPointer<Bulle> bulle;
    ~FiltreInfobulles() override {
        if (bulle) bulle->deleteLater();
    }
    bool visible() const { return bulle && bulle->isVisible(); }
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::ToolTip: {
            // Returning true swallows the event, so Qt shows no tooltip of its own either.
            if (g_eteint) return true;
            auto* w = qobject_cast<QWidget*>(o);
            if (!w) break;
            auto* aide = static_cast<QHelpEvent*>(e);
            const QString texte = texteSous(w, aide->pos());
            // Rich-text tooltips and controls without a text of their own are Qt's.
            if (texte.isEmpty() || texte.startsWith(QLatin1String("<html>"), Qt::CaseInsensitive) ||
                texte.startsWith(QLatin1String("<qt>"), Qt::CaseInsensitive))
                break;
            QToolTip::hideText();
            if (!bulle) bulle = new Bulle;
            bulle->montrer(texte, aide->globalPos(), w);
            return true;
        }
        case QEvent::Leave:
            if (visible() && o == bulle->source_) bulle->hide();
            break;
        // The filter sees the events of the whole application, so one of these on any object hides
        // the popup. The event itself still goes on to its receiver.
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::WindowDeactivate:
        case QEvent::FocusOut:
            if (visible()) bulle->hide();
            break;
        default: break;
        }
        return QObject::eventFilter(o, e);
    }
};
// Null while the popup is not installed; the public functions test this.
FiltreInfobulles* g_filtre = nullptr;

// While the popup is not installed the off switch still holds.
class FiltreExtinction : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (g_eteint && e->type() == QEvent::ToolTip) return true;
        return QObject::eventFilter(o, e);
    }
};
FiltreExtinction* g_extinction = nullptr;

}  // namespace

TexteInfobulle Lire_Texte_Infobulle(const QString& texte) {
    TexteInfobulle t;
    t.texte = texte;
    const QString prefixe = texte.left(3).toLower();
    if (prefixe == QLatin1String("<c>")) t.alignement = AlignementInfobulle::Centre;
    else if (prefixe == QLatin1String("<r>")) t.alignement = AlignementInfobulle::Droite;
    if (t.alignement != AlignementInfobulle::Gauche) t.texte = texte.mid(3);
    // CR LF goes first: replacing lone CR first would turn each CR LF into two line breaks.
    t.texte.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    return t;
}

QSize Disposer_Infobulle(const QString& texte, const QFontMetrics& metriques, int largeurMax) {
    // The rectangle starts with height 0 and grows to the wrapped text; a width of at least 1
    // keeps it valid when the limit is zero or negative.
    const QRect r = metriques.boundingRect(QRect(0, 0, std::max(1, largeurMax), 0), kFlags | Qt::AlignLeft | Qt::AlignTop, texte);
    return QSize(r.width() + 2 * kBord, (texte.isEmpty() ? 0 : r.height()) + 2 * kBord);
}

// With a pointer at 1900, a width of 200 and a screen of 0 to 1920, the centred edge 1800 would
// end at 2000, so the result is 1720.
int Placer_Infobulle(int xPointeur, int largeur, int ecranGauche, int ecranLargeur) {
    int x = xPointeur - largeur / 2;
    if (x + largeur > ecranGauche + ecranLargeur) x = ecranGauche + ecranLargeur - largeur;
    // Never left of the screen, even for a popup wider than the screen.
    return std::max(x, ecranGauche);
}

// Also false when no application object exists yet, since the filter needs one to sit on.
bool InstallToolTip() {
    if (g_filtre || !qApp) return false;
    g_filtre = new FiltreInfobulles;
    g_filtre->setParent(qApp);
    qApp->installEventFilter(g_filtre);
    g_largeurMax = INT_MAX;
    return true;
}

void SetToolTipMaxWidth(int pixels) { g_largeurMax = pixels > 0 ? pixels : INT_MAX; }
int GetToolTipMaxWidth() { return g_largeurMax; }

// The extinction filter is made the first time tooltips are turned off and then stays; with the
// switch back on it lets everything through. A popup already on screen is hidden at once.
void SetToolTipOff(bool eteint) {
    g_eteint = eteint;
    if (eteint && !g_extinction && qApp) {
        g_extinction = new FiltreExtinction;
        g_extinction->setParent(qApp);
        qApp->installEventFilter(g_extinction);
    }
    if (eteint && g_filtre && g_filtre->visible()) g_filtre->bulle->hide();
}

bool GetToolTipOff() { return g_eteint; }

void RemoveToolTip() {
    if (!g_filtre) return;
    qApp->removeEventFilter(g_filtre);
    // The popup is deleted before the filter, whose destructor then finds a null pointer and posts
    // no second deletion.
    if (g_filtre->bulle) delete g_filtre->bulle.data();
    delete g_filtre;
    g_filtre = nullptr;
}

QWidget* Infobulle_Affichee() { return g_filtre && g_filtre->visible() ? g_filtre->bulle.data() : nullptr; }
