// Signal word settings of the main window.
#include "main_window/frmKordavin.h"

#include "document/Etat.h"
#include "document/Reglages.h"
#include "document/modINI.h"
#include "label_render/RafraichirEtiquette.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>

void frmKordavin::cboWarning_Click() { RafraichirEtiquette(); }

void frmKordavin::optPosWarning_Click(int index) {
    // A frame and its filling exist only for the word under the product name.
    if (index == 0) {
        chkFrameWarng[0]->setEnabled(true);
        chkFrameWarng[1]->setEnabled(chkFrameWarng[0]->isChecked());
    } else {
        chkFrameWarng[0]->setEnabled(false);
        chkFrameWarng[1]->setEnabled(false);
    }
    RafraichirEtiquette();
}

void frmKordavin::optColorWarng_Click(int index) {
    Q_UNUSED(index);
    RafraichirEtiquette();
}

void frmKordavin::chkFrameWarng_Click(int index) {
    if (index == 0) {
        if (chkFrameWarng[0]->isChecked()) {
            chkFrameWarng[1]->setEnabled(true);
        } else {
            chkFrameWarng[1]->setEnabled(false);
            chkFrameWarng[1]->setChecked(false);
        }
    }
    RafraichirEtiquette();
}

void frmKordavin::sldSizeWarning_Click() {
    // The label takes the size; it is the default of the next labels too. A drag is one
    // change: the label follows it, the setting is written once, when the slider is let go.
    const QString taille = QString::number(sldSizeWarning->value()).trimmed();
    if (!sldSizeWarning->isSliderDown())
        Retenir_Defaut_Demarrage({{ConfigUtilisateur::SectionPolice(11), ConfigUtilisateur::PoliceTaille, taille}});
    Police_Taille[11] = taille;
    RafraichirEtiquette();
}
