/*
 * Lets the user set how far a printer shifts its output, horizontally and vertically, for either
 * orientation. The scroll bars hold the two offsets: typed text is cut to range and handed to a
 * bar, and a bar's change rewrites the text, stores the number in the settings file and redraws
 * the page sketch. Choosing another orientation or printer runs the other way, from the file into
 * bars and texts with their signals blocked. The title of the printer frame doubles as the section
 * name in that file, so it must be set before offsets are read or written.
 */
#include "printing/frmAlign.h"

#include "document/Etat.h"
#include "document/Etiquettes_chimie.h"
#include "document/Outils_Texte.h"
#include "document/modINI.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"
#include "platform/BarreVerticale.h"
#include "platform/Imprimante.h"
#include "platform/dialogues.h"
#include "platform/dossiers.h"
#include "platform/unites.h"
#include "printing/Draw_on_Printer.h"
#include "printing/Icones_Orientation.h"
#include "printing/VignettePage.h"
#include "shell_services/HTMLHelp.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "platform/BarreVerticale.h"
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

frmAlign* frmAlign::instance_ = nullptr;

namespace {
constexpr int kDecalageMax = 254;

// The offset a stored or typed text gives: its leading number rounded (halves to even),
// held to -254..254; 0 for a text without a number.
int decalage(const QString& texte) {
    const double v = Val(texte);
    // A NaN compares false with both bounds, so the clamp below would pass it on to the integer
    // conversion.
    if (std::isnan(v)) return 0;
    // Clamping comes before rounding, so a huge number never reaches the conversion: 1000000 gives
    // 254, -300 gives -254, 2.5 gives 2 and 3.5 gives 4.
    return int(CLng(std::clamp(v, double(-kDecalageMax), double(kDecalageMax))));
}
}  // namespace

frmAlign* frmAlign::instance() { return instance_; }

// Builds the widgets and connects them last, so the starting texts set here trigger no handler and
// store nothing. Printer name and offsets are filled in by Form_Load, which Charger runs straight
// afterwards.
frmAlign::frmAlign() : QDialog(frmKordavin::estCharge() ? frmKordavin::instance() : nullptr) {
    instance_ = this;
    setWindowTitle(QStringLiteral("Définir alignement"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* racine = new QVBoxLayout(this);
    // A fixed border: the window is the size of its content.
    racine->setSizeConstraint(QLayout::SetFixedSize);
    lblInfo = new QLabel(this);
    lblInfo->setWordWrap(true);
    racine->addWidget(lblInfo);
    auto* milieu = new QHBoxLayout;
    fraPrinter = new QGroupBox(this);
    // Room for a sketch on the 2400-twip scale: 2400 twips wide and 2400 × √2, about 3394 twips,
    // high, the proportions of an A-size sheet, plus some pixels for title and border.
    fraPrinter->setMinimumSize(int(TwipsEnPixels(2400)) + 40, int(TwipsEnPixels(2400 * std::sqrt(2.0))) + 60);
    picAlign = new VignettePage(fraPrinter);
    picAlign->move(12, 20);
    milieu->addWidget(fraPrinter);
    auto* droite = new QVBoxLayout;
    auto* fraOrientation = new QGroupBox(QStringLiteral("Orientation"), this);
    auto* o = new QGridLayout(fraOrientation);
    optOrientation[0] = new QRadioButton(QStringLiteral("Portrait"), fraOrientation);
    optOrientation[1] = new QRadioButton(QStringLiteral("Paysage"), fraOrientation);
    imgOrientation = new QLabel(fraOrientation);
    o->addWidget(optOrientation[0], 0, 0);
    o->addWidget(optOrientation[1], 1, 0);
    o->addWidget(imgOrientation, 0, 1, 2, 1);
    droite->addWidget(fraOrientation);
    auto* fraDecaler = new QGroupBox(QStringLiteral("Décaler : "), this);
    auto* g = new QGridLayout(fraDecaler);
    const char* noms[2] = {"Horizontalement : ", "Verticalement : "};
    for (int i = 0; i < 2; ++i) {
        txtDecaler[size_t(i)] = new QLineEdit(QStringLiteral("0 mm"), fraDecaler);
        txtDecaler[size_t(i)]->setFixedWidth(70);
        auto* b = new BarreVerticale(-kDecalageMax, kDecalageMax, fraDecaler);
        vscDecaler[size_t(i)] = b;
        g->addWidget(new QLabel(QString::fromUtf8(noms[i]), fraDecaler), i, 0);
        g->addWidget(txtDecaler[size_t(i)], i, 1);
        g->addWidget(b, i, 2);
    }
    droite->addWidget(fraDecaler);
    cmdConfig = new QPushButton(QStringLiteral("Configuration de l'impression"), this);
    cmdConfig->setToolTip(QStringLiteral("Choisir une autre imprimante"));
    // Push buttons in a QDialog are auto-default unless told otherwise; Enter pressed in an offset
    // field would then click one of them.
    cmdConfig->setAutoDefault(false);
    droite->addWidget(cmdConfig);
    droite->addStretch();
    cmdQuitter = new QPushButton(QStringLiteral("Fermer"), this);
    cmdQuitter->setAutoDefault(false);
    droite->addWidget(cmdQuitter);
    milieu->addLayout(droite);
    racine->addLayout(milieu);

    for (int i = 0; i < 2; ++i) {
        // A switch of orientation makes both buttons emit toggled, one going off and one coming
        // on. Reacting to the checked one alone loads the offsets once per switch.
        connect(optOrientation[size_t(i)], &QRadioButton::toggled, this, [this, i](bool coche) {
            if (coche) optOrientation_Click(i);
        });
        connect(vscDecaler[size_t(i)], &BarreVerticale::Change, this, [this, i] { vscDecaler_Change(i); });
        connect(txtDecaler[size_t(i)], &QLineEdit::textChanged, this, [this, i] { txtDecaler_Change(i); });
    }
    connect(cmdConfig, &QPushButton::clicked, this, &frmAlign::cmdConfig_Click);
    connect(cmdQuitter, &QPushButton::clicked, this, &QDialog::close);
}

frmAlign::~frmAlign() {
    // Covers a dialog destroyed without unload, for instance along with its parent window. After
    // unload the pointer is already null, and the test keeps it from being touched again.
    if (instance_ == this) instance_ = nullptr;
}

frmAlign* frmAlign::Charger() {
    // The constructor stores the new dialog in instance_, which is why the result of new is not
    // kept here. A dialog that already exists is returned as it stands, without a second
    // Form_Load.
    if (!instance_) (new frmAlign)->Form_Load();
    return instance_;
}

void frmAlign::Show() {
    Charger()->exec();
    unload();
}

// The pointer is cleared before the delete, so instance() no longer hands out a dialog that is
// being destroyed. With no dialog open this deletes a null pointer, which does nothing.
void frmAlign::unload() {
    frmAlign* f = instance_;
    instance_ = nullptr;
    delete f;
}

// The frame's title is the stored printer name. Adding decoration to the title would read and
// write another section of the settings file.
QString frmAlign::imprimante() const { return fraPrinter->title(); }
bool frmAlign::portrait() const { return optOrientation[0]->isChecked(); }

// The steps depend on their order: the last one reads the offsets, and for that the frame must
// already carry the printer's name. In a new dialog neither orientation is checked, so checking
// Portrait emits toggled and loads; if it is already checked no signal would come, hence the
// direct call.
void frmAlign::Form_Load() {
    // 1. The floating label window steps aside (shown again by the main window).
    Masquer_Fenetres_Flottantes();
    // 2. Over the main window's tab control.
    resize(sizeHint());
    Placer_Dialogue_Impression(this);
    // 3. The printer and the explanation.
    fraPrinter->setTitle(Imprimante::instance().DeviceName());
    lblInfo->setText(QStringLiteral("Lors de l'impression d'un document, toutes les imprimantes n'ont pas") +
                     QStringLiteral(" les mêmes marges à gauche et en haut de la feuille.") + QStringLiteral("\r\n") +
                     QStringLiteral("Il est donc conseillé") +
                     QStringLiteral(" de définir ces marges avant l'impression d'une étiquette.") + QStringLiteral("\r\n") +
                     QStringLiteral("Il n'est pas nécessaire de définir ce décalage à chaque impression d'étiquette.") +
                     QStringLiteral("Une fois ce décalage défini, pour une imprimante donnée, il n'est plus utile d'y revenir."));
    // 4. Portrait: loads and draws.
    if (optOrientation[0]->isChecked()) optOrientation_Click(0);
    else optOrientation[0]->setChecked(true);
}

void frmAlign::lireDecalages() {
    for (int i = 0; i < 2; ++i) {
        const int v = decalage(LireINI(Fichier_INI, imprimante(), Cle_Decalage(i == 0, portrait())));
        // Without the bar's blocker, showing a value just read would write it back to the file. It
        // also ends the path after a failed write, where vscDecaler_Change calls this method to
        // restore the bars.
        QSignalBlocker b(vscDecaler[size_t(i)]), t(txtDecaler[size_t(i)]);
        vscDecaler[size_t(i)]->setValeur(v);
        txtDecaler[size_t(i)]->setText(QString::number(v) + QStringLiteral(" mm"));
    }
}

void frmAlign::optOrientation_Click(int i) {
    imgOrientation->setPixmap(Icone_Orientation(i == 0));
    lireDecalages();
    Apercu_Align();
}

// Runs for a moved bar and for typed text alike. Typing 1 then 2 shows "12 mm" with the caret at
// position 2, so a following 5 makes "125 mm", read as 125.
void frmAlign::vscDecaler_Change(int i) {
    const int v = vscDecaler[size_t(i)]->valeur();
    {
        // The number is rewritten with its unit; the caret stays after the number so that
        // typing goes on.
        QSignalBlocker b(txtDecaler[size_t(i)]);
        const QString nombre = QString::number(v);
        txtDecaler[size_t(i)]->setText(nombre + QStringLiteral(" mm"));
        txtDecaler[size_t(i)]->setCursorPosition(int(nombre.size()));
    }
    // The bare number is stored, without its unit, under the printer and orientation shown at this
    // moment.
    if (!EcrireINI(Fichier_INI, imprimante(), Cle_Decalage(i == 0, portrait()), QString::number(v))) {
        // Not stored: the bars go back to what the settings file holds, and the refusal is
        // told once while the dialog is open.
        if (!refusDit_) {
            refusDit_ = true;
            MsgBox(QStringLiteral("Le décalage ne peut pas être enregistré : le fichier ") + Fichier_INI +
                       QStringLiteral(" ne peut pas être écrit.") + QStringLiteral("\r\n") +
                       QStringLiteral("Les décalages affichés sont ceux qui sont enregistrés."),
                   vbExclamation, QStringLiteral("Kordavin - Alignement"));
        }
        // Both offsets are read again, with signals blocked, so the failed write is not attempted
        // a second time.
        lireDecalages();
    }
    Apercu_Align();
}

void frmAlign::txtDecaler_Change(int i) {
    QLineEdit* t = txtDecaler[size_t(i)];
    const double n = Val(t->text());
    // An out-of-range entry is replaced in the field itself: 2540 becomes 254. The blocker keeps
    // that replacement from re-entering this handler, and the corrected text is what the bar
    // receives below.
    if (n > kDecalageMax || n < -kDecalageMax) {
        QSignalBlocker b(t);
        t->setText(QString::number(n > 0 ? kDecalageMax : -kDecalageMax));
    }
    vscDecaler[size_t(i)]->setValeur(decalage(t->text()));
}

// The printer dialog opens in the orientation shown here, 1 for portrait and 2 for landscape. If
// it reports false, the printer name and offsets on screen stay as they are.
void frmAlign::cmdConfig_Click() {
    Imprimante& imp = Imprimante::instance();
    imp.setOrientation(portrait() ? 1 : 2);
    if (!Dialogues().configurerImprimante(imp.printer())) return;
    optOrientation[imp.Orientation() == 1 ? 0 : 1]->setChecked(true);
    fraPrinter->setTitle(imp.DeviceName());
    // Needed even when the orientation button has just changed: its handler ran while the frame
    // still bore the previous printer's name, so the offsets must be read again under the new one.
    lireDecalages();
    Apercu_Align();
}

void frmAlign::Apercu_Align() {
    const bool p = portrait();
    // The sketch uses an A4 sheet in millimetres whatever paper the printer holds, so the offsets
    // can be added to its coordinates without conversion.
    const double l = p ? 210 : 297, h = p ? 297 : 210;
    picAlign->setPage(l, h, 2400);
    // Centred across the frame, 150 twips below its middle.
    picAlign->move((fraPrinter->width() - picAlign->taillePage().width()) / 2,
                   (fraPrinter->height() - picAlign->taillePage().height()) / 2 + int(TwipsEnPixels(150)));
    picAlign->ajouterTrait(QLineF(l / 2, 0, l / 2, h), Qt::black, true);
    picAlign->ajouterTrait(QLineF(0, h / 2, l, h / 2), Qt::black, true);
    const double dh = vscDecaler[0]->valeur(), dv = vscDecaler[1]->valeur();
    const QColor rouge(255, 0, 0);
    // With offsets 10 and 5 in portrait, the red vertical line stands at x = 115 from y = 5 to
    // 302, the red horizontal one at y = 153.5 from x = 10 to 220, and the outline starts at (10,
    // 5).
    picAlign->ajouterTrait(QLineF(l / 2 + dh, dv, l / 2 + dh, h + dv), rouge, false);
    picAlign->ajouterTrait(QLineF(dh, h / 2 + dv, l + dh, h / 2 + dv), rouge, false);
    picAlign->ajouterRectangle(QRectF(dh, dv, l, h), rouge, QColor());
}

void frmAlign::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        Form_KeyDown(112);
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmAlign::Form_KeyDown(int keyCode) {
    if (keyCode == 112) Aide_Dialogue_Impression(4400);
}
