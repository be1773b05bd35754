/*
 * Runs the dialog that arranges labels on a sheet, previews and prints them, and keeps the
 * arrangement in model files. The label counts and the scale live in globals, the six margins and
 * spacings in scroll bars. A change to a count, the scale or the orientation recentres the labels,
 * while a moved margin bar is worked out against the other margins; both paths end in
 * appliquerMarges, which writes the bars and texts and redraws. During opening and model loading
 * chargeant_ holds that redraw back until the values agree. Opening must come after construction,
 * and closing goes through unload, which resets the shared scale and the menu tick.
 */
#include "printing/frmPrint.h"

#include "main_window/Fenetres_Modales.h"

#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/BarreVerticale.h"
#include "platform/ControlesVB.h"
#include "platform/DialogueCommun.h"
#include "platform/Imprimante.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "platform/unites.h"
#include "printing/Draw_on_Printer.h"
#include "printing/EchelleCurseur.h"
#include "printing/EnteteImpression.h"
#include "printing/Modeles.h"
#include "printing/VignettePage.h"
#include "printing/frmApercu.h"
#include "printing/Icones_Orientation.h"
#include "shell_services/HTMLHelp.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include "platform/BarreVerticale.h"
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

frmPrint* frmPrint::instance_ = nullptr;

namespace {

// The same key goes to the call that picks the model on opening and to those that remember a model
// after opening or saving, so it must stay identical among them.
const QString kCleModele = QStringLiteral("Modèle par défaut");
const QString kDefautMtq = QStringLiteral("Defaut.mtq");

QString mm(int v) { return QString::number(v) + QStringLiteral(" mm"); }

BarreVerticale* barre(QWidget* parent, int min, int max) { return new BarreVerticale(min, max, parent); }

// Read-only because the text is more than a display: Regler_Marge reads back from it the value a
// margin had before its bar moved.
QLineEdit* texteMarge(QWidget* parent) {
    auto* t = new QLineEdit(parent);
    t->setReadOnly(true);
    t->setFixedWidth(60);
    t->setAlignment(Qt::AlignRight);
    return t;
}

}  // namespace

frmPrint* frmPrint::instance() { return instance_; }

frmPrint::frmPrint() : QDialog(frmKordavin::estCharge() ? frmKordavin::instance() : nullptr) {
    instance_ = this;
    construire();
}

frmPrint::~frmPrint() {
    if (instance_ == this) instance_ = nullptr;
}

// Loading happens once per dialog. A second call while one exists returns it with the user's
// current settings.
frmPrint* frmPrint::Charger() {
    if (!instance_) {
        auto* f = new frmPrint;
        f->Form_Load();
    }
    return instance_;
}

void frmPrint::Show() {
    frmPrint* f = Charger();
    Afficher_Modale(*f);
    unload();
}

// Form_Unload runs while the dialog is still registered, then the pointer is cleared before the
// delete. The early return keeps a call without a dialog from resetting the scale and the menu
// tick.
void frmPrint::unload() {
    if (!instance_) return;
    frmPrint* f = instance_;
    f->Form_Unload();
    instance_ = nullptr;
    delete f;
}

// Creates the three tabs and the button row, and connects the controls only at the end, so that
// the starting values set along the way call no handler. No printer, label or model is read here;
// that is left to Form_Load.
void frmPrint::construire() {
    setWindowTitle(QStringLiteral("Impression étiquette en cours"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(pal);

    auto* racine = new QVBoxLayout(this);
    // A fixed border: the window is the size of its content.
    racine->setSizeConstraint(QLayout::SetFixedSize);
    auto libelle = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
    EnteteImpression entete;
    racine->addLayout(Creer_Entete_Impression(this, QStringLiteral("Taille étiquette : "), entete));
    lblImprimante = entete.lblImprimante;
    lblFormat = entete.lblFormat;
    lblFormat_Etq = entete.lblFormat_Etq;
    lblDimPrint = entete.lblDimPrint;

    sstPrint = new QTabWidget(this);
    racine->addWidget(sstPrint);
    // Builds the preview frame of one tab and returns it for the tab's layout. The index does not
    // follow the tab order: Disposition uses 1, Marges 0 and Options 2.
    auto apercu = [this](int i, QWidget* onglet) {
        fraApercu[size_t(i)] = new QGroupBox(QStringLiteral("Aperçu"), onglet);
        fraApercu[size_t(i)]->setFixedSize(180, 180);
        picApercu[size_t(i)] = new VignettePage(fraApercu[size_t(i)]);
        return fraApercu[size_t(i)];
    };

    // "Disposition"
    auto* disposition = new QWidget;
    auto* d = new QHBoxLayout(disposition);
    auto* gauche = new QVBoxLayout;
    auto* fraNbr = new QGroupBox(QStringLiteral("Nombre étiquettes"), disposition);
    auto* n = new QHBoxLayout(fraNbr);
    chkNbr_Etq = new QToolButton(fraNbr);
    chkNbr_Etq->setCheckable(true);
    chkNbr_Etq->setText(QStringLiteral("▦"));
    chkNbr_Etq->setToolTip(QStringLiteral("Choisir le nombre d'étiquettes par page"));
    lblNbr_Etq = new QLabel(QStringLiteral("étiquette(s)"), fraNbr);
    n->addWidget(chkNbr_Etq);
    n->addWidget(lblNbr_Etq);
    for (int i = 0; i < 2; ++i) {
        lblNbrEtq[size_t(i)] = new QLabel(QStringLiteral("1"), fraNbr);
        // The bars go up to 20 labels each way, beyond the 3 across and 4 down that the picker
        // below can offer.
        vsbNbrEtq[size_t(i)] = barre(fraNbr, 1, 20);
        n->addWidget(lblNbrEtq[size_t(i)]);
        n->addWidget(vsbNbrEtq[size_t(i)]);
        if (i == 0) n->addWidget(new QLabel(QStringLiteral("x"), fraNbr));
    }
    gauche->addWidget(fraNbr);
    fraSel_Etq = new QFrame(disposition);
    fraSel_Etq->setFrameShape(QFrame::Box);
    auto* grille = new QGridLayout(fraSel_Etq);
    grille->setSpacing(2);
    // The twelve squares form four rows of three: square k sits in row k / 3 and column k % 3, so
    // square 7 is in row 2, column 1, counted from 0. eventFilter, picEtq_MouseMove and
    // colorierPicker rely on the same numbering.
    for (int k = 0; k < 12; ++k) {
        auto* c = new QLabel(fraSel_Etq);
        c->setFixedSize(20, 20);
        c->setAutoFillBackground(true);
        c->setFrameShape(QFrame::Box);
        // Without tracking, a widget receives mouse moves only while a button is held, and
        // hovering over the squares would choose nothing.
        c->setMouseTracking(true);
        c->installEventFilter(this);
        picEtq[size_t(k)] = c;
        grille->addWidget(c, k / 3, k % 3);
    }
    fraSel_Etq->hide();
    gauche->addWidget(fraSel_Etq);
    fraTaux = new QGroupBox(QStringLiteral("Taux d'agrandissement 0%"), disposition);
    auto* t = new QVBoxLayout(fraTaux);
    sldTaux = new QSlider(Qt::Horizontal, fraTaux);
    // Percentages added to the normal size: -80 gives a scale of 0.2, 0 gives 1 and 100 gives 2.
    sldTaux->setRange(-80, 100);
    sldTaux->setValue(0);
    sldTaux->setTickPosition(QSlider::TicksBelow);
    sldTaux->setTickInterval(20);
    sldTaux->setToolTip(QStringLiteral("Modifier le taux d'agrandissement de l'étiquette"));
    t->addWidget(new EchelleCurseur(sldTaux, {{-80, QStringLiteral("-80")}, {-40, QStringLiteral("-40")}, {0, QStringLiteral("0")},
                                              {40, QStringLiteral("40")}, {100, QStringLiteral("100")}},
                                    fraTaux));
    gauche->addWidget(fraTaux);
    auto* fraOrientation = new QGroupBox(QStringLiteral("Orientation"), disposition);
    auto* o = new QHBoxLayout(fraOrientation);
    auto* opts = new QVBoxLayout;
    optOrientation[0] = new QRadioButton(QStringLiteral("Portrait"), fraOrientation);
    optOrientation[1] = new QRadioButton(QStringLiteral("Paysage"), fraOrientation);
    optOrientation[0]->setChecked(true);
    opts->addWidget(optOrientation[0]);
    opts->addWidget(optOrientation[1]);
    o->addLayout(opts);
    imgOrientation = new QLabel(fraOrientation);
    imgOrientation->setPixmap(Icone_Orientation(true));
    o->addWidget(imgOrientation);
    gauche->addWidget(fraOrientation);
    d->addLayout(gauche);
    d->addWidget(apercu(1, disposition));
    sstPrint->addTab(disposition, QStringLiteral("Disposition"));

    // "Marges"
    auto* marges = new QWidget;
    auto* m = new QHBoxLayout(marges);
    auto* g = new QGridLayout;
    const char* noms[4] = {"Gauche :", "Droite :", "Haut :", "Bas :"};
    for (int i = 0; i < 6; ++i) {
        // Indices 0 to 3 are the left, right, top and bottom margins; their upper bound starts at
        // 0 and is replaced when appliquerMarges brings computed bounds. Indices 4 and 5 are the
        // vertical and horizontal spacing, starting with a range of 0 to 10 mm.
        vsbMarge[size_t(i)] = barre(marges, 0, i < 4 ? 0 : 10);
        txtMarge[size_t(i)] = texteMarge(marges);
        txtMarge[size_t(i)]->setText(mm(0));
    }
    const int ordre[4] = {2, 3, 0, 1};  // top, bottom, left, right as the tab shows them
    for (int r = 0; r < 4; ++r) {
        const int i = ordre[r];
        g->addWidget(libelle(noms[i]), r, 0);
        g->addWidget(txtMarge[size_t(i)], r, 1);
        g->addWidget(vsbMarge[size_t(i)], r, 2);
    }
    g->addWidget(libelle("Centrer :"), 4, 0);
    imgRecentrer = new ImageVB(marges);
    imgRecentrer->setPicture(Icone_Centrer());
    imgRecentrer->setToolTip(QStringLiteral("Cliquer ici pour centrer l'étiquette"));
    g->addWidget(imgRecentrer, 4, 1);
    fraEspacement = new QGroupBox(QStringLiteral("Espacement"), marges);
    auto* e = new QGridLayout(fraEspacement);
    e->addWidget(new QLabel(QStringLiteral("vertical :"), fraEspacement), 0, 0);
    e->addWidget(txtMarge[4], 0, 1);
    e->addWidget(vsbMarge[4], 0, 2);
    e->addWidget(new QLabel(QStringLiteral("horizontal :"), fraEspacement), 1, 0);
    e->addWidget(txtMarge[5], 1, 1);
    e->addWidget(vsbMarge[5], 1, 2);
    fraEspacement->hide();
    g->addWidget(fraEspacement, 5, 0, 1, 3);
    m->addLayout(g);
    m->addWidget(apercu(0, marges));
    sstPrint->addTab(marges, QStringLiteral("Marges"));

    // "Options"
    auto* options = new QWidget;
    auto* op = new QHBoxLayout(options);
    auto* colonne = new QVBoxLayout;
    auto* fraOption = new QGroupBox(QStringLiteral("Options "), options);
    auto* fo = new QVBoxLayout(fraOption);
    chkOption[0] = new QCheckBox(QStringLiteral("Encadrer les étiquettes"), fraOption);
    fo->addWidget(chkOption[0]);
    colonne->addWidget(fraOption);
    auto* fraCouleur = new QGroupBox(QStringLiteral("Couleur"), options);
    auto* fc = new QVBoxLayout(fraCouleur);
    optColor[0] = new QRadioButton(QStringLiteral("Imprime en couleur"), fraCouleur);
    optColor[1] = new QRadioButton(QStringLiteral("Imprime en noir et blanc"), fraCouleur);
    optColor[0]->setChecked(true);
    fc->addWidget(optColor[0]);
    fc->addWidget(optColor[1]);
    colonne->addWidget(fraCouleur);
    auto* fraCopies = new QGroupBox(QStringLiteral("Copies"), options);
    auto* fk = new QHBoxLayout(fraCopies);
    fk->addWidget(new QLabel(QStringLiteral("Nombre de Copies : "), fraCopies));
    cboCopies = new QComboBox(fraCopies);
    fk->addWidget(cboCopies);
    colonne->addWidget(fraCopies);
    op->addLayout(colonne);
    op->addWidget(apercu(2, options));
    sstPrint->addTab(options, QStringLiteral("Options"));

    auto* boutons = new QHBoxLayout;
    auto bouton = [&](const char* texte, const char* bulle) {
        auto* b = new QPushButton(QString::fromUtf8(texte), this);
        b->setToolTip(QString::fromUtf8(bulle));
        // Keeps Enter from clicking one of these buttons by default, which could otherwise start a
        // print or close the dialog.
        b->setAutoDefault(false);
        boutons->addWidget(b);
        return b;
    };
    cmdConfig = bouton("Configuration", "Pour choisir une autre imprimante");
    cmdView = bouton("Aperçu", "Pour visualiser la page d'impression");
    cmdPrint = bouton("&Imprimer", "Pour lancer l'impression");
    cmdOpen = bouton("Ouvrir modèle", "Ouvrir un modèle de mise en page");
    cmdSave = bouton("Enregistrer", "Enregistrer le modèle défini");
    cmdEnd = bouton("Fermer", "Fermer cette fenêtre");
    racine->addLayout(boutons);
    auto* modele = new QHBoxLayout;
    modele->addWidget(libelle("Modèle actuel :"));
    lblModele = new QLabel(QStringLiteral("defaut.mtq"), this);
    modele->addWidget(lblModele, 1);
    racine->addLayout(modele);

    connect(cmdEnd, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrint::cmdPrint_Click);
    connect(cmdView, &QPushButton::clicked, this, &frmPrint::cmdView_Click);
    connect(cmdConfig, &QPushButton::clicked, this, &frmPrint::cmdConfig_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &frmPrint::cmdOpen_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmPrint::cmdSave_Click);
    // The button's checked state is the picker's open state: other handlers close the picker by
    // unchecking it. The redraw follows on closing.
    connect(chkNbr_Etq, &QToolButton::toggled, this, [this](bool coche) {
        fraSel_Etq->setVisible(coche);
        if (!coche) Apercu_Etiquette();
    });
    for (int i = 0; i < 2; ++i) connect(vsbNbrEtq[size_t(i)], &BarreVerticale::Change, this, [this, i] { nbrEtq_Change(i); });
    connect(sldTaux, &QSlider::valueChanged, this, &frmPrint::sldTaux_Change);
    // One button is enough: its toggled signal comes both when Portrait is checked and when
    // Paysage takes over, so each switch is handled once. The colour pair below works the same
    // way.
    connect(optOrientation[0], &QRadioButton::toggled, this, &frmPrint::optOrientation_Click);
    connect(optColor[0], &QRadioButton::toggled, this, [] { Apercu_Etiquette(); });
    for (int i = 0; i < 6; ++i)
        connect(vsbMarge[size_t(i)], &BarreVerticale::Change, this, [this, i](int v) { Regler_Marge(i, v); });
    connect(imgRecentrer, &ImageVB::Click, this, &frmPrint::Recentrer);
    // The pointer leaving the count picker for the tabs closes it.
    for (QWidget* w : {static_cast<QWidget*>(sstPrint->tabBar()), disposition, static_cast<QWidget*>(fraSel_Etq)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

// Drives the count picker. Moving over a square selects that many labels, pressing one closes the
// picker with the selection kept, and moving over the tab bar or the Disposition page closes it as
// well.
bool frmPrint::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress) {
        for (int k = 0; k < 12; ++k)
            if (objet == picEtq[size_t(k)]) {
                if (e->type() == QEvent::MouseMove) picEtq_MouseMove(k);
                else chkNbr_Etq->setChecked(false);
                // The event ends at the square, so it is not treated further as a move outside the
                // picker.
                return true;
            }
        // Between the squares the pointer is still on the picker.
        if (objet == fraSel_Etq) return true;
        // The visibility test leaves ordinary mouse moves over the tabs alone. The event is then
        // passed on, so the widgets below still receive it.
        if (e->type() == QEvent::MouseMove && fraSel_Etq->isVisible()) chkNbr_Etq->setChecked(false);
    }
    return QDialog::eventFilter(objet, e);
}

// A snapshot of the current page, label, scale and counts for the margin calculations. It is taken
// afresh at each call, so a handler must update its global before it recentres.
GeometrieMarges frmPrint::geometrie() const {
    GeometrieMarges g;
    g.largeurPage = Largeur_Page;
    g.hauteurPage = Hauteur_Page;
    g.largeurEtiquette = W;
    g.hauteurEtiquette = H;
    g.taux = Taux_Agrandissement;
    g.nx = Nbr_Etq_X;
    g.ny = Nbr_Etq_Y;
    return g;
}

// Reads the six values and their upper bounds from the bars, which are where the margins are kept
// between two changes. Callers alter this copy and give it back through appliquerMarges.
EtatMarges frmPrint::etatMarges() const {
    EtatMarges e;
    for (int i = 0; i < 6; ++i) {
        e.valeur[size_t(i)] = vsbMarge[size_t(i)]->valeur();
        e.maximum[size_t(i)] = vsbMarge[size_t(i)]->borneHaute();
    }
    return e;
}

void frmPrint::appliquerMarges(const EtatMarges& e) {
    for (int i = 0; i < 6; ++i) {
        // Without the blocker each bar set here would call Regler_Marge, which would start a new
        // calculation from a set of margins only partly written.
        QSignalBlocker bloque(vsbMarge[size_t(i)]);
        // The bound goes in before the value, so that the bar's range already admits it: going
        // from a bound of 0 to 60 with a value of 30, the value alone would lie outside the old
        // range.
        vsbMarge[size_t(i)]->setBorneHaute(e.maximum[size_t(i)]);
        vsbMarge[size_t(i)]->setValeur(e.valeur[size_t(i)]);
        txtMarge[size_t(i)]->setText(mm(e.valeur[size_t(i)]));
    }
    // While opening or loading a model, margins are applied several times; the redraw is left to
    // the end of that work.
    if (!chargeant_) Apercu_Etiquette();
}

void frmPrint::Regler_Marge(int i, int valeur) {
    // The scroll bar already shows the new value: start from the value the margins held.
    EtatMarges e = etatMarges();
    // The text is written by appliquerMarges and so still has the old number. If a bar moves from
    // 10 to 12, the text says "10 mm": the state starts with 10 and the calculation receives 12 as
    // the requested value.
    e.valeur[size_t(i)] = int(Val(txtMarge[size_t(i)]->text()));
    // The leading :: is required, because inside the class the plain name finds this method, not
    // the free function that calculates the margins.
    if (i < 4) ::Regler_Marge(e, geometrie(), i, valeur);
    else Regler_Espacement(e, geometrie(), i, valeur);
    appliquerMarges(e);
}

// Replaces the margins by centred ones for the current geometry. Count, scale and orientation
// changes all come here, since margins worked out for another block of labels or another page no
// longer fit.
void frmPrint::Recentrer() {
    EtatMarges e = etatMarges();
    Recentrer_Marges(e, geometrie());
    appliquerMarges(e);
}

// Bar 0 sets the labels across the page and bar 1 those down it. The global is written before
// Recentrer, which reads it through geometrie.
void frmPrint::nbrEtq_Change(int i) {
    const int v = vsbNbrEtq[size_t(i)]->valeur();
    lblNbrEtq[size_t(i)]->setText(QString::number(v));
    (i == 0 ? Nbr_Etq_X : Nbr_Etq_Y) = v;
    Recentrer();
}

// Turns the percentage into a factor: 25 gives 1.25, and a label of 100 x 50 is then shown as 125
// x 63 mm, since 62.5 rounds away from zero. Load_Modele also calls this directly after setting
// the slider with its signals blocked.
void frmPrint::sldTaux_Change() {
    chkNbr_Etq->setChecked(false);
    const int v = sldTaux->value();
    Taux_Agrandissement = 1.0f + float(v) / 100.0f;
    fraTaux->setTitle(QStringLiteral("Taux d'agrandissement ") + QString::number(v) + u'%');
    lblFormat_Etq->setText(QString::number(std::lround(Largeur_Etiquette * double(Taux_Agrandissement))) + QStringLiteral(" x ") +
                           QString::number(std::lround(Hauteur_Etiquette * double(Taux_Agrandissement))) + QStringLiteral(" mm"));
    Recentrer();
}

void frmPrint::mettreAJourOrientation() {
    Afficher_Zone_Impression(optOrientation[0]->isChecked(), imgOrientation, lblDimPrint);
}

// The orientation display and print area are refreshed before the labels are centred, so the new
// margins are worked out from the state after the switch.
void frmPrint::optOrientation_Click() {
    chkNbr_Etq->setChecked(false);
    mettreAJourOrientation();
    Recentrer();
}

// Shows the printer's name and paper, then refreshes the print area for the orientation checked
// here. It is called on opening and after another printer has been configured, the two moments
// when the paper may differ from what is shown.
void frmPrint::afficherPapier() {
    Imprimante& imprimante = Imprimante::instance();
    lblImprimante->setText(imprimante.DeviceName());
    QString nom;
    Format_Papier(imprimante.PageSize(), nom);
    lblFormat->setText(nom);
    mettreAJourOrientation();
}

void frmPrint::colorierPicker() {
    const QColor actif = palette().color(QPalette::Active, QPalette::Highlight);
    for (int j = 0; j < 12; ++j) {
        QPalette p = picEtq[size_t(j)]->palette();
        // A square lights up when both its column and its row lie within the counts: 2 across and
        // 3 down light squares 0, 1, 3, 4, 6 and 7.
        const bool allume = j % 3 + 1 <= Nbr_Etq_X && j / 3 + 1 <= Nbr_Etq_Y;
        p.setColor(QPalette::Window, allume ? actif : Qt::white);
        picEtq[size_t(j)]->setPalette(p);
    }
}

// The square under the pointer is the last label of the block: square 7 gives 2 across and 3 down.
// The counts apply while hovering, before any click.
void frmPrint::picEtq_MouseMove(int k) {
    const int nx = k % 3 + 1, ny = k / 3 + 1;
    Nbr_Etq_X = nx;
    Nbr_Etq_Y = ny;
    lblNbr_Etq->setText(nx * ny == 1 ? QStringLiteral("Etiquette ") : QStringLiteral("Etiquettes "));
    fraEspacement->setVisible(nx * ny > 1);
    if (nx * ny > 1) {
        EtatMarges e = etatMarges();
        // Spacing has a meaning only between neighbours: a single row gets no vertical spacing and
        // a single column no horizontal one, otherwise 5 mm. A spacing set earlier is overwritten
        // at each move over a square.
        e.valeur[4] = ny == 1 ? 0 : 5;
        e.valeur[5] = nx == 1 ? 0 : 5;
        appliquerMarges(e);
    }
    lblNbrEtq[0]->setText(QString::number(nx));
    lblNbrEtq[1]->setText(QString::number(ny));
    colorierPicker();
    // The bars' change signals lead to nbrEtq_Change, which writes the same counts and recentres.
    // Because both globals are already set, the first bar's recentring does not combine the new
    // column count with the old row count.
    vsbNbrEtq[0]->setValeur(nx);
    vsbNbrEtq[1]->setValeur(ny);
    // Still needed when the bars already held these counts, as the spacing may have just changed.
    Recentrer();
}

// The arrangement used when there is no model to load: one label at normal size, in colour,
// centred, with 5 mm spacing ready for more labels.
void frmPrint::layoutIntegre() {
    Taux_Agrandissement = 1;
    {
        // The three controls change together without their handlers, so the scale, the counts and
        // the labels showing them are set by hand, and the centring happens once at the end.
        QSignalBlocker b0(sldTaux), b1(vsbNbrEtq[0]), b2(vsbNbrEtq[1]);
        sldTaux->setValue(0);
        vsbNbrEtq[0]->setValeur(1);
        vsbNbrEtq[1]->setValeur(1);
    }
    Nbr_Etq_X = Nbr_Etq_Y = 1;
    for (auto* l : lblNbrEtq) l->setText(QStringLiteral("1"));
    optColor[0]->setChecked(true);
    EtatMarges e = etatMarges();
    e.valeur[4] = e.valeur[5] = 5;
    appliquerMarges(e);
    Recentrer();
}

void frmPrint::Form_Load() {
    // Holds back the redraws in appliquerMarges while printer, label size and model are being put
    // in place; the single drawing comes at the end.
    chargeant_ = true;
    frmKordavin* k = frmKordavin::estCharge() ? frmKordavin::instance() : nullptr;
    // 1. The menu entry's tick; the label's size at scale 1.
    if (k) k->Mnu_Print->setChecked(true);
    // geometrie passes these two on to the margin calculations, so they must be set before the
    // model is loaded and the labels are centred.
    W = Largeur_Etiquette;
    H = Hauteur_Etiquette;
    // 2. Over the main window's tab control.
    resize(sizeHint());
    Placer_Dialogue_Impression(this);
    // 3. The floating label window steps aside (shown again by the main window).
    Masquer_Fenetres_Flottantes();
    // 4. Copies.
    for (int c = 1; c <= 20; ++c) cboCopies->addItem(QString::number(c));
    // Entry n stands for n + 1 copies: index 0 is one copy, index 19 is twenty.
    cboCopies->setCurrentIndex(0);
    // 5. Printer and paper.
    Imprimante::instance().setOrientation(1);
    afficherPapier();
    lblFormat_Etq->setText(QString::number(Largeur_Etiquette) + QStringLiteral(" x ") + QString::number(Hauteur_Etiquette) +
                           QStringLiteral(" mm"));
    // 6, 7. The model of the settings, the default model, or the built-in layout.
    const QString nom = Modele_Au_Chargement(
        kCleModele, kDefautMtq, [this](const QString& chemin) { Load_Modele(chemin); }, [this] { layoutIntegre(); },
        [this](const QString& chemin) { return Save_Modele(chemin); });
    lblModele->setText(nom);
    sstPrint->setCurrentIndex(0);
    // The flag falls only now, just before the drawing. Load_Modele, when called from here, finds
    // it set and puts it back as it was, so it does not draw by itself.
    chargeant_ = false;
    Apercu_Etiquette();
}

// The scale is shared with code outside the dialog and must not stay enlarged after closing. The
// tick has to go too, because frmApercu::Show uses it to tell which print dialog is open.
void frmPrint::Form_Unload() {
    Taux_Agrandissement = 1;
    if (frmKordavin::estCharge()) frmKordavin::instance()->Mnu_Print->setChecked(false);
}

void frmPrint::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        Form_KeyDown(112);
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmPrint::Form_KeyDown(int keyCode) {
    if (keyCode == 112) Aide_Dialogue_Impression(3000);
}

void frmPrint::cmdPrint_Click() { Print_Etiquette(); }

void frmPrint::cmdView_Click() {
    // The preview shows the page in the colours it will print in.
    Imprimante::instance().setColorMode(optColor[0]->isChecked() ? 2 : 1);
    // The colour mode must be set before this call, as the preview copies it once when it is
    // built. Show finds this dialog through the menu tick set in Form_Load and takes the
    // orientation from its buttons.
    frmApercu::Show(this);
}

void frmPrint::cmdConfig_Click() {
    Imprimante& imprimante = Imprimante::instance();
    // The printer dialog starts from the orientation and number of copies chosen here, and
    // afterwards its own choices are brought back into these controls.
    imprimante.setOrientation(optOrientation[0]->isChecked() ? 1 : 2);
    imprimante.setCopies(cboCopies->currentIndex() + 1);
    if (!Dialogues().configurerImprimante(imprimante.printer())) return;
    // The page size is noted before the orientation button and afficherPapier get a chance to
    // change it; the comparison at the end needs the old values.
    const double largeur = Largeur_Page, hauteur = Hauteur_Page;
    const bool portrait = imprimante.Orientation() == 1;
    if (portrait != optOrientation[0]->isChecked()) optOrientation[portrait ? 0 : 1]->setChecked(true);
    // The list offers 1 to 20 copies, so other numbers from the printer are held to its ends: 50
    // selects index 19 and 0 selects index 0.
    cboCopies->setCurrentIndex(std::clamp(imprimante.Copies(), 1, 20) - 1);
    afficherPapier();
    // Margins tied to the old paper could put labels past the edge of the new one while each
    // still passes the fit test: another paper centres the labels again.
    if (Largeur_Page != largeur || Hauteur_Page != hauteur) Recentrer();
    else Apercu_Etiquette();
}

void frmPrint::cmdOpen_Click() {
    DialogueCommun cdgOpen;
    cdgOpen.DialogTitle = QStringLiteral("Ouvrir modèle");
    cdgOpen.Filter = QStringLiteral("Modèle étiquette (*.mtq)|*.mtq");
    cdgOpen.InitDir = Chemin_Donnees;
    cdgOpen.FileName = Chemin_Donnees + lblModele->text();
    if (!cdgOpen.ShowOpen()) return;
    // A damaged model returns false. The values it could supply stay in the dialog, but its name
    // is neither shown nor remembered for the next opening.
    if (!Load_Modele(cdgOpen.FileName)) return;
    lblModele->setText(Nom_Fichier(cdgOpen.FileName));
    (void)Retenir_Modele(kCleModele, cdgOpen.FileName);  // a refusal is told there
}

void frmPrint::cmdSave_Click() {
    DialogueCommun cdgSaveModele;
    cdgSaveModele.DialogTitle = QStringLiteral("Enregistrer");
    cdgSaveModele.Filter = QStringLiteral("Modéle étiquette (*.mtq)|*.mtq");
    cdgSaveModele.DefaultExt = QStringLiteral("mtq");
    cdgSaveModele.InitDir = Chemin_Donnees;
    cdgSaveModele.FileName = Chemin_Donnees + lblModele->text();
    if (!cdgSaveModele.ShowSave()) return;
    QString chemin = cdgSaveModele.FileName;
    // The extension is added before the replacement question, so that the question concerns the
    // file really written: "feuille" becomes "feuille.mtq".
    if (Extension_Fichier(chemin).isEmpty()) chemin += QStringLiteral(".mtq");
    if (!Remplacement_Modele_Accepte(chemin, ModeleImpression::table(), kCleModele)) return;
    // The name is shown and remembered only once the file has been written; after a failure the
    // previous model remains the current one.
    if (!Save_Modele(chemin)) return;
    lblModele->setText(Nom_Fichier(chemin));
    (void)Retenir_Modele(kCleModele, chemin);  // a refusal is told there
}

// Puts a model's values into the controls and returns false if the file was damaged. The order
// matters: counts, scale, orientation and spacing define the block of labels, the block is then
// centred, and only after that are the model's own margins laid over it.
bool frmPrint::Load_Modele(const QString& chemin) {
    using namespace ModeleImpression;
    const LectureModele l = Lire_Modele(chemin, table());
    auto v = [&](Cle c) { return l.valeurs[c].toInt(); };
    // The former state is kept because loading also happens inside Form_Load, where redraws must
    // stay held back after this method returns.
    const bool avant = chargeant_;
    chargeant_ = true;
    {
        // The counts and the scale set their globals; the margins are recentred once below.
        QSignalBlocker b0(vsbNbrEtq[0]), b1(vsbNbrEtq[1]), b2(sldTaux);
        vsbNbrEtq[0]->setValeur(v(NbrX));
        vsbNbrEtq[1]->setValeur(v(NbrY));
        sldTaux->setValue(v(Taux));
    }
    // The globals are read back from the bars and not from the file, so that they match what the
    // dialog shows.
    Nbr_Etq_X = vsbNbrEtq[0]->valeur();
    Nbr_Etq_Y = vsbNbrEtq[1]->valeur();
    for (int i = 0; i < 2; ++i) lblNbrEtq[size_t(i)]->setText(QString::number(vsbNbrEtq[size_t(i)]->valeur()));
    // The slider's signal was blocked, so its handler is called by hand to set the scale, the
    // title and the size shown.
    sldTaux_Change();
    {
        // Blocking the Portrait button is enough, as it alone is connected. Its handler would
        // recentre the labels before the model's spacing is in place.
        QSignalBlocker b(optOrientation[0]);
        optOrientation[v(Orientation) == 0 ? 0 : 1]->setChecked(true);
    }
    mettreAJourOrientation();
    EtatMarges e = etatMarges();
    e.valeur[4] = v(Marge4);
    e.valeur[5] = v(Marge5);
    appliquerMarges(e);
    chkOption[0]->setChecked(v(Encadrement) != 0);
    optColor[v(Couleur) == 0 ? 0 : 1]->setChecked(true);
    // The model stores the position in the list, not the number of copies: 0 means one copy.
    cboCopies->setCurrentIndex(v(Copies));
    // Centring also works out the upper bounds for this page and label, and appliquerMargesModele
    // compares the stored margins with them.
    Recentrer();
    appliquerMargesModele(chemin);
    chargeant_ = avant;
    if (!chargeant_) Apercu_Etiquette();
    const bool endommage = l.endommage() || margesEndommagees_;
    if (endommage)
        MsgBox(QStringLiteral("Le modèle ") + Nom_Fichier(chemin) + QStringLiteral(" est endommagé ou illisible.") +
                   QStringLiteral("\r\n") + QStringLiteral("Les valeurs incorrectes ont été remplacées par les valeurs par défaut."),
               vbExclamation, QStringLiteral("Kordavin - Modèle d'impression"));
    else if (horsPageLargeur_ || horsPageHauteur_)
        // The message names the direction the labels were centred in: the other axis keeps the
        // model's margins.
        MsgBox(QStringLiteral("Les marges du modèle ") + Nom_Fichier(chemin) +
                   QStringLiteral(" ne laissent pas la place des étiquettes sur cette page.") + QStringLiteral("\r\n") +
                   QStringLiteral("Les étiquettes ont été centrées ") +
                   (horsPageLargeur_ && horsPageHauteur_ ? QStringLiteral("horizontalement et verticalement.")
                    : horsPageLargeur_                   ? QStringLiteral("horizontalement.")
                                                         : QStringLiteral("verticalement.")),
               vbExclamation, QStringLiteral("Kordavin - Modèle d'impression"));
    // Margins that do not fit the page bring a message but still count as success, because the
    // file itself is sound and may fit another paper.
    return !endommage;
}

void frmPrint::appliquerMargesModele(const QString& chemin) {
    using namespace ModeleImpression;
    const LectureModele l = Lire_Modele(chemin, marges());
    // This concerns entries that were read but are spoilt; a file that could not be read at all
    // does not set the flag here.
    margesEndommagees_ = !l.illisible && !l.abimees.isEmpty();
    horsPageLargeur_ = horsPageHauteur_ = false;
    // The labels stand centred (recentred just before); each axis whose margins the model
    // holds takes them, the first margin of the axis when it is there, else the far one.
    EtatMarges e = etatMarges();
    const GeometrieMarges g = geometrie();
    for (const Marge premiere : {Gauche, Haut}) {
        // One margin per axis is applied, and its partner is left to the margin calculation. With
        // an empty left margin and a right margin of 12, m is 1. This relies on each far margin
        // following its first one in the enumeration, and on the enumeration matching the bar
        // indices.
        const int m = !l.valeurs[premiere].isEmpty() ? int(premiere) : !l.valeurs[premiere + 1].isEmpty() ? premiere + 1 : -1;
        // An axis with both entries empty was saved as centred and keeps the centring it has just
        // received.
        if (m < 0) continue;
        const int valeur = l.valeurs[m].toInt();
        // Margins that leave no room for the labels on this page (another paper, another
        // label): that axis stays centred, and the user is told.
        if (valeur > e.maximum[size_t(m)]) {
            (premiere == Gauche ? horsPageLargeur_ : horsPageHauteur_) = true;
            // With an upper bound of 40 and a stored margin of 55, the axis is left centred and
            // its flag is set, while the other axis is still tried.
            continue;
        }
        ::Regler_Marge(e, g, m, valeur);
    }
    appliquerMarges(e);
}

// Centres a copy of the margins and compares it with the real ones, so the dialog does not change.
// Horizontal compares left and right, indices 0 and 1; vertical compares top and bottom, indices 2
// and 3.
bool frmPrint::margesCentrees(bool horizontal) const {
    EtatMarges centre = etatMarges();
    Recentrer_Marges(centre, geometrie());
    const EtatMarges e = etatMarges();
    const size_t i = horizontal ? 0 : 2;
    return e.valeur[i] == centre.valeur[i] && e.valeur[i + 1] == centre.valeur[i + 1];
}

bool frmPrint::Save_Modele(const QString& chemin) {
    // The values carry no names here; their order has to follow the entries of
    // ModeleImpression::table(), which is passed beside them when writing.
    const QStringList valeurs{
        QString::number(vsbNbrEtq[0]->valeur()),
        QString::number(vsbNbrEtq[1]->valeur()),
        QString::number(sldTaux->value()),
        optOrientation[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"),
        QString::number(vsbMarge[4]->valeur()),
        QString::number(vsbMarge[5]->valeur()),
        chkOption[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
        optColor[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"),
        QString::number(std::max(0, cboCopies->currentIndex())),
    };
    // The page margins are kept only for an axis where the user moved the labels off the
    // centre (a sheet of pre-cut labels); a centred axis is stored as no margin at all, so
    // that the model centres the labels again on any paper.
    QStringList marges;
    // Four entries come out in the order left, right, top, bottom. With labels moved sideways to
    // margins of 20 and 40 but centred vertically, the list is 20, 40 and two empty texts, which
    // appliquerMargesModele reads as no margin.
    for (const bool horizontal : {true, false}) {
        const bool centre = margesCentrees(horizontal);
        for (int i : horizontal ? std::array{0, 1} : std::array{2, 3})
            marges << (centre ? QString() : QString::number(vsbMarge[size_t(i)]->valeur()));
    }
    // Settings and margins go into the same file in one call, so a single result tells whether the
    // model was saved.
    if (Ecrire_Modele(chemin, {{ModeleImpression::table(), valeurs}, {ModeleImpression::marges(), marges}})) return true;
    MsgBox(QStringLiteral("Le modèle ") + chemin + QStringLiteral(" n'a pas pu être enregistré.") + QStringLiteral("\r\n") +
               QStringLiteral("Vérifiez que le dossier existe et que vous pouvez y écrire."),
           vbExclamation, QStringLiteral("Kordavin - Modèle d'impression"));
    return false;
}
