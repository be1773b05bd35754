/*
 * Both functions pass the same three guards (label not being emptied, label ready, main window
 * loaded) before handing over to Remplissage_Etiquette_Portrait; only the first touches the
 * caption.
 */
#include "label_render/RafraichirEtiquette.h"

#include "document/Etat.h"
#include "label_render/Etiquette_Portrait.h"
#include "main_window/frmKordavin.h"

void RafraichirEtiquette() {
    if (Effacement_Etiquette || !Etiquette_Prete) return;
    if (!frmKordavin::estCharge()) return;
    frmKordavin::instance()->setCaption(Titre_Application + Fichier_Etiquette + QStringLiteral(" - *"));
    Remplissage_Etiquette_Portrait();
}

void Redessiner_Etiquette() {
    if (Effacement_Etiquette || !Etiquette_Prete) return;
    if (!frmKordavin::estCharge()) return;
    Remplissage_Etiquette_Portrait();
}
