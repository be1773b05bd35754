#include "substances/frmImportXLS.h"

#include "document/Etat.h"
#include "document/Text_in_FlexGrid.h"
#include "document/modINI.h"
#include "platform/Grille.h"
#include "platform/GrilleTable.h"
#include "platform/ListesFichiers.h"
#include "platform/Sablier.h"
#include "platform/dialogues.h"
#include "platform/unites.h"
#include "substances/Importer_XLS.h"
#include "substances/frmCAS.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

frmImportXLS::frmImportXLS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmImportXLS"));
    setWindowTitle(QStringLiteral("Importation d'un fichier Excel"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(int(TwipsEnPixels(7815)), int(TwipsEnPixels(6735)));

    auto* cadre = new QGroupBox(QStringLiteral("Localisation du fichier Excel : "), this);
    auto* lc = new QGridLayout(cadre);
    dibPluvex = new ListeDossiers(cadre);
    dibPluvex->setObjectName(QStringLiteral("dibPluvex"));
    flbXLS = new ListeFichiers(cadre);
    flbXLS->setObjectName(QStringLiteral("flbXLS"));
    lc->addWidget(new QLabel(QStringLiteral("Répertoire :"), cadre), 0, 0);
    lc->addWidget(new QLabel(QStringLiteral("Fichier Excel à sélectionner :"), cadre), 0, 1);
    lc->addWidget(dibPluvex, 1, 0);
    lc->addWidget(flbXLS, 1, 1);

    flgGrid = new Grille(this);
    flgGrid->setObjectName(QStringLiteral("flgGrid"));
    cboGrid = new QComboBox(this);
    cboGrid->setObjectName(QStringLiteral("cboGrid"));
    cboGrid->setEditable(false);
    cboGrid->hide();
    cmdStart = new QPushButton(QStringLiteral("Lancer l'importation"), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("Fermer"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(cadre, 2);
    l->addWidget(flgGrid, 3);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(cmdStart);
    boutons->addWidget(cmdCancel);
    l->addLayout(boutons);

    connect(dibPluvex, &ListeDossiers::Change, this, &frmImportXLS::dibPluvex_Change);
    connect(flbXLS, &QListWidget::itemClicked, this, &frmImportXLS::flbXLS_Click);
    connect(flbXLS, &QListWidget::itemActivated, this, &frmImportXLS::flbXLS_Click);
    connect(flgGrid, &Grille::Click, this, &frmImportXLS::flgGrid_Click);
    connect(flgGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmImportXLS::flgGrid_Scroll);
    connect(flgGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &frmImportXLS::flgGrid_Scroll);
    connect(cmdStart, &QPushButton::clicked, this, &frmImportXLS::cmdStart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmImportXLS::cmdCancel_Click);
    cboGrid->installEventFilter(this);
    flgGrid->viewport()->installEventFilter(this);
    Form_Load();
}

void frmImportXLS::Form_Load() {
    flbXLS->Pattern = QStringLiteral("*.xls;*.xlsx");
    QString dossier = LireINI(Fichier_INI, ConfigUtilisateur::File, ConfigUtilisateur::PathXLSFiles);
    if (dossier.isEmpty()) dossier = Chemin_Stockage;
    dibPluvex->setPath(dossier);
    dibPluvex_Change();

    // Mapping grid: one row per importable column of the substance grid.
    const GrilleTable* cas = frmCAS::estCharge() ? frmCAS::instance()->fgdCAS : nullptr;
    const int colonnes = cas ? cas->Cols() : kColonnesImportables + 4;
    flgGrid->setCols(2);
    flgGrid->setRows(colonnes - 3);
    flgGrid->setFixedRows(1);
    flgGrid->setFixedCols(0);
    const double largeur = PixelsEnTwips(flgGrid->viewport()->width() > 100 ? flgGrid->viewport()->width() : width() - 40);
    flgGrid->setColWidth(0, largeur / 4);
    flgGrid->setColWidth(1, largeur - largeur / 4 - PixelsEnTwips(4));
    const QStringList titres = {QStringLiteral("Colonne"), QStringLiteral("Colonne correspondante dans le fichier Excel")};
    for (int c = 0; c < 2; ++c) {
        flgGrid->setRow(0);
        flgGrid->setCol(c);
        flgGrid->setTextMatrix(0, c, titres[c]);
        flgGrid->setCellFontBold(true);
        flgGrid->setCellAlignment(4);
    }
    // The rows take the list's height, so that the list laid over a cell fits it exactly.
    cboGrid->setFixedHeight(cboGrid->sizeHint().height());
    const double hauteur = PixelsEnTwips(cboGrid->height());
    for (int r = 1; r < flgGrid->Rows(); ++r) {
        flgGrid->setTextMatrix(r, 0, cas ? cas->TextMatrix(0, r - 1) : QString());
        flgGrid->setRowHeight(r, hauteur);
    }
    flgGrid->setRow(1);
    flgGrid->setCol(1);
    cboGrid->hide();
}

void frmImportXLS::dibPluvex_Change() { flbXLS->setPath(dibPluvex->Path()); }

QString frmImportXLS::Fichier_Selectionne() const {
    for (int i = 0; i < flbXLS->ListCount(); ++i)
        if (flbXLS->Selected(i)) return dibPluvex->Path() + u'/' + flbXLS->FileName(i);
    return {};
}

void frmImportXLS::flbXLS_Click() {
    const QString fichier = Fichier_Selectionne();
    if (fichier.isEmpty()) return;
    // A workbook that cannot be read is told once, here; there is nothing to import from it.
    cmdStart->setEnabled(Charger_Entetes_XLS(fichier, cboGrid, flgGrid));
}

void frmImportXLS::flgGrid_Click() {
    const int r = flgGrid->Row();
    const int c = flgGrid->Col();
    if (r < 1 || c != 1) {
        cboGrid->hide();
        return;
    }
    Ligne_Correspondance = r;
    // Preselection: the entry of the column the cell names; "(aucune colonne)" and an
    // empty cell leave the list's choice as it is.
    const QString texte = flgGrid->TextMatrix(r, 1);
    if (!texte.endsWith(u')')) {
        const QString lettres = Lettres_Correspondance(texte);
        if (!lettres.isEmpty())
            for (int i = 1; i < cboGrid->count(); ++i)
                if (Lettres_Correspondance(cboGrid->itemText(i)) == lettres) {
                    cboGrid->setCurrentIndex(i);
                    break;
                }
    }
    Show_TextBox(*flgGrid, *cboGrid, 32);
}

void frmImportXLS::Valider_Liste() {
    if (cboGrid->isHidden() || Ligne_Correspondance < 1 || Ligne_Correspondance >= flgGrid->Rows()) {
        cboGrid->hide();
        return;
    }
    flgGrid->setTextMatrix(Ligne_Correspondance, 1, cboGrid->currentText());
    cboGrid->hide();
    flgGrid->setRow(Ligne_Correspondance);
    flgGrid->setCol(1);
    flgGrid->setCellAlignment(1);
}

void frmImportXLS::cboGrid_KeyDown() { Valider_Liste(); }
void frmImportXLS::cboGrid_LostFocus() { Valider_Liste(); }
// Scrolling the grid (its scroll bars, by the wheel or the mouse) leaves the list as a click
// elsewhere does: the entry the user chose committed, then hidden.
void frmImportXLS::flgGrid_Scroll() { Valider_Liste(); }

bool frmImportXLS::eventFilter(QObject* objet, QEvent* e) {
    // The wheel never picks an entry of the list, hidden or laid on its cell (a click on a cell
    // holding "(aucune colonne)" commits what the list holds). Over the list on its cell or over
    // the grid, the list is left as a click elsewhere leaves it (the entry the user chose
    // committed, then hidden) and the grid scrolls. Dropped down by a click, the list scrolls
    // its own entries: that is a window of its own, which this filter does not see.
    if (e->type() == QEvent::Wheel && (objet == cboGrid || objet == flgGrid->viewport())) {
        if (objet == flgGrid->viewport()) {
            Valider_Liste();
            return QDialog::eventFilter(objet, e);
        }
        if (!cboGrid->isHidden()) {
            Valider_Liste();
            const auto* w = static_cast<QWheelEvent*>(e);
            QWidget* vue = flgGrid->viewport();
            QWheelEvent suite(vue->mapFromGlobal(w->globalPosition()), w->globalPosition(), w->pixelDelta(), w->angleDelta(), w->buttons(),
                              w->modifiers(), w->phase(), w->inverted(), w->source());
            QCoreApplication::sendEvent(vue, &suite);
        }
        return true;
    }
    if (objet == cboGrid) {
        if (e->type() == QEvent::KeyPress) {
            cboGrid_KeyDown();
            return true;
        }
        if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            cboGrid_LostFocus();
    }
    return QDialog::eventFilter(objet, e);
}

QStringList frmImportXLS::Correspondances() const {
    QStringList l;
    for (int r = 1; r < flgGrid->Rows(); ++r) l.append(flgGrid->TextMatrix(r, 1));
    return l;
}

void frmImportXLS::cmdStart_Click() {
    // A list still open commits its text first.
    Valider_Liste();
    const QString fichier = Fichier_Selectionne();
    if (fichier.isEmpty()) {
        MsgBox(QStringLiteral("Vous n'avez sélectionné aucun fichier Excel dans la liste.\r\nVeuillez en sélectionner un."),
               vbInformation, QStringLiteral("PLUVEX - Sélectionner un fichier"));
        return;
    }
    hide();
    if (frmCAS::estCharge()) Importer_XLS(frmCAS::instance()->fgdCAS, fichier, Correspondances());
    accept();
}

void frmImportXLS::cmdCancel_Click() { reject(); }
