// The main window's controls, their design state, the menus, the toolbar, and the
// connection of every control event to its handler.
#include "main_window/frmKordavin.h"

#include "main_window/Saisie_Controlee.h"
#include "main_window/frmEtiquette.h"
#include "platform/Grille.h"
#include "platform/InstanceUnique.h"
#include "platform/MaskedEdit.h"
#include "platform/SaisieStockable.h"
#include "platform/cp1252.h"
#include "platform/dossiers.h"
#include "platform/polices.h"
#include "platform/unites.h"

#include "shell_services/ModCoolMenu.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

// The one main window, null while none exists. instance() fills it once the constructor has
// returned, and unload() or the destructor empties it. estCharge() reads this pointer without
// creating anything, so it can be asked before the window is built.
frmKordavin* frmKordavin::instance_ = nullptr;
QString frmKordavin::NomInstance;

namespace {

// Builds the full path of a picture in the program's icons folder, without its extension in the
// call: "edit-find" gives icons/edit-find.png. The folder is joined with no separator added, so
// Chemin_Programme() has to end with one. A file that is absent raises no error here: QIcon then
// draws nothing and the button stands without a picture.
QIcon icone(const QString& nom) { return QIcon(Chemin_Programme() + QStringLiteral("icons/") + nom + QStringLiteral(".png")); }

// Gives back the pointer it was given, with its own type, so that creating a control, naming it
// and storing it in a member or a vector fit in one expression.
template <class T>
T* nommer(T* w, const QString& nom) {
    w->setObjectName(nom);
    return w;
}
// Makes the object name of an element of a control array, in VB notation: nomIndex("txtLargeur",
// 3) gives "txtLargeur(3)". The base name is read as Latin-1, so it has to stay free of characters
// outside that set. The index in the name is the element's index in its vector.
QString nomIndex(const char* nom, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(nom)).arg(i); }

// The name may be left out; the label then keeps an empty object name and cannot be told from
// another unnamed one by findChild.
QLabel* etiquette(const QString& texte, QWidget* parent, const QString& nom = QString()) {
    auto* l = new QLabel(texte, parent);
    if (!nom.isEmpty()) l->setObjectName(nom);
    return l;
}

// A small button that carries a picture alone. An empty infobulle sets no tooltip, which leaves
// code that runs later free to give one suited to the button's use.
QToolButton* boutonImage(const QString& nomIcone, const QString& infobulle, QWidget* parent, const QString& nom) {
    auto* b = new QToolButton(parent);
    b->setIcon(icone(nomIcone));
    b->setIconSize(QSize(16, 16));
    if (!infobulle.isEmpty()) b->setToolTip(infobulle);
    b->setObjectName(nom);
    return b;
}

// A button with a caption and, when nomIcone is not empty, a picture beside it. Testing the name
// first avoids asking icone() for a file called ".png".
QPushButton* boutonTexte(const QString& texte, const QString& nomIcone, QWidget* parent, const QString& nom) {
    auto* b = new QPushButton(texte, parent);
    if (!nomIcone.isEmpty()) b->setIcon(icone(nomIcone));
    b->setObjectName(nom);
    return b;
}

// The object made is a TexteMultiligne although the return type is its base class: the
// static_casts to TexteMultiligne in creerOnglet1 and brancher are valid for boxes made here and
// for no other QPlainTextEdit. The box starts with the limit kLongueurMaxTexte, which a caller may
// replace. A hauteur of 0 leaves the height to the layout; a positive one fixes it in pixels.
QPlainTextEdit* texteMultiligne(QWidget* parent, const QString& nom, int hauteur = 0) {
    auto* t = new TexteMultiligne(parent);
    t->setMaxLength(kLongueurMaxTexte);
    t->setObjectName(nom);
    // Tab goes to the next control, as in the one-line boxes. Without this, QPlainTextEdit would
    // insert a tab character in the text.
    t->setTabChangesFocus(true);
    if (hauteur > 0) t->setFixedHeight(hauteur);
    return t;
}

// A list with nothing chosen at the start. Callers that want a default have to choose it, and code
// reading currentIndex() has to accept -1.
QComboBox* liste(const QStringList& elements, QWidget* parent, const QString& nom, bool editable = false) {
    auto* c = new QComboBox(parent);
    c->addItems(elements);
    c->setEditable(editable);
    // Adding entries to an empty QComboBox makes the first one current, so the choice is taken
    // away after addItems, not before. Choosing entry 0 later is then a real change and raises
    // currentIndexChanged.
    c->setCurrentIndex(-1);
    c->setObjectName(nom);
    return c;
}

// A VB Click of an option button runs when it becomes chosen, by the user or by code.
void surChoix(QRadioButton* b, std::function<void()> f) {
    // In a group, one choice toggles two buttons: the old one to false and the new one to true.
    // Testing choisi runs f for the new one alone. Checking a button that is already checked
    // toggles nothing, so f does not run again. The button is also the context object, so the
    // connection ends with it.
    QObject::connect(b, &QRadioButton::toggled, b, [f](bool choisi) { if (choisi) f(); });
}

// A VB slider's Click runs on the user's action, not when code sets the value.
void surActionCurseur(QAbstractSlider* s, std::function<void()> f) {
    // Keys, wheel, clicks in the groove and drags raise actionTriggered before valueChanged,
    // whereas setValue called by code raises valueChanged alone. The mark left here on the slider
    // is how the next connection tells the two apart. It is a property of the slider itself, so
    // several sliders can use this function without sharing a flag.
    QObject::connect(s, &QAbstractSlider::actionTriggered, s, [s] { s->setProperty("actionUtilisateur", true); });
    QObject::connect(s, &QAbstractSlider::valueChanged, s, [s, f](int) {
        // With a value set by code and no user action before it, the property is absent or false,
        // toBool() gives false and f is not run. Otherwise the mark is taken off before f is
        // called, so that a setValue inside f is not taken for another action of the user.
        if (!s->property("actionUtilisateur").toBool()) return;
        s->setProperty("actionUtilisateur", false);
        f();
    });
    // The end of a drag runs f once more, whatever the value did since the last movement. f
    // therefore has to bear being run twice with the same value.
    QObject::connect(s, &QAbstractSlider::sliderReleased, s, [f] { f(); });
}

// Menu entries whose tick says whether a window is open: the tick is set by code only.
void surMenu(QAction* a, std::function<void()> f) {
    // Qt flips the tick of a checkable entry before it raises triggered. The flip is undone here,
    // so the handler sees the tick as it stood before the click: with the label window closed,
    // Mnu_Etiquette is unticked, Qt ticks it, this unticks it, and the handler reads "not open".
    // An entry that is not checkable goes straight to f.
    QObject::connect(a, &QAction::triggered, a, [a, f](bool) {
        if (a->isCheckable()) {
            // The entry's signals are blocked while the tick is put back, so a listener of toggled
            // is not told of a change that amounts to nothing. The blocker ends with the block, so
            // f runs with signals working again.
            const QSignalBlocker bloque(a);
            a->setChecked(!a->isChecked());
        }
        f();
    });
}

int etatTouches(Qt::KeyboardModifiers m) { return Etat_Touches_VB(m); }
int codeTouche(const QKeyEvent* e) { return Code_Touche_VB(e); }

}  // namespace

// Builds the window on the first call, without showing it. The pointer is stored after the
// constructor has returned: code the constructor runs has to use the window it is given, since
// calling instance() from there would find null and build another one.
frmKordavin* frmKordavin::instance() {
    if (!instance_) instance_ = new frmKordavin;
    return instance_;
}

bool frmKordavin::estCharge() { return instance_ != nullptr; }

// The pointer is emptied before the deletion, so estCharge() already answers false to code that
// runs while the controls are being destroyed. With no window loaded this deletes null, which does
// nothing.
void frmKordavin::unload() {
    frmKordavin* f = instance_;
    instance_ = nullptr;
    delete f;
}

// The application-wide filter is taken off while filtres_ and the other members still exist; they
// are gone by the time the base class destroys the child widgets.
frmKordavin::~frmKordavin() {
    qApp->removeEventFilter(this);
    // Covers a window deleted by another road than unload(), which has already emptied the
    // pointer. The comparison keeps a second window, should one have been made, from being
    // forgotten by the end of this one.
    if (instance_ == this) instance_ = nullptr;
}

// Builds the window in an order the later steps rely on: menus and tool bar, the six tabs, the
// status bar, then brancher(), which uses nearly every control made before it, and last the
// application's event filter. Nothing is shown here.
frmKordavin::frmKordavin() : QMainWindow(nullptr) {
    // The look-alike fonts first, so every control finds the font it names.
    Charger_Polices_Application();
    setObjectName(QStringLiteral("frmKordavin"));
    setWindowTitle(QStringLiteral("Kordavin"));
    setWindowIcon(icone(QStringLiteral("document-properties")));
    {
        QPalette p = palette();
        // The pale yellow is set on the window's palette and the children inherit it. A child
        // paints it when it fills its own background, which is why the tab control and its pages
        // ask for that below.
        p.setColor(QPalette::Window, QColor(255, 255, 192));
        setPalette(p);
    }
    // Sizes are given in twips, 1440 to the inch. At 96 dots per inch a pixel is 15 twips, so
    // 17040 by 9525 twips make 1136 by 635 pixels.
    resize(qRound(TwipsEnPixels(17040)), qRound(TwipsEnPixels(9525)));

    creerMenus();
    creerBarre();

    sstKordavin = nommer(new QTabWidget(this), QStringLiteral("sstKordavin"));
    sstKordavin->setAutoFillBackground(true);
    const QStringList titres = {QStringLiteral("Etiquette / Fournisseur"), QStringLiteral("Substance"), QStringLiteral("Composants"),
                                QStringLiteral("Pictogrammes"), QStringLiteral("Dangers / Prudences"), QStringLiteral("Classe de dangers")};
    std::vector<QWidget*> onglets;
    // One page per title, in the order of titres. The position in onglets, the tab's index and the
    // number in creerOnglet0 to creerOnglet5 are the same, so a title moved in the list needs its
    // function moved with it. addTab makes the tab control the parent of the page, which was
    // created without one.
    for (const QString& t : titres) {
        auto* o = new QWidget;
        o->setAutoFillBackground(true);
        onglets.push_back(o);
        sstKordavin->addTab(o, t);
    }
    // Tab 0 has to be built before tab 4: creerOnglet0 sizes fraLangue and cboLangue to two
    // elements and fills one of each, and creerOnglet4 writes the other into the vectors it finds.
    // Built in the other order, tab 4 would write into empty vectors and tab 0 would then wipe
    // what it wrote.
    creerOnglet0(onglets[0]);
    creerOnglet1(onglets[1]);
    creerOnglet2(onglets[2]);
    creerOnglet3(onglets[3]);
    creerOnglet4(onglets[4]);
    creerOnglet5(onglets[5]);

    // The tab control keeps its design width (or the width its controls need) at the left of
    // the window, so that the floating label window, against the right edge of the screen,
    // stands beside it rather than over its fields. It takes the window's whole height.
    sstKordavin->setMaximumWidth(std::max(qRound(TwipsEnPixels(14055)), sstKordavin->minimumSizeHint().width()));
    // Another tab shown to the user: the label window keeps clear of its boxes where it can
    // (once the tab is laid out, with its boxes in their places). The tabs the start-up shows
    // before the window is on the screen are not.
    connect(sstKordavin, &QTabWidget::currentChanged, this, [this] {
        if (!isVisible()) return;
        // The delay of 0 lets the layout events already queued run first. Whether the label window
        // exists is asked when the timer fires, not when the tab changes: it may have been closed
        // in between, and instance() would create a new one. With this window as context, the call
        // is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [] {
            if (frmEtiquette::estCharge()) frmEtiquette::instance()->Degager_Les_Boites();
        });
    });
    auto* centre = new QWidget(this);
    auto* lc = new QVBoxLayout(centre);
    lc->setContentsMargins(4, 4, 4, 4);
    lc->addWidget(sstKordavin, 0, Qt::AlignLeft);
    setCentralWidget(centre);

    // Status bar: five panels; panel 3 is covered by the progress bar. Panel 4's text is
    // fixed, true of both labelling systems.
    BarreEtat = nommer(new QStatusBar(this), QStringLiteral("BarreEtat"));
    setStatusBar(BarreEtat);
    const QStringList textes = {kTexteAideF1, QStringLiteral("Ctrl+T : tableau des substances"),
                                QString(), QStringLiteral("Etiquetage des produits chimiques"), QString()};
    // The panels are numbered from 1 for callers and stored from 0: panneaux_[3] is named
    // "Panel(4)" and is what Panel(4) returns. The labels start without a parent and get one when
    // they are added to the bar or to a layout.
    for (int i = 0; i < 5; ++i) {
        auto* p = nommer(new QLabel(textes[i]), QStringLiteral("Panel(%1)").arg(i + 1));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setContentsMargins(4, 0, 4, 0);
        panneaux_.push_back(p);
    }
    pgbKordavin = nommer(new QProgressBar, QStringLiteral("pgbKordavin"));
    pgbKordavin->setTextVisible(false);
    pgbKordavin->setMaximumHeight(16);
    BarreEtat->addWidget(panneaux_[0], 0);
    BarreEtat->addWidget(panneaux_[1], 0);
    // The third panel is a small widget that holds the label and the progress bar together. It has
    // the one stretch of the bar, so it takes the width the other panels leave.
    auto* p3 = new QWidget;
    auto* l3 = new QHBoxLayout(p3);
    l3->setContentsMargins(0, 0, 0, 0);
    l3->addWidget(panneaux_[2]);
    l3->addWidget(pgbKordavin, 1);
    // Hidden but kept, so that Panel(3) still returns a label and code that writes to it has
    // somewhere to write. The progress bar takes its room.
    panneaux_[2]->hide();
    BarreEtat->addWidget(p3, 1);
    BarreEtat->addPermanentWidget(panneaux_[3]);
    BarreEtat->addPermanentWidget(panneaux_[4]);
    auto* horloge = new QTimer(this);
    // Panel 5 is the clock. It is filled once by hand so that the time is there from the start,
    // then by a timer. The text has minutes and the timer runs every 15 seconds, so the display
    // follows a change of minute by about 15 seconds at most.
    auto majHeure = [this] { panneaux_[4]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm"))); };
    majHeure();
    connect(horloge, &QTimer::timeout, this, majHeure);
    horloge->start(15000);

    // The handlers are connected after the initial ticks, choices and slider values have been set,
    // so building the window runs no handler. Default values added after this line would run them,
    // on data the load step may not have prepared yet.
    brancher();
    // One filter for the whole program: it sees every widget's events once, the F1 key
    // anywhere and the focus and key events of the controls registered by brancherFocus,
    // brancherTouche and brancherToucheBas (a filter on the widget as well would run each
    // handler twice).
    qApp->installEventFilter(this);
}

// The panel number counts from 1. A number outside 1 to 5 gives null instead of reading past the
// vector, so a caller with a computed number has to test the result.
QLabel* frmKordavin::Panel(int n) const { return (n >= 1 && n <= 5) ? panneaux_[n - 1] : nullptr; }

QString frmKordavin::Caption() const { return windowTitle(); }
void frmKordavin::setCaption(const QString& texte) { setWindowTitle(texte); }

// ------------------------------------------------------------------------------ menus

void frmKordavin::creerMenus() {
    // Entries appear in the order they are created here, separators included, so moving a line
    // moves the entry. Each action keeps its control name as object name; its handler is connected
    // later, in brancher().
    QMenuBar* barre = menuBar();
    auto entree = [](QMenu* m, const QString& nom, const QString& texte, const QKeySequence& raccourci = QKeySequence()) {
        QAction* a = m->addAction(texte);
        a->setObjectName(nom);
        if (!raccourci.isEmpty()) a->setShortcut(raccourci);
        return a;
    };
    auto separateur = [](QMenu* m, const QString& nom) {
        QAction* a = m->addSeparator();
        a->setObjectName(nom);
        return a;
    };
    // Captions carry the markers of the menu engine (ModCoolMenu.h): "#" a check item. The
    // engine, installed by the load step, gives each entry its picture from imlCoolMenu.
    Mnu_File = nommer(barre->addMenu(QStringLiteral("&Fichier")), QStringLiteral("Mnu_File"));
    Mnu_New = entree(Mnu_File, QStringLiteral("Mnu_New"), QStringLiteral("&Nouveau"), QKeySequence(Qt::CTRL | Qt::Key_N));
    Mnu_Open = entree(Mnu_File, QStringLiteral("Mnu_Open"), QStringLiteral("&Ouvrir ..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    Mnu_Separ_f1 = separateur(Mnu_File, QStringLiteral("Mnu_Separ_f1"));
    Mnu_Kill = entree(Mnu_File, QStringLiteral("Mnu_Kill"), QStringLiteral("&Supprimer des étiquettes ..."));
    Mnu_Separ_f2 = separateur(Mnu_File, QStringLiteral("Mnu_Separ_f2"));
    Mnu_Save = entree(Mnu_File, QStringLiteral("Mnu_Save"), QStringLiteral("&Enregistrer l'étiquette"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Mnu_SaveSous = entree(Mnu_File, QStringLiteral("Mnu_SaveSous"), QStringLiteral("Enre&gistrer l'étiquette sous ..."));
    Mnu_SaveImage = entree(Mnu_File, QStringLiteral("Mnu_SaveImage"), QStringLiteral("Enregistrer l'étiquette aux formats BMP et JPEG"));
    Mnu_Separ_f3 = separateur(Mnu_File, QStringLiteral("Mnu_Separ_f3"));
    Mnu_Align = entree(Mnu_File, QStringLiteral("Mnu_Align"), QStringLiteral("Définir alignement"));
    Mnu_ConfigPrint = entree(Mnu_File, QStringLiteral("Mnu_ConfigPrint"), QStringLiteral("Configuration impression"));
    Mnu_Separ_f4 = separateur(Mnu_File, QStringLiteral("Mnu_Separ_f4"));
    Mnu_Print = entree(Mnu_File, QStringLiteral("Mnu_Print"), QStringLiteral("&Imprimer étiquette en cours ..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    Mnu_PrintEtqs = entree(Mnu_File, QStringLiteral("Mnu_PrintEtqs"), QStringLiteral("Imprimer sélection étiquettes ..."));
    Mnu_PrintPicto = entree(Mnu_File, QStringLiteral("Mnu_PrintPicto"), QStringLiteral("Imprimer planche pictogrammes..."));
    Mnu_PrintLot = entree(Mnu_File, QStringLiteral("Mnu_PrintLot"), QStringLiteral("Imprimer étiquette à incrément"));
    Mnu_Separ_f5 = separateur(Mnu_File, QStringLiteral("Mnu_Separ_f5"));
    Mnu_OpenFDS = entree(Mnu_File, QStringLiteral("Mnu_OpenFDS"), QStringLiteral("Ouvrir une fiche de données de sécurité"));
    Mnu_FDS = entree(Mnu_File, QStringLiteral("Mnu_FDS"), QStringLiteral("Créer une fiche de données de sécurité"));
    // The tick stands for "the data-sheet editor is open". The label window reads it as well:
    // while it is set, frmEtiquette::setVisible keeps that window hidden.
    Mnu_FDS->setCheckable(true);
    Mnu_Separ_f6 = separateur(Mnu_File, QStringLiteral("Mnu_Separ_f6"));
    // The recent files are numbered from 1 to 15, as in the VB control array. Slot 0 exists so
    // that the index can be used as it is, and stays null: a loop over the vector has to begin at
    // 1.
    Mnu_FileSave.assign(16, nullptr);
    for (int i = 1; i <= 15; ++i) {
        Mnu_FileSave[i] = entree(Mnu_File, nomIndex("Mnu_FileSave", i), i == 1 ? QStringLiteral("Liste des fichiers récents") : QString::number(i));
        // The entries exist from the start and are hidden, so filling the list later means setting
        // captions and showing entries, without inserting actions into the menu. Entry 1 is the
        // one shown at first, with the caption of the list.
        Mnu_FileSave[i]->setVisible(i == 1);
        // File names are shown as they are, whatever characters they hold.
        Mnu_FileSave[i]->setProperty(kLegendeLitterale, true);
    }
    // While no file has taken its place, entry 1 is a heading and not a command: disabled, it
    // cannot be triggered and Mnu_FileSave_Click(1) is not run by the menu.
    Mnu_FileSave[1]->setEnabled(false);
    // A recent file's tooltip gives its whole path.
    Mnu_File->setToolTipsVisible(true);
    Mnu_Separ_f7 = separateur(Mnu_File, QStringLiteral("Mnu_Separ_f7"));
    Mnu_End = entree(Mnu_File, QStringLiteral("Mnu_End"), QStringLiteral("&Quitter"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    Mnu_Edition = nommer(barre->addMenu(QStringLiteral("Edition")), QStringLiteral("Mnu_Edition"));
    Mnu_Copy = entree(Mnu_Edition, QStringLiteral("Mnu_Copy"), QStringLiteral("&Copier l'étiquette"), QKeySequence(Qt::CTRL | Qt::Key_C));
    Mnu_AddData = entree(Mnu_Edition, QStringLiteral("Mnu_AddData"), QStringLiteral("Ajouter la substance"));

    Mnu_Affichage = nommer(barre->addMenu(QStringLiteral("Affichage")), QStringLiteral("Mnu_Affichage"));
    Mnu_Etiquette = entree(Mnu_Affichage, QStringLiteral("Mnu_Etiquette"), QStringLiteral("#Etiquette"));
    Mnu_CAS = entree(Mnu_Affichage, QStringLiteral("Mnu_CAS"), QStringLiteral("#Tableau des substances"), QKeySequence(Qt::CTRL | Qt::Key_T));
    Mnu_Separ_a1 = separateur(Mnu_Affichage, QStringLiteral("Mnu_Separ_a1"));
    Mnu_ADR = entree(Mnu_Affichage, QStringLiteral("Mnu_ADR"), QStringLiteral("Réglement ADR"));
    Mnu_IMDG = entree(Mnu_Affichage, QStringLiteral("Mnu_IMDG"), QStringLiteral("Réglement IMDG"));
    Mnu_IATA = entree(Mnu_Affichage, QStringLiteral("Mnu_IATA"), QStringLiteral("Réglement IATA"));
    Mnu_Separ_a2 = separateur(Mnu_Affichage, QStringLiteral("Mnu_Separ_a2"));
    Mnu_Pref = entree(Mnu_Affichage, QStringLiteral("Mnu_Pref"), QStringLiteral("#Préférences"));
    // The tick of these entries is changed by code alone, in spite of setCheckable: surMenu takes
    // back the flip Qt makes at the click before the handler runs. The handler, or the window it
    // opens or closes, has to set the tick itself.
    for (QAction* a : {Mnu_Etiquette, Mnu_CAS, Mnu_ADR, Mnu_IMDG, Mnu_IATA, Mnu_Pref}) a->setCheckable(true);

    Mnu_Outils = nommer(barre->addMenu(QStringLiteral("Outils")), QStringLiteral("Mnu_Outils"));
    Mnu_ConversionSGH = entree(Mnu_Outils, QStringLiteral("Mnu_ConversionSGH"), QStringLiteral("Convertir la classification EU vers SGH"));
    Mnu_Separ_e1 = separateur(Mnu_Outils, QStringLiteral("Mnu_Separ_e1"));
    Mnu_Test = entree(Mnu_Outils, QStringLiteral("Mnu_Test"), QStringLiteral("Test pictogrammes"));
    Mnu_Test->setCheckable(true);
    // These four commands can carry a tick as well. Since surMenu restores the tick before calling
    // the handler, a click alone does not leave one of them ticked.
    for (QAction* a : {Mnu_Print, Mnu_PrintEtqs, Mnu_PrintPicto, Mnu_PrintLot}) a->setCheckable(true);

    Mnu_Aide = nommer(barre->addMenu(QStringLiteral("Aide")), QStringLiteral("Mnu_Aide"));
    Mnu_Help_Contents = entree(Mnu_Aide, QStringLiteral("Mnu_Help_Contents"), QStringLiteral("Sommaire de l'aide de Kordavin"));
    Mnu_Help_Index = entree(Mnu_Aide, QStringLiteral("Mnu_Help_Index"), QStringLiteral("Index de l'aide de Kordavin"));
    Mnu_Separ6 = separateur(Mnu_Aide, QStringLiteral("Mnu_Separ6"));
    Mnu_ECHA = entree(Mnu_Aide, QStringLiteral("Mnu_ECHA"), QStringLiteral("Lien externe ECHA"));
    Mnu_ICSC = entree(Mnu_Aide, QStringLiteral("Mnu_ICSC"), QStringLiteral("Lien externe ESIS"));
    Mnu_Radarire = entree(Mnu_Aide, QStringLiteral("Mnu_Radarire"), QStringLiteral("Lien externe RADARIRE"));
    Mnu_Separ7 = separateur(Mnu_Aide, QStringLiteral("Mnu_Separ7"));
    Mnu_Web = entree(Mnu_Aide, QStringLiteral("Mnu_Web"), QStringLiteral("Visiter le site de l'auteur"));
    Mnu_About = entree(Mnu_Aide, QStringLiteral("Mnu_About"), QStringLiteral("A propos de Kordavin"));

    // Pictures of the menu entries; the menu engine finds an entry's picture by its Tag (the
    // key), a Tag matching the start of a caption. Picture 16 has no Tag.
    const std::pair<const char*, const char*> images[] = {
        {"&Nouveau", "document-new"}, {"&Ouvrir ...", "document-open"}, {"&Copier", "edit-copy"},
        {"&Enregistrer l'étiquette", "document-save"}, {"Enre&gistrer l'étiquette sous ...", "document-save-as"},
        {"Sommaire de l'aide", "help-contents"}, {"&Quitter", "application-exit"}, {"A propos de Kordavin", "help-about"},
        {"Créer une fiche de données de sécurité", "accessories-text-editor"}, {"Imprimer sélection étiquettes ...", "document-print"},
        {"Définir alignement", "go-jump"}, {"Etiquette", "document-properties"}, {"Visiter le site de l'auteur", "web-browser"},
        {"&Supprimer des étiquettes", "user-trash"}, {"Enregistrer une image de l'étiquette", "image-x-generic"},
        {"Convertir la classification EU vers SGH", "view-refresh"}, {"", "edit-find"}, {"Tableau des substances", "x-office-spreadsheet"},
        {"Ajouter la substance", "list-add"}, {"Réglement ADR", "emblem-package"}, {"Réglement IMDG", "emblem-web"},
        {"Réglement IATA", "go-top"}, {"Lien externe ESIS", "system-search"}};
    // The keys hold accented letters and are therefore decoded as UTF-8, so that they compare
    // equal to the captions given above; the file names are plain ASCII. A caption changed in this
    // function needs its key changed too, or the entry loses its picture.
    for (const auto& [cle, nom] : images)
        imlCoolMenu.Add(QString::fromUtf8(cle), Chemin_Programme() + QStringLiteral("icons/") + QLatin1String(nom) + QStringLiteral(".png"));
}

// ------------------------------------------------------------------------------ toolbar

void frmKordavin::creerBarre() {
    // The buttons take their pictures by number, and the number is the order of the Add calls
    // counted from 1: "New" is added third and used as Image(3), "CAS" ninth and used as Image(9).
    // A picture inserted in the middle shifts the numbers after it, so a new one belongs at the
    // end.
    tlbMenu = nommer(new BarreOutils(this), QStringLiteral("tlbMenu"));
    addToolBar(Qt::TopToolBarArea, tlbMenu);
    const QString pictos = Chemin_Programme() + QStringLiteral("Pictogrammes_SGH/");
    const QString icones = Chemin_Programme() + QStringLiteral("icons/");
    // 1 old EU system, 2 GHS system, then the commands.
    imlToolBar.Add(QStringLiteral("CE"), pictos + QStringLiteral("CE_Irritant.jpg"));
    imlToolBar.Add(QStringLiteral("SGH"), pictos + QStringLiteral("exclam.jpg"));
    imlToolBar.Add(QStringLiteral("New"), icones + QStringLiteral("document-new.png"));
    imlToolBar.Add(QStringLiteral("Open"), icones + QStringLiteral("document-open.png"));
    imlToolBar.Add(QStringLiteral("Save"), icones + QStringLiteral("document-save.png"));
    imlToolBar.Add(QStringLiteral("Print"), icones + QStringLiteral("document-print.png"));
    imlToolBar.Add(QStringLiteral("Aide"), icones + QStringLiteral("help-contents.png"));
    imlToolBar.Add(QStringLiteral("FDS"), icones + QStringLiteral("accessories-text-editor.png"));
    imlToolBar.Add(QStringLiteral("CAS"), icones + QStringLiteral("x-office-spreadsheet.png"));
    imlToolBar.Add(QStringLiteral("Add CAS"), icones + QStringLiteral("list-add.png"));

    // A button that stays pressed, unlike the plain commands after it. It begins with picture 2,
    // the GHS one, which agrees with the tabs: they show the GHS controls and hide those of the EU
    // system when they are built.
    tlbMenu->AjouterBouton(QStringLiteral("SGH"), QStringLiteral("Pour basculer d'un système à un autre"), tbrCheck, imlToolBar.Image(2));
    tlbMenu->AjouterBouton(QString(), QString(), tbrSeparator, QPixmap());
    // The first argument is the button's key. One handler, tlbMenu_ButtonClick, is connected for
    // the whole bar, so commands need distinct keys; the separators, which have nothing to run,
    // have none.
    tlbMenu->AjouterBouton(QStringLiteral("New"), QStringLiteral("Nouvelle étiquette"), tbrDefault, imlToolBar.Image(3));
    tlbMenu->AjouterBouton(QStringLiteral("Open"), QStringLiteral("Ouvrir une étiquette existante"), tbrDefault, imlToolBar.Image(4));
    tlbMenu->AjouterBouton(QStringLiteral("Save"), QStringLiteral("Enregistrer l'étiquette"), tbrDefault, imlToolBar.Image(5));
    tlbMenu->AjouterBouton(QString(), QString(), tbrSeparator, QPixmap());
    tlbMenu->AjouterBouton(QStringLiteral("Print"), QStringLiteral("Imprimer des étiquettes"), tbrDefault, imlToolBar.Image(6));
    tlbMenu->AjouterBouton(QString(), QString(), tbrSeparator, QPixmap());
    tlbMenu->AjouterBouton(QStringLiteral("CAS"), QStringLiteral("Ouvrir le tableau des substances"), tbrDefault, imlToolBar.Image(9));
    tlbMenu->AjouterBouton(QStringLiteral("Add CAS"), QStringLiteral("Ajouter la substance à la base de données"), tbrDefault, imlToolBar.Image(10));
    tlbMenu->AjouterBouton(QString(), QString(), tbrSeparator, QPixmap());
    tlbMenu->AjouterBouton(QStringLiteral("FDS"), QStringLiteral("Créer une Fiche de Données de Sécurité"), tbrDefault, imlToolBar.Image(8));
}

// ------------------------------------------------------------------------------ tab 0

void frmKordavin::creerOnglet0(QWidget* o) {
    auto* grille = new QGridLayout(o);

    fraFormat = nommer(new QGroupBox(QStringLiteral("Dimensions de l'étiquette : "), o), QStringLiteral("fraFormat"));
    auto* lf = new QGridLayout(fraFormat);
    const QStringList capacites = {QStringLiteral("capacité <= 3 L"), QStringLiteral("3 L < capacité <= 50 L"),
                                   QStringLiteral("50 L < capacité <= 500 L"), QStringLiteral("capacité > 500 L"),
                                   QStringLiteral("format libre d'étiquette")};
    const QStringList largeurs = {QStringLiteral("52"), QStringLiteral("74"), QStringLiteral("105"), QStringLiteral("148"), QStringLiteral("34")};
    const QStringList hauteurs = {QStringLiteral("74"), QStringLiteral("105"), QStringLiteral("148"), QStringLiteral("210"), QStringLiteral("64")};
    // One index ties a capacity class to its default size: class 1, from 3 to 50 litres, has
    // largeurs[1] by hauteurs[1], 74 by 105 mm. Index 4 is the free format, starting at 34 by 64.
    // The three lists have to keep the same length and order. No class is chosen here.
    for (int i = 0; i < 5; ++i) {
        optCapacite.push_back(nommer(new QRadioButton(capacites[i], fraFormat), nomIndex("optCapacite", i)));
        lf->addWidget(optCapacite[i], i, 0, 1, 5);
    }
    lblFormat.push_back(etiquette(QStringLiteral("Format (en millimètres) :"), fraFormat, nomIndex("lblFormat", 0)));
    lblX.push_back(etiquette(QStringLiteral("x"), fraFormat, nomIndex("lblX", 0)));
    auto* format = new QGridLayout;
    format->addWidget(lblFormat[0], 0, 0);
    // The five pairs of boxes are stacked in the same cells: width in column 1, height in column
    // 3, button in column 4, with the "x" between them in column 2. Each class thus keeps its own
    // values while another is displayed. Two pairs visible together would be drawn one over the
    // other, so showing one means hiding the one before it.
    for (int i = 0; i < 5; ++i) {
        txtLargeur.push_back(nommer(new QLineEdit(largeurs[i], fraFormat), nomIndex("txtLargeur", i)));
        txtHauteur.push_back(nommer(new QLineEdit(hauteurs[i], fraFormat), nomIndex("txtHauteur", i)));
        cmdDimMini.push_back(boutonImage(QStringLiteral("go-jump"), QStringLiteral("Dimensions minimales"), fraFormat, nomIndex("cmdDimMini", i)));
        for (QLineEdit* t : {txtLargeur[i], txtHauteur[i]}) {
            t->setMaximumWidth(48);
            t->setAlignment(Qt::AlignCenter);
        }
        format->addWidget(txtLargeur[i], 0, 1);
        format->addWidget(txtHauteur[i], 0, 3);
        format->addWidget(cmdDimMini[i], 0, 4);
        // One pair at one place: the pair of the chosen class is shown.
        const bool visible = i == 1;
        txtLargeur[i]->setVisible(visible);
        txtHauteur[i]->setVisible(visible);
        cmdDimMini[i]->setVisible(visible);
    }
    format->addWidget(lblX[0], 0, 2);
    format->setColumnStretch(5, 1);
    lf->addLayout(format, 5, 0, 1, 5);
    cmdValidDim = boutonTexte(QStringLiteral("Valider dimensions"), QStringLiteral("emblem-default"), fraFormat, QStringLiteral("cmdValidDim"));
    chkRedim = nommer(new QCheckBox(QStringLiteral("Redimensionnement automatique"), fraFormat), QStringLiteral("chkRedim"));
    lf->addWidget(cmdValidDim, 6, 0, 1, 5, Qt::AlignLeft);
    lf->addWidget(chkRedim, 7, 0, 1, 5);

    fraOrientation = nommer(new QGroupBox(QStringLiteral("Orientation étiquette : "), o), QStringLiteral("fraOrientation"));
    auto* lo = new QHBoxLayout(fraOrientation);
    optFormat.push_back(nommer(new QRadioButton(QStringLiteral("portrait"), fraOrientation), nomIndex("optFormat", 0)));
    optFormat.push_back(nommer(new QRadioButton(QStringLiteral("paysage"), fraOrientation), nomIndex("optFormat", 1)));
    optFormat[0]->setChecked(true);
    lo->addWidget(optFormat[0]);
    lo->addWidget(optFormat[1]);

    fraPosPhrasesHP = nommer(new QGroupBox(QStringLiteral("Positionnement vertical ..."), o), QStringLiteral("fraPosPhrasesHP"));
    auto* lp = new QGridLayout(fraPosPhrasesHP);
    const QStringList positions = {QStringLiteral("Mentions de danger :"), QStringLiteral("Données physico-chimiques :"),
                                   QStringLiteral("Numéros d'identication :"), QStringLiteral("Conseils de prudence :"),
                                   QStringLiteral("Protection obligatoire :")};
    for (int i = 0; i < 5; ++i) {
        lblPosY.push_back(etiquette(positions[i], fraPosPhrasesHP, nomIndex("lblPosY", i)));
        lblPosY[i]->setWordWrap(true);
        lblPosY[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        vsbYHP.push_back(nommer(new QScrollBar(Qt::Vertical, fraPosPhrasesHP), nomIndex("vsbYHP", i)));
        // Five positions, from 0 to 4, as many as there are blocks of text in this frame. Qt puts
        // the minimum of a vertical bar at its top, so 0 is the highest position and the value
        // grows downwards.
        vsbYHP[i]->setRange(0, 4);
        vsbYHP[i]->setMinimumHeight(50);
        lp->addWidget(lblPosY[i], 0, i);
        lp->addWidget(vsbYHP[i], 1, i, Qt::AlignHCenter);
    }

    // The indexes cross: cboLangue(0), the second language of the label, sits in fraLangue(1),
    // while cboLangue(1), the language of the statement lists, sits in fraLangue(0) on tab 4. Here
    // each vector gets its two slots and one control; the other slots stay null until creerOnglet4
    // has run.
    fraLangue.assign(2, nullptr);
    cboLangue.assign(2, nullptr);
    fraLangue[1] = nommer(new QGroupBox(QStringLiteral("Etiquette bilingue :"), o), nomIndex("fraLangue", 1));
    auto* ll = new QVBoxLayout(fraLangue[1]);
    Label2 = etiquette(QStringLiteral("En plus du français, choisir la 2ème langue à afficher :"), fraLangue[1], QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    // The languages come in the same order as in cboLangue(1), so an index stands for the same
    // language in both lists: 2 is German here and there. In this list, entry 0 means French with
    // no second language. A language added to one list has to go at the same place in the other.
    cboLangue[0] = liste({QStringLiteral("FR : français uniquement"), QStringLiteral("ES : espagnol"), QStringLiteral("DE : allemand"),
                          QStringLiteral("EN : anglais"), QStringLiteral("IT  : italien"), QStringLiteral("NL : hollandais"),
                          QStringLiteral("PT : portugais")},
                         fraLangue[1], nomIndex("cboLangue", 0));
    ll->addWidget(Label2);
    ll->addWidget(cboLangue[0]);

    fraFab = nommer(new QGroupBox(QStringLiteral("Fournisseur : "), o), QStringLiteral("fraFab"));
    auto* lfab = new QGridLayout(fraFab);
    lsbFournisseur = nommer(new QListWidget(fraFab), QStringLiteral("lsbFournisseur"));
    // The widget sorts the names itself. A supplier's row is therefore its alphabetical place and
    // not the order in which it was added, and it can change when another one is inserted: a row
    // number kept across an insertion may point to another supplier.
    lsbFournisseur->setSortingEnabled(true);
    lsbFournisseur->setMaximumWidth(200);
    cmdFab_Kill = boutonImage(QStringLiteral("edit-delete"), QString(), fraFab, QStringLiteral("cmdFab_Kill"));
    Line4 = nommer(new QFrame(fraFab), QStringLiteral("Line4"));
    Line4->setFrameShape(QFrame::VLine);
    Line4->setFrameShadow(QFrame::Sunken);
    Label1 = etiquette(QStringLiteral("Nom du fabricant : "), fraFab, QStringLiteral("Label1"));
    txtFabricant = texteMultiligne(fraFab, QStringLiteral("txtFabricant"), 56);
    QFont policeFabricant(QStringLiteral("Tahoma"));
    policeFabricant.setPointSizeF(9.75);
    txtFabricant->setFont(policeFabricant);
    txtFabricant->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without wrapping, a line seen in the box is a line of the text, with the sideways bar for
    // long ones. That matters because the line breaks are kept with the label, where they separate
    // the lines of the supplier's name. The address box below works in the same way.
    txtFabricant->setLineWrapMode(QPlainTextEdit::NoWrap);
    Label8 = etiquette(QStringLiteral("Logo société :"), fraFab, QStringLiteral("Label8"));
    picLogo = nommer(new ImageVB(fraFab), QStringLiteral("picLogo"));
    picLogo->setToolTip(QStringLiteral("Cliquer pour charger une image"));
    // 1995 by 1035 twips, which is 133 by 69 pixels at 15 twips a pixel. The size is fixed, so
    // loading a logo of another size does not push the rest of the frame about.
    picLogo->setFixedSize(qRound(TwipsEnPixels(1995)), qRound(TwipsEnPixels(1035)));
    picLogo->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A second picture that the user does not see. Its Change signal is connected to
    // picLogoHidden_Change in brancher(), so putting an image in it also starts that handler.
    picLogoHidden = nommer(new ImageVB(fraFab), QStringLiteral("picLogoHidden"));
    picLogoHidden->hide();
    cmdKillLogo = boutonImage(QStringLiteral("window-close"), QString(), fraFab, QStringLiteral("cmdKillLogo"));
    Label10 = etiquette(QStringLiteral("Taux d'agrandissement du logo :"), fraFab, QStringLiteral("Label10"));
    sldLogo = nommer(new QSlider(Qt::Horizontal, fraFab), QStringLiteral("sldLogo"));
    // Enlargement of the logo on the label, in percent.
    sldLogo->setRange(-95, 95);
    sldLogo->setSingleStep(1);
    sldLogo->setPageStep(5);
    sldLogo->setTickInterval(20);
    sldLogo->setTickPosition(QSlider::TicksBelow);
    Label3 = etiquette(QStringLiteral("Adresse :"), fraFab, QStringLiteral("Label3"));
    txtAdresse = texteMultiligne(fraFab, QStringLiteral("txtAdresse"));
    txtAdresse->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtAdresse->setLineWrapMode(QPlainTextEdit::NoWrap);
    cmdFab_Save = boutonTexte(QStringLiteral("Enregistrer"), QStringLiteral("document-save"), fraFab, QStringLiteral("cmdFab_Save"));
    cmdFab_Clear = boutonTexte(QStringLiteral("Effacer"), QStringLiteral("edit-undo"), fraFab, QStringLiteral("cmdFab_Clear"));
    // The list covers rows 0 to 6 and its delete button row 7, so the dividing line and the column
    // of fields beside them span eight rows. A row added to the left part has to be added to both
    // spans.
    lfab->addWidget(lsbFournisseur, 0, 0, 7, 1);
    lfab->addWidget(cmdFab_Kill, 7, 0, Qt::AlignLeft);
    lfab->addWidget(Line4, 0, 1, 8, 1);
    auto* champs = new QVBoxLayout;
    champs->addWidget(Label1);
    champs->addWidget(txtFabricant);
    auto* logo = new QHBoxLayout;
    logo->addWidget(Label8, 0, Qt::AlignTop);
    logo->addWidget(picLogo);
    logo->addWidget(cmdKillLogo, 0, Qt::AlignTop);
    logo->addStretch();
    champs->addLayout(logo);
    champs->addWidget(Label10);
    champs->addWidget(sldLogo);
    champs->addWidget(Label3);
    champs->addWidget(txtAdresse, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(cmdFab_Save);
    boutons->addWidget(cmdFab_Clear);
    champs->addLayout(boutons);
    lfab->addLayout(champs, 0, 2, 8, 1);
    lfab->setColumnStretch(0, 1);
    lfab->setColumnStretch(2, 2);

    // The label's frames one under the other at the left, the supplier at the right.
    auto* gauche = new QVBoxLayout;
    gauche->addWidget(fraFormat);
    gauche->addWidget(fraOrientation);
    gauche->addWidget(fraPosPhrasesHP);
    gauche->addWidget(fraLangue[1]);
    gauche->addStretch();
    grille->addLayout(gauche, 0, 0);
    grille->addWidget(fraFab, 0, 1);
    grille->setColumnStretch(1, 1);
}

// ------------------------------------------------------------------------------ tab 1

void frmKordavin::creerOnglet1(QWidget* o) {
    auto* grille = new QGridLayout(o);
    // The twenty captions do not follow the order of the screen. Three tables below spread the
    // indexes: one for the names (0, 12, 8, 1), one for the physical data, one for the references
    // (13, 14, 11, 10). The last loop makes an empty label for a slot still null, so code may use
    // indexes 0 to 19 without testing them.
    lblProduit.assign(20, nullptr);

    fraSubstance = nommer(new QGroupBox(QStringLiteral("Substance/préparation :"), o), QStringLiteral("fraSubstance"));
    auto* ls = new QGridLayout(fraSubstance);
    optSubstance.push_back(nommer(new QRadioButton(QStringLiteral("Substance     ou "), fraSubstance), nomIndex("optSubstance", 0)));
    optSubstance.push_back(nommer(new QRadioButton(QStringLiteral("Mélange"), fraSubstance), nomIndex("optSubstance", 1)));
    optSubstance[0]->setChecked(true);
    auto* choix = new QHBoxLayout;
    choix->addWidget(optSubstance[0]);
    choix->addWidget(optSubstance[1]);
    choix->addStretch();
    ls->addLayout(choix, 0, 0, 1, 3);
    ls->setColumnStretch(1, 1);
    // Maps a row to the index of its caption, which is not the index of its box: row 1, "Autres
    // désignations", has lblProduit(12) but txtName(1) and cmdErase(1). Row i takes
    // indexLibelles[i] and libelles[i], so the two lists change together.
    const int indexLibelles[4] = {0, 12, 8, 1};
    const QStringList libelles = {QStringLiteral("Nom du produit :"), QStringLiteral("Autres désignations :"), QStringLiteral("Nom INCI"),
                                  QStringLiteral("Informations complémentaires :")};
    // The five search buttons are made in two places: 0 and 1 beside the first two names, 2 to 4
    // beside the first three code numbers. The slots exist beforehand because the second group is
    // written by index.
    cmdSearch.assign(5, nullptr);
    for (int i = 0; i < 4; ++i) {
        const int n = indexLibelles[i];
        lblProduit[n] = etiquette(libelles[i], fraSubstance, nomIndex("lblProduit", n));
        txtName.push_back(texteMultiligne(fraSubstance, nomIndex("txtName", i), i == 0 ? 50 : 36));
        // The product name takes the limit of a one-line field in place of the multi-line limit
        // texteMultiligne has just given it. The cast is valid because that function creates a
        // TexteMultiligne.
        if (i == 0) static_cast<TexteMultiligne*>(txtName[0])->setMaxLength(kLongueurMaxLigne);
        txtName[i]->setFont(QFont(QStringLiteral("Tahoma"), 12));
        cmdErase.push_back(boutonImage(QStringLiteral("edit-delete"), QString(), fraSubstance, nomIndex("cmdErase", i)));
        lblProduit[n]->setWordWrap(true);
        lblProduit[n]->setMaximumWidth(120);
        ls->addWidget(lblProduit[n], 1 + i, 0, Qt::AlignTop);
        ls->addWidget(txtName[i], 1 + i, 1);
        auto* b = new QVBoxLayout;
        b->setSpacing(1);
        if (i < 2) {
            cmdSearch[i] = boutonImage(QStringLiteral("edit-find"), QString(), fraSubstance, nomIndex("cmdSearch", i));
            b->addWidget(cmdSearch[i]);
        }
        b->addWidget(cmdErase[i]);
        b->addStretch();
        ls->addLayout(b, 1 + i, 2);
    }
    txtName[0]->setToolTip(QStringLiteral("Coupure de nom possible avec le caractère \"\\\""));

    fraCodes = nommer(new QGroupBox(QStringLiteral("Codes d'identification :"), o), QStringLiteral("fraCodes"));
    auto* lc = new QGridLayout(fraCodes);
    const QStringList numeros = {QStringLiteral("N° CAS :"), QStringLiteral("N° Index :"), QStringLiteral("N° CE :"), QStringLiteral("Colour Index :"),
                                 QStringLiteral("N° REACH :"), QStringLiteral("N° ONU :"), QStringLiteral("N° RTECS :")};
    // The first group of a CAS number has up to seven digits (CAS numbers run to ten digits).
    const QStringList masques = {QStringLiteral("#######-##-#"), QStringLiteral("###-###-##-A"), QStringLiteral("###-###-A"),
                                 QStringLiteral("#####"), QStringLiteral("##-##########-##-####"), QStringLiteral("####"),
                                 QStringLiteral("??#######")};
    // One index serves the caption, the box and the mask: 5 is "N° ONU" with the mask "####". The
    // vector is called mebCAS_EINECS but holds the seven kinds of number, so the CAS number is
    // element 0 and the EC number element 2.
    for (int i = 0; i < 7; ++i) {
        lblNumero.push_back(etiquette(numeros[i], fraCodes, nomIndex("lblNumero", i)));
        mebCAS_EINECS.push_back(nommer(new MaskedEdit(fraCodes), nomIndex("mebCAS_EINECS", i)));
        mebCAS_EINECS[i]->setMask(masques[i]);
        mebCAS_EINECS[i]->setFont(QFont(QStringLiteral("Courier New"), 10));
        lc->addWidget(lblNumero[i], i, 0);
        lc->addWidget(mebCAS_EINECS[i], i, 1);
    }
    cboNumCE = liste({QStringLiteral("N° CE"), QStringLiteral("N° EINECS"), QStringLiteral("N° ELINCS")}, fraCodes, QStringLiteral("cboNumCE"));
    // The list shares its cell with lblNumero(2), which is hidden just below. It acts as the
    // caption of the third number, whose name the user chooses: CE, EINECS or ELINCS. Nothing is
    // chosen at this point, so the row has no name until an entry is selected.
    lc->addWidget(cboNumCE, 2, 0);
    lblNumero[2]->setToolTip(QStringLiteral("EINECS, ELINCS, NLP"));
    lblNumero[2]->hide();
    // Search button i stands beside number i - 2: button 2 in row 0 for the CAS number, 3 in row 1
    // for the index number, 4 in row 2 for the EC number. The same difference of 2 separates its
    // index from that of the box it belongs to.
    for (int i = 2; i <= 4; ++i) {
        cmdSearch[i] = boutonImage(QStringLiteral("edit-find"), QString(), fraCodes, nomIndex("cmdSearch", i));
        lc->addWidget(cmdSearch[i], i - 2, 2);
    }

    fraDataPhyChim = nommer(new QGroupBox(QStringLiteral("Données Physico-chimiques :"), o), QStringLiteral("fraDataPhyChim"));
    auto* ld = new QGridLayout(fraDataPhyChim);
    for (int i = 0; i < 12; ++i) {
        txtData.push_back(nommer(new QLineEdit(fraDataPhyChim), nomIndex("txtData", i)));
        txtData.back()->setMaxLength(kLongueurMaxLigne);
        // The formula, box 0, is wider and spans three columns further down, while the numeric
        // boxes stay narrow so that two fit in a row.
        txtData[i]->setMaximumWidth(i == 0 ? 220 : 90);
    }
    // The molecular mass is shown and not typed. setText still works on a read-only box, so code
    // can write the value, and textChanged is raised for it as for the others.
    txtData[1]->setReadOnly(true);
    lblgparmol = etiquette(QStringLiteral("g/mol"), fraDataPhyChim, QStringLiteral("lblgparmol"));
    // Captions of the data rows: (label index, text, box, column).
    struct Ligne { int libelle; const char* texte; int boite; int ligne; int colonne; };
    // Each entry ties a caption to its box and its place. {6, "... à : ", 4, 3, 2} puts
    // lblProduit(6) in row 3, column 2 and txtData(4) just after it in column 3: the upper end of
    // the density whose lower end is txtData(3). Boxes 3 and 4, 5 and 6, 7 and 8 are the two ends
    // of ranges, a pairing the separator checks in brancher() depend on.
    const Ligne lignes[] = {{2, "Formule chimique :", 0, 0, 0}, {3, "Masse moléculaire :", 1, 1, 0}, {4, "Teneur mini (en %) :", 2, 2, 0},
                            {5, "Densité : de ", 3, 3, 0}, {6, "... à : ", 4, 3, 2}, {7, "Pouvoir rotatoire (en °) : de ", 5, 4, 0},
                            {9, "... à :", 6, 4, 2}, {15, "Indice de réfraction à 20°C : de ", 7, 5, 0}, {16, "... à :", 8, 5, 2},
                            {17, "Températures (en °C) de fusion :", 9, 6, 0}, {18, "... et d'ébullition :", 10, 6, 2},
                            {19, "Point éclair (en °C) :", 11, 7, 0}};
    for (const Ligne& l : lignes) {
        lblProduit[l.libelle] = etiquette(QString::fromUtf8(l.texte), fraDataPhyChim, nomIndex("lblProduit", l.libelle));
        ld->addWidget(lblProduit[l.libelle], l.ligne, l.colonne);
        ld->addWidget(txtData[l.boite], l.ligne, l.colonne + 1, 1, l.boite == 0 ? 3 : 1);
    }
    ld->addWidget(lblgparmol, 1, 2);
    // Tick i stands in row i + 1: the formula, in row 0, has none, tick 0 is the molecular mass
    // and tick 2 the density, for both its ends. The tick's index is therefore not that of the
    // data box. Tick 0 alone starts checked.
    for (int i = 0; i < 7; ++i) {
        chkViewSubs.push_back(nommer(new QCheckBox(QStringLiteral("A afficher"), fraDataPhyChim), nomIndex("chkViewSubs", i)));
        chkViewSubs[i]->setChecked(i == 0);
        ld->addWidget(chkViewSubs[i], i + 1, 4);
    }

    fraReferences = nommer(new QGroupBox(QStringLiteral("Références :"), o), QStringLiteral("fraReferences"));
    auto* lr = new QGridLayout(fraReferences);
    // As for the names, the caption's index differs from the box's: row 0, the product reference,
    // has lblProduit(13) and txtRef(0), while the preparation date in row 3 has lblProduit(10) and
    // txtRef(3).
    const int indexRef[4] = {13, 14, 11, 10};
    const QStringList refs = {QStringLiteral("Référence produit :"), QStringLiteral("Numéro de lot :"), QStringLiteral("Quantité nominale :"),
                              QStringLiteral("Date de la préparation :")};
    for (int i = 0; i < 4; ++i) {
        lblProduit[indexRef[i]] = etiquette(refs[i], fraReferences, nomIndex("lblProduit", indexRef[i]));
        txtRef.push_back(nommer(new QLineEdit(fraReferences), nomIndex("txtRef", i)));
        txtRef.back()->setMaxLength(kLongueurMaxLigne);
        lr->addWidget(lblProduit[indexRef[i]], i, 0);
        lr->addWidget(txtRef[i], i, 1);
    }
    cboPosQuantite = liste({QStringLiteral("Justifié à gauche"), QStringLiteral("Centré"), QStringLiteral("Justifié à droite")}, fraReferences,
                           QStringLiteral("cboPosQuantite"), true);
    cmdDate = boutonImage(QStringLiteral("x-office-calendar"), QString(), fraReferences, QStringLiteral("cmdDate"));
    lr->addWidget(cboPosQuantite, 2, 2);
    lr->addWidget(cmdDate, 3, 2, Qt::AlignLeft);
    cmdRAZProd = boutonTexte(QStringLiteral("Tout effacer"), QStringLiteral("edit-delete"), o, QStringLiteral("cmdRAZProd"));

    for (int i = 0; i < 20; ++i)
        if (!lblProduit[i]) lblProduit[i] = etiquette(QString(), o, nomIndex("lblProduit", i));  // not placed on the tab

    grille->addWidget(fraSubstance, 0, 0);
    grille->addWidget(fraCodes, 0, 1);
    grille->addWidget(fraDataPhyChim, 1, 0);
    auto* droite = new QVBoxLayout;
    droite->addWidget(fraReferences);
    droite->addStretch();
    droite->addWidget(cmdRAZProd, 0, Qt::AlignRight);
    grille->addLayout(droite, 1, 1);
    grille->setColumnStretch(0, 3);
    grille->setColumnStretch(1, 2);
}

// ------------------------------------------------------------------------------ tab 2

void frmKordavin::Placer_Cases_Composants() {
    // The grid and the boxes' strip share their left edge (one column of the tab's layout).
    const int bord = fgdEntete->frameWidth() + fgdEntete->x() - zoneCasesComposants_->x();
    // Box i belongs to column i + 2: box 0 to column 2, box 3 to column 5. columnViewportPosition
    // already takes the sideways scrolling into account, so a column scrolled away gives a
    // negative place and its box leaves the strip with it. bord turns a place in the grid's
    // viewport into one in the strip. With a frame of 1 pixel and equal left edges, a column at
    // 150 puts its box at 151. Nothing here reacts to a change of column width: the code that
    // makes one has to call this again.
    for (int i = 0; i < 4; ++i) {
        QCheckBox* c = chkViewComposants[size_t(i)];
        c->setGeometry(bord + fgdEntete->columnViewportPosition(i + 2), 0, fgdEntete->columnWidth(i + 2), zoneCasesComposants_->height());
    }
}

void frmKordavin::creerOnglet2(QWidget* o) {
    auto* grille = new QGridLayout(o);
    // The "A afficher" boxes stand each above its column (2 to 5), placed by
    // Placer_Cases_Composants.
    zoneCasesComposants_ = new QWidget(o);
    for (int i = 0; i < 4; ++i) {
        chkViewComposants.push_back(nommer(new QCheckBox(QStringLiteral("A afficher"), zoneCasesComposants_), nomIndex("chkViewComposants", i)));
        chkViewComposants[i]->setChecked(true);
    }
    // The strip has no layout of its own to size it, since its boxes are placed by hand. Its
    // height is taken from the first box, which therefore has to exist already.
    zoneCasesComposants_->setFixedHeight(chkViewComposants[0]->sizeHint().height());
    fgdEntete = nommer(new Grille(o), QStringLiteral("fgdEntete"));
    // As high as its two rows of titles (Init_Grille_Composants); no scroll bar of its own, which
    // would take the room of the second row: the body's bar moves both sideways.
    fgdEntete->setFixedHeight(64);
    fgdEntete->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fgdEntete->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fgdComposants = nommer(new Grille(o), QStringLiteral("fgdComposants"));
    // The cell editor of the components grid. It belongs to the tab but is left out of the layout,
    // so that code can lay it over the cell being typed in. It has no frame and no scroll bars
    // because they would take room from the text in a box as small as a cell.
    txtEdit = texteMultiligne(o, QStringLiteral("txtEdit"));
    txtEdit->setFrameShape(QFrame::NoFrame);
    txtEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtEdit->hide();
    cmdADD = boutonImage(QStringLiteral("list-add"), QStringLiteral("Ajouter des composants"), o, QStringLiteral("cmdADD"));
    cmdRemove = boutonImage(QStringLiteral("list-remove"), QStringLiteral("Supprimer des composants"), o, QStringLiteral("cmdRemove"));
    lblTypeComposant = etiquette(QStringLiteral("Type composant : (C) : constituant ; (I) : impureté ; (A) : additif stabilisant"), o,
                                 QStringLiteral("lblTypeComposant"));
    // Slot 1 is not filled here and stays null, so a loop over these labels has to test the
    // pointer.
    lblFDS.assign(3, nullptr);
    lblFDS[0] = etiquette(QStringLiteral("Notes à rajouter à la liste archivée :"), o, nomIndex("lblFDS", 0));
    lblFDS[2] = etiquette(QStringLiteral("Liste des notes actuellement archivées : "), o, nomIndex("lblFDS", 2));
    txtADDtoLST = texteMultiligne(o, QStringLiteral("txtADDtoLST"));
    txtADDtoLST->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdADDNotes = boutonImage(QStringLiteral("document-save"), QStringLiteral("Enregistrer la phrase dans la liste"), o, QStringLiteral("cmdADDNotes"));
    cmdEffacer = boutonImage(QStringLiteral("edit-undo"), QStringLiteral("Effacer toute la phrase"), o, QStringLiteral("cmdEffacer"));
    cmdEDIT = boutonImage(QStringLiteral("accessories-text-editor"), QStringLiteral("Modifier le texte"), o, QStringLiteral("cmdEDIT"));
    cmdEraseNotes = boutonImage(QStringLiteral("edit-delete"), QStringLiteral("Effacer la phrase de la liste"), o, QStringLiteral("cmdEraseNotes"));
    lstNotesComposants = nommer(new ListeCoches(o), QStringLiteral("lstNotesComposants"));
    // Kept in the order of the note numbers, as the notes file numbers them.
    cmdOK = boutonImage(QStringLiteral("emblem-default"), QStringLiteral("Rajouter les notes cochées au composant sélectionné"), o, QStringLiteral("cmdOK"));
    lblWordWrap = etiquette(QString(), o, QStringLiteral("lblWordWrap"));
    lblWordWrap->setWordWrap(true);
    lblWordWrap->hide();

    grille->addWidget(zoneCasesComposants_, 0, 0);
    grille->addWidget(fgdEntete, 1, 0);
    // The bar of the title grid is not displayed but its value still changes when the grid
    // scrolls. Together with the link made just below, this gives one chain: the user moves the
    // body's bar, the title grid follows, and its valueChanged moves the tick boxes.
    connect(fgdEntete->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Placer_Cases_Composants(); });
    grille->addWidget(fgdComposants, 2, 0);
    Grille::Lier_Defilement_Horizontal(fgdEntete, fgdComposants);
    auto* bg = new QVBoxLayout;
    bg->addWidget(cmdADD);
    bg->addWidget(cmdRemove);
    bg->addStretch();
    grille->addLayout(bg, 1, 1, 2, 1);
    grille->addWidget(lblTypeComposant, 3, 0);
    auto* notes = new QGridLayout;
    notes->addWidget(lblFDS[0], 0, 0);
    notes->addWidget(txtADDtoLST, 1, 0);
    auto* bn = new QVBoxLayout;
    for (QToolButton* b : {cmdADDNotes, cmdEffacer, cmdEDIT, cmdEraseNotes}) bn->addWidget(b);
    bn->addStretch();
    notes->addLayout(bn, 1, 1);
    notes->addWidget(lblFDS[2], 0, 2);
    notes->addWidget(lstNotesComposants, 1, 2);
    auto* bo = new QVBoxLayout;
    bo->addWidget(cmdOK);
    bo->addStretch();
    notes->addLayout(bo, 1, 3);
    notes->setColumnStretch(0, 1);
    notes->setColumnStretch(2, 2);
    grille->addLayout(notes, 4, 0, 1, 2);
    // Spare height is shared 3 to 2 between the components grid and the notes. The title rows, the
    // tick boxes and the legend have no stretch and keep their own height.
    grille->setRowStretch(2, 3);
    grille->setRowStretch(4, 2);
}

// ------------------------------------------------------------------------------ tab 3

void frmKordavin::creerOnglet3(QWidget* o) {
    auto* grille = new QGridLayout(o);
    // 495 twips, 33 pixels at 15 twips a pixel: the side of a pictogram in the row to choose from.
    // The chosen pictograms and their caption boxes are 8 pixels larger, so the rows line up.
    const int cotePicto = qRound(TwipsEnPixels(495));

    fraPicto = nommer(new QGroupBox(QStringLiteral("Pictogrammes et indications de danger  : "), o), QStringLiteral("fraPicto"));
    auto* lp = new QGridLayout(fraPicto);
    auto* palette = new QHBoxLayout;
    palette->setSpacing(2);
    // The twelve pictures the user can pick from. The size is fixed and the picture stretched into
    // it, so images of different sizes look alike, and the hand cursor tells that they can be
    // clicked.
    for (int i = 0; i < 12; ++i) {
        imgPicto.push_back(nommer(new ImageVB(fraPicto), nomIndex("imgPicto", i)));
        imgPicto[i]->setFixedSize(cotePicto, cotePicto);
        imgPicto[i]->setStretch(true);
        imgPicto[i]->setCursor(Qt::PointingHandCursor);
        palette->addWidget(imgPicto[i]);
    }
    palette->addStretch();
    lp->addLayout(palette, 0, 0, 1, 5);
    txtLabelPicto.assign(12, nullptr);
    chkLabelPicto.assign(12, nullptr);
    cmdRAZ.assign(12, nullptr);
    // Six rows serve two systems. The option button and the chosen picture of row r are shared,
    // while the caption, its tick and the delete button exist twice, as places r and r + 6, in the
    // same cells. For r = 2, places 2 and 8 both lie in grid row 3. The two sets must not be
    // visible together, or they would cover each other.
    for (int r = 0; r < 6; ++r) {
        optPicto.push_back(nommer(new QRadioButton(fraPicto), nomIndex("optPicto", r)));
        imgPictoSel.push_back(nommer(new ImageVB(fraPicto), nomIndex("imgPictoSel", r)));
        imgPictoSel[r]->setFixedSize(cotePicto + 8, cotePicto + 8);
        imgPictoSel[r]->setStretch(true);
        imgPictoSel[r]->setFrameStyle(QFrame::Box | QFrame::Plain);
        lp->addWidget(optPicto[r], r + 1, 0);
        lp->addWidget(imgPictoSel[r], r + 1, 1);
        for (int place : {r, r + 6}) {
            txtLabelPicto[place] = texteMultiligne(fraPicto, nomIndex("txtLabelPicto", place), cotePicto + 8);
            txtLabelPicto[place]->setMinimumWidth(120);
            txtLabelPicto[place]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            chkLabelPicto[place] = nommer(new QCheckBox(QStringLiteral("Libellés à afficher"), fraPicto), nomIndex("chkLabelPicto", place));
            chkLabelPicto[place]->setChecked(true);
            cmdRAZ[place] = boutonImage(QStringLiteral("edit-delete"), QStringLiteral("Supprimer le pictogramme"), fraPicto, nomIndex("cmdRAZ", place));
            lp->addWidget(txtLabelPicto[place], r + 1, 2);
            lp->addWidget(chkLabelPicto[place], r + 1, 3);
            lp->addWidget(cmdRAZ[place], r + 1, 4);
            // The places of the GHS system (6 to 11) are shown until the system is laid out.
            const bool visible = place >= 6;
            txtLabelPicto[place]->setVisible(visible);
            chkLabelPicto[place]->setVisible(visible);
            cmdRAZ[place]->setVisible(visible);
        }
    }
    optPicto[0]->setChecked(true);
    txtLabelPicto[2]->hide();
    chkLabelPicto[2]->hide();
    lblWidthPicto = etiquette(QStringLiteral("Variation taille des pictogrammes :"), fraPicto, QStringLiteral("lblWidthPicto"));
    sldTauxPicto = nommer(new QSlider(Qt::Horizontal, fraPicto), QStringLiteral("sldTauxPicto"));
    sldTauxPicto->setRange(-50, 50);
    sldTauxPicto->setPageStep(5);
    sldTauxPicto->setTickPosition(QSlider::TicksBelow);
    sldTauxPicto->setTickInterval(10);
    chkPictoFDS = nommer(new QCheckBox(QStringLiteral("Ne pas afficher les pictogrammes en en-tête de la FDS"), fraPicto), QStringLiteral("chkPictoFDS"));
    auto* taille = new QHBoxLayout;
    taille->addWidget(lblWidthPicto);
    taille->addWidget(sldTauxPicto, 1);
    lp->addLayout(taille, 7, 0, 1, 5);
    lp->addWidget(chkPictoFDS, 8, 0, 1, 5);
    lp->setColumnStretch(2, 1);

    fraProtec = nommer(new QGroupBox(QStringLiteral("Protection obligatoire : "), o), QStringLiteral("fraProtec"));
    auto* lpr = new QGridLayout(fraProtec);
    const int coteProtec = qRound(TwipsEnPixels(1155));
    // Ten buttons in two rows of five: i / 5 gives the row and i % 5 the column, so number 7 is in
    // row 1, column 2. They are called chkProtec but are QToolButtons made checkable, so their
    // pressed state is the tick and toggled is the signal to follow.
    for (int i = 0; i < 10; ++i) {
        chkProtec.push_back(nommer(new QToolButton(fraProtec), nomIndex("chkProtec", i)));
        chkProtec[i]->setCheckable(true);
        chkProtec[i]->setFixedSize(coteProtec, coteProtec);
        chkProtec[i]->setIconSize(QSize(coteProtec - 10, coteProtec - 10));
        chkProtec[i]->setAutoFillBackground(true);
        lpr->addWidget(chkProtec[i], i / 5, i % 5);
    }
    cmdUncheck = boutonTexte(QStringLiteral("Tout supprimer"), QString(), fraProtec, QStringLiteral("cmdUncheck"));
    lpr->addWidget(cmdUncheck, 1, 5, Qt::AlignBottom);
    // Column 6 holds nothing. Taking the spare width, it keeps the buttons packed at the left
    // instead of letting the layout spread them out.
    lpr->setColumnStretch(6, 1);
    lpr->setHorizontalSpacing(2);

    fraCodeBarres = nommer(new QGroupBox(QStringLiteral("Code-barres : "), o), QStringLiteral("fraCodeBarres"));
    auto* lb = new QGridLayout(fraCodeBarres);
    chkViewCodBar = nommer(new QCheckBox(QStringLiteral("Afficher le code-barres"), fraCodeBarres), QStringLiteral("chkViewCodBar"));
    fraTypeCodeBarres = nommer(new QGroupBox(QStringLiteral("Types code-barres : "), fraCodeBarres), QStringLiteral("fraTypeCodeBarres"));
    auto* lt = new QVBoxLayout(fraTypeCodeBarres);
    const QStringList types = {QStringLiteral("EAN13"), QStringLiteral("EAN8"), QStringLiteral("Code 128"), QStringLiteral("Code 39"),
                               QStringLiteral("Code 2 parmi 5 entrelacé"), QStringLiteral("Code PDF-417")};
    // The order of the types is used again below: option i goes with the entry frame fraCodBar(i),
    // for instance 3 for Code 39. Inside the frames the numbering starts afresh, so a type added
    // in the middle moves the entry boxes as well.
    for (int i = 0; i < 6; ++i) {
        optCodBar.push_back(nommer(new QRadioButton(types[i], fraTypeCodeBarres), nomIndex("optCodBar", i)));
        lt->addWidget(optCodBar[i]);
    }
    // EAN8 is the type chosen at the start, and fraCodBar(1) is the frame left visible further
    // down. As no handler is connected yet, checking the button does not show its frame: the two
    // defaults have to be changed together.
    optCodBar[1]->setChecked(true);
    fraOrientationCodeBarres = nommer(new QGroupBox(QStringLiteral("Orientation code-barres : "), fraCodeBarres), QStringLiteral("fraOrientationCodeBarres"));
    auto* lor = new QGridLayout(fraOrientationCodeBarres);
    const QStringList angles = {QStringLiteral("0°"), QStringLiteral("90°"), QStringLiteral("180°"), QStringLiteral("270°")};
    for (int i = 0; i < 4; ++i) {
        optCodBar_Rot.push_back(nommer(new QRadioButton(angles[i], fraOrientationCodeBarres), nomIndex("optCodBar_Rot", i)));
        // Two by two: 0° and 90° in the first row, 180° and 270° in the second. The index is the
        // number of quarter turns, so index 3 stands for 270°.
        lor->addWidget(optCodBar_Rot[i], i / 2, i % 2);
    }
    optCodBar_Rot[0]->setChecked(true);
    chkCentrerCodeBar = nommer(new QCheckBox(QStringLiteral("Centrer le code-barres sur l'étiquette"), fraOrientationCodeBarres), QStringLiteral("chkCentrerCodeBar"));
    lor->addWidget(chkCentrerCodeBar, 2, 0, 1, 2);
    Label13 = etiquette(QStringLiteral("Couleurs du code-barres :"), fraCodeBarres, QStringLiteral("Label13"));
    picColor = nommer(new ImageVB(fraCodeBarres), QStringLiteral("picColor"));
    picColor->setFixedSize(24, 18);
    picColor->setFrameStyle(QFrame::Box | QFrame::Plain);
    picColor->setBackColor(Qt::black);
    cmdPalette = boutonImage(QStringLiteral("preferences-desktop"), QStringLiteral("Choix de la couleur"), fraCodeBarres, QStringLiteral("cmdPalette"));
    lblHtCodeBar = etiquette(QStringLiteral("Hauteur du code-barres :"), fraCodeBarres, QStringLiteral("lblHtCodeBar"));
    Label5 = etiquette(QStringLiteral("Hauteur texte sous code-barres :"), fraCodeBarres, QStringLiteral("Label5"));
    for (int i = 0; i < 2; ++i) {
        sldDimCodeBarres.push_back(nommer(new QSlider(Qt::Horizontal, fraCodeBarres), nomIndex("sldDimCodeBarres", i)));
    }
    // Font sizes in points of the bars and of the text under them.
    sldDimCodeBarres[0]->setRange(6, 90);
    sldDimCodeBarres[0]->setValue(24);
    sldDimCodeBarres[1]->setRange(6, 28);
    sldDimCodeBarres[1]->setValue(12);

    // Entry frames, one per type, at one place.
    const QStringList cadres = {QStringLiteral("Code EAN13 : "), QStringLiteral("Code EAN8 : "), QStringLiteral("Code 128 : "),
                                QStringLiteral("Code 39 : "), QStringLiteral("Code 2 parmi 5 entrelacé : "), QStringLiteral("Code PDF-417 : ")};
    QFont gras(QStringLiteral("MS Sans Serif"));
    gras.setPointSizeF(8.25);
    gras.setBold(true);
    // These two arrays are shared by several frames. Label11 has 0 and 1 in the EAN frames and 2
    // in the PDF-417 frame; chkCodBar has 0 to 2 in the frames of Code 128, Code 39 and 2 of 5,
    // and 3 in the PDF-417 frame. They are sized first because they are filled by index.
    Label11.assign(3, nullptr);
    chkCodBar.assign(4, nullptr);
    for (int i = 0; i < 6; ++i) {
        fraCodBar.push_back(nommer(new QGroupBox(cadres[i], fraCodeBarres), nomIndex("fraCodBar", i)));
        fraCodBar[i]->setFont(gras);
        fraCodBar[i]->setVisible(i == 1);
    }
    // The parent's font, which the bold set on the entry frames does not touch. A frame hands its
    // font down to its children, so this one is given back to them at the end, once they exist: a
    // control added after that loop would be bold.
    const QFont normal = fraCodeBarres->font();
    const QStringList valeurs = {QStringLiteral("Valeur (12 chiffres)"), QStringLiteral("Valeur (7 chiffres)")};
    const QStringList resultats = {QStringLiteral("Résultat (13 chiffres)"), QStringLiteral("Résultat (8 chiffres)")};
    const QStringList masquesEAN = {QStringLiteral("############"), QStringLiteral("#######")};
    // The user types the digits without the check digit, 12 for EAN13 and 7 for EAN8, and the mask
    // has exactly that many places. The read-only box below shows the whole number, 13 or 8
    // digits, with the check digit as the last one.
    for (int i = 0; i < 2; ++i) {
        QGroupBox* f = fraCodBar[i];
        auto* l = new QGridLayout(f);
        lblCodBar.push_back(etiquette(valeurs[i], f, nomIndex("lblCodBar", i)));
        mebCodBar.push_back(nommer(new MaskedEdit(f), nomIndex("mebCodBar", i)));
        mebCodBar[i]->setMask(masquesEAN[i]);
        Label11[i] = etiquette(QStringLiteral("avec la clef de contrôle :"), f, nomIndex("Label11", i));
        picClefEAN.push_back(nommer(new ImageVB(f), nomIndex("picClefEAN", i)));
        picClefEAN[i]->setPixmap(icone(QStringLiteral("emblem-default")).pixmap(16, 16));
        lblCodCD.push_back(etiquette(resultats[i], f, nomIndex("lblCodCD", i)));
        txtCodCD.push_back(nommer(new QLineEdit(f), nomIndex("txtCodCD", i)));
        txtCodCD[i]->setReadOnly(true);
        l->addWidget(lblCodBar[i], 0, 0);
        l->addWidget(mebCodBar[i], 0, 1);
        l->addWidget(Label11[i], 1, 0);
        l->addWidget(picClefEAN[i], 1, 1, Qt::AlignLeft);
        l->addWidget(lblCodCD[i], 2, 0);
        l->addWidget(txtCodCD[i], 2, 1);
    }
    // Frames 2, 3 and 4 have one free-text box each, numbered from 0: Code 39 is type 3, its frame
    // fraCodBar(3), its box txtCodBar(1). Code that goes from a type to its box has to take 2
    // away.
    for (int i = 0; i < 3; ++i) {
        QGroupBox* f = fraCodBar[2 + i];
        auto* l = new QVBoxLayout(f);
        txtCodBar.push_back(nommer(new QLineEdit(f), nomIndex("txtCodBar", i)));
        txtCodBar.back()->setMaxLength(kLongueurMaxLigne);
        chkCodBar[i] = nommer(new QCheckBox(QStringLiteral("Afficher le texte"), f), nomIndex("chkCodBar", i));
        l->addWidget(txtCodBar[i]);
        l->addWidget(chkCodBar[i]);
    }
    {
        QGroupBox* f = fraCodBar[5];
        auto* l = new QGridLayout(f);
        txtCodBarPDF = nommer(new QLineEdit(f), QStringLiteral("txtCodBarPDF"));
        chkCodBar[3] = nommer(new QCheckBox(QStringLiteral("Afficher le texte"), f), nomIndex("chkCodBar", 3));
        Label14 = etiquette(QStringLiteral("Niveau de sécurité (-1 = auto) :"), f, QStringLiteral("Label14"));
        txtSecu = nommer(new QLineEdit(QStringLiteral("-1"), f), QStringLiteral("txtSecu"));
        // Two characters hold -1, which leaves the choice to the program, and the PDF-417
        // correction levels, 0 to 8. The column count below has the same length, enough for the 30
        // columns the symbol can have; its start value 0 is under 1 and so also means automatic.
        txtSecu->setMaxLength(2);
        Label15 = etiquette(QStringLiteral("Réel :"), f, QStringLiteral("Label15"));
        COsecu = nommer(new QLineEdit(f), QStringLiteral("COsecu"));
        // COsecu and COnbcol are output: they show the level and the column count really used when
        // the request beside them is automatic. They cannot be typed in, and code has to write
        // them.
        COsecu->setReadOnly(true);
        Label16 = etiquette(QStringLiteral("Nombre de colonnes (<1 = auto) :"), f, QStringLiteral("Label16"));
        txtNbCol = nommer(new QLineEdit(QStringLiteral("0"), f), QStringLiteral("txtNbCol"));
        txtNbCol->setMaxLength(2);
        Label11[2] = etiquette(QStringLiteral("Réel :"), f, nomIndex("Label11", 2));
        COnbcol = nommer(new QLineEdit(f), QStringLiteral("COnbcol"));
        COnbcol->setReadOnly(true);
        for (QLineEdit* t : {txtSecu, COsecu, txtNbCol, COnbcol}) t->setMaximumWidth(36);
        l->addWidget(txtCodBarPDF, 0, 0, 1, 4);
        l->addWidget(chkCodBar[3], 1, 0, 1, 4);
        l->addWidget(Label14, 2, 0);
        l->addWidget(txtSecu, 2, 1);
        l->addWidget(Label15, 2, 2);
        l->addWidget(COsecu, 2, 3);
        l->addWidget(Label16, 3, 0);
        l->addWidget(txtNbCol, 3, 1);
        l->addWidget(Label11[2], 3, 2);
        l->addWidget(COnbcol, 3, 3);
    }
    // Only the frames' captions are bold; their controls keep the normal font.
    for (QGroupBox* f : fraCodBar)
        for (QWidget* w : f->findChildren<QWidget*>()) w->setFont(normal);
    picCodeBarre = nommer(new ImageVB(fraCodeBarres), QStringLiteral("picCodeBarre"));
    // Two of the three barcode pictures are hidden and serve as working images; the rotated one is
    // the one placed on the tab.
    picCodeBarre->hide();
    picCodeBarre_Hidden = nommer(new ImageVB(fraCodeBarres), QStringLiteral("picCodeBarre_Hidden"));
    picCodeBarre_Hidden->hide();
    picCodeBarre_Rot = nommer(new ImageVB(fraCodeBarres), QStringLiteral("picCodeBarre_Rot"));
    picCodeBarre_Rot->setMinimumHeight(60);

    // Two columns: the type and the heights on the left; orientation, colour, entry and the
    // rotated barcode on the right.
    picCodeBarre_Rot->setMinimumHeight(24);
    auto* gauche = new QVBoxLayout;
    gauche->addWidget(chkViewCodBar);
    gauche->addWidget(fraTypeCodeBarres);
    gauche->addWidget(lblHtCodeBar);
    gauche->addWidget(sldDimCodeBarres[0]);
    gauche->addWidget(Label5);
    gauche->addWidget(sldDimCodeBarres[1]);
    gauche->addStretch();
    auto* droite = new QVBoxLayout;
    droite->addWidget(fraOrientationCodeBarres);
    auto* couleur = new QHBoxLayout;
    couleur->addWidget(Label13);
    couleur->addWidget(picColor);
    couleur->addWidget(cmdPalette);
    couleur->addStretch();
    droite->addLayout(couleur);
    auto* entree = new QGridLayout;
    // The six entry frames share one cell and one of them is visible. A hidden widget takes no
    // room in a layout, so the cell has the height the visible frame needs.
    for (QGroupBox* f : fraCodBar) entree->addWidget(f, 0, 0);
    droite->addLayout(entree);
    droite->addWidget(picCodeBarre_Rot, 1);
    lb->addLayout(gauche, 0, 0);
    lb->addLayout(droite, 0, 1);
    lb->setColumnStretch(1, 1);

    grille->addWidget(fraPicto, 0, 0, 2, 1);
    grille->addWidget(fraProtec, 0, 1);
    grille->addWidget(fraCodeBarres, 1, 1);
    grille->setColumnStretch(1, 1);
    grille->setRowStretch(1, 1);
}

// ------------------------------------------------------------------------------ tab 4

void frmKordavin::creerOnglet4(QWidget* o) {
    auto* grille = new QGridLayout(o);
    sstSGH = nommer(new QTabWidget(o), QStringLiteral("sstSGH"));
    sstCE = nommer(new QTabWidget(o), QStringLiteral("sstCE"));
    lstS.assign(13, nullptr);
    // Numbers 0 to 12 are the buttons of the lists with the same number, 14 to 21 are made hidden
    // further down, and 13 is given to none: cmdSel[13] and cmdReset[13] stay null, which is why
    // brancher() tests these pointers before connecting them.
    cmdSel.assign(22, nullptr);
    cmdReset.assign(22, nullptr);
    llNbrSelLst.assign(13, nullptr);
    // Builds the page of one list, with n as the number of the list, its two buttons and its
    // counter. Because they share n, a handler that receives the button's index knows the list to
    // act on. The page gets its parent from addTab.
    auto ajouterListe = [this](QTabWidget* t, const QString& titre, int n) {
        auto* page = new QWidget;
        auto* l = new QGridLayout(page);
        lstS[n] = nommer(new ListeCoches(page), nomIndex("lstS", n));
        cmdSel[n] = boutonTexte(QStringLiteral("Tout désélectionner"), QString(), page, nomIndex("cmdSel", n));
        cmdReset[n] = boutonTexte(QStringLiteral("Réinitialiser"), QString(), page, nomIndex("cmdReset", n));
        llNbrSelLst[n] = etiquette(QString(), page, nomIndex("llNbrSelLst", n));
        QPalette p = llNbrSelLst[n]->palette();
        p.setColor(QPalette::WindowText, QColor(192, 64, 0));
        llNbrSelLst[n]->setPalette(p);
        l->addWidget(lstS[n], 0, 0, 1, 4);
        l->addWidget(cmdSel[n], 1, 0);
        l->addWidget(cmdReset[n], 1, 1);
        l->addWidget(llNbrSelLst[n], 1, 3, Qt::AlignRight);
        l->setColumnStretch(2, 1);
        t->addTab(page, titre);
    };
    const std::pair<const char*, int> ongletsSGH[] = {
        {"Dangers physiques", 7}, {"Dangers pour la santé", 8}, {"Dangers pour l'environnement", 9},
        {"Informations additionnelles", 10}, {"Conseils généraux", 2}, {"Conseils prévention", 3},
        {"Conseils intervention", 4}, {"Conseil stockage", 5}, {"Conseils élimination", 6}};
    // The order of the tabs is not the order of the lists: tab 0 of sstSGH shows lstS(7) and its
    // tab 4 shows lstS(2), while tab 2 of sstCE shows lstS(0). Code going from the current tab to
    // its list has to use this correspondence and not the tab's index. Between them the two tables
    // give the numbers 0 to 12 once each.
    for (const auto& [titre, n] : ongletsSGH) ajouterListe(sstSGH, QString::fromUtf8(titre), n);
    const std::pair<const char*, int> ongletsCE[] = {
        {"Nature des risques : phrases R", 11}, {"Nature des risques : combinaison phrases R", 12},
        {"Conseils de prudence : phrases S", 0}, {"Conseils de prudence : combinaison phrases S", 1}};
    for (const auto& [titre, n] : ongletsCE) ajouterListe(sstCE, QString::fromUtf8(titre), n);
    for (int i = 14; i <= 21; ++i) {
        cmdSel[i] = boutonTexte(QStringLiteral("Tout désélectionner"), QString(), sstCE, nomIndex("cmdSel", i));
        cmdReset[i] = boutonTexte(QStringLiteral("Réinitialiser"), QString(), sstCE, nomIndex("cmdReset", i));
        cmdSel[i]->hide();
        cmdReset[i]->hide();
    }
    // The window starts in the GHS system: the EU lists are hidden here and the two EU frames a
    // little further down. What is shown for one system has to be hidden for the other, as they
    // share the same places.
    sstCE->hide();

    chkViewHP.assign(8, nullptr);
    chkTitreHP.assign(4, nullptr);
    fraHCodePhrase.assign(4, nullptr);
    optCode.assign(12, nullptr);
    fraDispoHP.assign(4, nullptr);
    optDispoHP.assign(8, nullptr);
    chkMentions_Groupees.assign(2, nullptr);
    chkConseils_Groupes.assign(2, nullptr);
    // What differs between the four option frames, which are otherwise built by one loop. voir,
    // nonConcernee and titreHP are indexes into the shared arrays of tick boxes, and parLigne and
    // aLaSuite the captions of the two layout options.
    struct Cadre {
        const char* nom; const char* titre; int voir, nonConcernee, titreHP, groupe;
        const char* parLigne; const char* aLaSuite; const char* infobulle;
    };
    // The position in the table is k in the loop: 0 and 1 are the risks and advice of the EU
    // system, 2 and 3 the statements and advice of the GHS one. The chkViewHP numbers do not
    // follow k and are read from the table: for k = 2, "A afficher" is chkViewHP(2) and "Substance
    // non concernée" is chkViewHP(0).
    const Cadre cadres[4] = {
        {"fraRisques", "Nature des risques : ", 6, 4, 0, 0, "Un risque par ligne", "Rsiques à la suite", "Sans effet si mentions cochées"},
        {"fraConseil", "Conseils de prudence : ", 7, 5, 1, 1, "Un conseil par ligne", "Conseils à la suite", "Sans effet si mentions cochées"},
        {"fraMentions", "Mentions de danger : ", 2, 0, 2, 2, "Une mention par ligne", "Mentions à la suite", "Sans effet si mentions cochées"},
        {"fraConseils", "Conseils de prudence : ", 3, 1, 3, 3, "Un conseil par ligne", "Conseils à la suite", "Sans effet si conseils cochées"}};
    // The addresses of the four members, so that the loop can fill each named frame. They have to
    // stay in the order of cadres, or a frame would carry another one's name and options.
    QGroupBox** cibles[4] = {&fraRisques, &fraConseil, &fraMentions, &fraConseils};
    for (int k = 0; k < 4; ++k) {
        const Cadre& c = cadres[k];
        auto* f = nommer(new QGroupBox(QString::fromUtf8(c.titre), o), QString::fromUtf8(c.nom));
        *cibles[k] = f;
        auto* l = new QGridLayout(f);
        chkViewHP[c.voir] = nommer(new QCheckBox(QStringLiteral("A afficher"), f), nomIndex("chkViewHP", c.voir));
        chkViewHP[c.voir]->setChecked(true);
        chkViewHP[c.nonConcernee] = nommer(new QCheckBox(QStringLiteral("Substance non concernée"), f), nomIndex("chkViewHP", c.nonConcernee));
        chkViewHP[c.nonConcernee]->setToolTip(QString::fromUtf8(c.infobulle));
        chkTitreHP[c.titreHP] = nommer(new QCheckBox(QStringLiteral("Afficher le titre"), f), nomIndex("chkTitreHP", c.titreHP));
        chkTitreHP[c.titreHP]->setChecked(true);
        chkTitreHP[c.titreHP]->setToolTip(QString::fromUtf8(c.infobulle));
        fraHCodePhrase[k] = nommer(new QGroupBox(f), nomIndex("fraHCodePhrase", k));
        auto* lc = new QVBoxLayout(fraHCodePhrase[k]);
        const QStringList codes = {QStringLiteral("code et phrase"), QStringLiteral("code uniquement"), QStringLiteral("phrase uniquement")};
        for (int j = 0; j < 3; ++j) {
            // Three options per frame, so the index is 3 * k + j: "phrase uniquement" (j = 2) in
            // the GHS advice frame (k = 3) is optCode(11). Going back, the index divided by 3
            // gives the frame and the remainder the choice. The first of the three is checked
            // below.
            const int n = 3 * k + j;
            optCode[n] = nommer(new QRadioButton(codes[j], fraHCodePhrase[k]), nomIndex("optCode", n));
            lc->addWidget(optCode[n]);
        }
        optCode[3 * k]->setChecked(true);
        fraDispoHP[k] = nommer(new QGroupBox(QStringLiteral("Disposition : "), f), nomIndex("fraDispoHP", k));
        auto* ld = new QVBoxLayout(fraDispoHP[k]);
        // Two options per frame: the even index puts one statement on a line, the odd one runs
        // them on. For k = 2 these are optDispoHP(4) and optDispoHP(5). Each pair has its own
        // group box, so choosing in one frame leaves the other frames alone.
        optDispoHP[2 * k] = nommer(new QRadioButton(QString::fromUtf8(c.parLigne), fraDispoHP[k]), nomIndex("optDispoHP", 2 * k));
        optDispoHP[2 * k + 1] = nommer(new QRadioButton(QString::fromUtf8(c.aLaSuite), fraDispoHP[k]), nomIndex("optDispoHP", 2 * k + 1));
        optDispoHP[2 * k]->setChecked(true);
        ld->addWidget(optDispoHP[2 * k]);
        ld->addWidget(optDispoHP[2 * k + 1]);
        // The grouping tick is numbered by system, 0 for EU and 1 for GHS, in two arrays: risks
        // and hazard statements (k = 0 and 2) in chkMentions_Groupees, advice (k = 1 and 3) in
        // chkConseils_Groupes. The two EU ones are created and then hidden, so that index 0 is
        // valid in both arrays. A widget hidden explicitly stays hidden when it is added to the
        // layout.
        QCheckBox* groupe = nullptr;
        if (k == 0 || k == 2) {
            const int i = k == 0 ? 0 : 1;
            groupe = chkMentions_Groupees[i] = nommer(new QCheckBox(QStringLiteral("Mentions regroupées"), f), nomIndex("chkMentions_Groupees", i));
            if (k == 0) { groupe->setEnabled(false); groupe->hide(); }
        } else {
            const int i = k == 1 ? 0 : 1;
            groupe = chkConseils_Groupes[i] = nommer(new QCheckBox(QStringLiteral("Conseils regroupés"), f), nomIndex("chkConseils_Groupes", i));
            if (k == 1) groupe->hide();
        }
        // Two columns: the boxes above, the code and layout options under them.
        l->addWidget(chkViewHP[c.voir], 0, 0);
        l->addWidget(chkTitreHP[c.titreHP], 0, 1);
        l->addWidget(chkViewHP[c.nonConcernee], 1, 0);
        l->addWidget(groupe, 1, 1);
        l->addWidget(fraHCodePhrase[k], 2, 0, Qt::AlignTop);
        l->addWidget(fraDispoHP[k], 2, 1, Qt::AlignTop);
    }
    fraRisques->hide();
    fraConseil->hide();

    // Goes into the slot creerOnglet0 left null. The list inside it is cboLangue(1), not 0. Both
    // lists are connected to cboLangue_Click, which receives the list's index and not the frame's.
    fraLangue[0] = nommer(new QGroupBox(QStringLiteral("Affichage des phrases H et P en ..."), o), nomIndex("fraLangue", 0));
    auto* ll = new QVBoxLayout(fraLangue[0]);
    cboLangue[1] = liste({QStringLiteral("FR : français"), QStringLiteral("ES : espagnol"), QStringLiteral("DE : allemand"),
                          QStringLiteral("EN : anglais"), QStringLiteral("IT  : italien"), QStringLiteral("NL : hollandais"),
                          QStringLiteral("PT : portugais")},
                         fraLangue[0], nomIndex("cboLangue", 1));
    cboLangue[1]->setToolTip(QStringLiteral("Pour modifier la langue sur l'étiquette, faire sa sélection depuis l'onglet Etiquette"));
    ll->addWidget(cboLangue[1]);
    lblRS = etiquette(QStringLiteral("Phrase sélectionnée à modifier ou à compléter : "), o, QStringLiteral("lblRS"));
    lblRS->setWordWrap(true);
    txtModifPhrasesHP = texteMultiligne(o, QStringLiteral("txtModifPhrasesHP"));
    txtModifPhrasesHP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdValidMention = boutonImage(QStringLiteral("emblem-default"), QString(), o, QStringLiteral("cmdValidMention"));

    // The box of the statement being edited may grow from 40 to 90 pixels and no further. Row 1,
    // the lists, is the one with a stretch, so the rest of the height goes to them.
    txtModifPhrasesHP->setMinimumHeight(40);
    txtModifPhrasesHP->setMaximumHeight(90);
    // The sub-tabs across the top, their captions on rows; below them the GHS or the EU pair
    // of frames, then the list language and the statement being edited.
    auto* lignesSGH = new LignesOnglets(sstSGH, 5, o);
    auto* lignesCE = new LignesOnglets(sstCE, 2, o);
    // The controls of the two systems lie in the same cells: the caption strips in row 0, the tab
    // controls in row 1, the pairs of frames in row 2. Switching systems therefore changes what is
    // visible and leaves the layout as it is.
    grille->addWidget(lignesSGH, 0, 0, 1, 2);
    grille->addWidget(lignesCE, 0, 0, 1, 2);
    grille->addWidget(sstSGH, 1, 0, 1, 2);
    grille->addWidget(sstCE, 1, 0, 1, 2);
    grille->addWidget(fraMentions, 2, 0);
    grille->addWidget(fraRisques, 2, 0);
    grille->addWidget(fraConseils, 2, 1);
    grille->addWidget(fraConseil, 2, 1);
    grille->addWidget(fraLangue[0], 3, 0, Qt::AlignTop);
    auto* modif = new QGridLayout;
    modif->addWidget(lblRS, 0, 0, 1, 2);
    modif->addWidget(txtModifPhrasesHP, 1, 0);
    modif->addWidget(cmdValidMention, 1, 1, Qt::AlignBottom);
    grille->addLayout(modif, 3, 1);
    grille->setVerticalSpacing(4);
    grille->setRowStretch(1, 1);
    grille->setColumnStretch(0, 1);
    grille->setColumnStretch(1, 1);
}

// ------------------------------------------------------------------------------ tab 5

void frmKordavin::creerOnglet5(QWidget* o) {
    auto* grille = new QGridLayout(o);
    tvwClasses = nommer(new ArbreCoches(o), QStringLiteral("tvwClasses"));
    imlIconeClasses.Add(QStringLiteral("Groupe"), Chemin_Programme() + QStringLiteral("icons/document-properties.png"));
    imlIconeClasses.Add(QStringLiteral("Classe"), Chemin_Programme() + QStringLiteral("icons/dialog-information.png"));
    // The tree is given the address of the list held by this window, after the two pictures have
    // been added. The keys "Groupe" and "Classe" name them.
    tvwClasses->setImageList(&imlIconeClasses.Images());
    // Neither a double click nor F2 opens an editor on the text of a class. Edit triggers concern
    // the text and leave the tick boxes usable.
    tvwClasses->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvwClasses->setRootIsDecorated(true);

    fraWarning = nommer(new QGroupBox(QStringLiteral("Mention d'avertissement : "), o), QStringLiteral("fraWarning"));
    QFont f = fraWarning->font();
    f.setBold(true);
    fraWarning->setFont(f);
    auto* lw = new QVBoxLayout(fraWarning);
    // A list without an edit field: the label stores the entry chosen, so it prints no text typed
    // that the saved label would not have.
    cboWarning = liste({QStringLiteral("Pas de mention"), QStringLiteral("Danger"), QStringLiteral("Attention"), QStringLiteral("Avertissement")},
                       fraWarning, QStringLiteral("cboWarning"));
    fraPosWarning = nommer(new QGroupBox(QStringLiteral("Position de la mention : "), fraWarning), QStringLiteral("fraPosWarning"));
    auto* lpw = new QVBoxLayout(fraPosWarning);
    optPosWarning.push_back(nommer(new QRadioButton(QStringLiteral("Sous le nom de la substance"), fraPosWarning), nomIndex("optPosWarning", 0)));
    optPosWarning.push_back(nommer(new QRadioButton(QStringLiteral("En entête des mentions de danger"), fraPosWarning), nomIndex("optPosWarning", 1)));
    optPosWarning[0]->setChecked(true);
    lpw->addWidget(optPosWarning[0]);
    lpw->addWidget(optPosWarning[1]);
    fraColorWarng = nommer(new QGroupBox(QStringLiteral("Couleur du texte : "), fraWarning), QStringLiteral("fraColorWarng"));
    auto* lcw = new QHBoxLayout(fraColorWarng);
    optColorWarng.push_back(nommer(new QRadioButton(QStringLiteral("en noir"), fraColorWarng), nomIndex("optColorWarng", 0)));
    optColorWarng.push_back(nommer(new QRadioButton(QStringLiteral("en rouge"), fraColorWarng), nomIndex("optColorWarng", 1)));
    optColorWarng[0]->setChecked(true);
    lcw->addWidget(optColorWarng[0]);
    lcw->addWidget(optColorWarng[1]);
    chkFrameWarng.push_back(nommer(new QCheckBox(QStringLiteral("Cadre entourant la mention d'avertissement"), fraWarning), nomIndex("chkFrameWarng", 0)));
    chkFrameWarng.push_back(nommer(new QCheckBox(QStringLiteral("Remplissage coloré du cadre de la mention"), fraWarning), nomIndex("chkFrameWarng", 1)));
    // Filling the frame has no meaning without a frame, and the tick for the frame, number 0,
    // starts unchecked. The fill tick therefore starts disabled.
    chkFrameWarng[1]->setEnabled(false);
    lblFontWarning = etiquette(QStringLiteral("Taille police :"), fraWarning, QStringLiteral("lblFontWarning"));
    sldSizeWarning = nommer(new QSlider(Qt::Horizontal, fraWarning), QStringLiteral("sldSizeWarning"));
    sldSizeWarning->setRange(6, 32);
    sldSizeWarning->setPageStep(5);
    sldSizeWarning->setTickPosition(QSlider::TicksBelow);
    sldSizeWarning->setTickInterval(2);
    // 12 is both the value displayed and the one the program reads until the user moves the
    // slider. It is set before brancher() connects the slider, so it runs no handler.
    sldSizeWarning->setValue(12);
    // Child widgets keep the normal weight; only the frame's caption is bold.
    QFont normal = f;
    normal.setBold(false);
    // findChildren goes down through the inner frames, so their option buttons are reached as
    // well. The loop comes after the last control has been made, because one created later would
    // inherit the bold font of fraWarning.
    for (QWidget* w : fraWarning->findChildren<QWidget*>()) w->setFont(normal);
    lw->addWidget(cboWarning);
    lw->addWidget(fraPosWarning);
    lw->addWidget(fraColorWarng);
    lw->addWidget(chkFrameWarng[0]);
    lw->addWidget(chkFrameWarng[1]);
    lw->addWidget(lblFontWarning);
    lw->addWidget(sldSizeWarning);
    lw->addStretch();

    grille->addWidget(tvwClasses, 0, 0);
    grille->addWidget(fraWarning, 0, 1);
    grille->setColumnStretch(0, 2);
    grille->setColumnStretch(1, 1);
}

// ------------------------------------------------------------------------------ events

void frmKordavin::brancherFocus(QWidget* w, std::function<void()> gagne, std::function<void()> perdu) {
    // A widget has one entry in filtres_, because eventFilter stops at the first one that matches
    // and a second would not be reached. An existing entry is completed instead. An empty function
    // leaves the handler already there in place, so the gain and the loss of the focus can be
    // registered by separate calls.
    for (Filtre& f : filtres_)
        if (f.widget == w) {
            if (gagne) f.gagne = std::move(gagne);
            if (perdu) f.perdu = std::move(perdu);
            return;
        }
    // The members are filled by position: widget, focus gained, focus lost, character typed, key
    // pressed. The two functions below leave the other places empty in the same order, so a member
    // added in the middle of Filtre has to be added in the three places.
    filtres_.push_back({w, std::move(gagne), std::move(perdu), {}, {}});
}

// Registers the handler of typed characters, VB's KeyPress. It gets the character's code by
// reference and answers through it: unchanged lets the key through, 0 refuses it, another code
// replaces the character. The new handler takes the place of one already registered, and the
// widget's focus handlers are kept.
void frmKordavin::brancherTouche(QWidget* w, std::function<void(int&)> frappe) {
    for (Filtre& f : filtres_)
        if (f.widget == w) { f.frappe = std::move(frappe); return; }
    filtres_.push_back({w, {}, {}, std::move(frappe), {}});
}

// Registers the handler of pressed keys, VB's KeyDown. It gets the key code and the state of
// Shift, Ctrl and Alt, also for keys that type nothing, such as the arrows. Both come by value, so
// unlike a KeyPress handler it cannot refuse the key.
void frmKordavin::brancherToucheBas(QWidget* w, std::function<void(int, int)> toucheBas) {
    for (Filtre& f : filtres_)
        if (f.widget == w) { f.toucheBas = std::move(toucheBas); return; }
    filtres_.push_back({w, {}, {}, {}, std::move(toucheBas)});
}

// Called for the events of every object of the program, before the object itself sees them.
// Returning true keeps the event from its target; otherwise the widget handles it as usual after
// the registered handler has run. The type is tested before anything costly is done, as most
// events concern none of the registered widgets.
bool frmKordavin::eventFilter(QObject* objet, QEvent* e) {
    // The window previews every key: F1 anywhere in it asks for the help of the current tab.
    if (e->type() == QEvent::KeyPress && objet->isWidgetType()) {
        auto* w = static_cast<QWidget*>(objet);
        auto* k = static_cast<QKeyEvent*>(e);
        // The filter sees the keys of the program's other windows too, so the test on window()
        // leaves their F1 to them. 112 is the VB key code of F1. The key is then consumed: passed
        // on, a widget that ignores it would hand it to its parent, and the filter would ask for
        // the help again at each level.
        if (k->key() == Qt::Key_F1 && w->window() == this) {
            Form_KeyDown(112, etatTouches(k->modifiers()));
            return true;
        }
    }
    for (Filtre& f : filtres_) {
        if (f.widget != objet) continue;
        switch (e->type()) {
        case QEvent::FocusIn: {
            // The handler runs first, then the caret is put back, so the handler cannot move it
            // again afterwards.
            if (f.gagne) f.gagne();
            // Back from a menu, a message or another window: the box gets the caret and the
            // selection the user left in it, whatever its handlers did with them meanwhile.
            const CurseurSaisie quitte = std::exchange(curseurQuitte_, CurseurSaisie());
            // The caret is given back on three conditions: the focus returns from a menu, message
            // or window, it returns to the same box, and the text is the one remembered. If the
            // user left the caret at position 5 and a command emptied the box meanwhile, the texts
            // differ and the old position is dropped. The exchange above has already cleared the
            // memory, so it serves once and is lost when another registered control takes the
            // focus.
            if (Focus_Rendu(static_cast<QFocusEvent*>(e)->reason()) && quitte.boite == objet && Texte_Saisie(quitte.boite) == texteQuitte_)
                Rendre_Curseur(quitte);
            break;
        }
        case QEvent::FocusOut: {
            // The focus goes to a menu, a message or another window, not to another control:
            // the caret and selection are kept before the leave handler puts the caret at the
            // start (the cell editor of the components grid ends its edit and goes). A menu
            // opened with Alt and a letter takes the focus twice, the menu then the menu bar:
            // the caret kept is the one the user left, at the first time.
            const bool rendu = Focus_Rendu(static_cast<QFocusEvent*>(e)->reason()) && objet != txtEdit;
            const bool dejaGarde = rendu && curseurQuitte_.boite == objet && Texte_Saisie(f.widget) == texteQuitte_;
            // Three cases: a first departure to a menu or window reads the caret now; a second one
            // in a row keeps what the first read; a departure to another control needs neither,
            // and the value is not used for it below.
            const CurseurSaisie avant = rendu && !dejaGarde ? Lire_Curseur(f.widget) : curseurQuitte_;
            if (f.perdu) f.perdu();
            // Going to another control of the window forgets the caret, so a later return to this
            // box starts afresh.
            curseurQuitte_ = rendu ? avant : CurseurSaisie();
            // The text is read after the leave handler, which may have rewritten it. The
            // comparison made on return is thus with the text the handler left: reading it earlier
            // would make a reformatted text look changed and the caret would not be restored.
            if (curseurQuitte_.valide()) texteQuitte_ = Texte_Saisie(f.widget);
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // The key handler runs before the character handler, the order of VB's KeyDown and
            // KeyPress. A KeyDown handler may therefore prepare something the KeyPress handler
            // uses.
            if (f.toucheBas) f.toucheBas(codeTouche(k), etatTouches(k->modifiers()));
            if (f.frappe && Caractere_Tape_VB(k) && !toucheRenvoyee_) {
                // The handler sees the character's Windows-1252 code, as KeyAscii; it may refuse
                // the key (0) or put another character in its place. Delete and the other keys
                // that type no character raise no KeyPress.
                int code = Caractere_Tape_VB(k);
                const int avant = code;
                f.frappe(code);
                // The true returned here is what refuses the character: the box does not receive
                // the key and its text stays as it is.
                if (code == 0) return true;
                // Another character was put in place of the one typed. If "a" (97) comes back as
                // 65, the original key is swallowed and a new event carrying "A" is sent to the
                // same box. The event has no key code, only a text, and a text box inserts the
                // text.
                if (code != avant) {
                    QKeyEvent autre(QEvent::KeyPress, 0, k->modifiers(), Chr(code));
                    // The event sent below comes back through this same filter. The mark keeps the
                    // handler from being run on its own replacement, which could change it again
                    // or send events without end. sendEvent returns once the event has been
                    // handled, so the mark covers exactly that one.
                    toucheRenvoyee_ = true;
                    QCoreApplication::sendEvent(objet, &autre);
                    toucheRenvoyee_ = false;
                    return true;
                }
            }
            break;
        }
        default:
            break;
        }
        break;
    }
    return QMainWindow::eventFilter(objet, e);
}

// The base class is served first, so Form_Resize works with the new size. The label window is
// looked at later, through Replacer_Etiquette, once the layout has settled.
void frmKordavin::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
    Replacer_Etiquette();
}

// The place of the label window depends on where the tabs and bars of this window are on the
// screen, so moving the window counts as much as resizing it.
void frmKordavin::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    Replacer_Etiquette();
}

// Resizes and moves received before the window was visible were ignored by Replacer_Etiquette;
// this call makes up for them as soon as it is shown.
void frmKordavin::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    Replacer_Etiquette();
}

// Gathers a burst of events into one placement. Maximising sends a move and a resize: the first
// sets replacementPrevu_ and starts the timer, the second finds it set and returns. The visibility
// is tested first, so a call made while the window is hidden does not set the mark, which no timer
// would then clear.
void frmKordavin::Replacer_Etiquette() {
    if (!isVisible() || std::exchange(replacementPrevu_, true)) return;
    QTimer::singleShot(0, this, [this] {
        // Cleared before Replacer() runs, so that an event this call brings about can ask for
        // another placement. The test on estCharge() avoids creating a label window the user has
        // closed.
        replacementPrevu_ = false;
        if (frmEtiquette::estCharge()) frmEtiquette::instance()->Replacer();
    });
}

// Runs the VB unload steps at the first close and lets a later one through. It can end in two
// ways: the event accepted and the window closed, or the closing given up, with the flags back as
// they were so that the next attempt runs the steps again.
void frmKordavin::closeEvent(QCloseEvent* e) {
    if (!fermetureFaite_) {
        // Alt+F4 or the window's button leaves the focus in a cell still being typed.
        Terminer_Saisie_En_Cours();
        // Set before the steps and not after them: if one of them closes the window itself, the
        // nested closeEvent finds the mark and accepts at once, instead of asking the user and
        // saving a second time.
        fermetureFaite_ = true;
        // Cleared for each attempt, since an earlier one may have left it set. The unload steps
        // raise it when the window has to stay open, and it is read once both have returned.
        fermetureAbandonnee_ = false;
        Form_QueryUnload();
        Form_Unload();
        if (fermetureAbandonnee_) {
            // The label could not be saved: the window stays open with it, and its menus.
            fermetureFaite_ = false;
            installerMenus();
            e->ignore();
            return;
        }
    }
    e->accept();
}

// Connects the controls to the handlers named after them. It is meant to run once, from the
// constructor, when the controls exist: a second run would add second connections and each of
// those handlers would run twice. Indexed controls go through a lambda that holds their index, as
// VB passed it to the handler.
void frmKordavin::brancher() {
    connect(tlbMenu, &BarreOutils::ButtonClick, this, &frmKordavin::tlbMenu_ButtonClick);

    // Menus.
    const std::pair<QAction*, void (frmKordavin::*)()> menus[] = {
        {Mnu_New, &frmKordavin::Mnu_New_Click}, {Mnu_Open, &frmKordavin::Mnu_Open_Click},
        {Mnu_Kill, &frmKordavin::Mnu_Kill_Click}, {Mnu_Save, &frmKordavin::Mnu_Save_Click},
        {Mnu_SaveSous, &frmKordavin::Mnu_SaveSous_Click}, {Mnu_SaveImage, &frmKordavin::Mnu_SaveImage_Click},
        {Mnu_Align, &frmKordavin::Mnu_Align_Click}, {Mnu_ConfigPrint, &frmKordavin::Mnu_ConfigPrint_Click},
        {Mnu_Print, &frmKordavin::Mnu_Print_Click}, {Mnu_PrintEtqs, &frmKordavin::Mnu_PrintEtqs_Click},
        {Mnu_PrintPicto, &frmKordavin::Mnu_PrintPicto_Click}, {Mnu_PrintLot, &frmKordavin::Mnu_PrintLot_Click},
        {Mnu_OpenFDS, &frmKordavin::Mnu_OpenFDS_Click}, {Mnu_FDS, &frmKordavin::Mnu_FDS_Click},
        {Mnu_End, &frmKordavin::Mnu_End_Click}, {Mnu_Copy, &frmKordavin::Mnu_Copy_Click},
        {Mnu_AddData, &frmKordavin::Mnu_AddData_Click}, {Mnu_Etiquette, &frmKordavin::Mnu_Etiquette_Click},
        {Mnu_CAS, &frmKordavin::Mnu_CAS_Click}, {Mnu_ADR, &frmKordavin::Mnu_ADR_Click},
        {Mnu_IMDG, &frmKordavin::Mnu_IMDG_Click}, {Mnu_IATA, &frmKordavin::Mnu_IATA_Click},
        {Mnu_Pref, &frmKordavin::Mnu_Pref_Click}, {Mnu_ConversionSGH, &frmKordavin::Mnu_ConversionSGH_Click},
        {Mnu_Test, &frmKordavin::Mnu_Test_Click}, {Mnu_Help_Contents, &frmKordavin::Mnu_Help_Contents_Click},
        {Mnu_Help_Index, &frmKordavin::Mnu_Help_Index_Click}, {Mnu_ECHA, &frmKordavin::Mnu_ECHA_Click},
        {Mnu_ICSC, &frmKordavin::Mnu_ICSC_Click}, {Mnu_Radarire, &frmKordavin::Mnu_Radarire_Click},
        {Mnu_Web, &frmKordavin::Mnu_Web_Click}, {Mnu_About, &frmKordavin::Mnu_About_Click}};
    // Menu entries go through surMenu and not through a plain connect, so that the tick is put
    // back before the handler runs. The pointer to the member function is copied into h, because a
    // name from a structured binding cannot be captured as such before C++20.
    for (const auto& [action, handler] : menus) surMenu(action, [this, h = handler] { (this->*h)(); });
    // Starts at 1, as slot 0 is null. The handler receives the number of the entry, which is its
    // place in the list of recent files.
    for (int i = 1; i <= 15; ++i) surMenu(Mnu_FileSave[i], [this, i] { Mnu_FileSave_Click(i); });

    // Tab 0.
    for (int i = 0; i < 5; ++i) {
        surChoix(optCapacite[i], [this, i] { optCapacite_Click(i); });
        Suivre_Saisie(txtLargeur[i]);
        Suivre_Saisie(txtHauteur[i]);
        // textEdited is raised by the user's typing and not by setText, so code can write a
        // dimension, such as a minimum size, without running the Change handler. The leave handler
        // is the same for the width and the height and receives the index of the class.
        connect(txtLargeur[i], &QLineEdit::textEdited, this, [this, i] { txtLargeur_Change(i); });
        connect(txtHauteur[i], &QLineEdit::textEdited, this, [this, i] { txtHauteur_Change(i); });
        brancherFocus(txtLargeur[i], {}, [this, i] { txtCote_LostFocus(i); });
        brancherFocus(txtHauteur[i], {}, [this, i] { txtCote_LostFocus(i); });
        connect(cmdDimMini[i], &QToolButton::clicked, this, [this, i] { cmdDimMini_Click(i); });
        connect(vsbYHP[i], &QScrollBar::valueChanged, this, [this, i] { vsbYHP_Change(i); });
    }
    connect(cmdValidDim, &QPushButton::clicked, this, &frmKordavin::cmdValidDim_Click);
    // toggled follows the tick whoever changes it, code included, like the Click of a VB check
    // box. The push buttons use clicked, which setting a property does not raise. Code that
    // restores ticks has to expect these handlers to run.
    connect(chkRedim, &QCheckBox::toggled, this, &frmKordavin::chkRedim_Click);
    for (int i = 0; i < 2; ++i) surChoix(optFormat[i], [this, i] { optFormat_Click(i); });
    // Raised by the keyboard and by code as well as by the mouse. Emptying the list leaves no
    // current row, so the handler has to bear being called with none.
    connect(lsbFournisseur, &QListWidget::currentRowChanged, this, &frmKordavin::lsbFournisseur_Click);
    connect(cmdFab_Save, &QPushButton::clicked, this, &frmKordavin::cmdFab_Save_Click);
    connect(cmdFab_Clear, &QPushButton::clicked, this, &frmKordavin::cmdFab_Clear_Click);
    connect(cmdFab_Kill, &QToolButton::clicked, this, &frmKordavin::cmdFab_Kill_Click);
    connect(cmdKillLogo, &QToolButton::clicked, this, &frmKordavin::cmdKillLogo_Click);
    connect(picLogo, &ImageVB::Click, this, &frmKordavin::picLogo_Click);
    connect(picLogoHidden, &ImageVB::Change, this, &frmKordavin::picLogoHidden_Change);
    connect(txtFabricant, &QPlainTextEdit::textChanged, this, &frmKordavin::txtFabricant_Change);
    connect(txtAdresse, &QPlainTextEdit::textChanged, this, &frmKordavin::txtAdresse_Change);
    brancherFocus(txtFabricant, {}, [this] { txtFabricant_LostFocus(); });
    brancherFocus(txtAdresse, {}, [this] { txtAdresse_LostFocus(); });
    // Connected to valueChanged directly, so the handler runs for values set by code too, unlike
    // the sliders that go through surActionCurseur.
    connect(sldLogo, &QSlider::valueChanged, this, &frmKordavin::sldLogo_Change);
    // Runs for choices made by code as well, and for a return to no choice, where the index is -1.
    for (int i = 0; i < 2; ++i) connect(cboLangue[i], &QComboBox::currentIndexChanged, this, [this, i] { cboLangue_Click(i); });

    // Tab 1.
    for (int i = 0; i < 4; ++i) {
        connect(txtName[i], &QPlainTextEdit::textChanged, this, [this, i] { txtName_Change(i); });
        connect(static_cast<TexteMultiligne*>(txtName[i]), &TexteMultiligne::Tronque, this, [this, i](bool colle) { txtName_Tronque(i, colle); });
        brancherFocus(txtName[i], [this, i] { txtName_GotFocus(i); }, [this, i] { txtName_LostFocus(i); });
        connect(cmdErase[i], &QToolButton::clicked, this, [this, i] { cmdErase_Click(i); });
    }
    for (int i = 0; i < 5; ++i) connect(cmdSearch[i], &QToolButton::clicked, this, [this, i] { cmdSearch_Click(i); });
    for (int i = 0; i < 2; ++i) surChoix(optSubstance[i], [this, i] { optSubstance_Click(i); });
    connect(cmdRAZProd, &QPushButton::clicked, this, &frmKordavin::cmdRAZProd_Click);
    for (int i = 0; i < 7; ++i) {
        connect(mebCAS_EINECS[i], &QLineEdit::textChanged, this, [this, i] { mebCAS_EINECS_Change(i); });
        brancherFocus(mebCAS_EINECS[i], {}, [this, i] { mebCAS_EINECS_LostFocus(i); });
        connect(chkViewSubs[i], &QCheckBox::toggled, this, [this, i] { chkViewSubs_Click(i); });
    }
    connect(cboNumCE, &QComboBox::currentIndexChanged, this, &frmKordavin::cboNumCE_Click);
    connect(cboPosQuantite, &QComboBox::currentIndexChanged, this, &frmKordavin::cboPosQuantite_Click);
    for (int i = 0; i < 12; ++i) {
        // Two handlers for the same box: txtData_Change for a change from any source,
        // txtData_Saisie for what the user typed. What must not happen when a substance is filled
        // in by code belongs in the second.
        connect(txtData[i], &QLineEdit::textChanged, this, [this, i] { txtData_Change(i); });
        brancherFocus(txtData[i], [this, i] { txtData_GotFocus(i); }, [this, i] { txtData_LostFocus(i); });
        Suivre_Saisie(txtData[i]);
        connect(txtData[i], &QLineEdit::textEdited, this, [this, i] { txtData_Saisie(i); });
    }
    for (int i = 0; i < 4; ++i) {
        connect(txtRef[i], &QLineEdit::textChanged, this, [this, i] { txtRef_Change(i); });
        brancherFocus(txtRef[i], [this, i] { txtRef_GotFocus(i); }, [this, i] { txtRef_LostFocus(i); });
    }
    connect(cmdDate, &QToolButton::clicked, this, &frmKordavin::cmdDate_Click);
    brancherFocus(cmdDate, {}, [this] { cmdDate_LostFocus(); });

    // Tab 2.
    connect(fgdComposants, &Grille::Click, this, &frmKordavin::fgdComposants_Click);
    connect(fgdComposants, &Grille::DblClick, this, &frmKordavin::fgdComposants_DblClick);
    // The grid has handlers for the focus, for keys and for characters. They are registered by
    // three calls but end up in one entry of filtres_, since the later calls complete the one they
    // find.
    brancherFocus(fgdComposants, [this] { fgdComposants_GotFocus(); }, {});
    brancherToucheBas(fgdComposants, [this](int k, int s) { fgdComposants_KeyDown(k, s); });
    brancherTouche(fgdComposants, [this](int& k) { fgdComposants_KeyPress(k); });
    connect(fgdEntete, &Grille::DblClick, this, &frmKordavin::fgdEntete_DblClick);
    // cellEntered is raised on a mere passage of the mouse only when tracking is on; otherwise a
    // button would have to be held down. It is asked for on the viewports as well, as these are
    // the widgets that receive the mouse events.
    fgdComposants->setMouseTracking(true);
    fgdEntete->setMouseTracking(true);
    fgdComposants->viewport()->setMouseTracking(true);
    fgdEntete->viewport()->setMouseTracking(true);
    connect(fgdComposants, &QTableWidget::cellEntered, this, [this](int, int) {
        // The signal gives a row and a column but no position, so the pointer is read and brought
        // into the viewport's coordinates. It is then converted to twips, the unit of VB's
        // MouseMove. The two zeros stand for the button and the Shift state.
        const QPoint p = fgdComposants->viewport()->mapFromGlobal(QCursor::pos());
        fgdComposants_MouseMove(0, 0, PixelsEnTwips(p.x()), PixelsEnTwips(p.y()));
    });
    connect(fgdComposants, &Grille::MouseDown, this, &frmKordavin::fgdComposants_MouseDown);
    connect(fgdEntete, &QTableWidget::cellEntered, this, [this](int, int) {
        const QPoint p = fgdEntete->viewport()->mapFromGlobal(QCursor::pos());
        fgdEntete_MouseMove(0, 0, PixelsEnTwips(p.x()), PixelsEnTwips(p.y()));
    });
    connect(txtEdit, &QPlainTextEdit::textChanged, this, &frmKordavin::txtEdit_Change);
    brancherFocus(txtEdit, [this] { txtEdit_GotFocus(); }, [this] { txtEdit_LostFocus(); });
    // The cell editor has a handler for keys and one for characters. The filter calls them before
    // the box sees the key, so they can act on a key ahead of the text box.
    brancherToucheBas(txtEdit, [this](int k, int s) { txtEdit_KeyDown(k, s); });
    brancherTouche(txtEdit, [this](int& k) { txtEdit_KeyPress(k); });
    const std::pair<QToolButton*, void (frmKordavin::*)()> boutons2[] = {
        {cmdADD, &frmKordavin::cmdADD_Click}, {cmdRemove, &frmKordavin::cmdRemove_Click}, {cmdOK, &frmKordavin::cmdOK_Click},
        {cmdADDNotes, &frmKordavin::cmdADDNotes_Click}, {cmdEraseNotes, &frmKordavin::cmdEraseNotes_Click},
        {cmdEDIT, &frmKordavin::cmdEDIT_Click}, {cmdEffacer, &frmKordavin::cmdEffacer_Click}};
    for (const auto& [b, h] : boutons2) connect(b, &QToolButton::clicked, this, h);
    for (int i = 0; i < 4; ++i) connect(chkViewComposants[i], &QCheckBox::toggled, this, [this, i] { chkViewComposants_Click(i); });

    // The label's multi-line texts (product names, supplier, address, pictogram captions) are
    // stored with their lines joined by Chr(160): a no-break space typed or pasted into one of
    // them is kept out, with a word, instead of coming back as a line break or a blank.
    for (QPlainTextEdit* t : txtName) Marque_De_Ligne(t, QChar(0x00A0));
    Marque_De_Ligne(txtFabricant, QChar(0x00A0));
    Marque_De_Ligne(txtAdresse, QChar(0x00A0));
    for (QPlainTextEdit* t : txtLabelPicto) Marque_De_Ligne(t, QChar(0x00A0));
    // A range ("Densité", "Pouvoir rotatoire", "Indice réfraction") is stored as its first box,
    // Chr(160), its second box, and read back cut at the first Chr(160): the first box cannot
    // hold one (it would move what follows it into the second box), the second can.
    for (int i : {3, 5, 7}) Marque_De_Ligne(txtData[size_t(i)], QChar(0x00A0));
    // A line break in a box of a range would be written as Chr(160), the range's separator:
    // the boxes of the ranges hold one line, a line break of an entry becoming a blank.
    for (int i = 3; i <= 8; ++i) Une_Seule_Ligne(txtData[size_t(i)]);
    // The user's own text of a statement is stored with its lines joined by Chr(160), which the
    // label shows as its line breaks.
    Marque_De_Ligne(txtModifPhrasesHP, QChar(0x00A0));

    // Tab 3.
    for (int i = 0; i < 12; ++i) {
        connect(imgPicto[i], &ImageVB::Click, this, [this, i] { imgPicto_Click(i); });
        connect(cmdRAZ[i], &QToolButton::clicked, this, [this, i] { cmdRAZ_Click(i); });
        connect(chkLabelPicto[i], &QCheckBox::toggled, this, [this, i] { chkLabelPicto_Click(i); });
        connect(txtLabelPicto[i], &QPlainTextEdit::textChanged, this, [this, i] { txtLabelPicto_Change(i); });
        // The click handler is run when the box gets the focus, so reaching a caption with the Tab
        // key has the same effect as clicking in it. Coming back to it from a menu or another
        // window runs it too.
        brancherFocus(txtLabelPicto[i], [this, i] { txtLabelPicto_Click(i); }, {});
    }
    for (int i = 0; i < 6; ++i) connect(imgPictoSel[i], &ImageVB::Click, this, [this, i] { imgPictoSel_Click(i); });
    for (int i = 0; i < 10; ++i) connect(chkProtec[i], &QToolButton::toggled, this, [this, i] { chkProtec_Click(i); });
    connect(cmdUncheck, &QPushButton::clicked, this, &frmKordavin::cmdUncheck_Click);
    connect(chkPictoFDS, &QCheckBox::toggled, this, &frmKordavin::chkPictoFDS_Click);
    // This slider has two handlers: Change for each new value, whoever sets it, and Click, through
    // surActionCurseur, for the user's actions alone.
    connect(sldTauxPicto, &QSlider::valueChanged, this, &frmKordavin::sldTauxPicto_Change);
    surActionCurseur(sldTauxPicto, [this] { sldTauxPicto_Click(); });
    connect(chkViewCodBar, &QCheckBox::toggled, this, &frmKordavin::chkViewCodBar_Click);
    // surChoix calls the handler for the type that becomes chosen. The one that is left gets no
    // call, so the handler has to hide the other type's frame itself.
    for (int i = 0; i < 6; ++i) surChoix(optCodBar[i], [this, i] { optCodBar_Click(i); });
    for (int i = 0; i < 4; ++i) {
        surChoix(optCodBar_Rot[i], [this, i] { optCodBar_Rot_Click(i); });
        connect(chkCodBar[i], &QCheckBox::toggled, this, [this, i] { chkCodBar_Click(i); });
    }
    connect(chkCentrerCodeBar, &QCheckBox::toggled, this, &frmKordavin::chkCentrerCodeBar_Click);
    connect(cmdPalette, &QToolButton::clicked, this, &frmKordavin::cmdPalette_Click);
    for (int i = 0; i < 2; ++i) {
        surActionCurseur(sldDimCodeBarres[i], [this, i] { sldDimCodeBarres_Click(i); });
        connect(mebCodBar[i], &QLineEdit::textChanged, this, [this, i] { mebCodBar_Change(i); });
        // The masked boxes and the free-text boxes of the other types share one leave handler
        // without an index, so it has to find out the type in use by itself.
        brancherFocus(mebCodBar[i], [this, i] { mebCodBar_GotFocus(i); }, [this] { CodBar_LostFocus(); });
    }
    for (int i = 0; i < 3; ++i) {
        connect(txtCodBar[i], &QLineEdit::textChanged, this, [this, i] { txtCodBar_Change(i); });
        brancherFocus(txtCodBar[i], {}, [this] { CodBar_LostFocus(); });
    }
    connect(txtCodBarPDF, &QLineEdit::textChanged, this, &frmKordavin::txtCodBarPDF_Change);
    connect(txtSecu, &QLineEdit::textChanged, this, &frmKordavin::txtSecu_Change);
    connect(txtNbCol, &QLineEdit::textChanged, this, &frmKordavin::txtNbCol_Change);

    // Tab 4.
    for (int n = 0; n < 13; ++n) {
        connect(lstS[n], &ListeCoches::Click, this, [this, n] { lstS_Click(n); });
        // A click on the list's current item too: since it became current, a tick elsewhere may
        // have put another statement in the box below the lists; the click brings its own back.
        connect(lstS[n], &ListeCoches::ClickSurCourant, this, [this, n] { lstS_Click(n); });
        // Ticking and selecting are separate events: ItemCheck gives the row whose tick changed,
        // which need not be the row selected in that list.
        connect(lstS[n], &ListeCoches::ItemCheck, this, [this, n](int item) { lstS_ItemCheck(n, item); });
        // itemEntered needs tracking in the same way as cellEntered on the grids, and the position
        // is obtained in the same way, from the pointer.
        lstS[n]->setMouseTracking(true);
        connect(lstS[n], &QListWidget::itemEntered, this, [this, n](QListWidgetItem*) {
            const QPoint p = lstS[n]->viewport()->mapFromGlobal(QCursor::pos());
            lstS_MouseMove(n, 0, 0, PixelsEnTwips(p.x()), PixelsEnTwips(p.y()));
        });
    }
    for (int i = 0; i < 22; ++i) {
        // Number 13 has no buttons, so both pointers are tested; connecting a null sender would
        // give a warning at run time and no connection.
        if (cmdSel[i]) connect(cmdSel[i], &QPushButton::clicked, this, [this, i] { cmdSel_Click(i); });
        if (cmdReset[i]) connect(cmdReset[i], &QPushButton::clicked, this, [this, i] { cmdReset_Click(i); });
    }
    connect(cmdValidMention, &QToolButton::clicked, this, &frmKordavin::cmdValidMention_Click);
    for (int i = 0; i < 12; ++i) surChoix(optCode[i], [this, i] { optCode_Click(i); });
    for (int i = 0; i < 8; ++i) {
        // The eight layout options and the eight chkViewHP boxes share a loop because there are as
        // many of each. Their indexes are not related: optDispoHP counts two per frame, chkViewHP
        // follows the table of creerOnglet4.
        surChoix(optDispoHP[i], [this, i] { optDispoHP_Click(i); });
        connect(chkViewHP[i], &QCheckBox::toggled, this, [this, i] { chkViewHP_Click(i); });
    }
    for (int i = 0; i < 4; ++i) connect(chkTitreHP[i], &QCheckBox::toggled, this, [this, i] { chkTitreHP_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(chkMentions_Groupees[i], &QCheckBox::toggled, this, [this, i] { chkMentions_Groupees_Click(i); });
        connect(chkConseils_Groupes[i], &QCheckBox::toggled, this, [this, i] { chkConseils_Groupes_Click(i); });
    }

    // Tab 5.
    connect(tvwClasses, &ArbreCoches::NodeCheck, this, &frmKordavin::tvwClasses_NodeCheck);
    // Runs with any change of the current entry, made by code or not. Choosing the entry that is
    // already current raises nothing.
    connect(cboWarning, &QComboBox::currentIndexChanged, this, &frmKordavin::cboWarning_Click);
    for (int i = 0; i < 2; ++i) {
        surChoix(optPosWarning[i], [this, i] { optPosWarning_Click(i); });
        surChoix(optColorWarng[i], [this, i] { optColorWarng_Click(i); });
        connect(chkFrameWarng[i], &QCheckBox::toggled, this, [this, i] { chkFrameWarng_Click(i); });
    }
    // Only the user's actions run the handler. Code that puts back the size of a saved label has
    // to refresh what depends on it by itself.
    surActionCurseur(sldSizeWarning, [this] { sldSizeWarning_Click(); });
}
