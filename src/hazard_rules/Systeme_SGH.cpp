/*
 * Keeps the main window in step with the classification system in `Systeme_SGH` and with the codes
 * in `Pictogrammes`. `Afficher_Systeme` switches the controls from one system to the other,
 * reloads the six rows and then has `Load_Pictogrammes` fill the palette. The last two functions
 * deal with the GHS content of the label, one clearing it and the other detecting it.
 * `Etiquette_Prete` is held false while controls are changed in bulk.
 */
#include "hazard_rules/Systeme_SGH.h"

#include "document/Etat.h"
#include "hazard_rules/EtiquetteFenetre.h"
#include "hazard_rules/Variantes_H350.h"
#include "label_render/RafraichirEtiquette.h"
#include "main_window/frmKordavin.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

void Load_Pictogrammes() {
    frmKordavin* f = frmKordavin::instance();
    const bool sgh = Rang_Systeme() == 1;
    const int taille = Taille_Palette(sgh);
    for (int i = 0; i < 12; ++i) {
        ImageVB* image = f->imgPicto[size_t(i)];
        // The window has twelve palette pictures; under GHS only the first nine are loaded and the
        // last three are hidden.
        if (i < taille) {
            image->setPicture(Image_Pictogramme(Fichier_Pictogramme(Code_Palette(i, sgh))));
            image->setToolTip(Infobulle_Palette(i, sgh));
        }
        image->setVisible(i < taille);
    }
    Taille_Pictogramme();
}

void Afficher_Systeme() {
    Etiquette_Prete = false;
    // Writes the normalised value back, so that the shared setting itself holds "0" or "1" from
    // here on.
    Systeme_SGH = Systeme_Normalise(Systeme_SGH);
    frmKordavin* f = frmKordavin::instance();
    f->txtModifPhrasesHP->clear();
    const bool sgh = Rang_Systeme() == 1;
    if (QAction* bouton = f->tlbMenu->Button(1)) {
        BarreOutils::setPressed(bouton, !sgh);
        bouton->setIcon(QIcon(f->imlToolBar.Image(sgh ? 2 : 1)));
    }
    f->fraMentions->setVisible(sgh);
    f->fraConseils->setVisible(sgh);
    f->sstSGH->setVisible(sgh);
    f->fraRisques->setVisible(!sgh);
    f->fraConseil->setVisible(!sgh);
    f->sstCE->setVisible(!sgh);
    const int premiere = 6 * Rang_Systeme();
    for (int place = 0; place < 12; ++place) {
        // Captions, their check boxes and the delete buttons exist once per place, not per row:
        // places 0 to 5 show for EU, 6 to 11 for GHS.
        const bool visible = place >= premiere && place < premiere + 6;
        f->chkLabelPicto[size_t(place)]->setVisible(visible);
        f->txtLabelPicto[size_t(place)]->setVisible(visible);
        f->cmdRAZ[size_t(place)]->setVisible(visible);
    }
    for (int r = 0; r < 6; ++r)
        f->imgPictoSel[size_t(r)]->setPicture(Image_Pictogramme(Fichier_Pictogramme(Pictogrammes[size_t(premiere + r)])));
    Load_Pictogrammes();
    Etiquette_Prete = true;
}

void Effacer_SGH() {
    frmKordavin* f = frmKordavin::instance();
    Reinitialiser_Variantes();
    // The tick handlers below would redraw the label at each item: the caller redraws once.
    const bool pret = Etiquette_Prete;
    Etiquette_Prete = false;
    for (int place = 6; place <= 11; ++place) {
        Pictogrammes[size_t(place)].clear();
        f->txtLabelPicto[size_t(place)]->clear();
        f->chkLabelPicto[size_t(place)]->setChecked(true);
    }
    for (int r = 0; r < 6; ++r) f->imgPictoSel[size_t(r)]->setPicture(QPixmap());
    for (int l = 2; l <= 10; ++l)
        for (int i = 0; i < f->lstS[size_t(l)]->ListCount(); ++i) f->lstS[size_t(l)]->setSelected(i, false);
    // The classes and the signal word go with their statements: a class left ticked would be
    // applied again by the next tick, with its signal word.
    for (int n = 1; n <= f->tvwClasses->NodeCount(); ++n) f->tvwClasses->setChecked(n, false);
    f->cboWarning->setCurrentIndex(0);
    // Puts back the earlier value rather than true, so a caller that had already switched it off
    // keeps it off.
    Etiquette_Prete = pret;
}

// Looks for a ticked class, a filled GHS place, a signal word or a selected statement, and stops
// at the first one found. These are things `Effacer_SGH` clears, so the two must cover the same
// places and lists. Caption texts and their check boxes do not count.
bool Etiquette_Porte_SGH() {
    frmKordavin* f = frmKordavin::instance();
    for (int n = 1; n <= f->tvwClasses->NodeCount(); ++n)
        if (f->tvwClasses->Checked(n)) return true;
    for (int place = 6; place <= 11; ++place)
        if (!Pictogrammes[size_t(place)].isEmpty()) return true;
    // Entry 0 stands for no signal word; it is the one `Effacer_SGH` selects.
    if (f->cboWarning->currentIndex() > 0) return true;
    for (int l = 2; l <= 10; ++l)
        for (int i = 0; i < f->lstS[size_t(l)]->ListCount(); ++i)
            if (f->lstS[size_t(l)]->Selected(i)) return true;
    return false;
}
