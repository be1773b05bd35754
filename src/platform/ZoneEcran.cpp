#include "platform/ZoneEcran.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QMargins Cadre_Fenetre(const QWidget* fenetre) {
    // Read from the window system, not from Qt's widget: the widget keeps a copy of the frame
    // taken when the window last moved or was sized, and one taken while the manager was
    // building the frame (the window inside a frame window of 1 x 1 pixel, the frame's extents
    // not told yet) gives a frame of negative size that stays as long as the window is neither
    // moved nor sized, which the manager's framing need not do: the help window, never seen
    // framed, was fitted with another window's frame only and stood 4 pixels below the screen.
    // The window system reads the frame again whenever the manager tells it or moves the window.
    if (!fenetre->testAttribute(Qt::WA_WState_Created) || !fenetre->windowHandle()) return QMargins();
    const QMargins m = fenetre->windowHandle()->frameMargins();
    // A frame still being built (smaller than the window) is no frame yet: a dialog placed with
    // it stood 80 pixels below the screen.
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return QMargins();
    return m;
}

namespace {

bool encadree(const QWidget* w) { return !Cadre_Fenetre(w).isNull(); }

// The manager draws a grip at the bottom of a window the user can size, not of one of fixed
// size: their frames differ.
bool tailleFixe(const QWidget* w) { return w->minimumSize() == w->maximumSize(); }

// The windows the filter looks after: ordinary windows and dialogs, shown normally.
bool concernee(const QWidget* w) {
    if (!w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    // Not the tool windows: the floating ones keep the place and size their own code gives them.
    if (type != Qt::Window && type != Qt::Dialog) return false;
    return !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

class FiltreZone : public QObject {
public:
    std::function<QRect()> zone;

    bool eventFilter(QObject* objet, QEvent* e) override {
        if (!objet->isWidgetType()) return false;
        const QEvent::Type t = e->type();
        if (t != QEvent::Show && t != QEvent::Resize && t != QEvent::Move && t != QEvent::Paint) return false;
        auto* w = static_cast<QWidget*>(objet);
        if (!w->isWindow()) return false;
        // Opening: from its showing until it is painted once framed by the manager, every move
        // and size change is checked (the manager frames and places it meanwhile). Afterwards
        // only a size change is: a window whose content grows once shown (a wrapped text laid
        // out at its width) stays within the work area too, while a window the user moves stays
        // where the user puts it.
        if (t == QEvent::Show) {
            w->setProperty("zoneOuverture", true);
        } else if (t == QEvent::Paint) {
            if (w->property("zoneOuverture").toBool() && encadree(w)) {
                w->setProperty("zoneOuverture", false);
                // Until the manager framed it, the window was fitted with the frame of another
                // window, or none; being framed need not move or size it, so nothing above saw
                // its own frame (a resizable window's stood 4 pixels below the screen's bottom
                // when fitted with a fixed window's frame, a border past the left edge with
                // none). Fitted once more with its own frame, after this paint.
                QTimer::singleShot(0, this, [this, fenetre = QPointer<QWidget>(w)] {
                    if (fenetre && fenetre->isVisible()) ajuster(fenetre);
                });
            }
            return false;
        } else if (t == QEvent::Move && !w->property("zoneOuverture").toBool()) {
            return false;
        } else if (t == QEvent::Move && !w->testAttribute(Qt::WA_Moved)) {
            // A window the program gave no place (a message box, which Qt centres over its
            // window) is placed by the manager: while it frames it, the window system tells the
            // window at the corner of the frame it is building, a place the window never has.
            // Moved from there, a message box stood in the screen's top-left corner. Where the
            // manager put it is looked at once it is painted framed, as above.
            return false;
        } else if (t == QEvent::Resize && !w->property("zoneOuverture").toBool() &&
                   static_cast<QResizeEvent*>(e)->size() == static_cast<QResizeEvent*>(e)->oldSize()) {
            // Qt tells a change of the window's contents margins as a resize of the same
            // size: no size change, the window stays where the user put it.
            return false;
        }
        ajuster(w);
        return false;
    }

private:
    void ajuster(QWidget* w) {
        if (enCours_ || !concernee(w) || !zone) return;
        enCours_ = true;
        Ajuster_A_La_Zone(w, zone());
        enCours_ = false;
    }
    bool enCours_ = false;
};

QPointer<FiltreZone> g_filtreZone;

}  // namespace

void Defiler_Contenu(QWidget* fenetre) {
    QLayout* disposition = fenetre->layout();
    if (!disposition || qobject_cast<QMainWindow*>(fenetre) || fenetre->property("contenuDefilant").toBool()) return;
    fenetre->setProperty("contenuDefilant", true);
    // The controls move to another parent, which takes the focus from the one the user types
    // into: it is given back.
    QPointer<QWidget> saisie = fenetre->focusWidget();
    auto* contenu = new QWidget;
    contenu->setObjectName(QStringLiteral("contenuDefilant"));
    // The layout, with the controls it places, moves to the scrolled content.
    contenu->setLayout(disposition);
    auto* zone = new QScrollArea(fenetre);
    zone->setObjectName(QStringLiteral("zoneDefilante"));
    zone->setFrameShape(QFrame::NoFrame);
    zone->setWidgetResizable(true);
    zone->setWidget(contenu);
    auto* nouvelle = new QVBoxLayout(fenetre);
    nouvelle->setContentsMargins(0, 0, 0, 0);
    nouvelle->addWidget(zone);
    zone->show();
    if (saisie && saisie != fenetre->focusWidget()) saisie->setFocus(Qt::OtherFocusReason);
}

QMargins Cadre_Gestionnaire(const QWidget* fenetre) {
    if (fenetre->isVisible() && encadree(fenetre)) return Cadre_Fenetre(fenetre);
    // Another framed window's: one sized as this one is (fixed or not) first, as its frame is
    // the same.
    const QWidget* autre = nullptr;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == fenetre || !w->isVisible() || !encadree(w) || !concernee(w)) continue;
        if (tailleFixe(w) == tailleFixe(fenetre)) return Cadre_Fenetre(w);
        if (!autre) autre = w;
    }
    return autre ? Cadre_Fenetre(autre) : QMargins();
}

void Ajuster_A_La_Zone(QWidget* fenetre, const QRect& zone) {
    if (zone.isEmpty()) return;
    const QMargins cadre = Cadre_Gestionnaire(fenetre);
    const QSize place(zone.width() - cadre.left() - cadre.right(), zone.height() - cadre.top() - cadre.bottom());
    QSize taille = fenetre->size();
    if (taille.width() <= place.width() && taille.height() <= place.height()) {
        // The size fits; only the place is checked below.
    } else {
        // What the content needs at the least: the window's minimum, else its layout's.
        QSize minimum = fenetre->minimumSize();
        if (QLayout* l = fenetre->layout()) minimum = minimum.expandedTo(l->totalMinimumSize());
        if (minimum.width() > place.width() || minimum.height() > place.height()) {
            Defiler_Contenu(fenetre);
            fenetre->setMinimumSize(fenetre->minimumSize().boundedTo(place));
        }
        taille = taille.boundedTo(place);
        // A fixed size (minimum equal to maximum) is fixed within the work area.
        if (fenetre->maximumSize().width() < QWIDGETSIZE_MAX || fenetre->maximumSize().height() < QWIDGETSIZE_MAX)
            fenetre->setMaximumSize(fenetre->maximumSize().boundedTo(place));
        fenetre->resize(taille);
    }
    // The place: only a window given one (by the program, or met again) is moved; the manager
    // places the others within the work area itself.
    if (!fenetre->testAttribute(Qt::WA_Moved) && !encadree(fenetre)) return;
    const QRect exterieur = fenetre->geometry().marginsAdded(cadre);
    int x = exterieur.x(), y = exterieur.y();
    x = std::max(zone.left(), std::min(x, zone.right() + 1 - exterieur.width()));
    y = std::max(zone.top(), std::min(y, zone.bottom() + 1 - exterieur.height()));
    if (x == exterieur.x() && y == exterieur.y()) return;
    // A window not made yet is placed by its frame. Once made, its inside goes under the
    // frame's place (moved by the difference, so that the widget's copy of the frame, which
    // may lag behind, does not count).
    if (!fenetre->testAttribute(Qt::WA_WState_Created)) fenetre->move(x, y);
    else fenetre->move(fenetre->pos() + QPoint(x + cadre.left(), y + cadre.top()) - fenetre->geometry().topLeft());
}

void Garder_Fenetres_Dans_Zone(std::function<QRect()> zoneTravail) {
    if (!g_filtreZone) {
        g_filtreZone = new FiltreZone;
        g_filtreZone->setParent(qApp);
        qApp->installEventFilter(g_filtreZone);
    }
    g_filtreZone->zone = std::move(zoneTravail);
}
