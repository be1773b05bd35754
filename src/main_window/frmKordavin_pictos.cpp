// Pictograms, pictogram captions and protection pictograms of the main window.
#include "main_window/frmKordavin.h"

#include "document/Etat.h"
#include "document/Reglages.h"
#include "document/modINI.h"
#include "hazard_rules/EtiquetteFenetre.h"
#include "hazard_rules/SGH_Interface.h"
#include "label_render/RafraichirEtiquette.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QToolButton>

void frmKordavin::imgPicto_Click(int index) {
    EtiquetteFenetre e(this);
    Placer_Pictogramme_Palette(e, index);
}

void frmKordavin::imgPictoSel_Click(int index) {
    if (index >= 0 && index < 6) optPicto[size_t(index)]->setChecked(true);
}

void frmKordavin::cmdRAZ_Click(int index) {
    EtiquetteFenetre e(this);
    Vider_Place_Pictogramme(e, index);
}

void frmKordavin::chkLabelPicto_Click(int index) {
    Q_UNUSED(index);
    RafraichirEtiquette();
}

void frmKordavin::chkProtec_Click(int index) {
    QToolButton* b = chkProtec[size_t(index)];
    QPalette p = b->palette();
    p.setColor(QPalette::Button, b->isChecked() ? QColor(255, 0, 0) : QColor(0, 255, 255));
    b->setPalette(p);
    b->setAutoFillBackground(true);
    RafraichirEtiquette();
}

void frmKordavin::cmdUncheck_Click() {
    for (int k = 0; k < 10; ++k) {
        if (chkProtec[size_t(k)]->isChecked()) chkProtec[size_t(k)]->setChecked(false);  // runs chkProtec_Click
        else chkProtec_Click(k);  // an unticked box turns cyan too
    }
    RafraichirEtiquette();
}

void frmKordavin::chkPictoFDS_Click() {
    // Whether the safety data sheet shows the pictograms in its head: the box keeps the
    // user's tick, the default of the next start when the settings file allows it.
    const bool coche = chkPictoFDS->isChecked();
    Retenir_Defaut_Demarrage({{ConfigUtilisateur::FDS, ConfigUtilisateur::AffichagePictosEntete, coche ? QStringLiteral("1") : QStringLiteral("0")}});
}

void frmKordavin::txtLabelPicto_Change(int index) {
    Q_UNUSED(index);
    RafraichirEtiquette();
}

void frmKordavin::txtLabelPicto_Click(int index) {
    const int r = index - 6 * Rang_Systeme();
    if (r >= 0 && r < 6) optPicto[size_t(r)]->setChecked(true);
}

void frmKordavin::sldTauxPicto_Change() {
    Taille_Pictogramme();
    RafraichirEtiquette();
}

void frmKordavin::sldTauxPicto_Click() {
    Taille_Pictogramme();
    RafraichirEtiquette();
}
