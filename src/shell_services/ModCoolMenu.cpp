/*
 * Keeps one record per window in a static map and uses it to rewrite that window's menu actions in
 * place. Installation fills the record, then convertir and convertirMenu call each other down the
 * menu tree, parsing captions and dressing popups. Signals lead back here later: a popup about to
 * show is converted again, and a hovered entry sends its help text to the help object. The
 * handlers hold the window pointer as a key and look the record up afresh, so a record may vanish
 * between two signals. The colour and font setters store their value and dress the known popups
 * again.
 */
#include "shell_services/ModCoolMenu.h"

#include "platform/ControlesVB.h"
#include "platform/dialogues.h"
#include "shell_services/Legendes_Menu.h"

#include <QAction>
#include <QActionGroup>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <map>

namespace {

// Draws the pictures of disabled entries embossed: a light copy one pixel down and right
// under a shadow-coloured copy of the picture's shape.
class StyleMenus : public QProxyStyle {
public:
    // Only the disabled mode of a real picture is redrawn; other modes and null pictures go to the
    // base style.
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& image, const QStyleOption* option) const override {
        if (mode != QIcon::Disabled || image.isNull()) return QProxyStyle::generatedIconPixmap(mode, image, option);
        const QPalette p = option ? option->palette : QPalette();
        // Non-premultiplied ARGB lets the loop compare plain colour values whatever the alpha.
        QImage source = image.toImage().convertToFormat(QImage::Format_ARGB32);
        // The shape: every pixel that is neither transparent nor white.
        QImage forme(source.size(), QImage::Format_ARGB32);
        // Pixels the loop does not mark must stay transparent, because the tint below follows the
        // alpha of this image.
        forme.fill(Qt::transparent);
        for (int y = 0; y < source.height(); ++y) {
            const QRgb* l = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            QRgb* f = reinterpret_cast<QRgb*>(forme.scanLine(y));
            for (int x = 0; x < source.width(); ++x)
                if (qAlpha(l[x]) > 64 && (qRed(l[x]) < 240 || qGreen(l[x]) < 240 || qBlue(l[x]) < 240)) f[x] = qRgba(0, 0, 0, 255);
        }
        // SourceIn keeps the alpha of the shape and replaces its colour, so one mask serves for
        // both tints.
        auto teinte = [&forme](const QColor& c) {
            QImage t = forme;
            QPainter pt(&t);
            pt.setCompositionMode(QPainter::CompositionMode_SourceIn);
            pt.fillRect(t.rect(), c);
            return t;
        };
        QImage resultat(source.size(), QImage::Format_ARGB32_Premultiplied);
        resultat.fill(Qt::transparent);
        QPainter pr(&resultat);
        // The light copy goes first so that the dark one covers it, leaving light visible only
        // along the lower right edges.
        pr.drawImage(QPoint(1, 1), teinte(p.color(QPalette::Light)));
        pr.drawImage(QPoint(0, 0), teinte(p.color(QPalette::Dark)));
        pr.end();
        QPixmap pm = QPixmap::fromImage(resultat);
        // The drawing was done in device pixels; restoring the ratio keeps the picture's logical
        // size on high-density screens.
        pm.setDevicePixelRatio(image.devicePixelRatio());
        return pm;
    }
};

// What the last conversion of an action found; convertir compares it with the action to see
// whether the window has changed the caption since.
struct Element {
    LegendeMenu legende;
    QString affiche;          // the text the action showed after its conversion
    // Zero-based position among the image list's keys, -1 for no picture.
    int iButton = -1;
    bool bMainMenu = false;
    bool bTrueSub = false;
};

// State of one installed window. The QPointer members turn null when their object dies, whereas
// images is a plain pointer that the caller must keep alive.
struct CoolMenu {
    QPointer<QWidget> fenetre;
    QPointer<InfosContextuelles> aide;
    const ListeImages* images = nullptr;
    QString FontName;
    int FontSize = 8;
    int SelectColor = 0;
    QPointer<StyleMenus> style;
    // Popups already dressed and connected; a destroyed one leaves a null item, which the loops
    // skip.
    QList<QPointer<QMenu>> menus;
    QHash<QAction*, Element> elements;
    // Kept so that uninstalling can cut the handlers on menus that live on.
    QList<QMetaObject::Connection> connexions;
};

// A std::map does not move its records when others are added, so a CoolMenu reference stays valid
// until its own record is erased.
std::map<QWidget*, CoolMenu>& installes() {
    static std::map<QWidget*, CoolMenu> m;
    return m;
}

CoolMenu* trouver(QWidget* fenetre) {
    auto it = installes().find(fenetre);
    return it == installes().end() ? nullptr : &it->second;
}

// QMainWindow::menuBar() creates an empty bar when there is none; for another kind of widget the
// result may be null.
QMenuBar* barreMenus(QWidget* fenetre) {
    if (auto* w = qobject_cast<QMainWindow*>(fenetre)) return w->menuBar();
    return fenetre ? fenetre->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Starts from the window's font, so an empty name or a size of 0 or less leaves that part as the
// window has it.
QFont policeMenus(const CoolMenu& c) {
    QFont f = c.fenetre ? c.fenetre->font() : QFont();
    if (!c.FontName.isEmpty()) f.setFamily(c.FontName);
    if (c.FontSize > 0) f.setPointSize(c.FontSize);
    return f;
}

// Font, selection colour and style of one popup menu.
void habiller(CoolMenu& c, QMenu* m) {
    m->setFont(policeMenus(c));
    QPalette p = m->palette();
    p.setColor(QPalette::Highlight, CouleurQt(c.SelectColor));
    p.setColor(QPalette::HighlightedText, Qt::white);
    m->setPalette(p);
    // QWidget::setStyle does not take ownership; the style belongs to the window.
    if (c.style) m->setStyle(c.style);
}

// Declared ahead because convertir and convertirMenu are mutually recursive.
void convertirMenu(CoolMenu& c, QMenu* m);

// Converts one entry; false stops the walk of its menu.
bool convertir(CoolMenu& c, QAction* a, bool barre) {
    auto it = c.elements.find(a);
    // The caption left by the last conversion has lost its markers, so reading it again would lose
    // what they said. An unchanged entry is therefore skipped, but its submenu is still walked
    // since captions inside may be new.
    if (it != c.elements.end() && it->affiche == a->text() && it->legende.separateur == a->isSeparator()) {
        if (QMenu* sous = a->menu()) convertirMenu(c, sous);
        return true;  // already converted and unchanged since
    }
    LegendeMenu l;
    if (a->property(kLegendeLitterale).toBool()) l.sMenuText = a->text();
    else l = Lire_Legende(a->text());
    // Nothing of this entry has been touched yet, and the entries after it in the same menu stay
    // unconverted too.
    if (!l.valide) return false;
    Element e;
    e.legende = l;
    // Either source makes a separator. Storing the combined flag lets the comparison above match
    // isSeparator() on the next pass.
    e.legende.separateur = l.separateur || a->isSeparator();
    e.bMainMenu = barre;
    e.bTrueSub = a->menu() && !barre;
    if (e.legende.separateur) {
        a->setSeparator(true);
    } else if (!barre) {
        // Keys are counted from 0 and Image() is asked from 1, so key 0 takes image 1. Without a
        // match the empty icon clears an earlier picture.
        e.iButton = c.images ? Image_Menu(c.images->Keys(), l.sMenuText) : -1;
        a->setIcon(e.iButton >= 0 ? QIcon(c.images->Image(e.iButton + 1)) : QIcon());
    }
    a->setText(l.sMenuText);
    if (l.bAsMark) {
        a->setCheckable(true);
        // A mark item shows a round mark: an action group of its own, exclusive but optional.
        if (!l.bAsCheck && !a->actionGroup()) {
            // The group is a child of its action and is deleted with it; the actionGroup() test
            // keeps a group the window has already set.
            auto* groupe = new QActionGroup(a);
            groupe->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            groupe->addAction(a);
        }
    }
    if (l.cache) a->setVisible(false);
    // (A literal caption is never hidden: its "!" is text.)
    e.affiche = a->text();
    // Recorded after setText and read back from the action, so the next pass compares like with
    // like. Inserting replaces the entry of an earlier conversion.
    c.elements.insert(a, e);
    if (QMenu* sous = a->menu()) convertirMenu(c, sous);
    return true;
}

void aide(CoolMenu& c, const QString& texte, const QString& aideTexte, bool actif) {
    if (c.aide) c.aide->RaiseHelpEvent(texte, aideTexte, actif);
}

// The first visit registers, dresses and connects the popup; later visits, one at each opening,
// only convert its entries.
void convertirMenu(CoolMenu& c, QMenu* m) {
    // Without this test each opening would add another set of handlers.
    if (!c.menus.contains(m)) {
        c.menus.append(m);
        habiller(c, m);
        // Used purely as a lookup key by the handlers, which do nothing once trouver no longer
        // finds the window.
        QWidget* cle = c.fenetre;
        c.connexions << QObject::connect(m, &QMenu::aboutToShow, m, [cle, m] {
            if (CoolMenu* cm = trouver(cle)) convertirMenu(*cm, m);
        });
        // Submenu titles and unknown actions clear the help text instead of leaving that of the
        // entry before.
        c.connexions << QObject::connect(m, &QMenu::hovered, m, [cle](QAction* a) {
            CoolMenu* cm = trouver(cle);
            if (!cm) return;
            auto it = cm->elements.find(a);
            if (a->menu() || it == cm->elements.end()) aide(*cm, QString(), QString(), true);
            // An entry shown as it is (a recent file) carries its help in its status tip.
            else if (a->property(kLegendeLitterale).toBool()) aide(*cm, it->legende.sMenuText, a->statusTip(), a->isEnabled());
            else aide(*cm, it->legende.sMenuText, it->legende.sMenuHelp, a->isEnabled());
        });
        c.connexions << QObject::connect(m, &QMenu::aboutToHide, m, [cle] {
            if (CoolMenu* cm = trouver(cle)) aide(*cm, QString(), QString(), true);
        });
    }
    for (QAction* a : m->actions())
        if (!convertir(c, a, false)) break;
}

// The name and size setters come through here, so the bar and the known popups change together.
void appliquerPolice(CoolMenu& c) {
    if (QMenuBar* b = barreMenus(c.fenetre)) b->setFont(policeMenus(c));
    for (QMenu* m : c.menus)
        if (m) habiller(c, m);
}

}  // namespace

bool InstallCoolMenu(QWidget* fenetre, InfosContextuelles* aideObjet, const ListeImages* images) {
    if (!fenetre) return true;
    // Cuts the handlers of an earlier installation, which would otherwise run beside the new ones.
    UninstallCoolMenu(fenetre);
    // operator[] creates a record with the default values. It must be filled before the walk
    // below, because habiller and convertir read its colour, style and images.
    CoolMenu& c = installes()[fenetre];
    c.fenetre = fenetre;
    c.aide = aideObjet;
    c.images = images;
    c.SelectColor = CouleurVB(fenetre->palette().color(QPalette::Highlight));
    c.style = new StyleMenus;
    // The window owns the style, so menus that keep their look after an uninstall still have a
    // live style.
    c.style->setParent(fenetre);
    QWidget* cle = fenetre;
    // A window destroyed without its uninstall is forgotten.
    c.connexions << QObject::connect(fenetre, &QObject::destroyed, [cle] { installes().erase(cle); });
    QMenuBar* barre = barreMenus(fenetre);
    // A window without a bar still counts as installed, and its colour and font can be set.
    if (!barre) return true;
    c.connexions << QObject::connect(barre, &QMenuBar::hovered, barre, [cle](QAction*) {
        if (CoolMenu* cm = trouver(cle)) aide(*cm, QString(), QString(), true);
    });
    for (QAction* a : barre->actions())
        if (!convertir(c, a, true)) break;
    return true;
}

bool UninstallCoolMenu(QWidget* fenetre) {
    if (!fenetre || installes().empty()) return false;
    auto it = installes().find(fenetre);
    if (it == installes().end()) return false;
    // Disconnecting comes before erase, since the list of connections is part of the record.
    for (const auto& cx : it->second.connexions) QObject::disconnect(cx);
    installes().erase(it);
    return true;
}

int MenuSelectColor(QWidget* fenetre) {
    const CoolMenu* c = trouver(fenetre);
    return c ? c->SelectColor : 0;
}

// Known popups take the colour at once; those met later get it from habiller on their first
// conversion.
int MenuSelectColor(QWidget* fenetre, int couleur) {
    if (CoolMenu* c = trouver(fenetre)) {
        c->SelectColor = couleur;
        for (QMenu* m : c->menus)
            if (m) habiller(*c, m);
    }
    return couleur;
}

int MenuFontSize(QWidget* fenetre) {
    const CoolMenu* c = trouver(fenetre);
    return c ? c->FontSize : 0;
}

// Reads the text with a decimal point and rounds: "9.6" gives 10, while "abc" gives 0 and leaves
// the stored size alone. A value of 0 or less is stored, and policeMenus then keeps the window's
// size.
int MenuFontSize(QWidget* fenetre, const QString& taille) {
    bool ok = false;
    const int n = qRound(taille.trimmed().toDouble(&ok));
    if (!ok) return 0;
    if (CoolMenu* c = trouver(fenetre)) {
        c->FontSize = n;
        appliquerPolice(*c);
    }
    return n;
}

QString MenuFontName(QWidget* fenetre) {
    const CoolMenu* c = trouver(fenetre);
    return c ? c->FontName : QString();
}

// The name is stored as given, with no check that such a font exists; an empty one brings back the
// window's family.
QString MenuFontName(QWidget* fenetre, const QString& nom) {
    if (CoolMenu* c = trouver(fenetre)) {
        c->FontName = nom;
        appliquerPolice(*c);
    }
    return nom;
}
