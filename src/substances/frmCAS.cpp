// The substance window: layout, opening, keys, tabs following the focus, closing.
#include "substances/frmCAS.h"

#include "document/Etat.h"
#include "document/Outils_Texte.h"
#include "main_window/frmKordavin.h"
#include "platform/ControlesVB.h"
#include "platform/GrilleTable.h"
#include "platform/MaskedEdit.h"
#include "platform/RuntimeVB.h"
#include "platform/Sablier.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "platform/unites.h"
#include "shell_services/HTMLHelp.h"
#include "shell_services/Rubriques_Aide.h"
#include "shell_services/Scroll_molette.h"
#include "substances/Liste_CAS_EINECS.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the constructor itself and cleared by unload() or the destructor; null means that no
// window exists.
frmCAS* frmCAS::instance_ = nullptr;

namespace {

// The parts are joined with no separator between them, so the program path has to end with one.
QIcon icone(const QString& nom) { return QIcon(Chemin_Programme() + QStringLiteral("icons/") + nom + QStringLiteral(".png")); }


// Index of a control in a control array; -1 when it is not one of them.
template <typename T>
int indexDans(const std::vector<T*>& tableau, const QObject* objet) {
    // The control arrays have empty slots where an index has no box, so null entries are passed
    // over. Without that test a null object would match the first empty slot.
    for (size_t i = 0; i < tableau.size(); ++i)
        if (tableau[i] && tableau[i] == objet) return int(i);
    return -1;
}

// A label and a box on one row of a form.
QLabel* legende(const QString& texte, QWidget* parent) {
    auto* l = new QLabel(texte, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

frmCAS* frmCAS::instance() {
    // The result of `new` is not stored here because the constructor fills instance_ before it
    // loads anything. With the main window as parent, Qt also destroys this window along with it.
    if (!instance_) new frmCAS(frmKordavin::estCharge() ? frmKordavin::instance() : nullptr);
    return instance_;
}

bool frmCAS::estCharge() { return instance_ != nullptr; }

void frmCAS::unload() {
    if (!instance_) return;
    frmCAS* f = instance_;
    // The closing steps need a living window, so they come before the delete. Form_Unload does
    // nothing once the window has been closed, and the test here only avoids the call.
    if (f->ouvert_) f->Form_Unload();
    // Cleared before the delete, so that code run during the destruction no longer finds the
    // window through instance().
    instance_ = nullptr;
    delete f;
}

// The order of the calls matters: construire() creates the controls, brancher() connects them and
// needs them all to exist, and Form_Load() fills them, relying on some of those connections to run
// the handlers.
frmCAS::frmCAS(QWidget* parent) : QDialog(parent) {
    // The loading below reaches the window through instance().
    instance_ = this;
    setObjectName(QStringLiteral("frmCAS"));
    setWindowTitle(QStringLiteral("Ajouter/Modifier une substance"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(icone(QStringLiteral("x-office-spreadsheet")));
    setModal(true);
    construire();
    brancher();
    // Enter in a search or record box must not erase the search or save the record.
    Sans_Bouton_Par_Defaut(*this);
    Form_Load();
}

frmCAS::~frmCAS() {
    // Needed when the window is destroyed other than by unload(), for example by its parent;
    // otherwise instance() would return a dangling pointer.
    if (instance_ == this) instance_ = nullptr;
    Oublier_Formes_Recherche();
}

// The positions in the control arrays are fixed numbers that brancher(), the focus rules and the
// event filter use, so a box must keep its index even if it moves to another tab.
void frmCAS::construire() {
    setFixedSize(TwipsEnPixelsArrondis(15870), TwipsEnPixelsArrondis(9465));
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 0);
    principal->setSpacing(4);

    // Search bar, search criteria, sort criteria.
    auto* haut = new QHBoxLayout;
    auto* barre = new QGridLayout;
    auto* lblRecherche = new QLabel(QStringLiteral("Rechercher : "), this);
    QFont gras = lblRecherche->font();
    gras.setBold(true);
    lblRecherche->setFont(gras);
    txtSub = new QLineEdit(this);
    txtSub->setObjectName(QStringLiteral("txtSub"));
    cmdErase = new QPushButton(QStringLiteral("Effacer (F3)"), this);
    cmdADD = new QPushButton(QStringLiteral("Ajouter (F4)"), this);
    cmdXLS = new QToolButton(this);
    cmdXLS->setIcon(icone(QStringLiteral("x-office-spreadsheet")));
    cmdXLS->setToolTip(QStringLiteral("Importer des substances d'un fichier Excel"));
    cmdErase->setEnabled(false);
    cmdADD->setEnabled(false);
    barre->addWidget(lblRecherche, 0, 0);
    barre->addWidget(txtSub, 0, 1, 1, 2);
    barre->addWidget(cmdXLS, 1, 0, Qt::AlignLeft);
    barre->addWidget(cmdErase, 1, 1);
    barre->addWidget(cmdADD, 1, 2);
    haut->addLayout(barre, 4);

    auto* criteres = new QGroupBox(QStringLiteral("Critère de recherche : "), this);
    auto* gc = new QGridLayout(criteres);
    const char* const modes[3] = {"Au début du nom", "Dans le nom complet", "Nom exact"};
    for (int i = 0; i < 3; ++i) {
        optSearch.push_back(new QRadioButton(QString::fromUtf8(modes[i]), criteres));
        // The first two choices share row 0, in columns 0 and 1; the third goes to row 1, column
        // 0, beside the "Nom suivant" button.
        gc->addWidget(optSearch.back(), i < 2 ? 0 : 1, i < 2 ? i : 0);
    }
    cmdNext = new QPushButton(QStringLiteral("Nom suivant (F5)"), criteres);
    cboSens = new QComboBox(criteres);
    cboSens->addItems({QStringLiteral("Vers le bas"), QStringLiteral("Vers le haut")});
    gc->addWidget(cmdNext, 1, 1);
    auto* sens = new QHBoxLayout;
    sens->addWidget(new QLabel(QStringLiteral("Sens : "), criteres));
    sens->addWidget(cboSens, 1);
    gc->addLayout(sens, 2, 0, 1, 2);
    haut->addWidget(criteres, 5);

    auto* tri = new QGroupBox(QStringLiteral("Critères de tri : "), this);
    auto* gt = new QGridLayout(tri);
    cboTri = new QComboBox(tri);
    // Colonne_Tri turns the position of an entry in this list into a grid column, so adding or
    // moving an entry means changing that function as well.
    cboTri->addItems({QStringLiteral("Substance"), QStringLiteral("CAS"), QStringLiteral("INDEX"), QStringLiteral("CE"),
                      QStringLiteral("ONU"), QStringLiteral("RTECS"), QStringLiteral("Formule chimique"),
                      QStringLiteral("Masse molaire"), QStringLiteral("Teneur"), QStringLiteral("Densité"), QStringLiteral("TF"),
                      QStringLiteral("PE")});
    gt->addWidget(new QLabel(QStringLiteral("Colonne à trier : "), tri), 0, 0);
    gt->addWidget(cboTri, 0, 1, 1, 2);
    gt->addWidget(new QLabel(QStringLiteral("Tri :"), tri), 1, 0);
    optTriCAS.push_back(new QRadioButton(QStringLiteral("Croissant"), tri));
    optTriCAS.push_back(new QRadioButton(QStringLiteral("Décroissant"), tri));
    gt->addWidget(optTriCAS[0], 1, 1);
    gt->addWidget(optTriCAS[1], 1, 2);
    haut->addWidget(tri, 3);
    principal->addLayout(haut);

    lblNbrRow = new QLabel(QStringLiteral("Nombre de substances enregistrées : 0"), this);
    principal->addWidget(lblNbrRow);

    fgdCAS = new GrilleTable(this);
    fgdCAS->setObjectName(QStringLiteral("fgdCAS"));
    principal->addWidget(fgdCAS, 1);
    // A child of the grid that belongs to no layout: the event filter places it in the corner each
    // time the grid is resized.
    cmdCopyGrid = new QToolButton(fgdCAS);
    cmdCopyGrid->setIcon(icone(QStringLiteral("edit-copy")));
    cmdCopyGrid->setToolTip(QStringLiteral("Copier dans le presse-papiers les données sélectionnées"));
    cmdCopyGrid->setFixedSize(TwipsEnPixelsArrondis(315), TwipsEnPixelsArrondis(315));

    // Entry fields and actions.
    auto* bas = new QHBoxLayout;
    sstCAS = new QTabWidget(this);
    sstCAS->setFixedHeight(TwipsEnPixelsArrondis(1455) + 30);
    bas->addWidget(sstCAS, 1);

    txtName.push_back(new QLineEdit);
    // Seven slots for five boxes: indexes 3 and 4 stay null. In the same way txtData keeps indexes
    // 4, 6 and 8 empty, so code that goes through either array must test for null.
    mebAjout.assign(7, nullptr);
    txtData.assign(12, nullptr);
    // Created without a parent; each box gets one when it is added to the layout of its tab below.
    // A box left out of every tab would have no owner.
    for (int i = 0; i < 8; ++i) txtSGH.push_back(new QLineEdit);

    // Tab 0 "Identification".
    auto* o0 = new QWidget;
    auto* g0 = new QGridLayout(o0);
    g0->addWidget(legende(QStringLiteral("Nom de la substance :"), o0), 0, 0);
    txtName[0]->setObjectName(QStringLiteral("txtName0"));
    g0->addWidget(txtName[0], 0, 1, 1, 4);
    cmdCopyName = new QToolButton(o0);
    cmdCopyName->setIcon(icone(QStringLiteral("edit-copy")));
    cmdCopyName->setToolTip(QStringLiteral("Copier le nom dans le presse-papiers"));
    cmdPasteName = new QToolButton(o0);
    cmdPasteName->setIcon(icone(QStringLiteral("edit-undo")));
    cmdPasteName->setToolTip(QStringLiteral("Coller le nom du presse-papiers"));
    g0->addWidget(cmdCopyName, 0, 5);
    g0->addWidget(cmdPasteName, 0, 6);
    // `index` is the slot in mebAjout, not the place on the screen: the ONU number is slot 5
    // although it is the fourth box in the list. `ligne` and `colonne` place the caption, and the
    // box goes in the next column.
    const struct { int index; const char* legende; const char* masque; int ligne, colonne; } numeros[] = {
        // The first group of a CAS number has up to seven digits, as in the main window.
        {0, "n° CAS : ", "#######-##-#", 1, 0}, {1, "n° INDEX : ", "###-###-##-A", 1, 2}, {2, "n° CE : ", "###-###-A", 1, 4},
        {5, "n° ONU : ", "####", 2, 0}, {6, "n° RTECS : ", "??#######", 2, 2}};
    for (const auto& n : numeros) {
        auto* m = new MaskedEdit(o0);
        m->setMask(QString::fromUtf8(n.masque));
        m->setObjectName(QStringLiteral("mebAjout%1").arg(n.index));
        mebAjout[size_t(n.index)] = m;
        g0->addWidget(legende(QString::fromUtf8(n.legende), o0), n.ligne, n.colonne);
        g0->addWidget(m, n.ligne, n.colonne + 1);
    }
    sstCAS->addTab(o0, QStringLiteral("Identification"));

    // Tab 1 "Propriétés physiques".
    auto* o1 = new QWidget;
    auto* g1 = new QGridLayout(o1);
    const struct { int index; const char* legende; } donnees[] = {
        {0, "Formule chimique : "}, {1, "Masse moléculaire (en g/mol) : "}, {2, "Teneur mini : "}, {3, "Densité : "},
        {5, "Pouvoir rotatoire : "}, {7, "Indice réfraction : "}, {9, "TF (en °C) : "}, {10, "PE (en °C) : "},
        {11, "Point éclair (en °C) : "}};
    int k = 0;
    for (const auto& d : donnees) {
        auto* t = new QLineEdit(o1);
        t->setObjectName(QStringLiteral("txtData%1").arg(d.index));
        txtData[size_t(d.index)] = t;
        // The grid is filled downwards, three rows to a block, each block taking one column for
        // captions and one for boxes. "Pouvoir rotatoire" is the fifth entry, so k = 4 gives row
        // 1, caption in column 2 and box in column 3.
        g1->addWidget(legende(QString::fromUtf8(d.legende), o1), k % 3, 2 * (k / 3));
        g1->addWidget(t, k % 3, 2 * (k / 3) + 1);
        ++k;
    }
    // Read-only stops typing, not setText(), so code can still fill this box and its textChanged
    // handler still runs.
    txtData[1]->setReadOnly(true);
    sstCAS->addTab(o1, QStringLiteral("Propriétés physiques"));

    // Tab 2 "Danger/Prudence".
    auto* o2 = new QWidget;
    auto* g2 = new QGridLayout(o2);
    g2->addWidget(legende(QStringLiteral("Mentions de danger   (R... H...) :"), o2), 0, 0);
    g2->addWidget(txtSGH[0], 0, 1);
    g2->addWidget(legende(QStringLiteral("Conseils de prudence (S... P...) :"), o2), 1, 0);
    g2->addWidget(txtSGH[1], 1, 1);
    // The user changes this box through the pictogram selection, which opens from the button
    // beside it or, by way of the event filter, from a mouse press in the box itself.
    txtSGH[2]->setReadOnly(true);
    g2->addWidget(txtSGH[2], 2, 1);
    cmdSelPictoCAS = new QPushButton(QStringLiteral("Sélection pictogrammes"), o2);
    g2->addWidget(cmdSelPictoCAS, 2, 0);
    imgPicto = new ImageVB(o2);
    imgPicto->setStretch(true);
    imgPicto->setFixedSize(TwipsEnPixelsArrondis(720), TwipsEnPixelsArrondis(720));
    g2->addWidget(imgPicto, 0, 2, 3, 1);
    sstCAS->addTab(o2, QStringLiteral("Danger/Prudence"));

    // Tab 3 "Classe de danger SGH".
    auto* o3 = new QWidget;
    auto* g3 = new QHBoxLayout(o3);
    txtSGH[3]->setReadOnly(true);
    cmdClasseSGH = new QPushButton(QStringLiteral("Sélectionner / Modifier\nles classes de Risque"), o3);
    g3->addWidget(txtSGH[3], 1);
    g3->addWidget(cmdClasseSGH);
    sstCAS->addTab(o3, QStringLiteral("Classe de danger SGH"));

    // Tab 4 "Divers".
    auto* o4 = new QWidget;
    auto* g4 = new QHBoxLayout(o4);
    auto* expo = new QGroupBox(QStringLiteral("Contrôles de l'exposition :"), o4);
    auto* ge = new QGridLayout(expo);
    for (int i = 0; i < 2; ++i) {
        auto* c = new QComboBox(expo);
        c->addItems({QStringLiteral("ppm"), QStringLiteral("mg/m3")});
        cboVME.push_back(c);
        ge->addWidget(legende(i == 0 ? QStringLiteral("VME : ") : QStringLiteral("VLE : "), expo), i, 0);
        // Slot 4 holds the VME and slot 5 the VLE; the unit beside each one is in cboVME at 0 and
        // 1.
        ge->addWidget(txtSGH[size_t(4 + i)], i, 1);
        ge->addWidget(c, i, 2);
    }
    ge->addWidget(legende(QStringLiteral("n° TMP: "), expo), 0, 3);
    ge->addWidget(txtSGH[6], 0, 4);
    g4->addWidget(expo, 2);
    g4->addWidget(legende(QStringLiteral("n° ICPE : "), o4));
    g4->addWidget(txtSGH[7], 1);
    sstCAS->addTab(o4, QStringLiteral("Divers"));
    // The names follow the array index. They are set here in one place because the eight boxes are
    // spread over three tabs.
    for (int i = 0; i < 8; ++i) txtSGH[size_t(i)]->setObjectName(QStringLiteral("txtSGH%1").arg(i));

    fraAddModif = new QFrame(this);
    fraAddModif->setFixedWidth(TwipsEnPixelsArrondis(2415) + 50);
    auto* ga = new QGridLayout(fraAddModif);
    ga->setContentsMargins(0, 0, 0, 0);
    cmdCopy = new QPushButton(icone(QStringLiteral("go-jump")), QStringLiteral("Copier"), fraAddModif);
    cmdCopy->setToolTip(QStringLiteral("Copier les champs ci-contre dans l'onglet Substance"));
    cmdOK = new QPushButton(icone(QStringLiteral("document-save")), QStringLiteral("Enregistrer"), fraAddModif);
    cmdOK->setToolTip(QStringLiteral("Enregistrer la substance dans la base de données"));
    cmdOK->setEnabled(false);
    cmdRAZ = new QPushButton(icone(QStringLiteral("edit-undo")), QStringLiteral("Effacer"), fraAddModif);
    cmdRAZ->setToolTip(QStringLiteral("Effacer les champs ci-contre"));
    cmdKill = new QPushButton(icone(QStringLiteral("edit-delete")), QStringLiteral("Supprimer"), fraAddModif);
    cmdKill->setToolTip(QStringLiteral("Supprimer la substance de la base de données"));
    ga->addWidget(cmdCopy, 0, 0);
    ga->addWidget(cmdOK, 0, 1);
    ga->addWidget(cmdRAZ, 1, 0);
    ga->addWidget(cmdKill, 1, 1);
    bas->addWidget(fraAddModif);
    principal->addLayout(bas);

    stbInfo = new QStatusBar(this);
    stbInfo->setSizeGripEnabled(false);
    for (const char* t : {"Menu contextuel : sélectionner une case puis clic droit de la souris ", "Touche F1 pour obtenir de l'aide ",
                          "Touche F5 pour passer au nom suivant ", "Touche F3 pour effacer "}) {
        auto* panneau = new QLabel(QString::fromUtf8(t), stbInfo);
        panneau->setFrameShape(QFrame::Panel);
        panneau->setFrameShadow(QFrame::Sunken);
        stbInfo->addWidget(panneau, 1);
    }
    principal->addWidget(stbInfo);

    Mnu_Context = new QMenu(QStringLiteral("Menu Contextuel"), this);
    Mnu_AjustCol = Mnu_Context->addAction(QStringLiteral("Ajuster la largeur des colonnes"));
    Mnu_Context->addSeparator();
    Mnu_Copy = Mnu_Context->addAction(QStringLiteral("Copier les données sur l'interface"));
    Mnu_Context->addSeparator();
    Mnu_Kill = Mnu_Context->addAction(QStringLiteral("Supprimer la substance de la base"));
}

// Called once, after construire(). The choice of signal matters: some of them also fire when the
// code changes a control, others only when the user does, and Form_Load relies on the difference.
void frmCAS::brancher() {
    // textChanged also fires for setText() and clear(), so a name put in by Form_Load or the F3
    // key starts the same handling as a typed one. textEdited, used below, fires only for the
    // user's own typing.
    connect(txtSub, &QLineEdit::textChanged, this, &frmCAS::txtSub_Change);
    // A search the user makes chooses the highlighted row again after "Effacer".
    connect(txtSub, &QLineEdit::textEdited, this, [this] { ligneCherchee_ = true; });
    for (QRadioButton* o : optSearch)
        connect(o, &QRadioButton::toggled, this, [this](bool coche) { if (coche) optSearch_Click(); });
    // `activated` fires only when the user picks an entry, so setting the direction in Form_Load
    // does not run the handler.
    connect(cboSens, &QComboBox::activated, this, &frmCAS::cboSens_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmCAS::cmdNext_Click);
    connect(cmdErase, &QPushButton::clicked, this, &frmCAS::cmdErase_Click);
    connect(cmdADD, &QPushButton::clicked, this, &frmCAS::cmdADD_Click);
    connect(cmdXLS, &QToolButton::clicked, this, &frmCAS::cmdXLS_Click);
    // Unlike the direction box, this one also reacts when the code changes its index, which is why
    // Form_Load blocks its signals while it sets the default.
    connect(cboTri, &QComboBox::currentIndexChanged, this, &frmCAS::cboTri_Click);
    for (QRadioButton* o : optTriCAS)
        connect(o, &QRadioButton::toggled, this, [this](bool coche) { if (coche) optTriCAS_Click(); });
    connect(fgdCAS, &GrilleTable::Click, this, &frmCAS::fgdCAS_Click);
    connect(fgdCAS, &GrilleTable::DblClick, this, &frmCAS::fgdCAS_DblClick);
    connect(fgdCAS, &GrilleTable::MouseDown, this, &frmCAS::fgdCAS_MouseDown);
    connect(Mnu_AjustCol, &QAction::triggered, this, &frmCAS::Mnu_AjustCol_Click);
    connect(Mnu_Copy, &QAction::triggered, this, &frmCAS::Mnu_Copy_Click);
    connect(Mnu_Kill, &QAction::triggered, this, &frmCAS::Mnu_Kill_Click);
    connect(cmdCopyGrid, &QToolButton::clicked, this, &frmCAS::cmdCopyGrid_Click);

    connect(sstCAS, &QTabWidget::currentChanged, this, [this](int) { sstCAS_Click(-1); });
    connect(txtName[0], &QLineEdit::textChanged, this, &frmCAS::txtName_Change);
    for (int i = 0; i < int(txtData.size()); ++i)
        if (txtData[size_t(i)]) connect(txtData[size_t(i)], &QLineEdit::textChanged, this, [this, i] { txtData_Change(i); });
    for (int i = 0; i < int(txtSGH.size()); ++i)
        connect(txtSGH[size_t(i)], &QLineEdit::textChanged, this, [this, i] { txtSGH_Change(i); });
    for (int i = 0; i < int(mebAjout.size()); ++i)
        if (mebAjout[size_t(i)]) connect(mebAjout[size_t(i)], &QLineEdit::textChanged, this, [this, i] { mebAjout_Change(i); });
    // The units also use `activated`: when code sets a unit, cboVME_Click does not run.
    for (int i = 0; i < 2; ++i) connect(cboVME[size_t(i)], &QComboBox::activated, this, [this, i] { cboVME_Click(i); });
    connect(cmdOK, &QPushButton::clicked, this, &frmCAS::cmdOK_Click);
    connect(cmdRAZ, &QPushButton::clicked, this, &frmCAS::cmdRAZ_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmCAS::cmdCopy_Click);
    connect(cmdKill, &QPushButton::clicked, this, &frmCAS::cmdKill_Click);
    connect(cmdClasseSGH, &QPushButton::clicked, this, &frmCAS::cmdClasseSGH_Click);
    connect(cmdSelPictoCAS, &QPushButton::clicked, this, &frmCAS::cmdSelPictoCAS_Click);
    connect(cmdCopyName, &QToolButton::clicked, this, &frmCAS::cmdCopyName_Click);
    connect(cmdPasteName, &QToolButton::clicked, this, &frmCAS::cmdPasteName_Click);

    // The window sees every key before its controls (key preview), and the focus rules of
    // the tabs, the lost-focus checks and the typed keys go through the same filter.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

namespace {
// A column narrower than its title would show the title cut at both ends (it is centred):
// such a column is widened to its title. Hidden columns stay hidden.
void Titres_Entiers(GrilleTable* fgdCAS) {
    // Works on the widths the columns already have and only ever enlarges them, so it has to be
    // called after the grid has been laid out.
    QHeaderView* entete = fgdCAS->horizontalHeader();
    const QFontMetrics fm(entete->font());
    // The style's header margin is counted on both sides, plus 6 pixels to spare. With a margin of
    // 4 this makes 14: a title 50 pixels wide needs 64, so a column of 60 is widened to 64 and one
    // of 80 is left alone.
    const int marges = 2 * entete->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, entete) + 6;
    for (int c = 0; c < fgdCAS->Cols(); ++c) {
        // A width of 0 counts as hidden too; widening such a column would bring it into view.
        if (fgdCAS->isColumnHidden(c) || fgdCAS->columnWidth(c) == 0) continue;
        const int voulue = fm.horizontalAdvance(fgdCAS->TextMatrix(0, c)) + marges;
        if (fgdCAS->columnWidth(c) < voulue) fgdCAS->setColumnWidth(c, voulue);
    }
}
}  // namespace

// The steps run from the grid's layout to the loading of the table, then to the search, which
// needs the loaded rows. Ligne_Erreur is set before each group of steps so that a report can tell
// how far the opening got.
void frmCAS::Form_Load() {
    // A failed opening: the window is not shown.
    const auto abandonner = [this] {
        Charge_Reussi = false;
        // The wheel handling is switched on as the first step below, so a failed opening has to
        // switch it off again.
        Desactiver_Molette();
    };
    // The text is made when the lambda is called, not here, so it carries the step reached by
    // then: a failed table load is reported with 308.
    const auto lieu = [this] { return QStringLiteral("frmCAS_Load à la ligne %1").arg(Ligne_Erreur); };
    try {
        // One row per wheel notch over the grid while the window is open.
        Activer_Molette(this, fgdCAS);
        Ligne_Erreur = 302;
        // From here on Form_Unload has something to undo. The flag stays set after a failed
        // opening, so unload() still clears the menu's check mark.
        ouvert_ = true;
        if (frmKordavin::estCharge()) frmKordavin::instance()->Mnu_CAS->setChecked(true);
        // Lives until the end of the try block. An exception destroys it before the catch body
        // runs, so the report made there comes after it has gone.
        Sablier sablier;
        Ligne_Erreur = 305;
        fgdCAS->setCols(kColonnesGrilleSubstances);
        Ligne_Erreur = 306;
        {
            // With the signals blocked, setting the default column and order cannot start a sort
            // before the table is loaded. The blockers end with this inner block, and the user's
            // later choices work as usual.
            const QSignalBlocker b1(cboTri), b2(optTriCAS[0]);
            cboTri->setCurrentIndex(0);
            optTriCAS[0]->setChecked(true);
        }
        Ligne_Erreur = 307;
        Disposer_Grille_Substances(fgdCAS);
        // Row 0 holds the titles, so two rows leave at least one row below them even before any
        // substance is loaded.
        if (fgdCAS->Rows() < 2) fgdCAS->setRows(2);
        Ligne_Erreur = 308;
        // The load reports its own failure, with this step.
        if (!Charger_Table_Substances(lieu())) {
            abandonner();
            return;
        }
        Titres_Entiers(fgdCAS);
        Signaler_Noms_En_Double();
        Signaler_Entetes_Sans_Crochet();
        Ligne_Erreur = 309;
        cboSens->setCurrentIndex(0);
        Ligne_Erreur = 310;
        // The signals are live here: checking the button runs optSearch_Click. This comes after
        // the load, when the grid has its rows, and before the name is put in the search box.
        optSearch[0]->setChecked(true);
        Ligne_Erreur = 311;
        if (frmKordavin::estCharge()) {
            const QString nom = frmKordavin::instance()->txtName[0]->toPlainText();
            // The product's name may cover several lines, while the search box has only one, so
            // its lines are joined with spaces. setText() runs txtSub_Change but not textEdited,
            // so this search does not count as one made by the user.
            if (!nom.isEmpty()) txtSub->setText(Joindre_Lignes(nom, u' '));
        }
        // The search box has the keyboard with its text selected: a name typed at once
        // replaces the product's name instead of being added to it.
        txtSub->setFocus();
        txtSub->selectAll();
        for (QComboBox* c : cboVME) c->setCurrentIndex(0);
        Ligne_Erreur = 314;
    } catch (...) {
        // Any failure: the report, and the window is not shown.
        abandonner();
        Signaler_Erreur_Substances(lieu());
    }
}


// Reached from the event filter, which passes on only these four keys and then consumes them.
void frmCAS::Form_KeyDown(int keyCode) {
    switch (keyCode) {
    case Qt::Key_F1:
        Afficher_Rubrique_Aide(kAideSubstances);
        break;
    case Qt::Key_F3:
        // Clearing the box fires textChanged, so txtSub_Change sees the empty search; the focus
        // then returns to the box for the next name.
        txtSub->clear();
        txtSub->setFocus();
        break;
    case Qt::Key_F4:
        // The handler is called directly, not through a click on the button, so whether the button
        // is enabled plays no part here. F5 works in the same way.
        cmdADD_Click();
        break;
    case Qt::Key_F5:
        cmdNext_Click();
        break;
    default:
        break;
    }
}

// The argument is not used: the tab is read from the control, which already shows the new one when
// currentChanged arrives.
void frmCAS::sstCAS_Click(int) {
    switch (sstCAS->currentIndex()) {
    case 0:
        // Only the text is selected and the focus is left where it is, unlike in the other tabs.
        // mebAjout_GotFocus may have switched to this tab for a number box, and taking the focus
        // here would pull it away from that box.
        txtName[0]->setSelection(0, int(txtName[0]->text().size()));
        break;
    case 1:
        txtData[0]->setFocus();
        txtData[0]->selectAll();
        break;
    case 2:
        txtSGH[0]->setFocus();
        txtSGH[0]->selectAll();
        break;
    case 3:
        txtSGH[3]->setFocus();
        txtSGH[3]->selectAll();
        break;
    case 4:
        txtSGH[4]->setFocus();
        txtSGH[4]->selectAll();
        break;
    default:
        break;
    }
}

void frmCAS::txtName_GotFocus() {
    // Ends the chain: once tab 0 is in front, the focus given again below comes back to this
    // method and stops here.
    if (sstCAS->currentIndex() == 0) return;
    sstCAS->setCurrentIndex(0);
    txtName[0]->setFocus();
}

// When another tab is in front, the focus goes to the first box of the tab, whichever one received
// it. Within tab 1 the method does nothing, so moving between its boxes is not disturbed.
void frmCAS::txtData_GotFocus(int) {
    if (sstCAS->currentIndex() == 1) return;
    sstCAS->setCurrentIndex(1);
    txtData[0]->setFocus();
}

void frmCAS::mebAjout_GotFocus(int index) {
    // The box that received the focus keeps it, and its whole content is selected so that typing
    // replaces it.
    if (sstCAS->currentIndex() != 0) sstCAS->setCurrentIndex(0);
    if (MaskedEdit* m = mebAjout[size_t(index)]) m->selectAll();
}

// Undoes what Form_Load switched on. Both closeEvent and unload() can lead here, and the flag
// makes the second call do nothing.
void frmCAS::Form_Unload() {
    if (!ouvert_) return;
    ouvert_ = false;
    Desactiver_Molette();
    if (frmKordavin::estCharge()) frmKordavin::instance()->Mnu_CAS->setChecked(false);
}

void frmCAS::closeEvent(QCloseEvent* e) {
    // The dialog's close goes through reject(), which may keep the window open.
    QDialog::closeEvent(e);
    // If reject() returned early the window is still visible and QDialog ignores the event; the
    // wheel handling and the menu's check mark must then stay as they are.
    if (e->isAccepted()) Form_Unload();
}

// The window's close button comes here through closeEvent, and the Escape key through QDialog, so
// both ask the same question.
void frmCAS::reject() {
    // A field typed into since the fields were filled, with a name in them: what the user typed
    // is not in the table. A record only looked at asks nothing.
    const QString nom = txtName[0]->text().trimmed();
    // Nothing is asked while copieEnCours_ is set. The name is trimmed first, so one made only of
    // spaces counts as empty and the window closes without a question.
    if (!copieEnCours_ && Saisie_En_Cours() && !nom.isEmpty()) {
        const int r = MsgBox(QStringLiteral("La substance ") + nom + QStringLiteral(" n'a pas été enregistrée.") + kCRLF +
                                 QStringLiteral("Voulez-vous l'enregistrer avant de fermer ?"),
                             vbYesNoCancel + vbQuestion, QStringLiteral("Kordavin - Enregistrement substance"));
        // Leaving before QDialog::reject() is what keeps the window open. "No" passes both tests
        // and closes, dropping what was typed; "Yes" closes only if the save succeeds.
        if (r == vbCancel) return;
        // A refused or failed save is told by the save itself; the window stays open with the fields.
        if (r == vbYes && !Enregistrer_Ligne_Substance()) return;
    }
    QDialog::reject();
}

// Sees the events of the child widgets before they do. Returning true consumes an event; whatever
// reaches the last line goes on to the control, so the focus and mouse cases add to the normal
// behaviour without replacing it.
bool frmCAS::eventFilter(QObject* objet, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // isAncestorOf holds only for widgets in the same window, so keys typed in the context
        // menu, a window of its own, are left alone. An object that is not a widget becomes null
        // and fails the test.
        if (isAncestorOf(qobject_cast<QWidget*>(objet)) || objet == this) {
            // The window's own keys are taken here once: no control uses them, and passed on
            // they would reach the window again through every parent.
            if (k->key() == Qt::Key_F1 || k->key() == Qt::Key_F3 || k->key() == Qt::Key_F4 || k->key() == Qt::Key_F5) {
                Form_KeyDown(k->key());
                return true;
            }
            if (objet == txtName[0] || indexDans(txtData, objet) >= 0) {
                // Recorded before the box receives the key, so its textChanged handler already
                // finds the key that caused the change. Each further key overwrites both fields,
                // so Crochet_Saisi describes only the latest one.
                Derniere_Touche = k->text();
                Crochet_Saisi = Derniere_Touche == QStringLiteral("[") || Derniere_Touche == QStringLiteral("]");
            }
            // Keys that produce no text, such as the arrows, pass through. The others are
            // consumed, because a Space passed on to the button would also click it and run the
            // same handler again.
            if (objet == cmdSelPictoCAS && !k->text().isEmpty()) {
                cmdSelPictoCAS_Click();
                return true;
            }
        }
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const bool gagne = e->type() == QEvent::FocusIn;
        // An object is in at most one of these three groups, so a single handler runs. The event
        // is not consumed: the control still gets it afterwards and draws its cursor and selection
        // as usual.
        if (objet == txtName[0]) gagne ? txtName_GotFocus() : txtName_LostFocus();
        if (const int i = indexDans(txtData, objet); i >= 0) gagne ? txtData_GotFocus(i) : txtData_LostFocus(i);
        if (const int i = indexDans(mebAjout, objet); i >= 0) gagne ? mebAjout_GotFocus(i) : mebAjout_LostFocus(i);
        break;
    }
    case QEvent::MouseButtonPress:
        // The box is read-only, so a press in it serves as a shortcut to the selection button.
        if (objet == txtSGH[2]) cmdSelPictoCAS_Click();
        break;
    case QEvent::Resize:
        if (objet == fgdCAS) {
            // The copy button in the grid's bottom right corner.
            cmdCopyGrid->move(fgdCAS->width() - cmdCopyGrid->width(), fgdCAS->height() - cmdCopyGrid->height());
            // Keeps the button above the grid's other child widgets, which would otherwise be able
            // to cover it.
            cmdCopyGrid->raise();
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objet, e);
}

// Converts a position in cboTri to a grid column, or -1 when there is none. "RTECS" is entry 5 and
// column 5, while "TF" is entry 10 but column 12, because the list has no entry for columns 10 and
// 11.
int frmCAS::Colonne_Tri(int entree) {
    // A combo box with nothing selected has index -1, which the test on 9 below would otherwise
    // let through as a column.
    if (entree < 0) return -1;
    // "Substance", "CAS", "INDEX", "CE", "ONU", "RTECS", "Formule chimique", "Masse molaire",
    // "Teneur", "Densité" are columns 0 to 9; "TF" and "PE" columns 12 and 13.
    return entree <= 9 ? entree : entree == 10 ? 12 : entree == 11 ? 13 : -1;
}
