// The editor window: its frame, the options frame, the section tree and the navigation
// between pages, F1.
#include "sds_editor/frmFDS.h"

#include "document/Etiquettes_chimie.h"
#include "document/Outils_Texte.h"
#include "document/Text_in_FlexGrid.h"
#include "platform/ControlesVB.h"
#include "platform/cp1252.h"
#include "platform/dossiers.h"
#include "substances/modComposants.h"
#include "shell_services/HTMLHelp.h"
#include "shell_services/Rubriques_Aide.h"
#include "shell_services/ToolTips.h"
#include "sds_editor/Titres_FDS.h"
#include "sds_editor/ZoneTexte.h"

#include <QCheckBox>
#include <QTimer>
#include <QComboBox>
#include "platform/Grille.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

#include "platform/unites.h"

// Builds the data sheet editor's window and keeps its tabs and its section tree on the same page.
// A tree node carries a string key; clicking a page node sets the tab index, and the tab change
// then selects the matching node with the tree's signals blocked, so the two cannot call each
// other in a loop. The tree floats over the layout and is dropped down or closed by its height
// alone. Focus, key and resize events of the watched controls all pass through one event filter,
// which hands them to the handlers recorded by Brancher. The widgets must exist before connecter
// runs, and instance_ points to the window built last.
frmFDS* frmFDS::instance_ = nullptr;
std::function<void(frmFDS&)> frmFDS::Pilote;

namespace {
// Role under which a node stores its key: "Table", "Section n" or "K" followed by the page number.
// The navigation reads this key and not the visible text, so captions can change freely.
constexpr int kRoleCle = Qt::UserRole + 1;

// Positions (from 1) of the page nodes of pages 0 to 24 in the section tree.
constexpr int kNoeudsPages[frmFDS::kPages] = {3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 15, 16, 17,
                                              18, 19, 20, 21, 23, 24, 25, 26, 28, 29, 31, 32};
}  // namespace

frmFDS* frmFDS::instance() { return instance_; }

// Deletes the window, which must therefore have been made with new; pointers kept elsewhere dangle
// afterwards. instance_ is cleared before the delete, so code that runs during the destruction and
// asks for instance() gets null and not a half-destroyed window. Without a window nothing happens.
void frmFDS::unload() {
    if (!instance_) return;
    frmFDS* f = instance_;
    f->fermetureAutorisee_ = true;
    instance_ = nullptr;
    delete f;
}

// instance_ is set first, so the building steps can already reach the window through instance().
// construireOptions has to come before the layouts, which take in fraOptions, and connecter has to
// come after both building steps, since it dereferences their widgets.
frmFDS::frmFDS(QWidget* parent) : FenetreModaleFDS(parent) {
    instance_ = this;
    setObjectName(QStringLiteral("frmFDS"));
    setWindowTitle(QStringLiteral("Elaboration de la fiche de données de sécurité (FDS)"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    resize(int(TwipsEnPixels(18120)), int(TwipsEnPixels(9510)));

    Label2 = new QLabel(QStringLiteral("Section à éditer :"), this);
    // An empty widget that only reserves one line in the layout. The tree itself is in no layout:
    // placerArbre lays it over this place, so dropping it down covers the pages without pushing
    // them.
    placeArbre_ = new QWidget(this);
    placeArbre_->setFixedHeight(int(TwipsEnPixels(315)));
    tvwSection = new QTreeWidget(this);
    tvwSection->setObjectName(QStringLiteral("tvwSection"));
    tvwSection->setHeaderHidden(true);
    tvwSection->setColumnCount(1);
    tvwSection->setToolTip(QStringLiteral("Cliquez sur la section à ouvrir"));
    tvwSection->setFrameShape(QFrame::Box);

    sstFDS = new QTabWidget(this);
    sstFDS->setObjectName(QStringLiteral("sstFDS"));
    sstFDS->setUsesScrollButtons(true);
    sstFDS->setElideMode(Qt::ElideNone);
    pgbFDS = new QProgressBar(this);
    pgbFDS->setObjectName(QStringLiteral("pgbFDS"));
    pgbFDS->setRange(0, 16);
    pgbFDS->setValue(0);
    pgbFDS->setTextVisible(false);
    pgbFDS->setFixedHeight(int(TwipsEnPixels(315)) - 4);
    lblWordWrap = new QLabel(this);
    lblWordWrap->setObjectName(QStringLiteral("lblWordWrap"));
    lblWordWrap->setWordWrap(true);
    lblWordWrap->hide();

    // The tree's picture: a small folder drawn once.
    QPixmap dossier(16, 16);
    dossier.fill(QColor(240, 200, 90));
    // Ajouter_Noeuds_Sections takes this picture back by its position, 1, and not by its key, so
    // it must stay the first one added.
    imlOrga.Add(QStringLiteral("Orga"), dossier);

    construireOptions();
    construirePages();

    auto* haut = new QHBoxLayout;
    haut->addWidget(Label2);
    haut->addWidget(placeArbre_, 1);
    auto* gauche = new QVBoxLayout;
    gauche->addLayout(haut);
    // The 25 tabs on two rows, all of them in sight on a small screen.
    gauche->addWidget(new LignesOnglets(sstFDS, 13, this));
    gauche->setSpacing(2);
    gauche->addWidget(sstFDS, 1);
    gauche->addWidget(pgbFDS);
    auto* tout = new QHBoxLayout(this);
    tout->setContentsMargins(8, 4, 8, 6);
    tout->addLayout(gauche, 1);
    tout->addWidget(fraOptions, 0, Qt::AlignTop);

    // Connected only now, so signals raised while the widgets were being built reach no handler;
    // for instance, setting the slider's range moves its value from 0 to 6 without calling
    // sldFont_Scroll.
    connecter();
    Ajouter_Noeuds_Sections();
}

// unload has already cleared the pointer, and a later window may have taken it over; it is reset
// only when it still designates this window.
frmFDS::~frmFDS() {
    if (instance_ == this) instance_ = nullptr;
}

// Buttons and labels are made without a parent and receive one when they are added to a layout of
// the frame. Radio buttons exclude each other among children of the same parent, so each group box
// holds a choice of its own.
void frmFDS::construireOptions() {
    fraOptions = new QGroupBox(this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    fraOptions->setMinimumWidth(int(TwipsEnPixels(2535)));
    fraOptions->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* v = new QVBoxLayout(fraOptions);
    cmdOpenPDF = new QPushButton(QStringLiteral("Ouvrir une FDS existante"));
    cmdSave = new QPushButton(QStringLiteral("Enregistrer"));
    cmdPDF = new QPushButton(QStringLiteral("Lancer la création PDF"));
    cmdOpenPDF->setObjectName(QStringLiteral("cmdOpenPDF"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdPDF->setObjectName(QStringLiteral("cmdPDF"));
    for (auto* b : {cmdOpenPDF, cmdSave, cmdPDF}) v->addWidget(b);
    chkShell = new QCheckBox(QStringLiteral("Ouvrir le fichier après la publication ..."));
    chkShell->setObjectName(QStringLiteral("chkShell"));
    chkShell->setStyleSheet(QStringLiteral("QCheckBox { font-size: 8pt; }"));
    v->addWidget(chkShell);
    fraShell = new QGroupBox;
    optShell = {new QRadioButton(QStringLiteral("Page entière")), new QRadioButton(QStringLiteral("Pleine largeur"))};
    auto* vs = new QVBoxLayout(fraShell);
    for (auto* o : optShell) vs->addWidget(o);
    v->addWidget(fraShell);

    // Sized before use because the loop and the lambda below write by index. There are four
    // options but five colour samples: sample 4, for the sub-section headings, has no radio
    // button.
    optColorFondTitre.assign(4, nullptr);
    shpColorFondTitre.assign(5, nullptr);
    imgColorFondTitre.assign(5, nullptr);
    // Makes colour sample i: a framed outer image, and an inner one of the same size laid over it
    // that receives the click. The outer one is returned without a parent, so the caller has to
    // put it in a layout; the inner one belongs to it.
    auto echantillon = [this](int i) {
        auto* s = new ImageVB;
        s->setObjectName(QStringLiteral("shpColorFondTitre_%1").arg(i));
        s->setFixedSize(34, 18);
        s->setFrameShape(QFrame::Box);
        shpColorFondTitre[size_t(i)] = s;
        auto* img = new ImageVB(s);
        img->setObjectName(QStringLiteral("imgColorFondTitre_%1").arg(i));
        img->setGeometry(0, 0, 34, 18);
        img->setCursor(Qt::PointingHandCursor);
        imgColorFondTitre[size_t(i)] = img;
        connect(img, &ImageVB::Click, this, [this, i] { imgColorFondTitre_Click(i); });
        return s;
    };
    lblCouleurs = new QLabel(QStringLiteral("Couleurs :"));
    v->addWidget(lblCouleurs);
    fraColorFondTitre = new QGroupBox(QStringLiteral("Fond des titres des sections"));
    fraColorTabPhyChim = new QGroupBox(QStringLiteral("Interlignes des tableaux"));
    for (int cadre = 0; cadre < 2; ++cadre) {
        QGroupBox* fr = cadre == 0 ? fraColorFondTitre : fraColorTabPhyChim;
        auto* g = new QGridLayout(fr);
        for (int k = 0; k < 2; ++k) {
            // Frame 0 holds options 0 and 1, frame 1 holds 2 and 3: frame 1 with k = 1 gives 3.
            // Each radio button stands in column 2k with its sample to the right, so columns 0 to
            // 3 are taken and column 4 absorbs the spare width.
            const int i = 2 * cadre + k;
            optColorFondTitre[size_t(i)] = new QRadioButton;
            optColorFondTitre[size_t(i)]->setObjectName(QStringLiteral("optColorFondTitre_%1").arg(i));
            g->addWidget(optColorFondTitre[size_t(i)], 0, 2 * k);
            g->addWidget(echantillon(i), 0, 2 * k + 1);
        }
        g->setColumnStretch(4, 1);
        v->addWidget(fr);
    }
    lblColorSection = new QLabel(QStringLiteral("Titres des sous-sections :"));
    lblColorSection->setObjectName(QStringLiteral("lblColorSection"));
    auto* h = new QHBoxLayout;
    h->addWidget(lblColorSection);
    h->addWidget(echantillon(4));
    h->addStretch(1);
    v->addLayout(h);
    Label9 = new QLabel(QStringLiteral("Taille des caractères à l'écran :"));
    Label9->setWordWrap(true);
    sldFont = new QSlider(Qt::Horizontal);
    sldFont->setObjectName(QStringLiteral("sldFont"));
    sldFont->setRange(6, 24);
    sldFont->setSingleStep(1);
    sldFont->setPageStep(5);
    sldFont->setTickInterval(1);
    sldFont->setTickPosition(QSlider::TicksBelow);
    v->addWidget(Label9);
    v->addWidget(sldFont);
    v->addStretch(1);
}

// Runs once, after all the widgets exist. Several of the signals used here (toggled, valueChanged,
// currentIndexChanged) are also raised when code changes the control, so setting a value from the
// program runs the same handler as a user's action.
void frmFDS::connecter() {
    // The index passed on is a dummy: sstFDS_Click reads the current tab itself. The timer has
    // this window as its context, so a pending call is dropped if the window is destroyed first.
    connect(sstFDS, &QTabWidget::currentChanged, this, [this](int) {
        sstFDS_Click(-1);
        // Once the command that brought the page up is over: a box opened inside the section
        // tree's choice would leave the tree on another section than the page shown.
        QTimer::singleShot(0, this, [this] { Appel_Protege(QStringLiteral("Signaler_Tables_Page"), [this] { Signaler_Tables_Page(); }); });
    });
    connect(tvwSection, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { tvwSection_NodeClick(n); });
    connect(tvwSection, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* n) { tvwSection_Expand(n); });
    connect(tvwSection, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* n) { tvwSection_Collapse(n); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { Appel_Protege(QStringLiteral("cmdSave_Click"), [this] { cmdSave_Click(); }); });
    connect(cmdPDF, &QPushButton::clicked, this, &frmFDS::cmdPDF_Click);
    for (int i = 0; i < 4; ++i)
        connect(optColorFondTitre[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled is raised both for the button switched on and for the one switched off; only
            // the first must apply its colour.
            if (on) optColorFondTitre_Click(i);
        });
    connect(sldFont, &QSlider::valueChanged, this, [this] { sldFont_Scroll(); });
    connect(cboCED, &QComboBox::currentIndexChanged, this, [this] { cboCED_Click(); });
    connect(cboCTD, &QComboBox::currentIndexChanged, this, [this] { cboCTD_Click(); });
    connect(lstCED, &ListeCoches::ItemCheck, this, &frmFDS::lstCED_ItemCheck);
    connect(lstCTD, &ListeCoches::ItemCheck, this, &frmFDS::lstCTD_ItemCheck);
    // The four handlers are, in order, focus gained, focus lost, key down and character typed;
    // empty ones are skipped. As no character handler is given here, eventFilter ends Enter and
    // Escape itself and neither reaches the list.
    Brancher(lstCEDsel, QStringLiteral("lstCEDsel"), {{}, {}, [this](int k, int) { lstCEDsel_KeyDown(k); }, {}});
    Brancher(lstCTDSel, QStringLiteral("lstCTDSel"), {{}, {}, [this](int k, int) { lstCTDSel_KeyDown(k); }, {}});
    Connecter_Chargement();
    Connecter_Transport();
    Connecter_Composants();
    Connecter_VLE();
    Connecter_Destinataires();
    // These lists are watched without Brancher: eventFilter looks them up by index when they lose
    // the focus. At least ten of them must have been built by now.
    for (int k = 0; k < 10; ++k) lstICPE[size_t(k)]->installEventFilter(this);
    // The viewport is watched and not the grid, because the columns share the viewport's width,
    // which also changes when a vertical scroll bar appears. As the columns are fitted to that
    // width, no horizontal bar is offered.
    for (Grille* g : {fgdEntete, fgdComposants, fgdEnteteVLE, fgdVLE, fgdEnteteEmail, fgdEmail}) {
        g->viewport()->installEventFilter(this);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    for (Grille* g : {fgdEntete, fgdEnteteVLE, fgdEnteteEmail}) g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Grids show no tooltip while the user has switched tooltips off.
    if (!GetToolTipOff()) {
        // The tooltip setting is read once, while the window is being built; switching it later
        // does not change a window already open.
        fgdEmail->setToolTip(QStringLiteral("Double-cliquez sur une cellule pour la modifier"));
        for (ListeCoches* l : {lstCEDsel, lstCTDSel}) l->setToolTip(QStringLiteral("Suppr ou Retour arrière : retirer le code sélectionné"));
    }
}

// Returns the member vector itself, so changes made through the reference are kept. Section 14 and
// unknown numbers all share one static vector, emptied at each call: a caller may loop over it but
// must not store anything in it.
std::vector<ZoneTexte*>& frmFDS::txtSec(int n) {
    static std::vector<ZoneTexte*> aucun;
    aucun.clear();
    switch (n) {
    case 1: return txtSec1; case 2: return txtSec2; case 3: return txtSec3; case 4: return txtSec4;
    case 5: return txtSec5; case 6: return txtSec6; case 7: return txtSec7; case 8: return txtSec8;
    case 9: return txtSec9; case 10: return txtSec10; case 11: return txtSec11; case 12: return txtSec12;
    case 13: return txtSec13; case 15: return txtSec15; case 16: return txtSec16;
    default: return aucun;
    }
}

// Follows the same rule as txtSec, with an empty vector of its own for sections without buttons.
std::vector<QPushButton*>& frmFDS::cmdSec(int n) {
    static std::vector<QPushButton*> aucun;
    aucun.clear();
    switch (n) {
    case 1: return cmdSec1; case 2: return cmdSec2; case 3: return cmdSec3; case 4: return cmdSec4;
    case 5: return cmdSec5; case 6: return cmdSec6; case 7: return cmdSec7; case 8: return cmdSec8;
    case 9: return cmdSec9; case 10: return cmdSec10; case 11: return cmdSec11; case 12: return cmdSec12;
    case 13: return cmdSec13; case 15: return cmdSec15; case 16: return cmdSec16;
    default: return aucun;
    }
}

// Gives null for a negative index, an index past the end or a section without fields: Champ(14, 0)
// is null because txtSec(14) is empty. Callers must test the result.
ZoneTexte* frmFDS::Champ(int section, int index) {
    std::vector<ZoneTexte*>& t = txtSec(section);
    return index >= 0 && size_t(index) < t.size() ? t[size_t(index)] : nullptr;
}

// ---------------------------------------------------------------- section tree

void frmFDS::Ajouter_Noeuds_Sections() {
    // The tree is hidden while it is refilled and shown again only if it was visible. When called
    // from the constructor the window is not yet on screen, so the tree stays hidden until
    // Form_Resize shows it.
    const bool visible = tvwSection->isVisible();
    tvwSection->hide();
    tvwSection->clear();
    const QIcon icone(imlOrga.Image(1));
    // Looks the parent up by its key, so a parent must be added before its children. A key that
    // matches no node would create an item belonging to no tree, which would never appear.
    auto ajouter = [&](const QString& parent, const QString& cle, const QString& texte) {
        QTreeWidgetItem* n = parent.isEmpty() ? new QTreeWidgetItem(tvwSection) : new QTreeWidgetItem(Noeud(parent));
        n->setText(0, texte);
        n->setData(0, kRoleCle, cle);
        n->setIcon(0, icone);
    };
    // The number in the key is the tab's index: page 7 gets "K7", from which tvwSection_NodeClick
    // reads 7 back and which sstFDS_Click rebuilds.
    auto pageK = [&](const QString& parent, int p) { ajouter(parent, QStringLiteral("K%1").arg(p), Titre_Page_FDS(p)); };
    const QString table = QStringLiteral("Table");
    ajouter(QString(), table, QStringLiteral("Table des sections"));
    // The order of these additions gives the positions listed in kNoeudsPages: the root is 1 and
    // this node 2, so page 0 is 3, and page 24, added last directly under the root, is 32. A node
    // inserted or moved here changes those numbers.
    ajouter(table, QStringLiteral("Section 1"),
            QStringLiteral("SECTION 1: Identification de la substance/du mélange et de la société/l’entreprise"));
    pageK(QStringLiteral("Section 1"), 0);
    pageK(QStringLiteral("Section 1"), 1);
    ajouter(table, QStringLiteral("Section 2"), QStringLiteral("SECTION 2: Identification des dangers"));
    pageK(QStringLiteral("Section 2"), 2);
    pageK(QStringLiteral("Section 2"), 3);
    for (int p = 4; p <= 9; ++p) pageK(table, p);
    ajouter(table, QStringLiteral("Section 9"), QStringLiteral("SECTION 9: Propriétés physiques et chimiques"));
    for (int p = 10; p <= 12; ++p) pageK(QStringLiteral("Section 9"), p);
    for (int p = 13; p <= 16; ++p) pageK(table, p);
    ajouter(table, QStringLiteral("Section 14"), QStringLiteral("SECTION 14: Informations relatives au transport"));
    for (int p = 17; p <= 20; ++p) pageK(QStringLiteral("Section 14"), p);
    ajouter(table, QStringLiteral("Section 15"), QStringLiteral("SECTION 15: Informations réglementaires"));
    pageK(QStringLiteral("Section 15"), 21);
    pageK(QStringLiteral("Section 15"), 22);
    ajouter(table, QStringLiteral("Section 16"), QStringLiteral("SECTION 16: Autres informations"));
    pageK(QStringLiteral("Section 16"), 23);
    pageK(table, 24);
    if (visible) tvwSection->show();
}

// Walks the whole tree from the top and returns the first node whose key is equal, case included,
// or null. Keys must therefore be unique, or the later node could not be reached.
QTreeWidgetItem* frmFDS::Noeud(const QString& cle) const {
    for (QTreeWidgetItemIterator it(tvwSection); *it; ++it)
        if ((*it)->data(0, kRoleCle).toString() == cle) return *it;
    return nullptr;
}

// A null node gives an empty key, which equals none of the known ones, so the expand and collapse
// handlers need no test of their own.
QString frmFDS::Cle_Noeud(const QTreeWidgetItem* noeud) const {
    return noeud ? noeud->data(0, kRoleCle).toString() : QString();
}

// The height also serves as the tree's state: exactly 375 twips means closed on one line, and the
// other values in use mean dropped down. The tests elsewhere compare with 375, so the closed
// height must be changed in all of them together.
void frmFDS::setHauteur_Arbre(int twips) {
    hauteurArbre_ = twips;
    placerArbre();
}

void frmFDS::placerArbre() {
    if (!placeArbre_) return;
    // The tree stands over its place in the layout; dropped down it covers the pages below.
    const QRect r(placeArbre_->mapTo(this, QPoint(0, 0)), placeArbre_->size());
    // The requested height is cut to the room left below, less 4 pixels, but never below one line.
    // In a window 300 pixels high with the place at 4, a request for 373 pixels gives 292; in one
    // 600 pixels high it is kept whole.
    const int hauteur = std::min(int(TwipsEnPixels(hauteurArbre_)), std::max(r.height(), height() - r.top() - 4));
    tvwSection->setGeometry(r.left(), r.top(), r.width(), std::max(hauteur, r.height()));
    tvwSection->setVerticalScrollBarPolicy(hauteurArbre_ == 375 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // The tree and the tab widget are siblings, and the tabs were created later, so without this
    // they would be painted over the dropped tree.
    tvwSection->raise();
}

// Brings the tree onto the page now shown, whether the tab was changed by the user, by code or by
// a tree click. The argument is ignored, and an index of -1, when there is no tab, ends it.
void frmFDS::sstFDS_Click(int) {
    const int p = sstFDS->currentIndex();
    if (p < 0 || p >= kPages) return;
    // Selecting the page's node raises no node click.
    QTreeWidgetItem* n = Noeud(QStringLiteral("K%1").arg(p));
    if (!n) return;
    // Scrolling to a node opens its closed ancestors. Unblocked, the root's itemExpanded would
    // reach tvwSection_Expand and drop the tree down at a mere change of tab.
    const QSignalBlocker bloque(tvwSection);
    tvwSection->setCurrentItem(n);
    tvwSection->scrollToItem(n);
}

// Sorts nodes by the start of their key: the root opens the tree, a section heading does nothing,
// and "K12" opens page 12. Keys that give no valid page number are ignored.
void frmFDS::tvwSection_NodeClick(QTreeWidgetItem* noeud) {
    if (!noeud) return;
    const QString cle = Cle_Noeud(noeud);
    const QString debut = cle.left(5).toLower();
    if (debut == QLatin1String("table")) {
        QTreeWidgetItem* racine = noeud;
        while (racine->parent()) racine = racine->parent();
        // If the root was collapsed, this raises itemExpanded and tvwSection_Expand drops the tree
        // down. If it was already expanded no signal follows, and the height stays as it is.
        racine->setExpanded(true);
        return;
    }
    if (debut == QLatin1String("secti")) return;
    bool ok = false;
    const int p = cle.mid(1).toInt(&ok);
    if (!ok || p < 0 || p >= kPages) return;
    // The tab change runs sstFDS_Click at once, so the node is selected before the height changes.
    // Clicking the node of the page already shown raises no tab change, but the height below is
    // still toggled.
    sstFDS->setCurrentIndex(p);
    // Works as a switch: from 375 the tree drops to 5200, and from either open height, 5200 or
    // 5600, it closes to 375. Choosing a page in the dropped tree thus closes it.
    setHauteur_Arbre(hauteurArbre_ == 375 ? 5200 : 375);
}

// Only the root changes the height; opening a section inside the tree leaves it alone.
void frmFDS::tvwSection_Expand(QTreeWidgetItem* noeud) {
    if (Cle_Noeud(noeud) == QLatin1String("Table")) setHauteur_Arbre(5600);
}

void frmFDS::tvwSection_Collapse(QTreeWidgetItem* noeud) {
    if (Cle_Noeud(noeud) == QLatin1String("Table")) setHauteur_Arbre(375);
}

void frmFDS::Form_Resize() {
    // After every size change the tree shows only its root, selected, one line high.
    tvwSection->hide();
    if (QTreeWidgetItem* racine = tvwSection->topLevelItem(0)) {
        {
            // Without this, expanding the root would call tvwSection_Expand and set the open
            // height. The root is left expanded although only its own line shows.
            const QSignalBlocker bloque(tvwSection);
            racine->setExpanded(true);
            tvwSection->setCurrentItem(racine);
        }
        tvwSection->scrollToItem(racine);
    }
    setHauteur_Arbre(375);
    tvwSection->show();
}

void frmFDS::resizeEvent(QResizeEvent* e) {
    FenetreModaleFDS::resizeEvent(e);
    // Qt also tells a change of the window's contents margins (the room of the band of a word
    // made at the bottom) as a resize of the same size: the tree then keeps the page's node and
    // is only put back over its place.
    if (e->size() != e->oldSize()) Form_Resize();
    else placerArbre();
}

// A window shown again at an unchanged size may get no resize event, so the tree is closed and
// placed here as well. This also makes it visible after the constructor filled it hidden.
void frmFDS::showEvent(QShowEvent* e) {
    FenetreModaleFDS::showEvent(e);
    Form_Resize();
}

// Sets each column to its share of the visible width, in twips: a share of 0.2 of 9000 gives 1800.
// The loop stops at the shorter of the two counts, so columns without a share keep their width.
void Proportions_Colonnes(Grille* g, const std::vector<double>& parts) {
    const double largeur = PixelsEnTwips(g->viewport()->width());
    for (int c = 0; c < g->Cols() && c < int(parts.size()); ++c) g->setColWidth(c, std::round(largeur * parts[size_t(c)]));
}

// ---------------------------------------------------------------- keys

void frmFDS::Form_KeyDown(int keyCode, int) {
    // 112 is the VB key code of F1; every other key is left alone.
    if (keyCode != 112) return;
    Masquer_Fenetres_Flottantes();
    Afficher_Rubrique_Aide(kAideFDS);
}

void frmFDS::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return;  // Escape does not close the editor
    FenetreModaleFDS::keyPressEvent(e);
}

// Records the cell being edited and its text before the edit. The grid's current cell may move
// while the editor is open, so Ecrire_Cellule_Editee writes to the recorded cell. These fields are
// shared by all the grids, so only one editor can be in use at a time.
void frmFDS::Editeur_GotFocus(Grille& g, ZoneTexte& editeur) {
    Ligne_Cellule = g.Row();
    Colonne_Cellule = g.Col();
    Texte_Cellule = g.Text();
    QPalette p = editeur.palette();
    p.setColor(QPalette::Base, Qt::white);
    editeur.setPalette(p);
}

// Backspace (8) is left to the text box. Escape (27) first puts the recorded text back, so
// whatever is written from the editor afterwards is the old value. The grid is returned to the
// edited column before TextBox_KeyDown acts on it.
void frmFDS::Editeur_KeyDown(Grille& g, ZoneTexte& editeur, int keyCode, int shift) {
    if (keyCode == 8) return;
    if (keyCode == 27) Fixer_Texte_Editeur(editeur, Texte_Cellule);
    g.setCol(Colonne_Cellule);
    TextBox_KeyDown(g, editeur, keyCode, shift);
}

// Writes the trimmed text to the recorded cell and hands it back in texte. The editor is hidden
// first, so that a grid receiving the focus in consequence finds no visible editor in
// Grille_GotFocus and does not write as well.
bool frmFDS::Ecrire_Cellule_Editee(Grille& g, ZoneTexte& editeur, QString& texte) {
    editeur.hide();
    const int r = Ligne_Cellule, c = Colonne_Cellule;
    // Rows may have gone since the edit began. In that case false is returned, texte is left
    // untouched and no cell is written.
    if (r < 0 || r >= g.Rows() || c < 0 || c >= g.Cols()) return false;
    // A pasted text of several lines becomes one line: a cell is one stored value.
    texte = Trim(Valeur_Editeur(editeur));
    Fixer_Texte_Editeur(editeur, texte);
    g.setTextMatrix(r, c, texte);
    return true;
}

// When the grid takes the focus back from an editor still open, the text is stored in the grid's
// current cell. A hidden editor means that nothing is pending.
void frmFDS::Grille_GotFocus(Grille& g, ZoneTexte& editeur) {
    if (!editeur.isVisible()) return;
    g.setText(Valeur_Editeur(editeur));
    editeur.hide();
}

// Links a grid with the text box laid over its cells. The editor is given no character handler on
// purpose of the rule in eventFilter: Enter and Escape then stop at the filter once the key-down
// handler has run.
void frmFDS::Brancher_Editeur(Grille* g, ZoneTexte* editeur, const QString& nomGrille, const QString& nomEditeur,
                              std::function<void(int, int)> toucheGrille, std::function<void(int)> frappeGrille,
                              std::function<void()> finEdition) {
    // Turns the text red from the first change. Change is also raised when code sets a different
    // text, so loading a value marks it too.
    connect(editeur, &ZoneTexte::Change, this, [editeur] {
        QPalette p = editeur->palette();
        p.setColor(QPalette::Text, QColor(255, 0, 0));
        editeur->setPalette(p);
    });
    Brancher(g, nomGrille, {[this, g, editeur] { Grille_GotFocus(*g, *editeur); }, {}, std::move(toucheGrille), std::move(frappeGrille)});
    Brancher(editeur, nomEditeur, {[this, g, editeur] { Editeur_GotFocus(*g, *editeur); }, std::move(finEdition),
                                   [this, g, editeur](int k, int s) { Editeur_KeyDown(*g, *editeur, k, s); }, {}});
}

// Keeps the bare pointer, so the control must live as long as its events are filtered. If a
// control is recorded twice, only the first record is served. It must not be called from one of
// the handlers: the vector could move while eventFilter still holds a reference into it.
void frmFDS::Brancher(QWidget* controle, const QString& nom, Branchement branchement) {
    controle->installEventFilter(this);
    branches_.push_back({controle, nom, std::move(branchement)});
}

// Sees each event before its control does; returning true keeps the event from the control. The
// handlers of a recorded control run first, then come the tests for frames, grid viewports and
// lists that were not recorded through Brancher.
bool frmFDS::eventFilter(QObject* objet, QEvent* e) {
    for (const ControleBranche& c : branches_) {
        if (c.controle != objet) continue;
        const Branchement& b = c.b;
        if (e->type() == QEvent::FocusIn && b.gagne) Appel_Protege(c.nom + QStringLiteral("_GotFocus"), b.gagne);
        if (e->type() == QEvent::FocusOut && b.perdu) Appel_Protege(c.nom + QStringLiteral("_LostFocus"), b.perdu);
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            // The Qt key is turned into VB codes, the ones the handlers compare with: 8, 13, 27 or
            // 112. Key down is told before the character, as in VB.
            const int code = Code_Touche_VB(k), shift = Etat_Touches_VB(k->modifiers());
            if (b.toucheBas) Appel_Protege(c.nom + QStringLiteral("_KeyDown"), [&] { b.toucheBas(code, shift); });
            // Delete and the other keys that type no character (the window system may still give
            // them a control character as text) raise no KeyPress.
            if (const int caractere = Caractere_Tape_VB(k); b.frappe && caractere) {
                Appel_Protege(c.nom + QStringLiteral("_KeyPress"), [&] { b.frappe(caractere); });
            }
            // An in-place editor has taken Enter or Escape: it is hidden, the key ends here.
            if (!b.frappe && (code == 13 || code == 27)) return true;
        }
        break;
    }
    if (e->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < int(fraSec9.size()); ++i)
            if (objet == fraSec9[size_t(i)]) {
                // The press ends here and is not passed on to the widgets behind the frame.
                fraSec9_Click(i);
                return true;
            }
    }
    if (e->type() == QEvent::Resize) {
        // Each grid's columns keep their shares of its width.
        const std::vector<double>& kComposants = Parts_Colonnes_Composants();
        // Each header grid and the grid below it use the same shares, so their columns follow the
        // same proportions. These add up to 0.99: a width of 9000 twips gives 1350, four times 720
        // and 4680, which leaves 90 free.
        static const std::vector<double> kVLE = {0.15, 0.08, 0.08, 0.08, 0.08, 0.52};
        static const std::vector<double> kEmail = {0.2, 0.5, 0.2, 0.1};
        for (Grille* g : {fgdEntete, fgdComposants})
            if (objet == g->viewport()) Proportions_Colonnes(g, kComposants);
        for (Grille* g : {fgdEnteteVLE, fgdVLE})
            if (objet == g->viewport()) Proportions_Colonnes(g, kVLE);
        // Wider columns need fewer lines, narrower ones more: the rows are fitted again, to
        // the columns' new widths.
        if (objet == fgdComposants->viewport()) Ajuster_Lignes(*fgdComposants, 1);
        if (objet == fgdVLE->viewport()) Ajuster_Lignes(*fgdVLE, 0);
        for (Grille* g : {fgdEnteteEmail, fgdEmail})
            if (objet == g->viewport()) Proportions_Colonnes(g, kEmail);
    }
    if (e->type() == QEvent::FocusOut) {
        for (int k = 0; k < int(lstICPE.size()); ++k)
            if (objet == lstICPE[size_t(k)]) lstICPE_LostFocus(k);
    }
    return FenetreModaleFDS::eventFilter(objet, e);
}
