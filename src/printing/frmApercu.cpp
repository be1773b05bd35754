/*
 * Shows print pages on screen by letting a page routine paint on a private printer object. The
 * constructor copies paper and colour mode from the program's printer, so these must be set before
 * the window is created. The preview widget then asks for its pages through paintRequested, which
 * calls the stored routine.
 */
#include "printing/frmApercu.h"

#include "document/Etat.h"
#include "main_window/frmKordavin.h"
#include "platform/Imprimante.h"
#include "platform/unites.h"
#include "printing/Draw_on_Printer.h"
#include "printing/frmPrint.h"

#include <QAction>
#include <QGuiApplication>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

frmApercu::frmApercu(const RoutinePage& routine, int orientation, QWidget* parent)
    : QDialog(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)), routine_(routine) {
    setWindowTitle(QStringLiteral("Aperçu"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The preview's printer writes nowhere: it only takes the page of the program's printer.
    Imprimante& imprimante = Imprimante::instance();
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setPageLayout(imprimante.miseEnPage(orientation));
    printer_->setColorMode(imprimante.ColorMode() == 1 ? QPrinter::GrayScale : QPrinter::Color);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    picApercu = new QPrintPreviewWidget(printer_.get(), this);
    l->addWidget(picApercu);
    // The window calls its own copy of the routine, so the caller's may be gone by then. An empty
    // routine is skipped, since calling an empty std::function throws.
    connect(picApercu, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        if (routine_) routine_(*p);
    });

    // 0.8 of the screen's height, the width in the page's proportions.
    double hauteur = TwipsEnPixels(Hauteur_Ecran) * 0.8;
    if (hauteur <= 0) {
        const QScreen* ecran = QGuiApplication::primaryScreen();
        hauteur = (ecran ? ecran->availableGeometry().height() : 800) * 0.8;
    }
    // The width follows the page's proportions: a height of 800 gives 800 × 210 / 297, about 566,
    // for portrait A4. A page without height falls back to those A4 proportions instead of
    // dividing by zero.
    const QSizeF page = printer_->pageLayout().fullRect(QPageLayout::Millimeter).size();
    const double largeur = page.height() > 0 ? hauteur * page.width() / page.height() : hauteur / 297 * 210;
    resize(int(std::lround(largeur)), int(std::lround(hauteur)));
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) move(ecran->availableGeometry().center() - rect().center());
    picApercu->setZoomMode(QPrintPreviewWidget::FitInView);
    picApercu->setViewMode(QPrintPreviewWidget::SinglePageView);
    picApercu->updatePreview();
}

// Defined here because the header only declares QPrinter, and unique_ptr needs the complete type
// to delete it.
frmApercu::~frmApercu() = default;

int frmApercu::pageCount() const { return picApercu->pageCount(); }

frmApercu* frmApercu::Charger(const RoutinePage& routine, int orientation, QWidget* parent) {
    return new frmApercu(routine, orientation, parent);
}

void frmApercu::Afficher(const RoutinePage& routine, int orientation, QWidget* parent) {
    std::unique_ptr<frmApercu> f(Charger(routine, orientation, parent));
    f->exec();
}

void frmApercu::Show(QWidget* parent) {
    // The open print dialog is found through the main window's menu ticks, so without a main
    // window nothing is shown.
    if (!frmKordavin::estCharge()) return;
    frmKordavin* k = frmKordavin::instance();
    // Each print dialog ticks its menu entry while it is open; the label-picture, pictogram
    // and numbered batch sheets give their page routines through Afficher.
    if (k->Mnu_Print->isChecked() && frmPrint::instance())
        Afficher([](QPrinter& p) { Apercu_Page_Etiquette(p); }, frmPrint::instance()->optOrientation[0]->isChecked() ? 1 : 2,
                 parent);
}
