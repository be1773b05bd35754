/*
 * Shows pictograms in a grid, each with a check box, and converts a list of codes into ticks and
 * back. One place number indexes the pictures, the boxes and the array exchanged with
 * Places_Pictos_CAS and Composer_Pictos_CAS. The constructor builds the controls and Form_Load
 * ticks them from Liste; from then on the boxes hold the choice until OK composes a new Liste.
 * Picture clicks and F1 come in through the event filter. Selection_Pictogrammes works on a copy,
 * so the caller's string changes only after OK.
 */
#include "hazard_rules/frmPictoCAS.h"

#include "hazard_rules/Pictogrammes_Substance.h"
#include "hazard_rules/SGH_Interface.h"
#include "platform/dossiers.h"
#include "shell_services/HTMLHelp.h"
#include "shell_services/Rubriques_Aide.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kCote = 72;   // side of a picture, pixels
}

// Liste is set in the initialiser list because Form_Load, run at the end of this constructor,
// reads it.
frmPictoCAS::frmPictoCAS(const QString& liste, QWidget* parent) : QDialog(parent), Liste(liste) {
    setObjectName(QStringLiteral("frmPictoCAS"));
    setWindowTitle(QStringLiteral("Sélection des pictogrammes"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* grille = new QGridLayout;
    for (int i = 0; i < kPlacesPictoCAS; ++i) {
        auto* image = new QLabel(this);
        image->setFixedSize(kCote, kCote);
        image->setAlignment(Qt::AlignCenter);
        image->setFrameShape(QFrame::Box);
        // The loop further down installs the same filter again on every child. Qt then only moves
        // it to the front, so a click is still seen once and toggles the box once.
        image->installEventFilter(this);
        auto* coche = new QCheckBox(this);
        // Both vectors grow together, so a control's index is its place number; the grid, the
        // filter and OK rely on this.
        imgPictoCAS.push_back(image);
        chkPictoCAS.push_back(coche);
        // Three rows of seven places, each picture over its check box.
        grille->addWidget(image, 2 * (i / 7), i % 7, Qt::AlignHCenter);
        // Each row of places takes two grid rows. Place 9, for example, has its picture in row 2
        // and its box in row 3, both in column 2.
        grille->addWidget(coche, 2 * (i / 7) + 1, i % 7, Qt::AlignHCenter);
    }
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Annuler"), this);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(cmdOK);
    boutons->addWidget(cmdCancel);
    boutons->addStretch(1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grille);
    v->addLayout(boutons);
    v->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmPictoCAS::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPictoCAS::cmdCancel_Click);
    // The form sees the keys before its controls.
    for (auto* w : findChildren<QWidget*>()) w->installEventFilter(this);

    Form_Load();
}

// Two passes: the first sets pictures and captions and clears every box, the second ticks the
// places found in Liste. Running it again therefore drops ticks not yet confirmed with OK.
void frmPictoCAS::Form_Load() {
    for (int i = 0; i < kPlacesPictoCAS; ++i) {
        const QString code = Code_Place_PictoCAS(i);
        const QPixmap image(Fichier_Pictogramme(code));
        if (image.isNull()) {
            // A missing picture file: the place shows its code instead of the picture.
            imgPictoCAS[size_t(i)]->setPixmap(QPixmap());
            imgPictoCAS[size_t(i)]->setText(Libelle_Place_PictoCAS(i));
        } else {
            // Scaled to 70 by 70, which leaves one pixel on each side for the frame. The aspect
            // ratio is ignored, so a picture that is not square is stretched.
            imgPictoCAS[size_t(i)]->setPixmap(
                image.scaled(kCote - 2, kCote - 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        chkPictoCAS[size_t(i)]->setText(Libelle_Place_PictoCAS(i));
        chkPictoCAS[size_t(i)]->setChecked(false);
    }
    const auto coches = Places_Pictos_CAS(Liste);
    for (int i = 0; i < kPlacesPictoCAS; ++i) chkPictoCAS[size_t(i)]->setChecked(coches[size_t(i)]);
}

// The check box is the only record of the choice, so clicking the picture flips it and a second
// click undoes the first. An index outside the places is ignored.
void frmPictoCAS::imgPictoCAS_Click(int index) {
    if (index < 0 || index >= kPlacesPictoCAS) return;
    chkPictoCAS[size_t(index)]->toggle();
}

void frmPictoCAS::cmdOK_Click() {
    std::array<bool, kPlacesPictoCAS> coches{};
    for (int i = 0; i < kPlacesPictoCAS; ++i) coches[size_t(i)] = chkPictoCAS[size_t(i)]->isChecked();
    // The old list goes in with the ticks because codes without a place have no box and exist only
    // there. It is replaced once the new list has been composed.
    Liste = Composer_Pictos_CAS(coches, Liste);
    accept();
}

void frmPictoCAS::cmdCancel_Click() { reject(); }

void frmPictoCAS::Form_KeyDown(int keyCode) {
    if (keyCode != Qt::Key_F1) return;
    Afficher_Rubrique_Aide(kAidePictogrammesCAS);
}

bool frmPictoCAS::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche == Qt::Key_F1) {
            Form_KeyDown(touche);
            return true;
        }
    }
    // Only a left-button release on a picture is taken here. The boxes pass through this filter
    // too, but match no picture and go on to toggle themselves; handling them here as well would
    // flip them twice.
    if (evenement->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(evenement)->button() == Qt::LeftButton) {
        for (int i = 0; i < kPlacesPictoCAS; ++i)
            if (objet == imgPictoCAS[size_t(i)]) {
                imgPictoCAS_Click(i);
                return true;
            }
    }
    return QDialog::eventFilter(objet, evenement);
}

// True means that OK was pressed, not that the list differs from before. Cancel, Escape and the
// close box all return false before the caller's string is written.
bool Selection_Pictogrammes(QString& liste, QWidget* parent) {
    frmPictoCAS f(liste, parent);
    if (f.exec() != QDialog::Accepted) return false;
    liste = f.Liste;
    return true;
}
