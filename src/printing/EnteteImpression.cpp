/*
 * Builds the header lines of the print dialogs and refreshes the part that depends on the
 * orientation. Creer_Entete_Impression stores the labels in the EnteteImpression, and
 * Afficher_Zone_Impression later fills the two size labels.
 */
#include "printing/EnteteImpression.h"

#include "printing/Draw_on_Printer.h"
#include "printing/Icones_Orientation.h"

#include <QGridLayout>
#include <QLabel>

#include <cmath>

QGridLayout* Creer_Entete_Impression(QWidget* dialogue, const QString& legendeTaille, EnteteImpression& e) {
    // The grid has no parent yet: the caller has to insert it into the dialog's layout. The labels
    // already belong to the dialog.
    auto* g = new QGridLayout;
    auto libelle = [dialogue](const char* t) { return new QLabel(QString::fromUtf8(t), dialogue); };
    e.lblImprimante = new QLabel(dialogue);
    e.lblFormat = new QLabel(dialogue);
    e.lblFormat_Etq = new QLabel(dialogue);
    for (auto& l : e.lblDimPrint) l = new QLabel(dialogue);
    g->addWidget(libelle("Imprimante : "), 0, 0);
    g->addWidget(e.lblImprimante, 0, 1, 1, 3);
    g->addWidget(libelle("Taille papier : "), 1, 0);
    g->addWidget(e.lblFormat, 1, 1, 1, 3);
    g->addWidget(new QLabel(legendeTaille, dialogue), 2, 0);
    g->addWidget(e.lblFormat_Etq, 2, 1, 1, 3);
    g->addWidget(libelle("Zone imprimable : "), 3, 0);
    g->addWidget(libelle("Largeur (en mm) : "), 3, 1);
    g->addWidget(e.lblDimPrint[0], 3, 2);
    g->addWidget(libelle("Hauteur (en mm) : "), 4, 1);
    g->addWidget(e.lblDimPrint[1], 4, 2);
    // The last column takes the spare width, keeping captions and numbers together.
    g->setColumnStretch(3, 1);
    return g;
}

void Afficher_Zone_Impression(bool portrait, QLabel* image, const std::array<QLabel*, 2>& lblDimPrint) {
    image->setPixmap(Icone_Orientation(portrait));
    // Must precede the texts, because it recomputes the zone they show.
    zone_print(portrait);
    lblDimPrint[0]->setText(QString::number(std::lround(Largeur_Zone)));
    lblDimPrint[1]->setText(QString::number(std::lround(Hauteur_Zone)));
}
