#include "label_render/RafraichirEtiquette.h"

#include "document/Etat.h"
#include "main_window/frmEtiquette.h"
#include "main_window/frmKordavin.h"

#include <QAction>
#include <QPainter>

void RafraichirEtiquette() {
    if (Effacement_Etiquette || !Etiquette_Prete) return;
    if (!frmKordavin::estCharge()) return;
    frmKordavin* f = frmKordavin::instance();
    f->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - *"));
    if (!f->Mnu_Etiquette->isChecked() || !frmEtiquette::estCharge()) return;
    // The label area, white on the window colour; the drawing of its content comes with the
    // label rendering.
    ImageVB* pic = frmEtiquette::instance()->picEtiq;
    if (pic->width() <= 0 || pic->height() <= 0) return;
    QPixmap image(pic->size());
    image.fill(pic->palette().color(QPalette::Window));
    QPainter p(&image);
    const double pxParMm = pic->logicalDpiX() / 25.4;
    const QRectF etiquette(1, 1, Largeur_Etiquette * pxParMm, Hauteur_Etiquette * pxParMm);
    p.fillRect(etiquette, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(etiquette);
    p.end();
    pic->setPicture(image);
}

void Taille_Pictogramme() {
    // The pictogram size rule comes with the label rendering.
}
