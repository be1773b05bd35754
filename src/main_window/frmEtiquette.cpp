#include "main_window/frmEtiquette.h"

#include "document/Etat.h"
#include "label_render/Etiquette_Portrait.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/ZoneEcran.h"
#include "platform/dossiers.h"
#include "platform/unites.h"
#include "shell_services/HTMLHelp.h"
#include "shell_services/Rubriques_Aide.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace {

// The window's size (twips, `largeur` and `hauteur`) kept within the work area, the frame
// `bord` the manager draws included: a label that does not fit scrolls, the window taking room for the
// scroll bars (`barre` twips) it then shows.
void Borner_A_La_Zone(double& largeur, double& hauteur, const QMargins& bord, double barre, double reserve) {
    if (Largeur_Ecran <= 0 || Hauteur_Ecran <= 0) return;  // no work area known yet
    // The room of the work area: its width less the 120 twips kept at the right, its height,
    // each less what the manager's frame takes beyond the 90 and 480 twips counted for it.
    const double horsLargeur = std::max(0.0, PixelsEnTwips(bord.left() + bord.right()) - 90);
    const double horsHauteur = std::max(0.0, PixelsEnTwips(bord.top() + bord.bottom()) - 480);
    // Never smaller than a few centimetres, whatever the screen.
    const double largeurMax = std::max(1500.0, Largeur_Ecran - 120 - horsLargeur);
    const double hauteurMax = std::max(1500.0, Hauteur_Ecran - reserve - horsHauteur);
    // A label that does not fit scrolls: the bar of one direction takes room from the other.
    bool haute = hauteur > hauteurMax;
    const bool large = largeur + (haute ? barre : 0) > largeurMax;
    haute = haute || hauteur + (large ? barre : 0) > hauteurMax;
    if (haute) largeur += barre;
    if (large) hauteur += barre;
    largeur = std::min(largeur, largeurMax);
    hauteur = std::min(hauteur, hauteurMax);
}

// Where a widget stands on the screen.
QRect Sur_Ecran(const QWidget* w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }

// The main window's menus, tool bar and tabs, which lead to everything else, where they stand on
// the screen; none while the main window is not on the screen.
std::vector<QRect> Barres_Principales() {
    std::vector<QRect> barres;
    if (!frmKordavin::estCharge()) return barres;
    const frmKordavin* f = frmKordavin::instance();
    if (!f->isVisible() || f->isMinimized()) return barres;
    for (const QWidget* b : {static_cast<const QWidget*>(f->menuBar()), static_cast<const QWidget*>(f->tlbMenu),
                             static_cast<const QWidget*>(f->sstKordavin->tabBar())})
        if (b && b->isVisible()) barres.push_back(Sur_Ecran(b));
    return barres;
}

// The height (twips) at the top of the work area that the main window takes down to the lower
// edge of its tabs, its title bar with its minimise, maximise and close buttons, its menus and
// its tool bar above them, when it stands in the upper half of the work area (maximised, as it
// starts): the label window, which stays above the main window, keeps below them where the
// program places it, shorter by that much, its label scrolling. None while the main window is
// not shown, or stands lower.
double Haut_Reserve() {
    const std::vector<QRect> barres = Barres_Principales();
    if (barres.empty()) return 0;
    const QRect zone = frmKordavin::Zone_Travail();
    int bas = zone.top();
    for (const QRect& b : barres) bas = std::max(bas, b.bottom() + 1);
    if (bas - zone.top() > zone.height() / 2) return 0;
    return PixelsEnTwips(bas - zone.top());
}

// The box the keyboard is in, in the main window, where it stands on the screen: of a grid, the
// cell it is on; none when the focus is elsewhere.
QRect Boite_Du_Clavier() {
    if (!frmKordavin::estCharge()) return {};
    const frmKordavin* f = frmKordavin::instance();
    const QWidget* w = f->focusWidget();
    if (!w || !w->isVisible() || w->window() != f) return {};
    if (const auto* vue = qobject_cast<const QAbstractItemView*>(w); vue && vue->currentIndex().isValid()) {
        const QRect cellule = vue->visualRect(vue->currentIndex()) & vue->viewport()->rect();
        if (!cellule.isEmpty()) return {vue->viewport()->mapToGlobal(cellule.topLeft()), cellule.size()};
    }
    return Sur_Ecran(w);
}

// The controls the user can reach (every visible, enabled widget that takes the keyboard: boxes,
// lists, grids, buttons, tick boxes, option buttons...) within `parent`, where they stand on the
// screen; a control's own parts (a spin box's line) are not counted again, and the areas that
// only hold controls (a scrolling area, tabs within the tab) are looked into.
void Controles_Accessibles(const QWidget* parent, std::vector<QRect>& controles) {
    for (const QObject* o : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisible() || !w->isEnabled()) continue;
        const bool conteneur = qobject_cast<const QScrollArea*>(w) || qobject_cast<const QTabWidget*>(w);
        if (w->focusPolicy() != Qt::NoFocus && !conteneur) controles.push_back(Sur_Ecran(w));
        else Controles_Accessibles(w, controles);
    }
}

// The view that scrolls the label's picture in the window.
QScrollArea* Vue_Etiquette(const frmEtiquette* e) {
    return e->findChild<QScrollArea*>(QStringLiteral("defEtiq"), Qt::FindDirectChildrenOnly);
}

}  // namespace

frmEtiquette* frmEtiquette::instance_ = nullptr;
QMargins frmEtiquette::bord_;

frmEtiquette* frmEtiquette::instance() {
    if (!instance_) instance_ = new frmEtiquette;
    return instance_;
}

bool frmEtiquette::estCharge() { return instance_ != nullptr; }

void frmEtiquette::Show() {
    frmEtiquette* f = instance();
    if (!f->charge_) f->Form_Load();
    else f->Montrer_Sans_Activer();
}

void frmEtiquette::Montrer_Sans_Activer() {
    // Mapped anew, it carries a user time of 0 (WA_ShowWithoutActivating): the manager leaves the
    // keyboard where it is.
    if (!isVisible()) show();
    if (!isVisible() || !isMinimized()) return;
    // A manager restores a minimised window as the user's own request and gives it the
    // keyboard, whatever its user time (openbox does): the window refuses the keyboard until
    // it is back on the screen. Qt would restore it all the same at the next change of its
    // size or place, with the keyboard.
    refuserClavier(true);
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

void frmEtiquette::refuserClavier(bool refuser) {
    QWindow* fenetre = windowHandle();
    if (!fenetre) return;
    clavierRefuse_ = refuser;
    fenetre->removeEventFilter(this);
    if (refuser) fenetre->installEventFilter(this);
    fenetre->setFlag(Qt::WindowDoesNotAcceptFocus, refuser);
}

bool frmEtiquette::eventFilter(QObject* o, QEvent* e) {
    // Mapped again by the manager, which has decided about the keyboard as it mapped it.
    if (clavierRefuse_ && o == windowHandle() && e->type() == QEvent::Expose && windowHandle()->isExposed()) refuserClavier(false);
    // The box the keyboard is in took its place or its size.
    if (o == boiteSuivie_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show)) Degager_Boite_Suivie();
    // The picture or the view of it took another size (a view sized while the window was
    // hidden behind a dialog takes it only when shown again): the band follows.
    if (e->type() == QEvent::Resize && o == picEtiq && Depassement_Signale()) placerBandeau();
    return QWidget::eventFilter(o, e);
}

void frmEtiquette::unload() {
    frmEtiquette* f = instance_;
    if (!f) return;
    f->Form_Unload();
    instance_ = nullptr;
    f->hide();
    f->deleteLater();
}

frmEtiquette::frmEtiquette()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmEtiquette"));
    setWindowTitle(QStringLiteral("Etiquette"));
    // Shown by the program, it never takes the keyboard from the window the user types in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The picture in a view that scrolls it when the label is larger than the work area lets
    // the window be.
    auto* defile = new QScrollArea(this);
    defile->setObjectName(QStringLiteral("defEtiq"));
    defile->setFrameShape(QFrame::NoFrame);
    defile->setWidgetResizable(false);
    defile->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    defile->move(0, 0);
    defile->viewport()->setAutoFillBackground(true);
    defile->viewport()->setBackgroundRole(QPalette::Window);
    picEtiq = new ImageVB;
    picEtiq->setObjectName(QStringLiteral("picEtiq"));
    picEtiq->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picEtiq->setAutoFillBackground(true);
    picEtiq->setBackColor(palette().color(QPalette::Window));
    defile->setWidget(picEtiq);
    lblDepasse_ = new QLabel(this);
    lblDepasse_->setObjectName(QStringLiteral("lblDepasse"));
    lblDepasse_->setText(kMessageDepassement);
    lblDepasse_->setWordWrap(true);
    lblDepasse_->setAlignment(Qt::AlignCenter);
    lblDepasse_->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(200, 0, 0); color: white; font-weight: bold; padding: 2px; }"));
    lblDepasse_->hide();
    defile->viewport()->installEventFilter(this);
    picEtiq->installEventFilter(this);
    // The keyboard gone into a box of the main window under the window: the window steps aside,
    // once the main window is laid out (a tab shown moves the keyboard into its page before the
    // page has its place).
    // The box is followed until the keyboard leaves it: on a busy machine its page may take its
    // place only after that first look, and the box's own move or new size looks again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* maintenant) {
        if (boiteSuivie_) boiteSuivie_->removeEventFilter(this);
        boiteSuivie_ = nullptr;
        if (!maintenant || !frmKordavin::estCharge() || maintenant->window() != frmKordavin::instance()) return;
        boiteSuivie_ = maintenant;
        maintenant->installEventFilter(this);
        Degager_Boite_Suivie();
    });
}

void frmEtiquette::Degager_Boite_Suivie() {
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !placeUtilisateur_ && Couvre_Barres_Ou_Clavier() && choisirPlaceDegagee()) appliquerGeometrie();
    });
}

void frmEtiquette::Signaler_Depassement(const QString& message, const QString& resume) {
    const bool depasse = !message.isEmpty();
    if (depasse) lblDepasse_->setText(message);
    lblDepasse_->setVisible(depasse);
    setWindowTitle(depasse && !resume.isEmpty() ? QStringLiteral("Etiquette - ") + resume : QStringLiteral("Etiquette"));
    placerBandeau();
}

bool frmEtiquette::Depassement_Signale() const { return !lblDepasse_->isHidden(); }

void frmEtiquette::placerBandeau() {
    // Below the label's view, which it shortens by its height: the label scrolls above it, so
    // no line of the label lies under the band (the band across the label's bottom hid its last
    // statements, a text shrunk at its top being no reason to hide those). Without the band the
    // view fills the window.
    QScrollArea* vue = Vue_Etiquette(this);
    const QSize client = size();
    const int hauteur = Depassement_Signale() ? std::min(lblDepasse_->heightForWidth(client.width()), client.height() / 2) : 0;
    const QRect reste(0, 0, client.width(), client.height() - hauteur);
    if (vue->geometry() != reste) vue->setGeometry(reste);
    if (hauteur <= 0) return;
    lblDepasse_->setGeometry(0, reste.height(), client.width(), hauteur);
    lblDepasse_->raise();
}

frmEtiquette::~frmEtiquette() {
    if (instance_ == this) instance_ = nullptr;
}

void frmEtiquette::Form_Load() {
    charge_ = true;
    if (frmKordavin::estCharge()) {
        // The floating window shares the main window's icon.
        setWindowIcon(frmKordavin::instance()->windowIcon());
        const QSignalBlocker bloque(frmKordavin::instance()->Mnu_Etiquette);
        frmKordavin::instance()->Mnu_Etiquette->setChecked(true);
    }
    flottante_.setDevice(this);
    flottante_.setOnTop(true);
    Dimensionner();
    Montrer_Sans_Activer();
    // Showing the window draws the label; the label itself has not changed.
    Redessiner_Etiquette();
}

void frmEtiquette::Dimensionner() { placerCentree(true); }

void frmEtiquette::Dimensionner_Nouvelle_Etiquette() { placerCentree(false); }

void frmEtiquette::placerCentree(bool aDroite) {
    Width = MmEnTwips(Largeur_Etiquette) + 140;
    Height = MmEnTwips(Hauteur_Etiquette) + 510;
    const double reserve = Haut_Reserve();
    Borner_A_La_Zone(Width, Height, bordCadre(), PixelsEnTwips(style()->pixelMetric(QStyle::PM_ScrollBarExtent)), reserve);
    // Against the right edge of the work area (or kept where it is while it does not pass
    // that edge), centred vertically; at the top when too tall, below the main window's tabs.
    if (aDroite) placeUtilisateur_ = false;
    if (aDroite || Left + Width + 120 > Largeur_Ecran) Left = Largeur_Ecran - Width - 120;
    Top = std::max(reserve, (Hauteur_Ecran - Height) / 2);
    if (Top + Height > Hauteur_Ecran) Top = reserve;
    Degager_Barres_Et_Clavier();
    appliquerGeometrie();
}

void frmEtiquette::Degager_Les_Boites() {
    if (isVisible() && choisirPlaceDegagee()) appliquerGeometrie();
}

QRect frmEtiquette::cadreA(double gauche, double haut) {
    // The window's frame: its client area (the window less 90 and 480 twips) within the frame
    // the manager draws, as far as it is known.
    const QSize client(qRound(TwipsEnPixels(Width - 90)), qRound(TwipsEnPixels(Height - 480)));
    const QMargins bord = bordCadre();
    const QSize taille = bord.isNull() ? QSize(qRound(TwipsEnPixels(Width)), qRound(TwipsEnPixels(Height)))
                                       : client.grownBy(bord);
    return {frmKordavin::Zone_Travail().topLeft() + QPoint(qRound(TwipsEnPixels(gauche)), qRound(TwipsEnPixels(haut))), taille};
}

bool frmEtiquette::Couvre_Barres_Ou_Clavier() {
    const QRect cadre = cadreA(Left, Top);
    const QRect clavier = Boite_Du_Clavier();
    if (!clavier.isEmpty() && clavier.intersects(cadre)) return true;
    for (const QRect& b : Barres_Principales())
        if (b.intersects(cadre)) return true;
    return false;
}

void frmEtiquette::Degager_Barres_Et_Clavier() {
    if (!placeUtilisateur_ && Couvre_Barres_Ou_Clavier()) choisirPlaceDegagee();
}

void frmEtiquette::Taille_Entre(double haut, double bas) {
    Width = MmEnTwips(Largeur_Etiquette) + 140;
    Height = MmEnTwips(Hauteur_Etiquette) + 510;
    Borner_A_La_Zone(Width, Height, bordCadre(), PixelsEnTwips(style()->pixelMetric(QStyle::PM_ScrollBarExtent)),
                     haut + Hauteur_Ecran - bas);
}

bool frmEtiquette::choisirPlaceDegagee() {
    if (placeUtilisateur_ || !frmKordavin::estCharge()) return false;
    const frmKordavin* f = frmKordavin::instance();
    const QWidget* onglet = f->sstKordavin->currentWidget();
    if (!f->isVisible() || !onglet) return false;
    // Every control of the shown tab the user can reach, where it stands on the screen, weighs
    // one; the menus, the tool bar, the tabs and the box the keyboard is in weigh more than all
    // of them together.
    std::vector<QRect> controles;
    Controles_Accessibles(onglet, controles);
    std::vector<QRect> lourdes = Barres_Principales();
    const QRect clavier = Boite_Du_Clavier();
    if (!clavier.isEmpty()) lourdes.push_back(clavier);
    const int lourd = int(controles.size()) + 1;
    const auto couvertes = [&](double gauche, double haut) {
        const QRect fenetre = cadreA(gauche, haut);
        int n = 0;
        for (const QRect& c : controles) n += c.intersects(fenetre);
        for (const QRect& b : lourdes) n += b.intersects(fenetre) ? lourd : 0;
        return n;
    };
    const double avant[] = {Left, Top, Width, Height};
    // Every place below the main window's tabs, the window at its whole size there.
    const double reserve = Haut_Reserve();
    Taille_Entre(reserve, Hauteur_Ecran);
    double gauche = Left, haut = std::clamp(Top, reserve, std::max(reserve, Hauteur_Ecran - Height));
    auto meilleures = couvertes(gauche, haut);
    const auto essayer = [&](std::initializer_list<double> hauts) {
        // 120 twips from either edge, as from the right edge at the window's own place.
        for (const double x : {Largeur_Ecran - Width - 120, 120.0})
            for (const double y : hauts) {
                if (meilleures == 0) return;
                if (const auto n = couvertes(x, y); n < meilleures) meilleures = n, gauche = x, haut = y;
            }
    };
    essayer({std::max(reserve, (Hauteur_Ecran - Height) / 2), std::max(reserve, Hauteur_Ecran - Height), reserve});
    // Still over the box the keyboard is in (a window as wide as the work area, a box across the
    // tab): the window shortened to the room below that box or above it, the larger, where that
    // room leaves it a few centimetres, its label scrolling.
    if (!clavier.isEmpty() && clavier.intersects(cadreA(gauche, haut))) {
        const QRect zone = frmKordavin::Zone_Travail();
        const double dessus = PixelsEnTwips(clavier.top() - zone.top()), dessous = PixelsEnTwips(clavier.bottom() + 1 - zone.top());
        const bool enBas = Hauteur_Ecran - dessous >= dessus - reserve;
        const double debut = enBas ? dessous : reserve, fin = enBas ? Hauteur_Ecran : dessus;
        const double cadre = PixelsEnTwips(cadreA(0, 0).height()) - Height;  // the frame beyond the window's height
        if (fin - debut - cadre >= 1500) {
            const double largeur = Width, hauteur = Height;
            Taille_Entre(debut, fin);
            meilleures = std::numeric_limits<int>::max();
            essayer({debut});
            if (meilleures == std::numeric_limits<int>::max()) Width = largeur, Height = hauteur;
        }
    }
    Left = gauche;
    Top = haut;
    return !(avant[0] == Left && avant[1] == Top && avant[2] == Width && avant[3] == Height);
}

void frmEtiquette::Garder_Titre_Accessible() {
    // Centred on the work area, a window taller than it would put its title bar above the
    // screen, out of the user's reach: its top stays at the top of the work area, below the
    // main window's title bar where the program placed it.
    Top = std::max(placeUtilisateur_ ? 0.0 : Haut_Reserve(), Top);
}

void frmEtiquette::Suivre_Taille_Etiquette() {
    Width = MmEnTwips(Largeur_Etiquette) + 140;
    // With 450 twips the picture (window less 480) would be half a millimetre shorter than the
    // label.
    Height = MmEnTwips(Hauteur_Etiquette) + 510;
    Borner_A_La_Zone(Width, Height, bordCadre(), PixelsEnTwips(style()->pixelMetric(QStyle::PM_ScrollBarExtent)),
                     placeUtilisateur_ ? 0.0 : Haut_Reserve());
    if (Left + Width + 120 > Largeur_Ecran) Left = Largeur_Ecran - Width - 120;
    if (Top + Height > Hauteur_Ecran) Top = (Hauteur_Ecran - Height) / 2;
    Garder_Titre_Accessible();
    Degager_Barres_Et_Clavier();
    appliquerGeometrie();
}

void frmEtiquette::Replacer() {
    if (charge_ && !placeUtilisateur_) Suivre_Taille_Etiquette();
}

QPoint frmEtiquette::placeCalculee() const {
    // Left and Top are counted from the work area's corner, as Largeur_Ecran and Hauteur_Ecran.
    return frmKordavin::Zone_Travail().topLeft() + QPoint(qRound(TwipsEnPixels(Left)), qRound(TwipsEnPixels(Top)));
}

QSize frmEtiquette::Taille_Image(int largeurMm, int hauteurMm) {
    // The window is 140 twips wider and 510 twips taller than the label; the picture fills its
    // client area, the window less its borders and title (90 and 480 twips).
    return QSize(qRound(TwipsEnPixels(MmEnTwips(largeurMm) + 140 - 90)), qRound(TwipsEnPixels(MmEnTwips(hauteurMm) + 510 - 480)));
}

void frmEtiquette::appliquerGeometrie() {
    // Minimised, it comes back with the label's change (Qt restores a window it moves or sizes).
    if (isVisible() && isMinimized()) Montrer_Sans_Activer();
    // The picture fills the client area: the window less its borders and title (90 and 480
    // twips).
    const QSize client(qRound(TwipsEnPixels(Width - 90)), qRound(TwipsEnPixels(Height - 480)));
    const QPoint place = placeCalculee();
    const QMargins bord = bordCadre();
    placement_ = true;
    // A move asked of the manager: its move event may come after the window was moved again.
    const auto demander = [this](const QPoint& p) {
        placesDemandees_.push_back(p);
        if (placesDemandees_.size() > 4) placesDemandees_.erase(placesDemandees_.begin());
    };
    if (size() != client) setFixedSize(client);
    if (bord.isNull()) {
        // No frame seen yet: Qt puts the frame it learns at the place.
        if (pos() != place) {
            demander(place);
            move(place);
        }
    } else {
        // The inside placed below the frame known: a new window not framed yet, or one hidden
        // (behind a question) and shown again, Qt takes as frameless, and a move would put the
        // inside at the place, the title bar above it, above the screen for a window at the top.
        const QRect interieur(place + QPoint(bord.left(), bord.top()), client);
        if (geometry() != interieur) {
            if (geometry().topLeft() != interieur.topLeft()) demander(place);
            setGeometry(interieur);
        }
    }
    placement_ = false;
    // The picture keeps the whole label: within the window when it fits, scrolled in it
    // otherwise (and above the band of a text that does not fit).
    const QSize image = Taille_Image(Largeur_Etiquette, Hauteur_Etiquette);
    if (picEtiq->size() != image) picEtiq->resize(image);
    placerBandeau();
}

QMargins frmEtiquette::bordCadre() {
    // Framed now: its own frame, kept for the times the window is not framed (hidden and shown
    // again).
    if (isVisible()) {
        if (const QMargins propre = Cadre_Fenetre(this); !propre.isNull()) bord_ = propre;
    }
    return bord_.isNull() ? Cadre_Gestionnaire(this) : bord_;
}

void frmEtiquette::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // A place other than the one computed is the user's: kept in Left and Top, so that the
    // next redraw leaves the window there. The place computed itself is read back as it is,
    // to keep its exact twips.
    if (placement_ || !isVisible()) return;
    const QMargins bord = bordCadre();
    const QPoint cadre = bord.isNull() ? pos() : geometry().topLeft() - QPoint(bord.left(), bord.top());
    // The place asked last reached: the moves asked before it are done.
    if (cadre == placeCalculee()) {
        placesDemandees_.clear();
        return;
    }
    if (std::find(placesDemandees_.begin(), placesDemandees_.end(), cadre) != placesDemandees_.end()) return;
    const QPoint place = cadre - frmKordavin::Zone_Travail().topLeft();
    Left = PixelsEnTwips(place.x());
    Top = PixelsEnTwips(place.y());
    placeUtilisateur_ = true;
}

void frmEtiquette::Form_KeyDown(int keyCode, int shift) {
    Q_UNUSED(shift);
    if (keyCode != 112) return;
    const bool ouverte = frmKordavin::estCharge() && frmKordavin::instance()->Mnu_Etiquette->isChecked();
    if (ouverte) unload();
    Afficher_Rubrique_Aide(kAideEtiquette);
}

void frmEtiquette::Form_Unload() {
    if (frmKordavin::estCharge()) {
        const QSignalBlocker bloque(frmKordavin::instance()->Mnu_Etiquette);
        frmKordavin::instance()->Mnu_Etiquette->setChecked(false);
    }
}

void frmEtiquette::setVisible(bool visible) {
    if (visible && frmKordavin::estCharge() && frmKordavin::instance()->Mnu_FDS->isChecked()) return;
    QWidget::setVisible(visible);
}

void frmEtiquette::closeEvent(QCloseEvent* e) {
    e->ignore();
    unload();
}

void frmEtiquette::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        Form_KeyDown(112, 0);
        return;
    }
    QWidget::keyPressEvent(e);
}
