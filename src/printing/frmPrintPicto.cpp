/*
 * Lets the user tick pictograms, choose copies and a size, and turns these choices into a contact
 * sheet. The controls hold the state: Reglages reads them afresh for the thumbnail, the drawn
 * page, the printability check and the print run, so these work from the same settings. Changes to
 * the ticks, counts or slider lead to Apercu, which recomputes the layout and redraws the
 * thumbnail.
 */
#include "printing/frmPrintPicto.h"

#include "document/Etat.h"
#include "main_window/frmKordavin.h"
#include "printing/Draw_on_Printer.h"
#include "printing/EchelleCurseur.h"
#include "printing/Planches.h"
#include "printing/VignettePage.h"
#include "shell_services/Rubriques_Aide.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The main window is asked for its menu entry only once it is loaded; otherwise the dialog gets a
// null entry.
QAction* entreeMenuPicto() { return frmKordavin::estCharge() ? frmKordavin::instance()->Mnu_PrintPicto : nullptr; }
}  // namespace

frmPrintPicto::frmPrintPicto()
    : DialoguePlanche(QStringLiteral("Impression planche contact de pictogrammes"), entreeMenuPicto(), kAidePlanchePictogrammes,
                      {15, 15, 15, 15, 5, 5}, QStringLiteral("Taille pictogramme: ")) {
    const bool sgh = Systeme_SGH != QStringLiteral("0");
    auto* onglet = new QWidget;
    auto* v = new QVBoxLayout(onglet);
    auto* fraType = new QGroupBox(QStringLiteral("Type et nombre"), onglet);
    auto* g = new QGridLayout(fraType);
    // Carries only the system in force, so that Fichier_Place can pick the picture for each place.
    ReglagesPictogrammes defaut;
    defaut.sgh = sgh;
    for (int i = 0; i < 9; ++i) {
        const PlacePictogramme& p = Places_Pictogrammes()[size_t(i)];
        imgPicto[size_t(i)] = new QLabel(fraType);
        imgPicto[size_t(i)]->setFixedSize(28, 28);
        imgPicto[size_t(i)]->setScaledContents(true);
        imgPicto[size_t(i)]->setPixmap(QPixmap(Fichier_Place(defaut, i)));
        chkPicto[size_t(i)] = new QCheckBox(sgh ? p.legendeSGH : p.legendeCE, fraType);
        chkPicto[size_t(i)]->setChecked(p.cocheeOuverture);
        cboPicto[size_t(i)] = new QComboBox(fraType);
        for (int n = 1; n <= 10; ++n) cboPicto[size_t(i)]->addItem(QString::number(n));
        // Index 4 is the entry "5", so each pictogram starts at five copies.
        cboPicto[size_t(i)]->setCurrentIndex(4);
        g->addWidget(imgPicto[size_t(i)], i, 0);
        g->addWidget(chkPicto[size_t(i)], i, 1);
        g->addWidget(cboPicto[size_t(i)], i, 2);
        // Connected after the starting tick and count are set, so setting them triggers no redraw.
        connect(chkPicto[size_t(i)], &QCheckBox::toggled, this, [this] { Apercu(); });
        connect(cboPicto[size_t(i)], &QComboBox::currentIndexChanged, this, [this] { Apercu(); });
    }
    v->addWidget(fraType);
    sldTaux = new QSlider(Qt::Horizontal, onglet);
    sldTaux->setRange(-50, 100);
    sldTaux->setSingleStep(10);
    sldTaux->setPageStep(10);
    sldTaux->setTickInterval(25);
    sldTaux->setTickPosition(QSlider::TicksBelow);
    fraTaux = new QGroupBox(QStringLiteral("Taux d'agrandissement 0%"), onglet);
    auto* vt = new QVBoxLayout(fraTaux);
    vt->addWidget(new EchelleCurseur(sldTaux, {{-50, QStringLiteral("-50%")}, {0, QStringLiteral("0")}, {50, QStringLiteral("50%")},
                                               {100, QStringLiteral("100%")}},
                                     fraTaux));
    v->addWidget(fraTaux);
    v->addStretch();
    connect(sldTaux, &QSlider::valueChanged, this, [this](int v) {
        // Only %1 is replaced; the last % stays as text, so 25 gives "25%".
        fraTaux->setTitle(QStringLiteral("Taux d'agrandissement %1%").arg(v));
        Apercu();
    });
    ajouterOnglet(onglet, QStringLiteral("Pictogrammes"));
    // Apercu returns early while this flag is set. It is cleared once the controls that Reglages
    // reads exist, then the first thumbnail is drawn explicitly.
    chargement_ = false;
    Apercu();
}

ReglagesPictogrammes frmPrintPicto::Reglages() const {
    ReglagesPictogrammes r;
    // An unticked place counts as 0 whatever its list shows. List indexes start at 0, hence the +
    // 1: index 4 means 5 copies.
    for (int i = 0; i < 9; ++i)
        r.nombres[size_t(i)] = chkPicto[size_t(i)]->isChecked() ? cboPicto[size_t(i)]->currentIndex() + 1 : 0;
    // Dividing by 100.0 keeps the fraction: -50 gives 0.5 and 50 gives 1.5, where integer division
    // would drop the half.
    r.taux = 1 + sldTaux->value() / 100.0;
    Lire_Commun(r);
    r.sgh = Systeme_SGH != QStringLiteral("0");
    return r;
}

void frmPrintPicto::Apercu() {
    if (chargement_) return;
    const ReglagesPictogrammes r = Reglages();
    Nbr_Pictogrammes = Nombre_Pictogrammes(r);
    Fit_Pictogrammes(r, Largeur_Page, Nbr_Etq_X, Nbr_Etq_Y);
    Marges_Impression = {float(r.gauche), float(r.droite), float(r.haut), float(r.bas), float(r.espaceH), float(r.espaceV)};
    const int cote = int(std::lround(r.taille()));
    // Both %1 markers take the one argument, since the pictogram is square.
    lblFormat_Etq->setText(QStringLiteral("%1 x %1 mm").arg(cote));
    fraEspacement->setVisible(Nbr_Pictogrammes > 1);

    const QColor remplissage = Page_Vignette(r.gauche, r.droite, r.haut, r.bas);
    const std::vector<ItemPlace> items = Placer_Pictogrammes(r, Largeur_Page, Hauteur_Page, Zone_Imprimable());
    // Only the first page is drawn, but the items of later pages stay in the list for the page
    // count below.
    for (const ItemPlace& it : items)
        if (it.page == 0) picApercu->ajouterRectangle(it.rect, Qt::black, remplissage);
    Resume(Pages_Pictogrammes(items));
}

QString frmPrintPicto::Page(QPrinter& p) {
    QString erreur;
    (void)Dessiner_Pictogrammes(p, Reglages(), 0, 0, 1, erreur);
    // Dessiner_Pictogrammes's own result is dropped; the caller gets the error text, empty if none
    // was set.
    return erreur;
}

bool frmPrintPicto::Imprimable() { return Pictogrammes_Imprimables(Reglages()); }

bool frmPrintPicto::Imprimer() { return Print_Pictogrammes(Reglages()); }

double frmPrintPicto::Dimension(bool) const {
    return 20;  // the base size: the size factor plays no part here
}
