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

#include <QAction>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

#include <algorithm>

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

// The height (twips) at the top of the work area that the main window's title bar takes, with
// its minimise, maximise and close buttons, when the main window stands at the top of the work
// area (maximised, as it starts): the label window, which stays above the main window, keeps
// below it. None while the main window is not shown, or stands lower, or has no frame.
double Haut_Reserve() {
    if (!frmKordavin::estCharge()) return 0;
    const frmKordavin* f = frmKordavin::instance();
    if (!f->isVisible() || f->isMinimized()) return 0;
    const QRect zone = frmKordavin::Zone_Travail();
    if (f->frameGeometry().top() > zone.top()) return 0;
    return PixelsEnTwips(std::max(0, f->geometry().top() - zone.top()));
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
    // The picture or the view of it took another size (a view sized while the window was
    // hidden behind a dialog takes it only when shown again): the band follows.
    if (e->type() == QEvent::Resize && (o == picEtiq || o == Vue_Etiquette(this)->viewport()) && Depassement_Signale()) placerBandeau();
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
}

void frmEtiquette::Signaler_Depassement(const QString& message, const QString& resume) {
    const bool depasse = !message.isEmpty();
    if (depasse) lblDepasse_->setText(message);
    lblDepasse_->setVisible(depasse);
    setWindowTitle(depasse && !resume.isEmpty() ? QStringLiteral("Etiquette - ") + resume : QStringLiteral("Etiquette"));
    if (depasse) placerBandeau();
}

bool frmEtiquette::Depassement_Signale() const { return !lblDepasse_->isHidden(); }

void frmEtiquette::placerBandeau() {
    // Across the bottom of the label, where the text is cut, or of the window when the label
    // scrolls in it.
    const QRect vue = Vue_Etiquette(this)->viewport()->geometry();
    const int largeur = std::min(picEtiq->width(), vue.width());
    const int hauteur = lblDepasse_->heightForWidth(largeur);
    lblDepasse_->setGeometry(0, std::max(0, std::min(picEtiq->height(), vue.height()) - hauteur), largeur, hauteur);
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
    // that edge), centred vertically; at the top when too tall, below the main window's title
    // bar.
    if (aDroite) placeUtilisateur_ = false;
    if (aDroite || Left + Width + 120 > Largeur_Ecran) Left = Largeur_Ecran - Width - 120;
    Top = std::max(reserve, (Hauteur_Ecran - Height) / 2);
    if (Top + Height > Hauteur_Ecran) Top = reserve;
    appliquerGeometrie();
}

void frmEtiquette::Degager_Les_Boites() {
    if (isVisible() && choisirPlaceDegagee()) appliquerGeometrie();
}

bool frmEtiquette::choisirPlaceDegagee() {
    if (placeUtilisateur_ || !frmKordavin::estCharge()) return false;
    const frmKordavin* f = frmKordavin::instance();
    const QWidget* onglet = f->sstKordavin->currentWidget();
    if (!f->isVisible() || !onglet) return false;
    // The shown tab's entry boxes, where they stand on the screen; the menus, the tool bar and
    // the tabs, which lead to everything else, weigh more than any number of boxes.
    std::vector<std::pair<QRect, int>> boites;
    const auto ajouter = [&](const QWidget* w, int poids) {
        if (w && w->isVisible()) boites.emplace_back(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()), poids);
    };
    for (const QWidget* w : onglet->findChildren<QWidget*>()) {
        const bool boite = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
                           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
        if (boite && !qobject_cast<const QComboBox*>(w->parentWidget())) ajouter(w, 1);
    }
    for (const QWidget* barre : {static_cast<const QWidget*>(f->menuBar()), static_cast<const QWidget*>(f->tlbMenu),
                                 static_cast<const QWidget*>(f->sstKordavin->tabBar())})
        ajouter(barre, 1000);
    const QSize taille(qRound(TwipsEnPixels(Width)), qRound(TwipsEnPixels(Height)));
    const auto couvertes = [&](double gauche, double haut) {
        const QRect fenetre(frmKordavin::Zone_Travail().topLeft() + QPoint(qRound(TwipsEnPixels(gauche)), qRound(TwipsEnPixels(haut))), taille);
        int n = 0;
        for (const auto& [b, poids] : boites)
            if (b.intersects(fenetre)) n += poids;
        return n;
    };
    // Every place below the main window's title bar.
    const double reserve = Haut_Reserve();
    const double droite = Largeur_Ecran - Width - 120, milieu = std::max(reserve, (Hauteur_Ecran - Height) / 2);
    const double bas = std::max(reserve, Hauteur_Ecran - Height);
    // Just below the tabs, clear of the menus, the tool bar and the tabs.
    const QWidget* onglets = f->sstKordavin->tabBar();
    const double sousOnglets = std::clamp(
        PixelsEnTwips(onglets->mapToGlobal(QPoint(0, onglets->height())).y() - frmKordavin::Zone_Travail().top()), reserve, bas);
    double gauche = Left, haut = Top;
    auto meilleures = couvertes(Left, Top);
    // 120 twips from either edge, as from the right edge at the window's own place.
    for (const double x : {droite, 120.0})
        for (const double y : {milieu, bas, reserve, sousOnglets}) {
            if (meilleures == 0) break;
            if (const auto n = couvertes(x, y); n < meilleures) meilleures = n, gauche = x, haut = y;
        }
    if (gauche == Left && haut == Top) return false;
    Left = gauche;
    Top = haut;
    return true;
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
    appliquerGeometrie();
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
    if (size() != client) setFixedSize(client);
    if (bord.isNull()) {
        // No frame seen yet: Qt puts the frame it learns at the place.
        if (pos() != place) move(place);
    } else {
        // The inside placed below the frame known: a new window not framed yet, or one hidden
        // (behind a question) and shown again, Qt takes as frameless, and a move would put the
        // inside at the place, the title bar above it, above the screen for a window at the top.
        const QRect interieur(place + QPoint(bord.left(), bord.top()), client);
        if (geometry() != interieur) setGeometry(interieur);
    }
    placement_ = false;
    QScrollArea* vue = Vue_Etiquette(this);
    if (vue->geometry() != QRect(QPoint(0, 0), client)) vue->setGeometry(0, 0, client.width(), client.height());
    // The picture keeps the whole label: within the window when it fits, scrolled in it
    // otherwise.
    const QSize image = Taille_Image(Largeur_Etiquette, Hauteur_Etiquette);
    if (picEtiq->size() != image) picEtiq->resize(image);
    if (Depassement_Signale()) placerBandeau();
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
    if (cadre == placeCalculee()) return;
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
